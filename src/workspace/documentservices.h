#pragma once

#include <QObject>
#include <QString>

class BackupService;
class BookmarkService;
class CodeEditor;
class MessageLog;
class RecentMenu;
class DocumentManager;
class FeatureContext;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;

// The services around the main window's documents, wired into the window in one go: the
// message log, the caret information in the status bar, backups, the recent documents and
// the bookmarks. The window makes it with its log list, caret panel and menus.
class DocumentServices : public QObject {
    Q_OBJECT
public:
    DocumentServices(FeatureContext &context, DocumentManager &documents, QListWidget *logList,
                     QLabel *caretPanel, QMenu *fileMenu, QMenuBar *menuBar,
                     QObject *parent = nullptr);

    MessageLog *messageLog() const { return m_log; }
    BackupService *backups() const { return m_backups; }
    RecentMenu *recent() const { return m_recent; }
    BookmarkService *bookmarkService() const { return m_bookmarks; }

    // Status panel 2: the caret information of the current editor.
    void updateCaretInfo();

private:
    void onDocumentOpened(const QString &path);

    DocumentManager &m_documents;
    QLabel *m_caretPanel;
    MessageLog *m_log;
    BackupService *m_backups;
    RecentMenu *m_recent;
    BookmarkService *m_bookmarks;
};
