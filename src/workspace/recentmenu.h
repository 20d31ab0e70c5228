#pragma once

#include <QObject>
#include <QString>

class MessageLog;
class QMenu;
class TForm1;

// The recent documents: Recent.ZKV kept up to date on every open and Save As, and the
// "Недавние документы" submenu of the File menu rebuilt each time it opens.
class RecentMenu : public QObject {
    Q_OBJECT
public:
    RecentMenu(TForm1 *form, MessageLog *log, QObject *parent = nullptr);

    // Records an opened or saved document (a settings-file problem goes to the log).
    void AddToRecent_Opening(const QString &path);
    // Prunes Recent.ZKV and rebuilds the items: every listed document but the current one.
    void RECENT_MENUClick();

    QMenu *menu() const { return m_menu; }

private:
    void clearItems();

    TForm1 *m_form;
    MessageLog *m_log;
    QMenu *m_menu = nullptr;
};
