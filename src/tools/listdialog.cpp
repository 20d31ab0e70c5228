/*
 * Builds a modal window that makes either a bulleted or numbered list from typed lines, or a
 * select element from an editable option table, and shows the result live in a web preview. Each
 * edit calls rebuild, which reads only the current tab's fields, stores the markup in m_markup and
 * renders it with the document's first style block and any style sheets gathered on class choice.
 * The table mirrors the OptionGrid m_grid: the grid holds the options and the current row,
 * showGrid redraws the table from it, and buttons, double clicks and Enter all go through the
 * grid, which may refuse with a message. m_filling blocks rebuild while fields are being reset.
 */
#include "tools/listdialog.h"

#include "codeproc/documentresources.h"
#include "commands/core/currentindent.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "tools/classchoicelists.h"
#include "tools/core/listmarkup.h"
#include "tools/core/listpreview.h"
#include "widgets/messagebox.h"
#include "widgets/numberarrows.h"
#include "widgets/numberedit.h"
#include "widgets/waitwindow.h"
#include "widgets/webview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// These indices must match the order of the addTab calls in the constructor.
constexpr int kItemTab = 0;
constexpr int kSelectionTab = 1;

// If the theme has no such icon, the button falls back to the given text. NoFocus keeps the focus
// in the table, so currentColumn and the Enter handling still refer to it.
QToolButton *gridButton(const char *name, const QString &hint, const QString &icon,
                        const QString &text, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(QIcon::fromTheme(icon));
    if (button->icon().isNull())
        button->setText(text);
    button->setFixedSize(26, 24);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Rows of the option table as the grid model counts them: the header is the table's own.
int modelRow(int tableRow) {
    // For example, table row 2 (the third line) is grid row 3; showGrid converts back with
    // currentRow() - 1.
    return tableRow + 1;
}
} // namespace

ListDialog::ListDialog(FeatureContext &context)
    : QDialog(context.dialogParent()), m_context(context) {
    setObjectName(u"TFLISTS"_s);
    setWindowTitle(u"Создание списка"_s);
    setModal(true);

    m_preview = new WebView(this);
    m_preview->setObjectName(u"BROWS"_s);
    m_preview->setMinimumSize(497, 189);
    m_preview->setMaximumHeight(189);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PAGES"_s);
    QWidget *itemPage = makeItemPage();
    itemPage->setObjectName(u"MARKER"_s);
    QWidget *selectionPage = makeSelectionPage();
    selectionPage->setObjectName(u"POPUP"_s);
    m_pages->addTab(itemPage, u"Маркированный / нумерованный"_s);
    m_pages->addTab(selectionPage, u"Выпадающий / многострочный"_s);

    m_class = new QComboBox(this);
    m_class->setObjectName(u"MARKLISTCLASS"_s);
    m_class->setEditable(true);
    m_class->setInsertPolicy(QComboBox::NoInsert);
    if (ClassChoiceLists *lists = m_context.classLists())
        lists->addList(m_class, u"Выбор класса"_s);
    m_class->setEditText(u"Выбор класса"_s);

    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"OKLIST"_s);
    // With autoDefault off and no default button set, Enter never presses OK. That leaves Enter
    // free for the table and the option editor.
    m_ok->setAutoDefault(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u"Класс:"_s, this));
    bottom->addWidget(m_class, 1);
    bottom->addStretch(1);
    bottom->addWidget(m_ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_preview);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);
    resize(530, 560);

    connect(m_pages, &QTabWidget::currentChanged, this, &ListDialog::onTabChanged);
    // activated fires only when the user picks an item, not when the index changes
    // programmatically.
    connect(m_class, &QComboBox::activated, this, &ListDialog::onClassChosen);
    connect(m_ok, &QPushButton::clicked, this, &ListDialog::onOk);
}

QWidget *ListDialog::makeItemPage() {
    auto *page = new QWidget(this);
    m_items = new QPlainTextEdit(page);
    m_items->setObjectName(u"LISTITEMS"_s);
    m_items->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *bulletGroup = new QGroupBox(u"Маркированный"_s, page);
    m_bullets = new QRadioButton(bulletGroup);
    m_bullets->setObjectName(u"CMARKER"_s);
    m_bullets->setChecked(true);
    m_bulletKind = new QComboBox(bulletGroup);
    m_bulletKind->setObjectName(u"MARKTYPE"_s);
    m_bulletKind->addItems({u"Кружок"_s, u"Пустой кружок"_s, u"Квадратик"_s});
    auto *bulletRow = new QHBoxLayout(bulletGroup);
    bulletRow->addWidget(m_bullets);
    bulletRow->addWidget(new QLabel(u"Маркеры:"_s, bulletGroup));
    bulletRow->addWidget(m_bulletKind, 1);

    auto *numberGroup = new QGroupBox(u"Нумерованный"_s, page);
    m_numbers = new QRadioButton(numberGroup);
    m_numbers->setObjectName(u"CNUMBER"_s);
    m_numberKind = new QComboBox(numberGroup);
    m_numberKind->setObjectName(u"NUMTYPE"_s);
    m_numberKind->setEditable(true);
    m_numberKind->addItems({u"1, 2, 3, 4"_s, u"a, b, c, d"_s, u"A, B, C, D"_s, u"I, II, III, IV"_s,
                            u"i, ii, iii, iv"_s});
    // With index -1 and only edit text shown, currentIndex stays -1 until a kind is picked, and
    // rebuild passes that -1 as numberKind. The read-only line edit limits the choice to the
    // listed kinds.
    m_numberKind->setCurrentIndex(-1);
    m_numberKind->setEditText(u"1, 2, 3, 4"_s);
    m_numberKind->lineEdit()->setReadOnly(true);
    m_start = new NumberEdit(numberGroup);
    m_start->setObjectName(u"NUMBEGIN"_s);
    m_start->setIntegerOnly(true);
    m_start->setMinimumValue(-9999999);
    m_start->setMaximumValue(99999999);
    // An emptied field reads as 1.
    m_start->setEmptyValue(1);
    m_start->setText(u"1"_s);
    m_start->setMaximumWidth(90);
    auto *numberRows = new QFormLayout(numberGroup);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(m_numbers);
    kindRow->addWidget(new QLabel(u"Тип номеров:"_s, numberGroup));
    kindRow->addWidget(m_numberKind, 1);
    numberRows->addRow(kindRow);
    numberRows->addRow(u"Начинать с:"_s, withArrows(m_start, -32000, 32000, numberGroup));

    // Clicking a group's caption area picks its kind, as the radio button would.
    bulletGroup->installEventFilter(this);
    numberGroup->installEventFilter(this);
    // eventFilter reads this property: 0 checks m_bullets and 1 checks m_numbers.
    bulletGroup->setProperty("listKind", 0);
    numberGroup->setProperty("listKind", 1);

    m_picture = new QLineEdit(page);
    m_picture->setObjectName(u"MARKIMAGE"_s);
    auto *pick = new QToolButton(page);
    pick->setObjectName(u"MARKIMAGESEL"_s);
    pick->setText(u"…"_s);
    pick->setToolTip(u"Выбрать картинку"_s);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(new QLabel(u"Маркер-картинка:"_s, page));
    pictureRow->addWidget(m_picture, 1);
    pictureRow->addWidget(pick);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(u"Пункты списка:"_s, page));
    left->addWidget(m_items, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(bulletGroup);
    right->addWidget(numberGroup);
    right->addLayout(pictureRow);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    // Every change on this page rebuilds the markup and the preview.
    const auto changed = [this] { rebuild(); };
    connect(m_items, &QPlainTextEdit::textChanged, this, changed);
    connect(m_bullets, &QRadioButton::toggled, this, changed);
    connect(m_bulletKind, &QComboBox::currentIndexChanged, this, changed);
    connect(m_numberKind, &QComboBox::currentIndexChanged, this, changed);
    connect(m_picture, &QLineEdit::textChanged, this, changed);
    // A field being emptied or holding a lone minus sign while typing changes nothing yet.
    connect(m_start, &NumberEdit::changed, this, [this] {
        if (!m_start->text().isEmpty() && m_start->text() != u"-"_s)
            rebuild();
    });
    // An empty path, when the picker is cancelled, keeps the picture text as it was.
    connect(pick, &QToolButton::clicked, this, [this] {
        const QString path = m_context.askRelativePath();
        if (!path.isEmpty())
            m_picture->setText(path);
    });
    return page;
}

QWidget *ListDialog::makeSelectionPage() {
    auto *page = new QWidget(this);
    m_table = new QTableWidget(0, 3, page);
    m_table->setObjectName(u"POPITEMS"_s);
    m_table->setHorizontalHeaderLabels({u"Пункт"_s, u"Значение"_s, u"Выбран"_s});
    m_table->setColumnWidth(0, 241);
    m_table->setColumnWidth(1, 140);
    m_table->setColumnWidth(2, 64);
    m_table->verticalHeader()->hide();
    // Cells are never edited in place. All changes go through the editor panel and m_grid, and
    // showGrid redraws the table from the grid afterwards.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter turns Enter on the table into adding or editing an option.
    m_table->installEventFilter(this);

    auto *buttons = new QVBoxLayout;
    QToolButton *add = gridButton("PUNKTADD", u"Добавить пункт"_s, u"list-add"_s, u"+"_s, page);
    QToolButton *edit =
        gridButton("PUNKTRED", u"Редактировать пункт"_s, u"document-edit"_s, u"✎"_s, page);
    QToolButton *up = gridButton("PUNKTUP", u"Переместить пункт выше"_s, u"go-up"_s, u"↑"_s, page);
    QToolButton *down =
        gridButton("PUNKTDOWN", u"Переместить пункт ниже"_s, u"go-down"_s, u"↓"_s, page);
    QToolButton *remove =
        gridButton("PUNKTDEL", u"Удалить пункт"_s, u"list-remove"_s, u"−"_s, page);
    for (QToolButton *b : {add, edit, up, down, remove})
        buttons->addWidget(b);
    buttons->addStretch(1);

    m_editor = new QWidget(page);
    m_editor->setObjectName(u"ADDPAN"_s);
    m_optionText = new QLineEdit(m_editor);
    m_optionText->setObjectName(u"PUNKTTXT"_s);
    m_optionValue = new QLineEdit(m_editor);
    m_optionValue->setObjectName(u"PUNKTVAL"_s);
    m_optionSelected = new QCheckBox(u"Выбран по умолчанию"_s, m_editor);
    m_optionSelected->setObjectName(u"PUNKTSELECTED"_s);
    auto *editorOk = new QPushButton(u"OK"_s, m_editor);
    editorOk->setObjectName(u"PUNKTOK"_s);
    editorOk->setAutoDefault(false);
    auto *editorCancel = new QPushButton(u"Отмена"_s, m_editor);
    editorCancel->setObjectName(u"ADDPUNKTCLOSE"_s);
    editorCancel->setAutoDefault(false);
    auto *editorForm = new QFormLayout(m_editor);
    editorForm->addRow(u"Текст:"_s, m_optionText);
    editorForm->addRow(u"Значение:"_s, m_optionValue);
    editorForm->addRow(m_optionSelected);
    auto *editorButtons = new QHBoxLayout;
    editorButtons->addStretch(1);
    editorButtons->addWidget(editorOk);
    editorButtons->addWidget(editorCancel);
    editorForm->addRow(editorButtons);
    m_editor->hide();
    // These fields are filtered so that Enter accepts the option and Escape cancels it.
    for (QWidget *field :
         {static_cast<QWidget *>(m_optionText), static_cast<QWidget *>(m_optionValue),
          static_cast<QWidget *>(m_optionSelected)})
        field->installEventFilter(this);

    m_selectName = new QLineEdit(page);
    m_selectName->setObjectName(u"POPUPNAME"_s);
    m_visibleRows = new NumberEdit(page);
    m_visibleRows->setObjectName(u"POPITEMCOUNT"_s);
    m_visibleRows->setIntegerOnly(true);
    m_visibleRows->setMinimumValue(-9999999);
    m_visibleRows->setMaximumValue(9999999);
    m_visibleRows->setEmptyValue(1);
    m_visibleRows->setText(u"1"_s);
    m_visibleRows->setMaximumWidth(90);
    m_multiple = new QCheckBox(u"несколько сразу"_s, page);
    m_multiple->setObjectName(u"POPSELMANY"_s);
    auto *fields = new QFormLayout;
    fields->addRow(u"Имя списка:"_s, m_selectName);
    fields->addRow(u"Видимых пунктов:"_s, withArrows(m_visibleRows, 1, 32000, page));
    fields->addRow(u"Выбор пунктов:"_s, m_multiple);

    auto *gridRow = new QHBoxLayout;
    auto *gridColumn = new QVBoxLayout;
    gridColumn->addWidget(m_table, 1);
    gridColumn->addWidget(m_editor);
    gridRow->addLayout(gridColumn, 1);
    gridRow->addLayout(buttons);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(gridRow, 1);
    layout->addLayout(fields);

    connect(add, &QToolButton::clicked, this, &ListDialog::addOption);
    connect(edit, &QToolButton::clicked, this, &ListDialog::editOption);
    connect(up, &QToolButton::clicked, this, &ListDialog::moveOptionUp);
    connect(down, &QToolButton::clicked, this, &ListDialog::moveOptionDown);
    connect(remove, &QToolButton::clicked, this, &ListDialog::deleteOption);
    connect(editorOk, &QPushButton::clicked, this, &ListDialog::acceptOption);
    connect(editorCancel, &QPushButton::clicked, this, &ListDialog::cancelOption);
    // Only the new row is used; modelRow shifts it into the grid's numbering. showGrid blocks this
    // signal, so its redraws do not feed back into the grid.
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_grid.setCurrentRow(modelRow(row)); });
    // A double click on the trailing add row starts a new option; on any other row it edits that
    // option.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_grid.addRowIsCurrent())
            addOption();
        else
            editOption();
    });
    connect(m_selectName, &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(m_multiple, &QCheckBox::toggled, this, [this] { rebuild(); });
    // An emptied field does not rebuild until something is typed again.
    connect(m_visibleRows, &NumberEdit::changed, this, [this] {
        if (!m_visibleRows->text().isEmpty())
            rebuild();
    });
    // Drawing once here gives the table its add row before the first showing.
    showGrid();
    return page;
}

// The wait window is closed in showEvent. Setting the tab under m_filling keeps onTabChanged from
// clearing and rebuilding, so only showEvent rebuilds.
void ListDialog::run(bool selectionList) {
    if (WaitWindow *wait = m_context.waitWindow())
        wait->showWait();
    m_filling = true;
    m_pages->setCurrentIndex(selectionList ? kSelectionTab : kItemTab);
    m_filling = false;
    exec();
}

// Every opening resets the grid, the editor panel, the typed items and the markup under m_filling,
// then rebuilds once. Kinds, start number, select name and class keep their earlier values.
void ListDialog::showEvent(QShowEvent *event) {
    m_filling = true;
    m_grid.reset();
    m_editor->hide();
    m_optionText->clear();
    m_optionValue->clear();
    m_optionSelected->setChecked(false);
    showGrid();
    m_items->clear();
    m_markup.clear();
    m_filling = false;
    if (WaitWindow *wait = m_context.waitWindow())
        wait->closeWait();
    if (m_pages->currentIndex() == kItemTab) {
        m_items->setFocus();
    } else {
        // This emits currentCellChanged, which makes grid row 1 current.
        m_table->setCurrentCell(0, 0);
        m_table->setFocus();
    }
    rebuild();
    QDialog::showEvent(event);
}

// A tab switch made by run is skipped through m_filling. A user's switch clears the typed items
// without rebuilding, then rebuilds once for the new tab.
void ListDialog::onTabChanged(int index) {
    if (m_filling)
        return;
    m_filling = true;
    m_items->clear();
    m_filling = false;
    if (index == kSelectionTab)
        m_table->setCurrentCell(0, 0);
    rebuild();
}

void ListDialog::rebuild() {
    if (m_filling)
        return;
    // Only the current tab's fields go into the markup; the other tab's fields are ignored.
    if (m_pages->currentIndex() == kItemTab) {
        listmarkup::ItemList list;
        list.numbered = m_numbers->isChecked();
        list.bulletKind = m_bulletKind->currentIndex();
        list.numberKind = m_numberKind->currentIndex();
        list.start = m_start->text();
        list.classAttribute = m_classAttribute;
        list.bulletPicture = m_picture->text();
        list.items = m_items->toPlainText();
        m_markup = listmarkup::build(list);
    } else {
        listmarkup::SelectList list;
        list.name = m_selectName->text();
        list.visibleRows = m_visibleRows->text();
        list.multiple = m_multiple->isChecked();
        list.classAttribute = m_classAttribute;
        list.options = m_grid.options();
        m_markup = listmarkup::build(list);
    }
    // The preview uses the document's path as base URL and its folder for local files; an unsaved
    // document gives an empty folder.
    const QString path = m_context.documentPath();
    const QString styleBlock =
        m_context.editor() ? listpreview::firstStyleBlock(m_context.editor()->text()) : QString();
    const QString head = listpreview::head(m_styleSheets, styleBlock);
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    m_page = listpreview::page(listpreview::baseUrl(path), head, m_markup);
    m_preview->showHtml(m_page, folder);
}

// An empty attribute clears the class but keeps the style sheet list from the previous choice. A
// non-empty one looks up the sheets that the editor's text refers to.
void ListDialog::onClassChosen(int index) {
    const QString name = m_class->itemText(index).trimmed();
    const QString attribute = listmarkup::classAttribute(name);
    if (!attribute.isEmpty()) {
        QStringList references;
        if (CodeEditor *editor = m_context.editor())
            references = documentresources::documentResources(editor->text(), true, false);
        m_styleSheets = listpreview::styleSheetAddresses(m_context.documentPath(), references);
    }
    m_classAttribute = attribute;
    rebuild();
}

// The table gets one row per option plus the trailing add row. Signals are blocked so that
// setRowCount and setCurrentCell do not change the grid's current row. For example, with 2 options
// and grid row 3 current, table row 2, the add row, becomes current.
void ListDialog::showGrid() {
    const QSignalBlocker blocker(m_table);
    const auto &options = m_grid.options();
    m_table->setRowCount(int(options.size()) + 1);
    for (int i = 0; i < options.size(); ++i) {
        m_table->setItem(i, 0, new QTableWidgetItem(options[i].text));
        m_table->setItem(i, 1, new QTableWidgetItem(options[i].value));
        m_table->setItem(i, 2, new QTableWidgetItem(options[i].selectedMark));
    }
    const int last = int(options.size());
    m_table->setItem(last, 0, new QTableWidgetItem(OptionGrid::addRowText()));
    m_table->setItem(last, 1, new QTableWidgetItem());
    m_table->setItem(last, 2, new QTableWidgetItem());
    // currentColumn is -1 when there is no current cell, so the column is clamped to 0.
    const int column = std::max(0, m_table->currentColumn());
    m_table->setCurrentCell(m_grid.currentRow() - 1, column);
}

// An empty optional means the grid accepted the action, and nothing is shown.
void ListDialog::tell(const std::optional<QString> &message) {
    if (message)
        showMessage(*message, u"[progtitle]"_s, this);
}

bool ListDialog::editorOpen() const {
    return m_editor->isVisible();
}

// Column 1 focuses the value, column 2 the check box, and any other column (0 or -1) the text
// field.
void ListDialog::openEditor(int focusColumn) {
    m_editor->show();
    QWidget *focus = focusColumn == 1   ? static_cast<QWidget *>(m_optionValue)
                     : focusColumn == 2 ? static_cast<QWidget *>(m_optionSelected)
                                        : static_cast<QWidget *>(m_optionText);
    focus->setFocus();
}

// The editor fields were already cleared by showEvent or cancelOption, so a new option starts
// blank.
void ListDialog::addOption() {
    m_grid.startAdding();
    openEditor(m_table->currentColumn());
}

// On refusal the grid's message is shown and the panel stays closed. The check box is on when
// selectedMark has any non-blank character.
void ListDialog::editOption() {
    listmarkup::Option option;
    if (const auto refused = m_grid.startEditing(&option)) {
        tell(refused);
        return;
    }
    m_optionText->setText(option.text);
    m_optionValue->setText(option.value);
    m_optionSelected->setChecked(!listmarkup::trimBlanks(option.selectedMark).isEmpty());
    openEditor(m_table->currentColumn());
}

// The grid also receives whether multiple selection is on. cancelOption is then reused to clear
// and hide the panel, redraw the table and return focus to it, before the preview is rebuilt.
void ListDialog::acceptOption() {
    m_grid.accept({m_optionText->text(), m_optionValue->text(),
                   m_optionSelected->isChecked() ? OptionGrid::selectedMark() : QString()},
                  m_multiple->isChecked());
    cancelOption();
    rebuild();
}

void ListDialog::cancelOption() {
    m_grid.cancel();
    m_optionText->clear();
    m_optionValue->clear();
    m_optionSelected->setChecked(false);
    m_editor->hide();
    showGrid();
    m_table->setFocus();
}

// A refusal shows the message and leaves the table and the preview unchanged; moving works the
// same way below.
void ListDialog::deleteOption() {
    if (const auto refused = m_grid.remove())
        return tell(refused);
    showGrid();
    rebuild();
}

void ListDialog::moveOptionUp() {
    if (const auto refused = m_grid.moveUp())
        return tell(refused);
    showGrid();
    rebuild();
}

void ListDialog::moveOptionDown() {
    if (const auto refused = m_grid.moveDown())
        return tell(refused);
    showGrid();
    rebuild();
}

// A press on a group box checks its radio button and returns false, so the box still receives the
// press.
bool ListDialog::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QVariant kind = watched->property("listKind");
        if (kind.isValid()) {
            (kind.toInt() == 0 ? m_bullets : m_numbers)->setChecked(true);
            return false;
        }
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_table && enter) {
        if (m_grid.addRowIsCurrent())
            addOption();
        else
            editOption();
        // Enter is consumed here, so it never reaches the dialog.
        return true;
    }
    if (watched == m_optionText || watched == m_optionValue || watched == m_optionSelected) {
        if (enter) {
            acceptOption();
            return true;
        }
        // Escape is consumed here, so it closes only the panel and not the whole window.
        if (key == Qt::Key_Escape) {
            cancelOption();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Each line break is followed by the editor's current indent, so later lines line up with the
// insertion point. For example, the indent "  " turns "<ul>\r\n<li>" into "<ul>\r\n  <li>". The
// first line gets no indent because it starts at the cursor.
void ListDialog::onOk() {
    QString text = m_markup;
    const QString indent = commandcore::currentIndent();
    if (!indent.isEmpty())
        text.replace(u"\r\n"_s, u"\r\n"_s + indent);
    if (m_context.replaceSelection(text))
        accept();
    else
        reject();
}

// Without an editor nothing opens; selectionList decides which tab the window opens on.
void runListTool(FeatureContext &context, bool selectionList) {
    if (!context.editor())
        return;
    if (auto *dialog = context.windows()->window<ListDialog>(u"TFLISTS"_s))
        dialog->run(selectionList);
}
