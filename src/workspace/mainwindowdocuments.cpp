// The widgets of the main window around its documents: the tab close button, the restore
// button, the tab menu and the editor's context menu. The documents themselves are the
// document manager's.
#include "workspace/mainwindow.h"

#include "editor/codeeditor.h"
#include "foundation/atomicwrite.h"
#include "foundation/encodings.h"
#include "foundation/htmlhelpers.h"
#include "foundation/jorverror.h"
#include "foundation/programsettings.h"
#include "foundation/textutil.h"
#include "foundation/zkvstore.h"
#include "framework/desktopshell.h"
#include "snippets/snippetsinstall.h"
#include "widgets/filedialogfit.h"
#include "widgets/messagebox.h"
#include "workspace/bookmarkservice.h"
#include "workspace/documentmanager.h"
#include "workspace/documentservices.h"
#include "workspace/editorinput.h"
#include "workspace/mainwindowcontext.h"
#include "workspace/messagelog.h"
#include "workspace/stylestructure.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

// Creates the document manager over the document tabs and wires its signals to the title, status
// panels, format panel and File menu. It then builds the hover close button, the restore corner
// button and the tab menu. It must run before any of the forwarding methods below, since they
// dereference m_documents.
void MainWindow::setupDocumentArea() {
    m_documents = new DocumentManager(m_documentTabs, this, this);
    DocumentManager *docs = m_documents;
    connect(docs, &DocumentManager::problemMet, this, &MainWindow::addStartupProblem);
    docs->firstEditor()->applySettings(docs->editorLook());
    connect(docs, &DocumentManager::logRequested, this,
            [this](const QString &text) { writeLog(text); });
    // Each editor created from here on reports its Enter events to eventFilter, which hides the
    // tab close button.
    connect(docs, &DocumentManager::editorCreated, this,
            [this](CodeEditor *editor) { editor->installEventFilter(this); });
    connect(docs, &DocumentManager::editorMenuRequested, this, &MainWindow::showEditorMenu);
    // Panel 1 shows the current document's size as formatted by sizeText.
    connect(docs, &DocumentManager::currentLengthChanged, this,
            [this](qsizetype length) { m_statusPanels[1]->setText(textutil::sizeText(length)); });
    // A tab switch renews the title and the format panel and drops the close button.
    connect(docs, &DocumentManager::currentDocumentChanged, this, [this] {
        updateTitle();
        updateFormatPanel();
        hideCloseButton();
    });
    connect(docs, &DocumentManager::documentSaved, this, &MainWindow::updateFileMenu);
    connect(docs, &DocumentManager::currentModifiedChanged, this, &MainWindow::updateTitle);
    // The tab under the close button may go: the button is taken off it first.
    connect(docs, &DocumentManager::documentClosing, this, [this](int) { hideCloseButton(); });

    QTabBar *bar = m_documentTabs->tabBar();
    // Mouse tracking makes the bar send MouseMove events with no button pressed, which eventFilter
    // needs to follow the pointed tab. The bar's own context menu is turned off because a
    // right-button release opens m_tabMenu instead.
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    bar->setContextMenuPolicy(Qt::NoContextMenu);

    // One close button is shared by all tabs. It is moved onto whichever tab the mouse points at,
    // and otherwise sits hidden as a child of the bar.
    m_closeDocumentButton = new QToolButton(bar);
    m_closeDocumentButton->setObjectName(QStringLiteral("CLOSEPAN"));
    m_closeDocumentButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeDocumentButton->setAutoRaise(true);
    m_closeDocumentButton->setFixedSize(16, 16);
    m_closeDocumentButton->setToolTip(QStringLiteral("Закрыть"));
    m_closeDocumentButton->hide();
    connect(m_closeDocumentButton, &QToolButton::clicked, this, [this] {
        // The index is read before hideCloseButton, which resets m_pointedTab to -1.
        const int target = m_pointedTab;
        hideCloseButton();
        if (target >= 0)
            m_documents->closeDocument(target);
    });

    m_restoreButton = new QToolButton(m_documentTabs);
    m_restoreButton->setObjectName(QStringLiteral("RESTOREBUT"));
    m_restoreButton->setText(QStringLiteral("Восстановить"));
    m_restoreButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_restoreButton->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
    m_restoreButton->setToolTip(QStringLiteral("Вернуть только что закрытый документ"));
    m_documentTabs->setCornerWidget(m_restoreButton, Qt::TopRightCorner);
    m_restoreButton->hide();
    // Visibility follows the manager's restoreAvailableChanged signal alone.
    connect(docs, &DocumentManager::restoreAvailableChanged, m_restoreButton, &QWidget::setVisible);
    connect(m_restoreButton, &QToolButton::clicked, docs, &DocumentManager::restoreClosedDocument);

    m_tabMenu = new QMenu(this);
    m_tabMenu->setObjectName(QStringLiteral("PGPOPUP"));
    QAction *props = m_tabMenu->addAction(QStringLiteral("Свойства документа"));
    props->setEnabled(false);
    m_tabMenu->addAction(QStringLiteral("Создать копию документа"), docs,
                         &DocumentManager::duplicateDocument);
    m_tabMenu->addSeparator();
    QAction *closePage = m_tabMenu->addAction(QStringLiteral("Закрыть"));
    closePage->setObjectName(QStringLiteral("CLOSE_PAGE"));
    connect(closePage, &QAction::triggered, this, [this] {
        // Acts on the right-clicked tab when one is recorded, else on the current tab.
        m_documents->closeDocument(m_pointedTab >= 0 ? m_pointedTab
                                                     : m_documentTabs->currentIndex());
    });
    QAction *closePages = m_tabMenu->addAction(QStringLiteral("Закрыть все"));
    closePages->setObjectName(QStringLiteral("CLOSE_PAGES"));
    connect(closePages, &QAction::triggered, docs, &DocumentManager::closeAll);

    // When DOCCLOSEBUT is off, pointTab still tracks the tab and sets the tooltip but never shows
    // the button.
    m_docCloseButton = ProgramSettings::instance()->flag(QStringLiteral("DOCCLOSEBUT"));
}

CodeEditor *MainWindow::currentEditor() const {
    return m_documents->currentEditor();
}

QString MainWindow::currentPath() const {
    return m_documents->currentPath();
}

int MainWindow::currentEncoding() const {
    return m_documents->currentEncoding();
}

bool MainWindow::currentIsNew() const {
    return m_documents->currentIsNew();
}

QString MainWindow::askRelativePath() {
    return m_documents->askRelativePath();
}

bool MainWindow::openFile(const QString &path) {
    return m_documents->openFile(path);
}

void MainWindow::newDocument() {
    m_documents->newDocument();
}

void MainWindow::updateTitle() {
    const QString name = QFileInfo(m_documents->currentPath()).fileName();
    // The usual desktop mark of unsaved changes, in front of the name.
    const CodeEditor *editor = m_documents->currentEditor();
    // The star needs a file name too, so an unnamed document never shows one. For example, a
    // modified index.html gives "JorvHTML - *index.html".
    const QString mark =
        editor && editor->isModified() && !name.isEmpty() ? QStringLiteral("*") : QString();
    setWindowTitle(name.isEmpty() ? QStringLiteral("JorvHTML")
                                  : QStringLiteral("JorvHTML - ") + mark + name);
    // Also hands the file name to htmlhelpers as the application title.
    htmlhelpers::setCurrentApplicationTitle(htmlhelpers::applicationTitle(QString(), name));
}

void MainWindow::hideCloseButton() {
    if (m_closeDocumentButton) {
        m_closeDocumentButton->hide();
        // The button is detached only while the index still exists and the button is still that
        // tab's right-side button. A tab that has gone or changed is left alone.
        if (m_pointedTab >= 0 && m_pointedTab < m_documentTabs->count() &&
            m_documentTabs->tabBar()->tabButton(m_pointedTab, QTabBar::RightSide) ==
                m_closeDocumentButton)
            m_documentTabs->tabBar()->setTabButton(m_pointedTab, QTabBar::RightSide, nullptr);
        // Reparenting to the bar keeps the button a child of the bar while no tab holds it.
        m_closeDocumentButton->setParent(m_documentTabs->tabBar());
    }
    // Every path through here leaves no pointed tab, so callers that need the index must read it
    // first.
    m_pointedTab = -1;
}

void MainWindow::pointTab(int index) {
    // Moving within the same tab does nothing, so the button is not removed and re-added on every
    // mouse move.
    if (index == m_pointedTab)
        return;
    hideCloseButton();
    m_pointedTab = index;
    if (index < 0)
        return;
    // The index must be valid in the manager's list, as tabAt gives for a tab under the pointer.
    // The bar's tooltip becomes that document's path.
    m_documentTabs->tabBar()->setToolTip(m_documents->list().at(index).path);
    if (m_docCloseButton) {
        m_documentTabs->tabBar()->setTabButton(index, QTabBar::RightSide, m_closeDocumentButton);
        m_closeDocumentButton->show();
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    QTabBar *bar = m_documentTabs ? m_documentTabs->tabBar() : nullptr;
    if (watched == bar) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->buttons() & Qt::LeftButton)
                break; // a tab drag: no close button meanwhile
            // tabAt gives -1 off the tabs, which pointTab turns into hiding the button.
            pointTab(bar->tabAt(me->position().toPoint()));
            break;
        }
        case QEvent::Leave:
            hideCloseButton();
            break;
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            // A right-button release on a tab records it and opens the tab menu. Returning true
            // keeps the bar from handling that release itself. A release off the tabs passes on.
            if (me->button() == Qt::RightButton) {
                const int index = bar->tabAt(me->position().toPoint());
                if (index >= 0) {
                    m_pointedTab = index;
                    showTabMenu(me->globalPosition().toPoint());
                    return true;
                }
            }
            break;
        }
        default:
            break;
        }
    } else if (event->type() == QEvent::Enter && qobject_cast<CodeEditor *>(watched)) {
        // Entering any editor that carries this filter hides the close button.
        hideCloseButton();
    }
    // Every event not consumed above goes on to the base filter.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showTabMenu(const QPoint &globalPos) {
    const int target = m_pointedTab;
    // Making the clicked tab current first means items that act on the current document act on the
    // clicked one.
    if (target >= 0)
        m_documents->setCurrentTab(target);
    // Restored because setCurrentTab may emit currentDocumentChanged, whose handler clears
    // m_pointedTab. The Close item reads m_pointedTab.
    m_pointedTab = target;
    m_tabMenu->popup(globalPos);
}

void MainWindow::showEditorMenu(CodeEditor *editor, const QPoint &pos) {
    DocumentManager *docs = m_documents;
    // The menu lives on the stack and is rebuilt for each request. exec below blocks until an item
    // runs or the menu closes.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("EDITORPOPUP"));
    menu.addAction(QStringLiteral("Отмена"), QKeySequence(Qt::CTRL | Qt::Key_Z), editor,
                   [editor] { editor->undo(); });
    menu.addAction(QStringLiteral("Вернуть"), QKeySequence(Qt::CTRL | Qt::Key_R), editor,
                   [editor] { editor->redo(); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), docs,
                   &DocumentManager::cutToClipboard);
    menu.addAction(QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C), docs,
                   &DocumentManager::copyToClipboard);
    menu.addAction(QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V), docs,
                   &DocumentManager::pasteFromClipboard);
    menu.addAction(QStringLiteral("Выделить всё"), QKeySequence(Qt::CTRL | Qt::Key_A), editor,
                   [editor] { editor->selectAll(); });
    menu.addSeparator();
    // The bookmark, style-class and snippet submenus appear only when their service or feature
    // exists.
    if (m_services)
        menu.addMenu(m_services->bookmarkService()->menu());
    if (StyleStructure *css = StyleStructure::of(*m_context))
        menu.addMenu(css->styleClassMenu(&menu));
    if (QMenu *snippets = snippetsMenu(*m_context))
        menu.addMenu(snippets);
    menu.addAction(QStringLiteral("Сохранить выделенное в файл"), this, [this, editor] {
        const QString selected = editor->selectedText();
        // With nothing selected, no dialog is shown.
        if (selected.isEmpty())
            return;
        QFileDialog dialog(this, QStringLiteral("Сохранение документа"),
                           QFileInfo(m_documents->currentPath()).absolutePath(),
                           QStringLiteral("HTML (*.html *.htm*);;CSS (*.css);;JavaScript (*.js);;"
                                          "SSI (*.shtml *.shtm *.stm);;PHP (*.php *.php* *phtml);;"
                                          "Текстовый файл ( *.txt ) (*.txt);;Все файлы (*)"));
        // Qt's own dialog is used, and it lists hidden files too.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFilter(dialog.filter() | QDir::Hidden);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        fitFileDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString target = dialog.selectedFiles().first();
        // The selection is encoded in the current document's encoding. Characters that encoding
        // cannot hold are written as numeric references.
        const QByteArray bytes = encodings::encode(selected, m_documents->currentEncoding(),
                                                   encodings::Unmappable::NumericReference);
        const atomicwrite::Result written = atomicwrite::writeFile(target, bytes);
        // A failed write shows the target path and the reason on separate lines.
        if (!written.ok)
            showMessage(
                QStringLiteral("Не удалось записать файл\r\n%1\r\n%2").arg(target, written.reason),
                QStringLiteral("[progtitle]"), this);
    });
    menu.addAction(QStringLiteral("Выбрать путь на диске ..."),
                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), docs,
                   &DocumentManager::insertPathFromDialog);
    // Editor input may add to the menu last, after all the other items are in place.
    if (EditorInput *input = EditorInput::of(*m_context))
        input->completeEditorMenu(menu, editor);
    // pos is relative to the editor, so it is mapped to screen coordinates.
    menu.exec(editor->mapToGlobal(pos));
}

void MainWindow::updateFormatPanel() {
    if (!m_formatPanel)
        return;
    const QString format = m_documents->currentFormatText();
    m_formatPanel->setText(format);
    // An empty format text hides the panel rather than showing a blank button.
    m_formatPanel->setVisible(!format.isEmpty());
}

void MainWindow::updateFileMenu() {
    updateFormatPanel();
    // Save is enabled only while the current document has changes.
    if (m_saveAction)
        m_saveAction->setEnabled(m_documents->isDocumentChanged());
    if (m_encodingGroup) {
        // The group holds the four encodings in their numbering order.
        const auto actions = m_encodingGroup->actions();
        // For example, current encoding 3 checks the third action and unchecks the rest. A number
        // with no matching action leaves all of them unchecked.
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setChecked(i + 1 == m_documents->currentEncoding());
    }
}

void MainWindow::writeLog(const QString &text, int icon, const QString &command) {
    // Without services the line is dropped.
    if (m_services)
        m_services->messageLog()->write(text, icon, command);
}
