#include "workspace/mainwindowcontext.h"

#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "workspace/documentmanager.h"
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
    if (index >= 0) {
        m_window->documents().setCurrentTab(index);
        return true;
    }
    return m_window->openFile(path);
}

std::optional<QString> MainWindowContext::openDocumentText(const QString &path) const {
    const int index = m_window->documents().indexOf(path);
    if (index < 0)
        return std::nullopt;
    const CodeEditor *open = m_window->documents().editorAt(index);
    if (!open)
        return std::nullopt;
    return open->text();
}

bool MainWindowContext::closingAllDocuments() const {
    return m_window->documents().isClosingAll();
}

bool MainWindowContext::writePreviewCopy(const QString &path) {
    DocumentManager &documents = m_window->documents();
    if (!documents.saveDocument(path))
        return false;
    documents.notePreviewCopy(path);
    return true;
}

bool MainWindowContext::isPreviewCopy(const QString &path) const {
    return m_window->documents().isPreviewCopy(path);
}

void MainWindowContext::log(const QString &text, int icon, const QString &command) {
    m_window->writeLog(text, icon, command);
}

void MainWindowContext::runCommand(const QString &commandString) {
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
    if (QLabel *panel = m_window->statusPanel(0))
        panel->setText(text);
}

QMenuBar *MainWindowContext::menuBar() const {
    return m_window->menuBar();
}

QTabWidget *MainWindowContext::sidePanelTabs() const {
    return m_window->sidePanelTabs();
}
