/*
 * Answers the feature-context queries by delegating to the main window and its document manager,
 * so features never reach the window directly. The constructor relays the manager's document,
 * text, caret and save signals as the context's own signals. As a result, features connected to
 * the context hear them. Queries that take a path look it up with indexOf and treat a negative
 * index as "not open".
 */
#include "workspace/mainwindowcontext.h"

#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "workspace/backupservice.h"
#include "workspace/documentmanager.h"
#include "workspace/documentservices.h"
#include "workspace/mainwindow.h"

#include <QLabel>
#include <QMenuBar>

MainWindowContext::MainWindowContext(MainWindow *window)
    : FeatureContext(window), m_window(window) {
    setObjectName(QStringLiteral("FeatureContext"));
    DocumentManager *documents = &window->documents();
    connect(documents, &DocumentManager::currentDocumentChanged, this,
            &FeatureContext::currentDocumentChanged);
    connect(documents, &DocumentManager::currentTextChanged, this,
            &FeatureContext::currentTextChanged);
    connect(documents, &DocumentManager::caretMoved, this, &FeatureContext::caretMoved);
    connect(documents, &DocumentManager::documentSaved, this, &FeatureContext::documentSaved);
}

CodeEditor *MainWindowContext::editor() const {
    return m_window->currentEditor();
}

QString MainWindowContext::documentPath() const {
    return m_window->currentPath();
}

int MainWindowContext::documentEncoding() const {
    return m_window->currentEncoding();
}

bool MainWindowContext::documentIsNew() const {
    return m_window->currentIsNew();
}

bool MainWindowContext::documentChanged() const {
    return m_window->documents().isDocumentChanged();
}

QString MainWindowContext::askRelativePath() {
    return m_window->askRelativePath();
}

bool MainWindowContext::showDocument(const QString &path) {
    const int index = m_window->documents().indexOf(path);
    // An already open path only switches tabs and counts as success. Otherwise the result is
    // whatever openFile returns.
    if (index >= 0) {
        m_window->documents().setCurrentTab(index);
        return true;
    }
    return m_window->openFile(path);
}

std::optional<QString> MainWindowContext::openDocumentText(const QString &path) const {
    const int index = m_window->documents().indexOf(path);
    // Gives no value, rather than an empty string, when the path is not open or its tab has no
    // editor. Callers can therefore tell "not open" from an empty document.
    if (index < 0)
        return std::nullopt;
    const CodeEditor *open = m_window->documents().editorAt(index);
    if (!open)
        return std::nullopt;
    return open->text();
}

QString MainWindowContext::documentLineBreak() const {
    DocumentManager &documents = m_window->documents();
    const int i = documents.currentIndex();
    // New documents and an out-of-range current index get "\n".
    if (i < 0 || i >= documents.count() || documents.currentIsNew())
        return QStringLiteral("\n");
    const DocumentList::Record &record = documents.list().at(i);
    DocumentList::Breaks breaks = record.breaks;
    // A document with mixed line breaks uses whichever kind appears most often in its recorded
    // pattern.
    if (breaks == DocumentList::Breaks::Mixed)
        breaks = DocumentList::mostFrequentBreak(record.breakPattern);
    switch (breaks) {
    case DocumentList::Breaks::CrLf:
        return QStringLiteral("\r\n");
    case DocumentList::Breaks::Cr:
        return QStringLiteral("\r");
    // Any other value, including plain LF, maps to "\n".
    default:
        return QStringLiteral("\n");
    }
}

bool MainWindowContext::askToSaveDocument() {
    return m_window->documents().askToSaveCurrent();
}

QString MainWindowContext::backupReplacedFile(const QString &path) {
    BackupService *backups = m_window->services() ? m_window->services()->backups() : nullptr;
    // An empty string means no backup was made: there are no services, no backup service, or the
    // backup failed. Otherwise the result is the path the backup service wrote last.
    if (!backups || !backups->backupReplacedFile(path))
        return QString();
    return backups->lastWritten();
}

CodeEditor *MainWindowContext::openDocumentEditor(const QString &path) const {
    const int index = m_window->documents().indexOf(path);
    return index < 0 ? nullptr : m_window->documents().editorAt(index);
}

bool MainWindowContext::openDocumentChanged(const QString &path) const {
    // A path that is not open counts as changed. For an open path, the manager is asked about that
    // document.
    return m_window->documents().indexOf(path) < 0 || m_window->documents().isDocumentChanged(path);
}

void MainWindowContext::log(const QString &text, int icon, const QString &command) {
    m_window->writeLog(text, icon, command);
}

void MainWindowContext::runCommand(const QString &commandString) {
    // Without an interpreter the command is dropped silently, and commandAvailable likewise
    // answers false.
    if (CommandInterpreter *commands = interpreter())
        commands->execute(commandString);
}

bool MainWindowContext::commandAvailable(const QString &name) const {
    const CommandInterpreter *commands = interpreter();
    return commands && commands->isAvailable(name);
}

QWidget *MainWindowContext::dialogParent() const {
    return m_window;
}

void MainWindowContext::showHint(const QString &text) {
    // Panel 0 is the status bar's hint panel.
    if (QLabel *panel = m_window->statusPanel(0))
        panel->setText(text);
}

QMenuBar *MainWindowContext::menuBar() const {
    return m_window->menuBar();
}

QTabWidget *MainWindowContext::sidePanelTabs() const {
    return m_window->sidePanelTabs();
}
