#pragma once

#include <QObject>
#include <QString>

class MessageLog;
class QMenu;
class DocumentManager;

// The recent documents: Recent.ZKV kept up to date on every open and Save As, and the
// "Недавние документы" submenu of the File menu rebuilt each time it opens.
class RecentMenu : public QObject {
    Q_OBJECT
public:
    // The items go into fileMenu's "Недавние документы" submenu (made when missing).
    RecentMenu(DocumentManager &documents, QMenu *fileMenu, MessageLog *log,
               QObject *parent = nullptr);

    // Records an opened or saved document (a settings-file problem goes to the log).
    void addOpened(const QString &path);
    // Prunes Recent.ZKV and rebuilds the items: every listed document but the current one.
    void rebuildItems();

    QMenu *menu() const { return m_menu; }

private:
    void clearItems();

    DocumentManager &m_documents;
    MessageLog *m_log;
    QMenu *m_menu = nullptr;
};
