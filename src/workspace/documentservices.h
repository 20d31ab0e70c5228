#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class BackupService;
class BookmarkService;
class CodeEditor;
class MessageLog;
class RecentMenu;
class MainWindow;

// The services around the main window's documents, wired into the window in one go: the
// message log, the caret information in the status bar, backups, the recent documents and
// the bookmarks. Created as new DocumentServices(form); the window owns it.
class DocumentServices : public QObject {
    Q_OBJECT
public:
    explicit DocumentServices(MainWindow *form);

    MessageLog *messageLog() const { return m_log; }
    BackupService *backups() const { return m_backups; }
    RecentMenu *recent() const { return m_recent; }
    BookmarkService *bookmarkService() const { return m_bookmarks; }

    // Status panel 2: the caret information of the current editor.
    void updateCaretInfo();

private:
    void onCurrentDocumentChanged();
    void onDocumentOpened(const QString &path);
    void noteEditor(CodeEditor *editor);

    MainWindow *m_form;
    MessageLog *m_log;
    BackupService *m_backups;
    RecentMenu *m_recent;
    BookmarkService *m_bookmarks;
    // The path each editor last showed, and the editors whose document has been opened:
    // "opened" is announced for Save As too, which must not pick up another file's bookmarks.
    QHash<CodeEditor *, QString> m_editorPaths;
    QSet<CodeEditor *> m_opened;
};
