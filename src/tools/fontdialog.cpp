/*
 * Builds a modal dialog for composing a CSS font style. Check boxes, numeric size rows and colour
 * swatches spread over tabs feed choices(), which fontstyle::build turns into m_style. Almost
 * every edit calls rebuild, which refreshes that style and an HTML preview of it. Check boxes are
 * kept by object name in m_boxes and looked up by name throughout, and exclusive groups are wired
 * so that checking one box clears its rivals. Named templates are stored in the zkv store as
 * fontstyle records and are loaded back through applyChoices. On OK the style is either handed to
 * requestStyle's caller or turned into output for the editor's selection or the clipboard.
 */
#include "tools/fontdialog.h"

#include "codeproc/documentresources.h"
#include "editor/codeeditor.h"
#include "foundation/programsettings.h"
#include "foundation/zkvstore.h"
#include "framework/colourchooser.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "tools/classchoicelists.h"
#include "tools/core/listpreview.h"
#include "widgets/hovershape.h"
#include "widgets/messagebox.h"
#include "widgets/numberarrows.h"
#include "widgets/numberedit.h"
#include "widgets/styledbutton.h"
#include "widgets/webview.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The typing limit for a size field; withArrows is given the smaller kArrowMaximum as its own
// bound.
constexpr int kNumberMaximum = 9999999;
constexpr int kArrowMaximum = 10000;
const QString kClassPlaceholder = u"Выбор класса"_s;
const QString kTemplatePlaceholder = u"Заготовки шрифтов"_s;
// The program-settings key for the alternative font list, which showEvent reads and onOk writes.
const QString kAltFontsKey = u"FONT_ALTFONTS"_s;

QString templatesFile() {
    return u"FontTemplates"_s;
}
// Converts channel by channel between the core's ColourValue and QColor, so a swatch's brush
// colour is where the chosen colour lives.
QColor qColour(textutil::ColourValue c) {
    return QColor(textutil::redOf(c), textutil::greenOf(c), textutil::blueOf(c));
}
textutil::ColourValue swatchColour(const HoverShape *swatch) {
    const QColor c = swatch->brush().color();
    return textutil::rgb(c.red(), c.green(), c.blue());
}
} // namespace

FontDialog::FontDialog(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context) {
    setObjectName(u"TFONTFORM"_s);
    setWindowTitle(u"Шрифт"_s);
    setModal(true);

    // Each make...Page call registers its check boxes in m_boxes through box(), so all pages must
    // exist before the rules further down look boxes up by name.
    m_settings = new QTabWidget(this);
    m_settings->addTab(makeFontPage(), u"Шрифт"_s);
    m_settings->addTab(makeSizePage(), u"Размер"_s);
    m_settings->addTab(makeStylePage(), u"Стиль"_s);
    m_settings->addTab(makeColourPage(), u"Цвет"_s);
    m_settings->addTab(makeResultPage(), u"Итог"_s);

    // The right side holds the preview tab and the sample-text tab; the preview is rebuilt
    // whenever its tab becomes current again.
    m_views = new QTabWidget(this);
    m_preview = new WebView(this);
    m_preview->setObjectName(u"VIEW"_s);
    m_preview->setMinimumSize(300, 220);
    auto *viewPage = new QWidget(this);
    viewPage->setObjectName(u"PVIEW"_s);
    auto *viewLayout = new QVBoxLayout(viewPage);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->addWidget(m_preview);
    m_views->addTab(viewPage, u"Просмотр"_s);
    auto *sampleSettings = new QWidget(this);
    sampleSettings->setObjectName(u"PVIEWSET"_s);
    m_sample = new QPlainTextEdit(sampleSettings);
    m_sample->setObjectName(u"MEM"_s);
    auto *sampleLayout = new QVBoxLayout(sampleSettings);
    sampleLayout->addWidget(new QLabel(u"Текст просмотра:"_s, sampleSettings));
    sampleLayout->addWidget(m_sample);
    m_views->addTab(sampleSettings, u"Настройки"_s);

    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"Button1"_s);
    m_ok->setDefault(true);

    auto *right = new QVBoxLayout;
    right->addWidget(m_views, 1);
    right->addWidget(m_ok, 0, Qt::AlignRight);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_settings);
    layout->addLayout(right, 1);

    // Rules between fields.
    const auto pair = [this](const char *a, const char *b) {
        // A QHash lookup of an unknown name gives a null pointer, so each name here has to match
        // one that was given to box().
        QCheckBox *first = m_boxes.value(QString::fromLatin1(a));
        QCheckBox *second = m_boxes.value(QString::fromLatin1(b));
        // Each box clears its partner only when it is checked, so at most one of a pair is on;
        // unchecking a box leaves its partner as it is.
        exclude(first, {second});
        exclude(second, {first});
    };
    pair("_BOLD", "_NOBOLD");
    pair("_ITALIC", "_NOITAL");
    pair("_SMALLCAPS", "_NOCAPS");
    pair("_NOWRAP", "_NONOWRAP");
    // The four case boxes exclude one another pairwise, so checking any one of them clears the
    // other three.
    const QStringList caseBoxes = {u"_CAPITALIZE"_s, u"_UPPERCASE"_s, u"_LOWERCASE"_s,
                                   u"_NOCASE"_s};
    for (const QString &name : caseBoxes) {
        QCheckBox *self = m_boxes.value(name);
        for (const QString &other : caseBoxes)
            if (other != name)
                exclude(self, {m_boxes.value(other)});
    }
    // No-decoration clears underline, line-through and overline, and checking any of those clears
    // no-decoration, while the three decorations may still combine with one another.
    QCheckBox *noDecoration = m_boxes.value(u"_NODECOR"_s);
    for (const char *name : {"_UNDERLINE", "_CROSS", "_OVERLINE"}) {
        QCheckBox *decoration = m_boxes.value(QString::fromLatin1(name));
        exclude(decoration, {noDecoration});
        exclude(noDecoration, {decoration});
    }
    QCheckBox *useFont = m_boxes.value(u"USEFN"_s);
    QCheckBox *useAlt = m_boxes.value(u"USEAF"_s);
    // Unchecking the font-name box also unchecks alternative fonts; checking alternative fonts
    // does not check the font-name box.
    connect(useFont, &QCheckBox::toggled, this, [useAlt](bool on) {
        if (!on)
            useAlt->setChecked(false);
    });
    // The alternative-font field and its picker are usable only while their box is checked.
    connect(useAlt, &QCheckBox::toggled, this, [this](bool on) {
        m_altFonts->setEnabled(on);
        m_altPicker->setEnabled(on);
    });
    // Every box except the four size boxes rebuilds on any toggle. For example, _BOLD rebuilds at
    // once, while _CFONTSIZE goes through the size-row rule below.
    for (QCheckBox *each : std::as_const(m_boxes)) {
        bool sizeBox = false;
        for (const SizeRow &row : m_sizes)
            sizeBox = sizeBox || row.use == each;
        if (!sizeBox)
            connect(each, &QCheckBox::toggled, this, &FontDialog::rebuild);
    }
    for (const SizeRow &row : m_sizes) {
        // A size row toggled or edited while its number is empty does not rebuild, so clearing the
        // field keeps the last preview on screen. A unit change always rebuilds.
        const auto whenNumber = [this, row] {
            if (!row.value->text().isEmpty())
                rebuild();
        };
        connect(row.use, &QCheckBox::toggled, this, whenNumber);
        connect(row.value, &NumberEdit::changed, this, whenNumber);
        connect(row.unit, &QComboBox::currentTextChanged, this, &FontDialog::rebuild);
    }
    connect(m_sample, &QPlainTextEdit::textChanged, this, &FontDialog::rebuild);
    // Index 0 is the preview tab; switching back to it redraws the page.
    connect(m_views, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            rebuild();
    });
    connect(m_ok, &QPushButton::clicked, this, &FontDialog::onOk);
}

// Creates a check box owned by the dialog and registers it under its object name. A second box
// with the same name would replace the first in m_boxes.
QCheckBox *FontDialog::box(const char *name, const QString &caption) {
    auto *check = new QCheckBox(caption, this);
    check->setObjectName(QString::fromLatin1(name));
    m_boxes.insert(check->objectName(), check);
    return check;
}

// Each swatch gets this dialog as its event filter, so mouse presses on it reach eventFilter,
// which opens the colour chooser.
HoverShape *FontDialog::swatch(const char *name, textutil::ColourValue colour) {
    auto *shape = new HoverShape(this);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setFixedSize(40, 22);
    shape->setCursor(Qt::PointingHandCursor);
    shape->setBrush(qColour(colour));
    shape->installEventFilter(this);
    return shape;
}

void FontDialog::exclude(QCheckBox *checked, std::initializer_list<QCheckBox *> others) {
    // The others are copied into a QList because an initializer_list's storage does not outlive
    // this call, while the connection does.
    connect(checked, &QCheckBox::toggled, this, [others = QList<QCheckBox *>(others)](bool on) {
        if (!on)
            return;
        for (QCheckBox *other : others)
            other->setChecked(false);
    });
}

QWidget *FontDialog::makeFontPage() {
    auto *page = new QWidget(this);
    page->setObjectName(u"PFONT"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(box("USEFN", u"Имя шрифта:"_s));
    m_fontName = new QFontComboBox(page);
    m_fontName->setObjectName(u"FONTNAME"_s);
    m_fontName->setFontFilters(QFontComboBox::ScalableFonts);
    m_fontName->setEditable(true);
    // Editable with NoInsert, so a typed name is used as text but never added to the list.
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_fontName->setMaxVisibleItems(25);
    // Starts blank, so no font name is offered until the user picks or types one.
    m_fontName->setEditText(QString());
    layout->addWidget(m_fontName);
    layout->addWidget(box("USEAF", u"Альтернативные шрифты:"_s));
    m_altFonts = new QLineEdit(page);
    m_altFonts->setObjectName(u"ALTFONTS"_s);
    m_altFonts->setEnabled(false);
    layout->addWidget(m_altFonts);
    m_altPicker = new QFontComboBox(page);
    m_altPicker->setObjectName(u"AFSEL"_s);
    m_altPicker->setFontFilters(QFontComboBox::ScalableFonts);
    m_altPicker->setMaxVisibleItems(25);
    m_altPicker->setEnabled(false);
    layout->addWidget(m_altPicker);
    m_class = new QComboBox(page);
    m_class->setObjectName(u"CLASSESSEL"_s);
    m_class->setEditable(true);
    m_class->setInsertPolicy(QComboBox::NoInsert);
    // The class lists are optional. Without them the combo has no items and only shows the
    // placeholder text.
    if (ClassChoiceLists *lists = m_context.classLists())
        lists->addList(m_class, kClassPlaceholder);
    m_class->setEditText(kClassPlaceholder);
    layout->addWidget(m_class);
    m_templates = new QComboBox(page);
    m_templates->setObjectName(u"FT"_s);
    m_templates->setEditable(true);
    m_templates->setInsertPolicy(QComboBox::NoInsert);
    m_templates->setMaxVisibleItems(25);
    m_templates->setEditText(kTemplatePlaceholder);
    layout->addWidget(m_templates);
    m_save = new StyledButton(u"Сохранить"_s, page);
    m_delete = new StyledButton(u"Удалить"_s, page);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_delete);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // A typed name counts as it is: a font missing here is still the one the page asks for.
    connect(m_fontName, &QComboBox::activated, this,
            [this] { m_boxes.value(u"USEFN"_s)->setChecked(true); });
    connect(m_fontName, &QComboBox::editTextChanged, this, &FontDialog::rebuild);
    // Picking an alternative font appends it to the comma-separated field; for example, "A"
    // followed by "B" gives "A,B". Setting the text fires textChanged and so rebuilds.
    connect(m_altPicker, &QComboBox::activated, this, [this] {
        const QString current = m_altFonts->text().trimmed();
        const QString name = m_altPicker->currentText();
        m_altFonts->setText(current.isEmpty() ? name : current + u',' + name);
    });
    connect(m_altFonts, &QLineEdit::textChanged, this, &FontDialog::rebuild);
    connect(m_class, &QComboBox::editTextChanged, this, &FontDialog::onClassText);
    // Picking an entry loads that template; typing in this combo only names a template to save or
    // delete.
    connect(m_templates, &QComboBox::activated, this,
            [this](int index) { loadTemplate(m_templates->itemText(index)); });
    connect(m_save, &StyledButton::clicked, this, &FontDialog::saveTemplate);
    connect(m_delete, &StyledButton::clicked, this, &FontDialog::deleteTemplate);
    return page;
}

QWidget *FontDialog::makeSizePage() {
    auto *page = new QWidget(this);
    page->setObjectName(u"PSIZE"_s);
    auto *grid = new QGridLayout(page);
    struct Spec {
        const char *box;
        const char *number;
        const char *unit;
        QString caption;
        QString value;
    };
    const Spec specs[] = {
        {"_CFONTSIZE", "_FONTSIZE", "_UFONTSIZE", u"Размер букв"_s, u"12"_s},
        {"_CLINEHEIGHT", "_LINEHEIGHT", "_ULINEHEIGHT", u"Высота строки"_s, u"18"_s},
        {"_CLSPACING", "_LSPACING", "_ULSPACING", u"Расстояние между буквами"_s, u"0"_s},
        {"_CWSPACING", "_WSPACING", "_UWSPACING", u"Расстояние между словами"_s, u"0"_s}};
    // m_sizes keeps the same order as the measures in choices() and applyChoices: font size, line
    // height, letter spacing, word spacing.
    for (int i = 0; i < 4; ++i) {
        SizeRow &row = m_sizes[i];
        row.use = box(specs[i].box, specs[i].caption);
        row.value = new NumberEdit(page);
        row.value->setObjectName(QString::fromLatin1(specs[i].number));
        // Fractions are allowed within 0..kNumberMaximum. The starting values are 12, 18, 0 and 0,
        // each in the first unit, px.
        row.value->setIntegerOnly(false);
        row.value->setMinimumValue(0);
        row.value->setMaximumValue(kNumberMaximum);
        row.value->setText(specs[i].value);
        row.value->setMaximumWidth(80);
        row.unit = new QComboBox(page);
        row.unit->setObjectName(QString::fromLatin1(specs[i].unit));
        row.unit->addItems(
            {u"px"_s, u"pt"_s, u"mm"_s, u"cm"_s, u"pc"_s, u"in"_s, u"em"_s, u"ex"_s});
        grid->addWidget(row.use, i, 0);
        grid->addWidget(withArrows(row.value, 0, kArrowMaximum, page), i, 1);
        grid->addWidget(row.unit, i, 2);
    }
    grid->setRowStretch(4, 1);
    return page;
}

QWidget *FontDialog::makeStylePage() {
    auto *page = new QWidget(this);
    page->setObjectName(u"PSTYLE"_s);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(u"Обычный:"_s, page), 0, 1);
    struct Line {
        const char *setting;
        QString caption;
        const char *normal;
    };
    // Each line pairs a setting with the box for its normal value in the next column. Lines with
    // nullptr use the normal box of an earlier line: _CROSS and _OVERLINE use _NODECOR, and
    // _UPPERCASE and _LOWERCASE use _NOCASE.
    const Line lines[] = {{"_BOLD", u"Жирный"_s, "_NOBOLD"},
                          {"_ITALIC", u"Курсив (наклонный)"_s, "_NOITAL"},
                          {"_UNDERLINE", u"Подчеркнутый"_s, "_NODECOR"},
                          {"_CROSS", u"Зачеркнутый"_s, nullptr},
                          {"_OVERLINE", u"Надчеркнутый"_s, nullptr},
                          {"_CAPITALIZE", u"Слова с большой"_s, "_NOCASE"},
                          {"_UPPERCASE", u"Большие буквы"_s, nullptr},
                          {"_LOWERCASE", u"Малые буквы"_s, nullptr},
                          {"_SMALLCAPS", u"Малые как большие"_s, "_NOCAPS"},
                          {"_NOWRAP", u"Не переносить слова"_s, "_NONOWRAP"}};
    // Row 0 holds the column heading, so the settings start at row 1.
    int row = 1;
    for (const Line &line : lines) {
        grid->addWidget(box(line.setting, line.caption), row, 0);
        if (line.normal)
            grid->addWidget(box(line.normal), row, 1, Qt::AlignHCenter);
        ++row;
    }
    grid->setRowStretch(row, 1);
    return page;
}

QWidget *FontDialog::makeColourPage() {
    auto *page = new QWidget(this);
    page->setObjectName(u"PCOLOR"_s);
    auto *grid = new QGridLayout(page);
    // The default colours are black letters on a white string background, with a white preview
    // background.
    m_fontColour = swatch("FONTCOLOR", textutil::rgb(0, 0, 0));
    m_stringColour = swatch("STRCOLOR", textutil::rgb(255, 255, 255));
    m_previewColour = swatch("BGCOLOR", textutil::rgb(255, 255, 255));
    grid->addWidget(box("_COLOR", u"Буквы"_s), 0, 0);
    grid->addWidget(m_fontColour, 0, 1);
    grid->addWidget(box("_SCOLOR", u"Строка"_s), 1, 0);
    grid->addWidget(m_stringColour, 1, 1);
    grid->addWidget(new QLabel(u"Фон просмотра"_s, page), 2, 0);
    grid->addWidget(m_previewColour, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    // A colour change checks its use box unless applyChoices is setting the colour, so a loaded
    // template keeps its own use flag.
    connect(m_fontColour, &HoverShape::changed, this, [this] {
        if (!m_loading)
            m_boxes.value(u"_COLOR"_s)->setChecked(true);
        rebuild();
    });
    connect(m_stringColour, &HoverShape::changed, this, [this] {
        if (!m_loading)
            m_boxes.value(u"_SCOLOR"_s)->setChecked(true);
        rebuild();
    });
    // The preview background has no use box and only affects the preview.
    connect(m_previewColour, &HoverShape::changed, this, &FontDialog::rebuild);
    return page;
}

QWidget *FontDialog::makeResultPage() {
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(u"Результат:"_s, page));
    m_resultMode = new QComboBox(page);
    m_resultMode->setObjectName(u"RESULTMODE"_s);
    m_resultMode->addItems({u"Стиль"_s, u"style=\"Стиль\""_s, u"<font style=\"Стиль\">"_s,
                            u"<p style=\"Стиль\">"_s, u"<span style=\"Стиль\">"_s,
                            u"<div style=\"Стиль\">"_s});
    m_resultMode->setPlaceholderText(u"Стиль"_s);
    // With no current index the combo shows its placeholder, and currentIndex is -1 until the user
    // or showEvent picks an entry; onOk passes that index to fontstyle::output as it stands.
    m_resultMode->setCurrentIndex(-1);
    layout->addWidget(m_resultMode);
    QCheckBox *shortForm = box("SHORT", u"Сократить стиль"_s);
    // The short form is on by default.
    shortForm->setChecked(true);
    layout->addWidget(shortForm);
    layout->addWidget(box("BUFER", u"Отправить шрифт в буфер обмена"_s));
    layout->addStretch(1);
    return page;
}

fontstyle::Choices FontDialog::choices() const {
    const auto on = [this](const char *name) {
        return m_boxes.value(QString::fromLatin1(name))->isChecked();
    };
    fontstyle::Choices c;
    c.shortForm = on("SHORT");
    c.useFontName = on("USEFN");
    c.fontName = m_fontName->currentText();
    c.useAltFonts = on("USEAF");
    c.altFonts = m_altFonts->text();
    c.className = m_class->currentText();
    // The pointers let one loop fill the four measures from the rows in m_sizes order.
    fontstyle::Measure *measures[] = {&c.fontSize, &c.lineHeight, &c.letterSpacing, &c.wordSpacing};
    for (int i = 0; i < 4; ++i) {
        measures[i]->used = m_sizes[i].use->isChecked();
        measures[i]->value = m_sizes[i].value->text();
        measures[i]->unit = m_sizes[i].unit->currentText();
    }
    c.bold = on("_BOLD");
    c.italic = on("_ITALIC");
    c.underline = on("_UNDERLINE");
    c.lineThrough = on("_CROSS");
    c.overline = on("_OVERLINE");
    c.capitalize = on("_CAPITALIZE");
    c.uppercase = on("_UPPERCASE");
    c.lowercase = on("_LOWERCASE");
    c.smallCaps = on("_SMALLCAPS");
    c.noWrap = on("_NOWRAP");
    c.normalWeight = on("_NOBOLD");
    c.normalStyle = on("_NOITAL");
    c.noDecoration = on("_NODECOR");
    c.normalCase = on("_NOCASE");
    c.normalVariant = on("_NOCAPS");
    c.normalWrap = on("_NONOWRAP");
    c.useColour = on("_COLOR");
    // Colours are read back from the swatch brushes, because the swatches hold no other colour
    // value.
    c.colour = swatchColour(m_fontColour);
    c.useBackground = on("_SCOLOR");
    c.background = swatchColour(m_stringColour);
    c.previewBackground = swatchColour(m_previewColour);
    return c;
}

void FontDialog::applyChoices(const fontstyle::Choices &c) {
    // While m_loading is set, rebuild returns at once and the colour handlers leave the use boxes
    // alone, so the in-between states neither redraw nor change the loaded flags. A single rebuild
    // runs at the end.
    m_loading = true;
    const auto set = [this](const char *name, bool value) {
        m_boxes.value(QString::fromLatin1(name))->setChecked(value);
    };
    // Settings before their "normal" partners, so a record holding both ends as the core
    // resolved it.
    set("SHORT", c.shortForm);
    set("USEFN", c.useFontName);
    m_fontName->setEditText(c.fontName);
    set("USEAF", c.useAltFonts);
    m_altFonts->setText(c.altFonts);
    // A blank class name falls back to the placeholder text. setEditText also reaches onClassText,
    // whose rebuild is held back by m_loading.
    m_class->setEditText(c.className.trimmed().isEmpty() ? kClassPlaceholder : c.className);
    const fontstyle::Measure *measures[] = {&c.fontSize, &c.lineHeight, &c.letterSpacing,
                                            &c.wordSpacing};
    for (int i = 0; i < 4; ++i) {
        m_sizes[i].use->setChecked(measures[i]->used);
        // An unused measure keeps the row's current number and unit, so only its box changes.
        if (measures[i]->used) {
            m_sizes[i].value->setText(measures[i]->value);
            m_sizes[i].unit->setCurrentText(measures[i]->unit);
        }
    }
    set("_BOLD", c.bold);
    set("_ITALIC", c.italic);
    set("_UNDERLINE", c.underline);
    set("_CROSS", c.lineThrough);
    set("_OVERLINE", c.overline);
    set("_CAPITALIZE", c.capitalize);
    set("_UPPERCASE", c.uppercase);
    set("_LOWERCASE", c.lowercase);
    set("_SMALLCAPS", c.smallCaps);
    set("_NOWRAP", c.noWrap);
    set("_NOBOLD", c.normalWeight);
    set("_NOITAL", c.normalStyle);
    set("_NODECOR", c.noDecoration);
    set("_NOCASE", c.normalCase);
    set("_NOCAPS", c.normalVariant);
    set("_NONOWRAP", c.normalWrap);
    // Each brush is set before its use box, so the box ends with the record's value.
    m_fontColour->setBrush(qColour(c.colour));
    set("_COLOR", c.useColour);
    m_stringColour->setBrush(qColour(c.background));
    set("_SCOLOR", c.useBackground);
    m_previewColour->setBrush(qColour(c.previewBackground));
    m_loading = false;
    rebuild();
}

void FontDialog::onClassText(const QString &text) {
    // With an empty class name no style sheets are collected, so the preview head then carries
    // only the document's first style block.
    m_className = fontstyle::chosenClass(text);
    QStringList styleSheets;
    QString documentText;
    // Without an editor the document text stays empty, which gives neither style sheets nor a
    // style block.
    if (CodeEditor *editor = m_context.editor())
        documentText = editor->text();
    if (!m_className.isEmpty()) {
        const QStringList references =
            documentresources::documentResources(documentText, true, false);
        // The style-sheet references found in the document are resolved against the document's own
        // path.
        styleSheets = listpreview::styleSheetAddresses(m_context.documentPath(), references);
    }
    // The style block stays as written: an upper-cased copy breaks paths on a case-sensitive
    // file system.
    m_head = listpreview::head(styleSheets, listpreview::firstStyleBlock(documentText));
    rebuild();
}

void FontDialog::rebuild() {
    // Skipped while applyChoices is setting fields; applyChoices calls it once when it has
    // finished.
    if (m_loading)
        return;
    m_style = fontstyle::build(choices());
    // Both tooltips show the full current style.
    m_boxes.value(u"SHORT"_s)->setToolTip(m_style);
    m_ok->setToolTip(m_style);
    const QString selection = m_context.editor() ? m_context.editor()->selectedText() : QString();
    const QString path = m_context.documentPath();
    // The folder of the document is passed to showHtml along with the page. An unsaved document
    // passes an empty folder.
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    m_preview->showHtml(
        fontstyle::previewPage(m_head, swatchColour(m_previewColour), m_className, m_style,
                               fontstyle::previewText(m_sample->toPlainText(), selection)),
        folder);
}

bool FontDialog::eventFilter(QObject *watched, QEvent *event) {
    // A right press opens the chooser's swatch menu. A left press on the letter or string swatch
    // checks that swatch's use box first and then edits it. Both presses are consumed even when no
    // ColourChooser instance exists, and everything else goes to QDialog.
    auto *shape = qobject_cast<HoverShape *>(watched);
    if (shape && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        ColourChooser *chooser = ColourChooser::instance();
        if (mouse->button() == Qt::RightButton) {
            if (chooser)
                chooser->popUpSwatchMenu(shape, mouse->globalPosition().toPoint());
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            if (shape == m_fontColour)
                m_boxes.value(u"_COLOR"_s)->setChecked(true);
            else if (shape == m_stringColour)
                m_boxes.value(u"_SCOLOR"_s)->setChecked(true);
            if (chooser)
                chooser->editSwatch(shape);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FontDialog::refillTemplates() {
    // The edit text is kept before clear(), so the user's typed name survives the refill; an empty
    // one becomes the placeholder.
    const QString shown = m_templates->currentText();
    m_templates->clear();
    if (zkv::exists(templatesFile())) {
        zkv::select(templatesFile());
        const int n = zkv::count();
        // The items are the store's keys in store order, unescaped for display.
        for (int i = 0; i < n; ++i)
            m_templates->addItem(zkv::unescape(zkv::keyAt(i)));
    }
    m_templates->setEditText(shown.isEmpty() ? kTemplatePlaceholder : shown);
}

void FontDialog::loadTemplate(const QString &name) {
    // A missing store or an unknown name does nothing. A record that fromRecord cannot parse shows
    // the damaged-template message and leaves the fields untouched.
    if (!zkv::exists(templatesFile()))
        return;
    zkv::select(templatesFile());
    QString value;
    if (!zkv::read(name, value))
        return;
    const std::optional<fontstyle::Choices> loaded = fontstyle::fromRecord(value, choices());
    if (!loaded) {
        showMessage(fontstyle::damagedTemplateMessage(), u"[progtitle]"_s, this);
        return;
    }
    applyChoices(*loaded);
}

void FontDialog::saveTemplate() {
    const QString typed = m_templates->currentText();
    const QString name = typed.trimmed();
    // A blank name, or the placeholder left unchanged, is refused.
    if (name.isEmpty() || typed == kTemplatePlaceholder) {
        showMessage(u"Введите имя заготовки шрифта"_s, u"[progtitle]"_s, this);
        return;
    }
    zkv::select(templatesFile());
    // The name checked is the name written: a trimmed check and an untrimmed write would
    // keep both.
    if (zkv::hasKey(name)) {
        QMessageBox question(
            QMessageBox::Warning, MessageBoxDialog::captionFor(u"[progtitle]"_s),
            u"Заготовка с таким именем уже существует, заменить её на этот шрифт?"_s,
            QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(u"FONTTEMPLATEQUESTION"_s);
        // Any answer but Yes, including closing the box, keeps the old template.
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    zkv::select(templatesFile());
    zkv::write(name, fontstyle::record(choices()));
    showMessage(u"Заготовка сохранена"_s, u"[progtitle]"_s, this);
    refillTemplates();
    // After the refill the saved name is put back into the edit field.
    m_templates->setEditText(name);
}

void FontDialog::deleteTemplate() {
    QString name = m_templates->currentText();
    if (zkv::exists(templatesFile())) {
        zkv::select(templatesFile());
        // Saving trims the name, so blanks typed around it still name that template.
        if (!zkv::hasKey(name))
            name = name.trimmed();
        // When neither the typed nor the trimmed name exists nothing is removed, but the field
        // still returns to the placeholder.
        if (zkv::hasKey(name))
            zkv::remove(name);
    }
    refillTemplates();
    m_templates->setEditText(kTemplatePlaceholder);
}

void FontDialog::showEvent(QShowEvent *event) {
    // Every showing starts on the first tab of both tab widgets.
    m_settings->setCurrentIndex(0);
    m_views->setCurrentIndex(0);
    CodeEditor *editor = m_context.editor();
    // An editor selection becomes the sample text and selects the third result form, index 2.
    if (editor && !editor->selectedText().isEmpty()) {
        m_sample->setPlainText(editor->selectedText());
        m_resultMode->setCurrentIndex(2);
    }
    // The enabled state follows the box directly, because the box keeps its state between showings
    // and the toggle handler runs only on a change.
    m_altFonts->setEnabled(m_boxes.value(u"USEAF"_s)->isChecked());
    m_altPicker->setEnabled(m_altFonts->isEnabled());
    // The alternative font list is reloaded on every showing, which replaces anything typed when
    // the dialog was last closed without OK.
    m_altFonts->setText(ProgramSettings::instance()->text(kAltFontsKey));
    rebuild();
    refillTemplates();
    m_boxes.value(u"USEFN"_s)->setFocus();
    QDialog::showEvent(event);
}

void FontDialog::onOk() {
    // In request mode only the style is handed back; nothing is written to the editor or the
    // clipboard.
    if (m_requesting) {
        m_requestResult = m_style;
    } else {
        const QString selection =
            m_context.editor() ? m_context.editor()->selectedText() : QString();
        const QString output =
            fontstyle::output(m_style, m_resultMode->currentIndex(), m_className, selection);
        // With BUFER checked the output goes to the clipboard and the editor's selection is left
        // as it is.
        if (m_boxes.value(u"BUFER"_s)->isChecked())
            QApplication::clipboard()->setText(output);
        else
            m_context.replaceSelection(output);
    }
    // The alternative fonts are saved on every OK, in both modes.
    ProgramSettings::instance()->setText(kAltFontsKey, m_altFonts->text());
    accept();
}

void FontDialog::run() {
    m_requesting = false;
    exec();
}

// Returns nullopt when the dialog closes without OK, because the result is cleared before exec and
// only onOk sets it.
std::optional<QString> FontDialog::requestStyle() {
    m_requesting = true;
    m_requestResult.reset();
    exec();
    m_requesting = false;
    return m_requestResult;
}

void runFontTool(FeatureContext &context) {
    // Without an editor the tool does nothing.
    if (!context.editor())
        return;
    if (auto *dialog = context.windows()->window<FontDialog>(u"TFONTFORM"_s))
        dialog->run();
}
