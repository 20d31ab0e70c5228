#pragma once

#include <QObject>
#include <QString>

class MessageLog;
class QMenu;
class MainWindow;

// The recent documents: Recent.ZKV kept up to date on every open and Save As, and the
// "Недавние документы" submenu of the File menu rebuilt each time it opens.
class RecentMenu : public QObject {
    Q_OBJECT
public:
    RecentMenu(MainWindow *form, MessageLog *log, QObject *parent = nullptr);

    // Records an opened or saved document (a settings-file problem goes to the log).
    void addOpened(const QString &path);
    // Prunes Recent.ZKV and rebuilds the items: every listed document but the current one.
    void rebuildItems();

    QMenu *menu() const { return m_menu; }

private:
    void clearItems();

    MainWindow *m_form;
    MessageLog *m_log;
    QMenu *m_menu = nullptr;
};
