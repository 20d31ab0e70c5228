/*
 * A modal dialog that builds a CSS border style from five rows: all sides, left, right, top and
 * bottom. Each row has a checkbox, a width, a colour swatch and a solid, dashed or dotted choice,
 * and the result shows live in a small web preview over chosen page and box backgrounds. A change
 * in a row marks that row used through setUsed, which keeps the all-sides row apart from the four
 * side rows. rebuild then collects the rows, hands them to borderstyle::build and keeps the style
 * text. m_quiet suppresses rebuilds while reset changes many widgets, and run replaces the
 * editor's selection with the arranged style only after OK.
 */
#include "tools/borderdialog.h"

#include "framework/colourchooser.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "widgets/hovershape.h"
#include "widgets/numberarrows.h"
#include "widgets/numberedit.h"
#include "widgets/webview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kWidthMaximum = 999999;
constexpr int kArrowMaximum = 10000;
constexpr textutil::ColourValue kGray = textutil::rgb(0x80, 0x80, 0x80);
constexpr textutil::ColourValue kWhite = textutil::rgb(0xFF, 0xFF, 0xFF);
constexpr textutil::ColourValue kResetBox = textutil::rgb(0xEF, 0xF2, 0xF5);

// The swatch's brush colour holds the chosen colour, and these helpers convert it to and from
// textutil::ColourValue. Any alpha is dropped.
QColor qColour(textutil::ColourValue c) {
    return QColor(textutil::redOf(c), textutil::greenOf(c), textutil::blueOf(c));
}
textutil::ColourValue swatchColour(const HoverShape *swatch) {
    const QColor c = swatch->brush().color();
    return textutil::rgb(c.red(), c.green(), c.blue());
}
void setSwatchColour(HoverShape *swatch, textutil::ColourValue colour) {
    swatch->setBrush(qColour(colour));
}

QIcon lineIcon(Qt::PenStyle style) {
    // Draws a 2-pixel horizontal line in the given pen style on a transparent 32x12 pixmap, which
    // becomes the icon of a line-style button.
    QPixmap pixmap(32, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 2, style, Qt::FlatCap));
    painter.drawLine(2, 6, 30, 6);
    return QIcon(pixmap);
}

HoverShape *makeSwatch(QWidget *parent, const QString &name, textutil::ColourValue colour,
                       QSize size) {
    auto *swatch = new HoverShape(parent);
    swatch->setObjectName(name);
    swatch->setFixedSize(size);
    swatch->setCursor(Qt::PointingHandCursor);
    setSwatchColour(swatch, colour);
    return swatch;
}
} // namespace

BorderDialog::BorderDialog(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context) {
    setObjectName(u"TFBORDERS"_s);
    setWindowTitle(u"Создание СSS-стиля рамок"_s);
    setModal(true);

    auto *grid = new QGridLayout;
    // Index 0 is the all-sides row and 1 to 4 are left, right, top and bottom, matching the
    // letters and labels. setUsed treats index 0 specially.
    m_rows = {};
    const char *letters[] = {"A", "L", "R", "T", "B"};
    const QString labels[] = {u"Общая:"_s, u"Левая:"_s, u"Правая:"_s, u"Верхняя:"_s, u"Нижняя:"_s};
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        makeRow(i, letters[i], labels[i]);
        RowWidgets &row = m_rows[i];
        const int line = int(i);
        grid->addWidget(row.use, line, 0);
        grid->addWidget(withArrows(row.width, 1, kArrowMaximum, this), line, 1);
        grid->addWidget(row.swatch, line, 2);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(2);
        // The group's three line buttons sit side by side in the row's last column.
        for (QAbstractButton *button : row.lines->buttons())
            buttons->addWidget(button);
        grid->addLayout(buttons, line, 3);
    }

    m_forTable = new QCheckBox(u"Сформировать в столбик для таблицы"_s, this);
    m_forTable->setObjectName(u"FORTABLE"_s);

    m_preview = new WebView(this);
    m_preview->setObjectName(u"VIEW"_s);
    m_preview->setFixedSize(145, 142);
    m_pageBackground = makeSwatch(this, u"BG"_s, kWhite, QSize(145, 40));
    m_pageBackground->setToolTip(u"Фон страницы"_s);
    // The box swatch is a child of the page swatch and is moved inside it, so the two backgrounds
    // look like a box on a page.
    m_boxBackground = makeSwatch(m_pageBackground, u"DBG"_s, kWhite, QSize(60, 24));
    m_boxBackground->move(42, 8);
    m_boxBackground->setToolTip(u"Фон блока"_s);
    // The filter turns left clicks into colour editing and right clicks into the chooser's menu.
    m_pageBackground->installEventFilter(this);
    m_boxBackground->installEventFilter(this);
    // Background changes only redraw the preview and mark no row used.
    connect(m_pageBackground, &HoverShape::changed, this, &BorderDialog::rebuild);
    connect(m_boxBackground, &HoverShape::changed, this, &BorderDialog::rebuild);

    m_note = new QLabel(this);
    m_note->setObjectName(u"MSG"_s);
    m_note->setStyleSheet(u"color: #FF8000;"_s);

    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"OK"_s);
    m_ok->setDefault(true);
    m_reset = new QPushButton(u"Сброс"_s, this);
    m_reset->setObjectName(u"Button1"_s);

    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addWidget(m_forTable);
    left->addWidget(m_note);
    left->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_reset);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    left->addLayout(buttons);

    auto *right = new QVBoxLayout;
    right->addWidget(m_preview);
    right->addWidget(m_pageBackground);
    right->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Only OK sets m_accepted. Closing with Esc or the window's button leaves it false, so run
        // inserts nothing.
        m_accepted = true;
        accept();
    });
    connect(m_reset, &QPushButton::clicked, this, &BorderDialog::reset);
}

void BorderDialog::makeRow(std::size_t index, const char *letter, const QString &label) {
    RowWidgets &row = m_rows[index];
    const QString key = QString::fromLatin1(letter);
    row.use = new QCheckBox(label, this);
    // Object names are 'C', 'W' or 'B' plus the row letter, and the line buttons take the letter
    // plus 1 to 3. The left row, for example, gives "CL", "WL", "BL" and "L1" to "L3".
    row.use->setObjectName(u'C' + key);
    row.width = new NumberEdit(this);
    row.width->setObjectName(u'W' + key);
    row.width->setIntegerOnly(true);
    row.width->setMinimumValue(1);
    row.width->setMaximumValue(kWidthMaximum);
    row.width->setEmptyValue(1);
    row.width->setText(u"1"_s);
    row.width->setMaximumWidth(70);
    row.colour = kGray;
    row.swatch = makeSwatch(this, u'B' + key, kGray, QSize(22, 22));
    row.swatch->installEventFilter(this);
    row.lines = new QButtonGroup(this);
    row.lines->setExclusive(true);
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    const QString tips[] = {u"Сплошная"_s, u"Штриховая"_s, u"Точечная"_s};
    // Button ids 0, 1 and 2 are solid, dashed and dotted; rebuild converts the id into
    // borderstyle::Line. Solid starts checked.
    for (int b = 0; b < 3; ++b) {
        auto *button = new QToolButton(this);
        button->setObjectName(key + QString::number(b + 1));
        button->setCheckable(true);
        button->setIcon(lineIcon(styles[b]));
        button->setIconSize(QSize(32, 12));
        button->setToolTip(tips[b]);
        button->setChecked(b == 0);
        row.lines->addButton(button, b);
    }

    // clicked fires only for user clicks. Unchecking a row just clears it and leaves the other
    // rows alone.
    connect(row.use, &QCheckBox::clicked, this, [this, index](bool checked) {
        setUsed(index, checked);
        rebuild();
    });
    connect(row.lines, &QButtonGroup::idClicked, this, [this, index] {
        setUsed(index, true);
        rebuild();
    });
    connect(row.width, &NumberEdit::changed, this, [this, index] {
        // Width changes made before the first show, such as the setText calls in makeRow, or made
        // during reset, neither mark the row nor rebuild.
        if (!m_shown || m_quiet)
            return;
        setUsed(index, true);
        rebuild();
    });
    connect(row.swatch, &HoverShape::changed, this, [this, index] { onSwatchChanged(index); });
}

void BorderDialog::setUsed(std::size_t index, bool used) {
    // With used false, only this row is unchecked.
    m_rows[index].use->setChecked(used);
    if (!used)
        return;
    // Checking "Левая" (1) unchecks "Общая" (0), and checking "Общая" unchecks rows 1 to 4. Side
    // rows can be combined with each other.
    if (index == 0) {
        for (std::size_t i = 1; i < m_rows.size(); ++i)
            m_rows[i].use->setChecked(false);
    } else {
        m_rows[0].use->setChecked(false);
    }
}

void BorderDialog::onSwatchChanged(std::size_t index) {
    RowWidgets &row = m_rows[index];
    const textutil::ColourValue colour = swatchColour(row.swatch);
    // row.colour tracks the last colour seen, so a changed signal that brings the same colour
    // marks nothing.
    if (colour == row.colour)
        return;
    row.colour = colour;
    // During reset the new colour is recorded, but the row is not marked used.
    if (m_quiet)
        return;
    setUsed(index, true);
    rebuild();
}

bool BorderDialog::eventFilter(QObject *watched, QEvent *event) {
    auto *swatch = qobject_cast<HoverShape *>(watched);
    // Both buttons are consumed even without a chooser. A left click on a row swatch marks that
    // row used before the editor opens, while the background swatches match no row.
    if (swatch && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        ColourChooser *chooser = ColourChooser::instance();
        if (mouse->button() == Qt::RightButton) {
            if (chooser)
                chooser->popUpSwatchMenu(swatch, mouse->globalPosition().toPoint());
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            for (std::size_t i = 0; i < m_rows.size(); ++i) {
                if (m_rows[i].swatch == swatch) {
                    setUsed(i, true);
                    rebuild();
                }
            }
            if (chooser)
                chooser->editSwatch(swatch);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BorderDialog::reset() {
    // While m_quiet is set, the width, colour and checkbox changes below neither mark rows nor
    // rebuild. The single rebuild at the end covers them all.
    m_quiet = true;
    for (RowWidgets &row : m_rows) {
        row.width->setText(u"1"_s);
        setSwatchColour(row.swatch, kGray);
        row.lines->button(0)->setChecked(true);
        row.use->setChecked(false);
    }
    m_forTable->setChecked(false);
    m_quiet = false;
    // The box background goes to kResetBox rather than the white it starts with.
    m_boxBackground->setBrush(qColour(kResetBox));
    m_pageBackground->setBrush(qColour(kWhite));
    rebuild();
}

void BorderDialog::rebuild() {
    if (m_quiet)
        return;
    borderstyle::Rows rows;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const RowWidgets &row = m_rows[i];
        // Every row is collected, used or not, and borderstyle::build decides what to emit.
        rows[i].used = row.use->isChecked();
        // A field emptied just before OK would give "px" alone; leaving it would give 1.
        const QString width = row.width->text();
        rows[i].width = width.isEmpty() || width == u"-"_s ? u"1"_s : width;
        // checkedId is -1 when no button is checked, and that case counts as solid (0).
        rows[i].line = borderstyle::Line(row.lines->checkedId() < 0 ? 0 : row.lines->checkedId());
        rows[i].colour = swatchColour(row.swatch);
    }
    const borderstyle::Result result = borderstyle::build(rows);
    m_style = result.style;
    m_note->setText(result.dottedNote ? borderstyle::dottedNoteText() : QString());
    m_preview->showHtml(borderstyle::previewPage(swatchColour(m_pageBackground),
                                                 swatchColour(m_boxBackground), m_style));
}

QString BorderDialog::resultText() const {
    // The table layout is applied when the text is read, so toggling the checkbox needs no
    // rebuild.
    return borderstyle::arranged(m_style, m_forTable->isChecked());
}

void BorderDialog::showEvent(QShowEvent *event) {
    // The style is rebuilt before showing, and m_shown is set afterwards, so width edits from this
    // point on mark their rows.
    m_note->clear();
    rebuild();
    m_shown = true;
    QDialog::showEvent(event);
}

void BorderDialog::run() {
    // The flag is cleared so that an OK from an earlier run does not carry over.
    m_accepted = false;
    exec();
    if (m_accepted)
        m_context.replaceSelection(resultText());
}

void runBorderTool(FeatureContext &context) {
    // An editor is required, because the result replaces its selection.
    if (!context.editor())
        return;
    if (auto *dialog = context.windows()->window<BorderDialog>(u"TFBORDERS"_s))
        dialog->run();
}
