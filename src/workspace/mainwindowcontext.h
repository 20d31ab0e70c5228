/*
 * Declares the main window's implementation of the feature context. Every override answers from
 * the window it was built with, which the context keeps for its whole life.
 */
#pragma once

#include "framework/featurecontext.h"

class MainWindow;

// The feature context of the main window: what features may use, answered by the window and
// its documents.
class MainWindowContext : public FeatureContext {
    Q_OBJECT
public:
    // The window must already have its document manager, because the constructor connects to that
    // manager's signals at once.
    explicit MainWindowContext(MainWindow *window);

    CodeEditor *editor() const override;
    QString documentPath() const override;
    int documentEncoding() const override;
    bool documentIsNew() const override;
    bool documentChanged() const override;
    QString askRelativePath() override;
    bool showDocument(const QString &path) override;
    std::optional<QString> openDocumentText(const QString &path) const override;
    QString documentLineBreak() const override;
    bool askToSaveDocument() override;
    QString backupReplacedFile(const QString &path) override;
    CodeEditor *openDocumentEditor(const QString &path) const override;
    bool openDocumentChanged(const QString &path) const override;
    void log(const QString &text, int icon = -1, const QString &command = QString()) override;
    void runCommand(const QString &commandString) override;
    bool commandAvailable(const QString &name) const override;
    QWidget *dialogParent() const override;
    void showHint(const QString &text) override;
    QMenuBar *menuBar() const override;
    QTabWidget *sidePanelTabs() const override;

private:
    // Set once in the constructor. Every query goes through it.
    MainWindow *m_window;
};
