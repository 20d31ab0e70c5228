/*
 * Builds a modal window with two tabs that turns its fields into a link element and puts the
 * result in place of the editor's selection. On OK, onOk gathers every field into
 * linkmarkup::Fields and lets linkmarkup produce the text. In style mode the inline style goes
 * into the element. In class mode the class name is checked first and the five state rules become
 * CSS; that CSS is either inserted on its own, or the element is built with the class and the CSS
 * goes to the clipboard. The style buttons call a requester set from outside, and showEvent
 * refreshes the caption from the selection on every opening.
 */
#include "tools/linkdialog.h"

#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "tools/classchoicelists.h"
#include "tools/core/linkmarkup.h"
#include "widgets/messagebox.h"
#include "widgets/numberarrows.h"
#include "widgets/numberedit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString kTitle = u"[progtitle]"_s;

// The field reads as 0 when emptied, so an empty field and "0" produce the same margin.
NumberEdit *marginField(const char *name, QWidget *parent) {
    auto *field = new NumberEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setIntegerOnly(true);
    field->setMinimumValue(0);
    field->setMaximumValue(9999999);
    field->setEmptyValue(0);
    field->setText(u"0"_s);
    field->setMaximumWidth(80);
    return field;
}

// The combo starts empty, so adding the items makes the first one, px, the current unit.
QComboBox *unitBox(const char *name, QWidget *parent) {
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems({u"px"_s, u"pt"_s, u"mm"_s, u"cm"_s, u"pc"_s, u"in"_s, u"em"_s, u"ex"_s});
    return box;
}

// Callers connect the click; setStyleRequester decides whether the button is visible.
QToolButton *styleButton(const char *name, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(u"Aa"_s);
    button->setToolTip(u"Стиль шрифта"_s);
    return button;
}
} // namespace

LinkDialog::LinkDialog(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context) {
    setObjectName(u"TFLINK"_s);
    setWindowTitle(u"Создание ссылки"_s);
    setModal(true);
    m_pages = new QTabWidget(this);
    m_pages->addTab(makeMainPage(), u"Параметры"_s);
    m_pages->addTab(makeStylePage(), u"Стиль"_s);
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"OK"_s);
    m_ok->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    connect(m_ok, &QPushButton::clicked, this, &LinkDialog::onOk);
    // Both pages must exist before these two calls, since they touch the style buttons and class
    // widgets built in makeStylePage. An empty requester hides every "Aa" button until another
    // window supplies one.
    setStyleRequester({});
    updateMode();
}

QWidget *LinkDialog::makeMainPage() {
    auto *page = new QWidget(this);
    page->setObjectName(u"MAIN"_s);
    m_protocol = new QComboBox(page);
    m_protocol->setObjectName(u"HTTP"_s);
    m_protocol->setMaxVisibleItems(20);
    // The first entry is empty, and the last is the disk marker, which opens the file picker
    // through onProtocolChosen.
    m_protocol->addItems({QString(), u"http://"_s, u"https://"_s, u"ftp://"_s, u"file://"_s,
                          u"mailto:"_s, u"gopher:"_s, u"news://"_s, u"telnet://"_s, u"wais://"_s,
                          u"JavaScript:"_s, linkmarkup::diskMarker()});
    m_href = new QLineEdit(page);
    m_href->setObjectName(u"HREF"_s);
    auto *pick = new QToolButton(page);
    pick->setObjectName(u"SELPATH"_s);
    pick->setText(u"…"_s);
    pick->setToolTip(u"Выбрать на диске документ, к которому ведет ссылка"_s);
    m_text = new QLineEdit(page);
    m_text->setObjectName(u"TXT"_s);
    m_target = new QComboBox(page);
    m_target->setObjectName(u"TARGET"_s);
    // The combo is editable, so any frame name can be typed; onOk takes currentText as it stands.
    m_target->setEditable(true);
    m_target->addItems(
        {u"В текущем окне"_s, u"В новом окне"_s, u"_blank"_s, u"_parent"_s, u"_self"_s, u"_top"_s});
    m_title = new QLineEdit(page);
    m_title->setObjectName(u"TITL"_s);
    m_name = new QLineEdit(page);
    m_name->setObjectName(u"NAM"_s);
    m_id = new QLineEdit(page);
    m_id->setObjectName(u"ID"_s);
    m_leftMargin = marginField("LMARG", page);
    m_leftUnit = unitBox("LMARGPX", page);
    m_rightMargin = marginField("RMARG", page);
    m_rightUnit = unitBox("RMARGPX", page);

    auto *hrefRow = new QHBoxLayout;
    hrefRow->addWidget(m_href, 1);
    hrefRow->addWidget(pick);
    // Each margin row gets arrows that step within 0..10000, followed by its unit box.
    const auto marginRow = [page](NumberEdit *field, QComboBox *unit) {
        auto *row = new QHBoxLayout;
        row->addWidget(withArrows(field, 0, 10000, page));
        row->addWidget(unit);
        row->addStretch(1);
        return row;
    };
    auto *form = new QFormLayout(page);
    form->addRow(u"Протокол:"_s, m_protocol);
    form->addRow(u"Путь перехода:"_s, hrefRow);
    form->addRow(QString(), new QLabel(u"можно с протоколом"_s, page));
    form->addRow(u"Надпись:"_s, m_text);
    form->addRow(u"Где открыть:"_s, m_target);
    form->addRow(u"Всплывающая подсказка:"_s, m_title);
    form->addRow(u"Name:"_s, m_name);
    form->addRow(u"ID:"_s, m_id);
    form->addRow(u"Отступ слева:"_s, marginRow(m_leftMargin, m_leftUnit));
    form->addRow(u"Отступ справа:"_s, marginRow(m_rightMargin, m_rightUnit));

    connect(pick, &QToolButton::clicked, this, &LinkDialog::pickFile);
    // activated fires only on a user choice, so pickFile setting the marker programmatically does
    // not call pickFile again. Picking the marker a second time still reopens the picker.
    connect(m_protocol, &QComboBox::activated, this, &LinkDialog::onProtocolChosen);
    return page;
}

QWidget *LinkDialog::makeStylePage() {
    auto *page = new QWidget(this);
    page->setObjectName(u"ST"_s);
    m_styleMode = new QRadioButton(u"Стиль"_s, page);
    m_styleMode->setObjectName(u"RSTYLE"_s);
    m_styleMode->setChecked(true);
    m_styleButton = styleButton("FSTYLE", page);
    m_style = new QLineEdit(page);
    m_style->setObjectName(u"ESTYLE"_s);
    m_classMode = new QRadioButton(u"Класс"_s, page);
    m_classMode->setObjectName(u"RCLASS"_s);
    m_class = new QComboBox(page);
    m_class->setObjectName(u"SELCLASS"_s);
    m_class->setEditable(true);
    // Typed class names are not added to the list, but onOk still reads them through currentText.
    m_class->setInsertPolicy(QComboBox::NoInsert);
    if (ClassChoiceLists *lists = m_context.classLists())
        lists->addList(m_class, u"Выбор класса"_s);
    // Left untouched, this text is what currentText returns, and onOk passes it to
    // classNameProblem.
    m_class->setEditText(u"Выбор класса"_s);
    auto *help = new QToolButton(page);
    help->setObjectName(u"MImage1"_s);
    help->setText(u"?"_s);
    help->setAutoRaise(true);
    help->setCursor(Qt::PointingHandCursor);
    m_insertTag = new QRadioButton(u"Создать тег"_s, page);
    m_insertTag->setObjectName(u"INSTAG"_s);
    m_insertTag->setChecked(true);
    m_insertClass = new QRadioButton(u"Вставить класс"_s, page);
    m_insertClass->setObjectName(u"INSCLASS"_s);
    // Two separate choices on one page: the mode, and what class mode inserts.
    auto *modes = new QButtonGroup(page);
    modes->addButton(m_styleMode);
    modes->addButton(m_classMode);
    auto *inserts = new QButtonGroup(page);
    inserts->addButton(m_insertTag);
    inserts->addButton(m_insertClass);

    auto *group =
        new QGroupBox(u" Создание CSS класса, содержащего стили разных состояний ссылки "_s, page);
    group->setObjectName(u"CLSGROUP"_s);
    m_classGroup = group;
    auto *grid = new QGridLayout(group);
    // The three arrays run in parallel: index i gives the edit, button and caption of one row.
    // Index 0 is the general rule and 1..4 are the link states, in the order onOk hands them to
    // classCss.
    static const char *const edits[] = {"ECLASS", "ELCLASS", "EVCLASS", "EACLASS", "EHCLASS"};
    static const char *const buttons[] = {"FCLASS", "FLCLASS", "FVCLASS", "FACLASS", "FHCLASS"};
    static const char *const captions[] = {"общий", "link", "visited", "active", "hover"};
    for (int i = 0; i < 5; ++i) {
        m_stateButtons[i] = styleButton(buttons[i], group);
        m_states[i] = new QLineEdit(group);
        m_states[i]->setObjectName(QString::fromLatin1(edits[i]));
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), group), i, 0);
        grid->addWidget(m_stateButtons[i], i, 1);
        grid->addWidget(m_states[i], i, 2);
        // i is captured by value, so each button fills only its own row's edit.
        connect(m_stateButtons[i], &QToolButton::clicked, this, [this, i] {
            // A font window closed without OK keeps what was typed.
            if (const std::optional<QString> style = m_requester ? m_requester(this) : std::nullopt)
                m_states[i]->setText(*style);
        });
    }
    m_clipboardNote = new QLabel(u"CSS-класс будет отправлен в буфер обмена"_s, page);
    m_clipboardNote->setObjectName(u"clinf"_s);

    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(m_styleMode);
    styleRow->addWidget(m_styleButton);
    styleRow->addWidget(m_style, 1);
    auto *classRow = new QHBoxLayout;
    classRow->addWidget(m_classMode);
    classRow->addWidget(m_class, 1);
    classRow->addWidget(help);
    auto *insertRow = new QHBoxLayout;
    insertRow->addWidget(m_insertTag);
    insertRow->addWidget(m_insertClass);
    insertRow->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(styleRow);
    layout->addLayout(classRow);
    layout->addLayout(insertRow);
    layout->addWidget(group);
    layout->addWidget(m_clipboardNote);
    layout->addStretch(1);

    // The two mode buttons share an exclusive group, so leaving style mode also toggles
    // m_styleMode; this one connection covers both directions.
    connect(m_styleMode, &QRadioButton::toggled, this, &LinkDialog::updateMode);
    connect(m_styleButton, &QToolButton::clicked, this, [this] {
        if (const std::optional<QString> style = m_requester ? m_requester(this) : std::nullopt)
            m_style->setText(*style);
    });
    connect(help, &QToolButton::clicked, this, [this] {
        showMessage(u"Для создания нового класса пропишите его имя в поле \"Выбор класса\"."_s,
                    kTitle, this);
    });
    return page;
}

// Only visibility changes here; updateMode still disables m_styleButton outside style mode. An
// empty function hides the style button and all five state buttons, and a set one shows them.
void LinkDialog::setStyleRequester(StyleRequester requester) {
    m_requester = std::move(requester);
    const bool on = bool(m_requester);
    m_styleButton->setVisible(on);
    for (QToolButton *button : m_stateButtons)
        button->setVisible(on);
}

// Disabling m_classGroup also disables the five state edits and their buttons inside it. The
// clipboard note is visible only in class mode.
void LinkDialog::updateMode() {
    const bool styleMode = m_styleMode->isChecked();
    m_styleButton->setEnabled(styleMode);
    m_style->setEnabled(styleMode);
    m_class->setEnabled(!styleMode);
    m_insertTag->setEnabled(!styleMode);
    m_insertClass->setEnabled(!styleMode);
    m_classGroup->setEnabled(!styleMode);
    m_clipboardNote->setVisible(!styleMode);
}

// The flag stops a second call from opening another picker while askRelativePath is still waiting
// for the first.
void LinkDialog::pickFile() {
    if (m_picking)
        return;
    m_picking = true;
    const QString path = m_context.askRelativePath();
    m_picking = false;
    // Cancelling keeps what was typed.
    if (path.isEmpty())
        return;
    m_href->setText(path);
    // This is a programmatic change, so activated does not fire and the picker does not reopen.
    m_protocol->setCurrentText(linkmarkup::diskMarker());
}

void LinkDialog::onProtocolChosen(int index) {
    if (m_protocol->itemText(index) == linkmarkup::diskMarker())
        pickFile();
}

void LinkDialog::run() {
    exec();
}

// The window is kept between uses, so every field except the caption keeps its last value. The
// caption is taken from the current selection each time, or left empty without an editor.
void LinkDialog::showEvent(QShowEvent *event) {
    CodeEditor *editor = m_context.editor();
    m_text->setText(editor ? editor->selectedText() : QString());
    m_pages->setCurrentIndex(0);
    m_href->setFocus();
    QDialog::showEvent(event);
}

// f.style is always filled, and f.classMode tells linkmarkup which part applies. className is set
// only when the element itself is built in class mode.
void LinkDialog::onOk() {
    linkmarkup::Fields f;
    f.protocol = m_protocol->currentText();
    f.href = m_href->text();
    f.text = m_text->text();
    f.target = m_target->currentText();
    f.title = m_title->text();
    f.name = m_name->text();
    f.id = m_id->text();
    f.leftMargin = m_leftMargin->text();
    f.leftUnit = m_leftUnit->currentText();
    f.rightMargin = m_rightMargin->text();
    f.rightUnit = m_rightUnit->currentText();
    f.style = m_style->text();
    f.classMode = m_classMode->isChecked();

    QString insert;
    if (f.classMode) {
        const QString name = m_class->currentText();
        // A reported problem keeps the window open with everything that was typed.
        if (const auto problem = linkmarkup::classNameProblem(name)) {
            showMessage(*problem, kTitle, this);
            return;
        }
        // The order matches m_states: general first, then link, visited, active and hover.
        std::array<QString, 5> states;
        for (int i = 0; i < 5; ++i)
            states[i] = m_states[i]->text();
        const QString css = linkmarkup::classCss(name, states);
        if (m_insertClass->isChecked()) {
            // An empty rule set would only delete the selection.
            if (css.isEmpty()) {
                showMessage(u"Задайте стиль хотя бы для одного состояния ссылки"_s, kTitle, this);
                return;
            }
            insert = css;
        } else {
            f.className = name;
            insert = linkmarkup::build(f);
            // Nothing to copy leaves what the user has on the clipboard.
            if (!css.isEmpty())
                QApplication::clipboard()->setText(css);
        }
    } else {
        insert = linkmarkup::build(f);
    }
    // If the selection cannot be replaced, the window closes as rejected rather than staying open.
    if (m_context.replaceSelection(insert))
        accept();
    else
        reject();
}

// Without an editor nothing opens. The window is looked up by the object name set in the
// constructor, and a null result is skipped.
void runLinkTool(FeatureContext &context) {
    if (!context.editor())
        return;
    if (auto *dialog = context.windows()->window<LinkDialog>(u"TFLINK"_s))
        dialog->run();
}
