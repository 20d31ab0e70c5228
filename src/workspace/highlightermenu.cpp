/*
 * Builds the "Подсветка синтаксиса" submenu under the shared settings menu and keeps it in step
 * with the document tabs. Each item carries its highlighting type string in its action data.
 * Choosing an item writes that string into the active document's entry and has the DocumentManager
 * re-apply its per-type setup. Just before the menu opens, every item's enabled and checked state
 * is recomputed from the active tab. Nothing is stored in the menu between openings.
 */
#include "workspace/highlightermenu.h"

#include "framework/featurecontext.h"
#include "workspace/documentmanager.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

void installHighlighterMenu(FeatureContext &context, DocumentManager &documents) {
    QMenuBar *bar = context.menuBar();
    // A second call finds the existing submenu by its object name and adds nothing, so no
    // duplicate items appear. Without a menu bar there is nowhere to put the submenu.
    if (!bar || bar->findChild<QMenu *>(QStringLiteral("MENU_HIGHLIGHT")))
        return;
    // The settings menu may come from another feature first; it is shared by its name.
    auto *settings = bar->findChild<QMenu *>(QStringLiteral("MENU_SETTINGS"));
    if (!settings) {
        settings = bar->addMenu(QStringLiteral("Настройки"));
        settings->setObjectName(QStringLiteral("MENU_SETTINGS"));
    }
    QMenu *menu = settings->addMenu(QStringLiteral("Подсветка синтаксиса"));
    menu->setObjectName(QStringLiteral("MENU_HIGHLIGHT"));
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    // Captions are UTF-8 and type strings Latin-1. The type string becomes both the action data
    // and the object-name suffix, e.g. "js" gives MENU_HIGHLIGHT_js.
    const struct {
        const char *caption;
        const char *type;
    } items[] = {{"Авто", "auto"}, {"HTML", "html"}, {"CSS", "css"}, {"JavaScript", "js"},
                 {"PHP", "php"},   {"XML", "xml"},   {"Нет", "none"}};
    DocumentManager *docs = &documents;
    for (const auto &item : items) {
        QAction *action = menu->addAction(QString::fromUtf8(item.caption));
        action->setCheckable(true);
        action->setData(QString::fromLatin1(item.type));
        action->setObjectName(QStringLiteral("MENU_HIGHLIGHT_") + QString::fromLatin1(item.type));
        group->addAction(action);
        // The lambda captures raw pointers and lives as long as the menu. A choice made with no
        // valid active tab, for example with all tabs closed, changes nothing.
        QObject::connect(action, &QAction::triggered, menu, [docs, action] {
            const int index = docs->currentIndex();
            if (index < 0 || index >= docs->count())
                return;
            docs->list().at(index).highlightType = action->data().toString();
            docs->updateForDocumentType();
        });
    }
    // The checks are rebuilt on every opening rather than on tab switches. With no open document
    // (index -1) every item is disabled and "Авто" is the one checked.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [docs, group] {
        const int index = docs->currentIndex();
        const bool open = index >= 0 && index < docs->count();
        const QString type = open ? docs->list().at(index).highlightType : QStringLiteral("auto");
        for (QAction *action : group->actions()) {
            action->setEnabled(open);
            // setChecked does not trigger, so no item's handler runs here.
            action->setChecked(action->data().toString() == type);
        }
    });
}
