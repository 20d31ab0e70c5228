/*
 * Keeps the user's links in a menu: the constructor lays out a hidden placeholder, a separator and
 * the add and delete items, and each opening of the menu rebuilds the link rows above the
 * placeholder. Each row's action carries only its index; activate reloads the list and opens or
 * deletes the link at that position. The delete-mode flag is shared: rebuild passes it to the rows
 * for drawing, and activate uses it to choose between opening and deleting.
 */
#include "tools/userlinksmenu.h"

#include "foundation/jorverror.h"
#include "framework/desktopshell.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "tools/addlinkdialog.h"
#include "tools/core/userlinks.h"
#include "tools/userlinkitemwidget.h"
#include "widgets/messagebox.h"

#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace {
// Only actions named with this prefix are removed on rebuild, so the fixed items survive.
const QString kItemPrefix = u"USERLINK_"_s;
}

UserLinksMenu::UserLinksMenu(FeatureContext &context, QMenu *menu)
    : QObject(menu), m_context(context), m_menu(menu),
      m_opener([](const QString &address) { return desktopshell::shellOpen(address); }) {
    // The hidden action marks where link rows go: inserting before it keeps them above the
    // separator and the fixed items.
    m_template = m_menu->addAction(u"% userlinks"_s);
    m_template->setObjectName(u"USERLINKS"_s);
    m_template->setVisible(false);
    m_menu->addSeparator();
    QAction *add = m_menu->addAction(u"Добавить / изменить ссылку"_s);
    add->setObjectName(u"N72"_s);
    m_deleteItem = m_menu->addAction(u"Удалить ссылку"_s);
    m_deleteItem->setObjectName(u"MENU_DELUSERLINK"_s);

    // Rebuilding on each opening shows links added or removed elsewhere since the last time.
    connect(m_menu, &QMenu::aboutToShow, this, &UserLinksMenu::rebuild);
    connect(add, &QAction::triggered, this, [this] {
        if (auto *dialog = m_context.windows()->window<AddLinkDialog>(u"TFADDLINK"_s))
            dialog->exec();
    });
    connect(m_deleteItem, &QAction::triggered, this, [this] { setDeleteMode(!m_deleteMode); });
}

void UserLinksMenu::setDeleteMode(bool on) {
    m_deleteMode = on;
    m_deleteItem->setText(on ? u"Выйти из режима удаления"_s : u"Удалить ссылку"_s);
}

void UserLinksMenu::rebuild() {
    const QList<QAction *> actions = m_menu->actions();
    for (QAction *action : actions) {
        if (action->objectName().startsWith(kItemPrefix)) {
            // Removing the old rows first means a failed load below leaves the menu with no links
            // rather than stale ones.
            m_menu->removeAction(action);
            // Deleting a QWidgetAction also deletes its default widget, so the row widget goes
            // with it.
            action->deleteLater();
        }
    }
    QList<userlinks::Link> links;
    try {
        links = userlinks::load();
    } catch (const JorvError &e) {
        // A failed load is only logged here; the user sees an empty link list.
        m_context.log(e.message());
        return;
    }
    for (int i = 0; i < links.size(); ++i) {
        auto *action = new QWidgetAction(m_menu);
        action->setObjectName(kItemPrefix + QString::number(i));
        action->setText(userlinks::menuCaption(links[i].name));
        action->setToolTip(links[i].address);
        action->setDefaultWidget(
            new UserLinkItemWidget(links[i].name, links[i].address, m_deleteMode, action, m_menu));
        // The lambda captures the position, not the link; activate looks the link up again by that
        // position.
        connect(action, &QAction::triggered, this, [this, i] { activate(i); });
        m_menu->insertAction(m_template, action);
    }
}

void UserLinksMenu::activate(int index) {
    QList<userlinks::Link> links;
    try {
        links = userlinks::load();
    } catch (const JorvError &e) {
        showMessage(e.message(), u"[progtitle]"_s, m_context.dialogParent());
        return;
    }
    // An index past the end of the freshly loaded list does nothing.
    if (index < 0 || index >= links.size())
        return;
    if (!m_deleteMode) {
        // An empty address from the translation, or an opener returning false, gives the same
        // message, quoting the address as stored.
        const QString address = userlinks::addressToOpen(
            links[index].address, [](const QString &path) { return QFileInfo::exists(path); });
        if (address.isEmpty() || !m_opener(address))
            showMessage(u"Не удалось открыть ссылку \""_s + links[index].address + u'"',
                        u"[progtitle]"_s, m_context.dialogParent());
        return;
    }
    // Yes deletes the link, No leaves it and stays in delete mode, and Cancel leaves delete mode.
    const auto answer = QMessageBox::question(
        m_context.dialogParent(), MessageBoxDialog::captionFor(u"[progtitle]"_s),
        u"Хотите удалить эту ссылку?\r\nПри нажатии No ссылка останется.\r\nПри нажатии Cancel "
        "режим удаления будет отменен."_s,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        try {
            userlinks::removeAt(index);
        } catch (const JorvError &e) {
            showMessage(e.message(), u"[progtitle]"_s, m_context.dialogParent());
        }
    } else if (answer == QMessageBox::Cancel) {
        // The menu rows keep their delete look until the next rebuild, which happens when the menu
        // opens again.
        setDeleteMode(false);
    }
}
