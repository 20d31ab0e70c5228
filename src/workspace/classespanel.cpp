/*
 * Builds the classes tab of the side panel: a refresh button, the list of selector texts found for
 * the current document, two insert buttons and an edit button, all laid into the tab page. The
 * list is filled only on request, by the refresh button or refreshIfVisible, through
 * documentclasses::classNames. It is emptied each time the page is shown. The buttons' enabled
 * states follow the list's current, selected entry. Inserting replaces the editor's selection with
 * the class name taken from that selector; editing looks the selector up again and moves the caret
 * to where it was found, bringing its file forward first.
 */
#include "workspace/classespanel.h"

#include "codeproc/classnames.h"
#include "editor/codeeditor.h"
#include "widgets/waitwindow.h"
#include "workspace/appwindows.h"
#include "workspace/documentclasses.h"
#include "workspace/documentmanager.h"
#include "workspace/documentservices.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"

#include <QEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a panel button whose tooltip repeats its caption, so a caption cut short in a narrow panel
// can still be read.
QPushButton *button(const QString &text, const QString &name, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(text);
    // The side panel may be narrow; the captions then shrink with it.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return b;
}

} // namespace

ClassesPanel::ClassesPanel(MainWindow *form, QWidget *page)
    : QWidget(page), m_form(form), m_page(page) {
    setObjectName(QStringLiteral("ClassesPanel"));
    m_update = button(QStringLiteral("Обновить список классов"),
                      QStringLiteral("PCLASSESUPDATEBUT"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("PCLASSLIST"));
    m_insert = button(QStringLiteral("Вставить"), QStringLiteral("PINSCLASSBUT"), this);
    m_insertAttribute = button(QStringLiteral("class="), QStringLiteral("PINSCLASSBUT2"), this);
    m_edit = button(QStringLiteral("Редактировать класс (быстро найти CSS-селектор)"),
                    QStringLiteral("PCLASSEDITBUT"), this);

    auto *inserts = new QHBoxLayout;
    inserts->setContentsMargins(0, 0, 0, 0);
    inserts->addWidget(m_insert);
    inserts->addWidget(m_insertAttribute);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_update);
    layout->addWidget(m_list, 1);
    layout->addLayout(inserts);
    layout->addWidget(m_edit);

    // The page's own vertical layout is reused when it has one. Otherwise a layout without margins
    // is made, so the panel fills the page.
    auto *pageLayout = qobject_cast<QVBoxLayout *>(page->layout());
    if (!pageLayout) {
        pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
    }
    pageLayout->addWidget(this);
    // The filter sees the page's Show events, which empty the list.
    page->installEventFilter(this);

    connect(m_update, &QPushButton::clicked, this, &ClassesPanel::updateClasses);
    connect(m_insert, &QPushButton::clicked, this, &ClassesPanel::insertClass);
    connect(m_insertAttribute, &QPushButton::clicked, this, &ClassesPanel::insertClassAttribute);
    connect(m_edit, &QPushButton::clicked, this, &ClassesPanel::editClass);
    // A double click inserts the bare class name, the same as the insert button.
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { insertClass(); });
    // Both current-row and selection changes are watched, because the buttons need an item that is
    // both current and selected.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int) { updateButtons(); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ClassesPanel::updateButtons);
    // The list is empty at first, so all three action buttons start disabled.
    updateButtons();
}

// Each time the page is shown, the list is emptied and the log asks for a refresh. This keeps a
// list built for another document off the screen.
bool ClassesPanel::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_page && event->type() == QEvent::Show) {
        m_list->clear();
        updateButtons();
        m_form->services()->messageLog()->write(
            QStringLiteral("Для отображения списка найденных классов, обновите его."), 89);
    }
    return QWidget::eventFilter(watched, event);
}

void ClassesPanel::fillList() {
    // classNames is asked without a selector, so only its list of selectors is used here.
    const QStringList selectors = documentclasses::classNames(m_form).selectors;
    m_list->clear();
    // Empty selector texts (a comment between rules gives one) name nothing to insert or open.
    for (const QString &s : selectors)
        if (!s.isEmpty())
            m_list->addItem(s);
}

void ClassesPanel::updateClasses() {
    // The wait window stays up while the style sheets are scanned.
    WaitWindow *wait = AppWindows::instance().waitWindow();
    wait->showWait();
    fillList();
    wait->closeWait();
    updateButtons();
}

// Does no work while the tab is hidden; its next Show empties the list anyway.
void ClassesPanel::refreshIfVisible() {
    if (!m_page->isVisible())
        return;
    fillList();
    // Selecting row 0 makes the buttons usable straight away, provided that entry yields a class
    // name.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    updateButtons();
}

// Returns empty when no entry is both current and selected, or when classNameOfSelector finds no
// class name in the selector text.
QString ClassesPanel::selectedClassName() const {
    const QListWidgetItem *item = m_list->currentItem();
    if (!item || !item->isSelected())
        return QString();
    return classnames::classNameOfSelector(item->text());
}

void ClassesPanel::updateButtons() {
    const bool hasName = !selectedClassName().isEmpty();
    m_insert->setEnabled(hasName);
    m_insertAttribute->setEnabled(hasName);
    const QListWidgetItem *item = m_list->currentItem();
    // Edit needs only a selected entry, not a class name, so a selector that yields no class name
    // can still be opened.
    m_edit->setEnabled(item && item->isSelected());
}

// Does nothing without a current editor or with empty text. Focus goes back to the editor
// afterwards so typing can continue.
void ClassesPanel::insertText(const QString &text) {
    CodeEditor *editor = m_form->currentEditor();
    if (!editor || text.isEmpty())
        return;
    editor->replaceSelection(text);
    editor->setFocus();
}

void ClassesPanel::insertClass() {
    insertText(selectedClassName());
}

void ClassesPanel::insertClassAttribute() {
    const QString name = selectedClassName();
    // For the class name btn this inserts class="btn".
    if (!name.isEmpty())
        insertText(QStringLiteral("class=\"") + name + QLatin1Char('"'));
}

void ClassesPanel::editClass() {
    const QListWidgetItem *item = m_list->currentItem();
    if (!item || !item->isSelected() || item->text().isEmpty())
        return;
    // The selector is searched for again. When it no longer turns up, found is empty and nothing
    // happens.
    const auto found = documentclasses::classNames(m_form, item->text()).found;
    if (!found)
        return;
    const QString current = m_form->currentPath();
    // An empty file means the selector sits in the current document itself. Otherwise the paths
    // are compared as QFileInfo objects, not as plain strings.
    const bool here = found->file.isEmpty() ||
                      (!current.isEmpty() && QFileInfo(found->file) == QFileInfo(current));
    if (!here) {
        // A document already open is brought forward, not opened again.
        const int open = m_form->documents().indexOf(found->file);
        if (open >= 0)
            m_form->documents().setCurrentTab(open);
        else if (!m_form->openFile(found->file))
            return;
    }
    CodeEditor *editor = m_form->currentEditor();
    if (!editor)
        return;
    // setCaret takes the position as a UTF-16 offset and clamps it to the text.
    editor->setCaret(found->position);
    editor->ensureCursorVisible();
    editor->setFocus();
}
