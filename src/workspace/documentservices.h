#pragma once

#include <QObject>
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
    void onDocumentOpened(const QString &path);

    MainWindow *m_form;
    MessageLog *m_log;
    BackupService *m_backups;
    RecentMenu *m_recent;
    BookmarkService *m_bookmarks;
};
