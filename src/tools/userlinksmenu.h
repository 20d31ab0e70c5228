#pragma once

#include <QObject>
#include <QString>
#include <functional>

class FeatureContext;
class QAction;
class QMenu;

// The main window's "Ссылки" menu: the user's own links, rebuilt from UserLinks.ZKV each time
// it opens, the add-link window and a delete mode.
class UserLinksMenu : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<bool(const QString &address)>;

    UserLinksMenu(FeatureContext &context, QMenu *menu);

    QMenu *menu() const { return m_menu; }
    bool deleteMode() const { return m_deleteMode; }
    void setDeleteMode(bool on);
    // Tests replace the desktop.
    void setOpener(Opener opener) { m_opener = std::move(opener); }

    // Rebuilds the user items, as opening the menu does.
    void rebuild();
    // A click on the user item at index.
    void activate(int index);

private:
    FeatureContext &m_context;
    QMenu *m_menu;
    QAction *m_template;
    QAction *m_deleteItem;
    bool m_deleteMode = false;
    Opener m_opener;
};
