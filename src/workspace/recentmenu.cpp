/*
 * Links the list kept by recentlist to a submenu of the File menu. addOpened records a path, and
 * whenever the submenu is about to show, rebuildItems removes its earlier items, prunes the list
 * and adds one widget-drawn action per path except the document currently open. Its own items are
 * told apart from other submenu actions by an object-name prefix.
 */
#include "workspace/recentmenu.h"

#include "foundation/jorverror.h"
#include "framework/desktopshell.h"
#include "workspace/core/recentlist.h"
#include "workspace/documentmanager.h"
#include "workspace/messagelog.h"
#include "workspace/recentitemwidget.h"

#include <QMenu>
#include <QWidgetAction>

namespace {

const QString kItemPrefix = QStringLiteral("RECENT_ITEM_");

} // namespace

RecentMenu::RecentMenu(DocumentManager &documents, QMenu *fileMenu, MessageLog *log,
                       QObject *parent)
    : QObject(parent), m_documents(documents), m_log(log) {
    // An existing submenu is reused, so building a second RecentMenu for the same File menu does
    // not add a second submenu.
    m_menu = fileMenu->findChild<QMenu *>(QStringLiteral("MENU_RECENT"));
    if (!m_menu) {
        m_menu = fileMenu->addMenu(QStringLiteral("Недавние документы"));
        m_menu->setObjectName(QStringLiteral("MENU_RECENT"));
    }
    m_menu->setToolTipsVisible(true);
    connect(m_menu, &QMenu::aboutToShow, this, &RecentMenu::rebuildItems);
}

void RecentMenu::addOpened(const QString &path) {
    // A failure to record the path becomes a log line and never stops the open or save that called
    // this.
    try {
        recentlist::add(path);
    } catch (const JorvError &e) {
        if (m_log)
            m_log->write(e.message());
    }
}

void RecentMenu::clearItems() {
    const auto actions = m_menu->actions();
    for (QAction *a : actions) {
        // Only actions with the prefix are deleted, so anything else placed in the submenu
        // survives each rebuild.
        if (a->objectName().startsWith(kItemPrefix)) {
            m_menu->removeAction(a);
            delete a;
        }
    }
}

void RecentMenu::rebuildItems() {
    clearItems();
    QStringList paths;
    try {
        paths = recentlist::prune();
    } catch (const JorvError &e) {
        if (m_log)
            m_log->write(e.message());
        // On failure the submenu is left without any recent items.
        return;
    }
    const QString current = m_documents.currentPath();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        if (path == current)
            continue;
        auto *action = new QWidgetAction(m_menu);
        // Names use the list index, so skipping the current document leaves a gap, such as
        // RECENT_ITEM_0 followed by RECENT_ITEM_2.
        action->setObjectName(kItemPrefix + QString::number(i));
        action->setText(path);
        action->setToolTip(path);
        action->setStatusTip(path);
        action->setData(path);
        action->setDefaultWidget(
            new RecentItemWidget(path, desktopshell::fileIcon(path), action, m_menu));
        // The lambda keeps its own copy of path. Using the document manager as context ends the
        // connection if that object is destroyed.
        connect(action, &QAction::triggered, &m_documents,
                [documents = &m_documents, path] { documents->openFile(path); });
        m_menu->addAction(action);
    }
}
