/*
 * Installs the settings feature. It loads the user's highlighter styles from the program folder
 * and registers factories for the settings and profile windows. It binds the "settings" and
 * "settings_profile" commands to show those windows centred over the dialog parent. It puts three
 * commands at the top of the "Настройки" menu, whoever created that menu.
 */
#include "settings/settingsinstall.h"

#include "commands/commandinterpreter.h"
#include "foundation/programfolder.h"
#include "framework/commandmenu.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "settings/highlighterstyles.h"
#include "settings/profiledialog.h"
#include "settings/settingsdialog.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// A null dialog does nothing. open() makes the dialog window-modal, and raise and activateWindow
// bring it to the front.
void showCentred(QDialog *dialog, QWidget *over) {
    if (!dialog)
        return;
    // The size is fixed first, so rect() gives the laid-out size that the centring uses.
    dialog->adjustSize();
    if (over)
        dialog->move(over->window()->geometry().center() - dialog->rect().center());
    dialog->open();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

void installSettings(FeatureContext &context, SettingsHost host) {
    highlighterstyles::load(programfolder::path());

    WindowRegistry *windows = context.windows();
    // The factories keep context by reference, so the FeatureContext must outlive the registry's
    // use of them. The host is copied into each factory.
    windows->registerWindow(QStringLiteral("TSETTINGS"), [&context, host] {
        return new SettingsDialog(context, {host.logShown, host.showLog}, context.dialogParent());
    });
    windows->registerWindow(QStringLiteral("TFPROFILE"), [&context, host] {
        return new ProfileDialog(host.restart, context.dialogParent());
    });

    if (CommandInterpreter *interpreter = context.interpreter()) {
        interpreter->setHandler(QStringLiteral("settings"), [&context](const QString &) {
            showCentred(context.windows()->window<SettingsDialog>(QStringLiteral("TSETTINGS")),
                        context.dialogParent());
        });
        interpreter->setHandler(QStringLiteral("settings_profile"), [&context](const QString &) {
            showCentred(context.windows()->window<ProfileDialog>(QStringLiteral("TFPROFILE")),
                        context.dialogParent());
        });
    }

    // The main menu's "Настройки": its first items, whoever made the menu.
    if (QMenuBar *bar = context.menuBar()) {
        auto *menu = bar->findChild<QMenu *>(QStringLiteral("MENU_SETTINGS"));
        if (!menu) {
            menu = bar->addMenu(QStringLiteral("Настройки"));
            menu->setObjectName(QStringLiteral("MENU_SETTINGS"));
        }
        // The first action's object name marks the menu as filled, so a second call adds nothing.
        if (!menu->findChild<QAction *>(QStringLiteral("MENU_SETTINGS_MAIN"))) {
            const QList<QAction *> before = menu->actions();
            QList<QAction *> mine = {
                commandmenu::addCommand(menu, context, QStringLiteral("Основные"),
                                        QStringLiteral("settings")),
                commandmenu::addCommand(menu, context, QStringLiteral("Интерфейс"),
                                        QStringLiteral("settings_interface")),
                commandmenu::addCommand(menu, context,
                                        QStringLiteral("Сохранение и загрузка настроек"),
                                        QStringLiteral("settings_profile"))};
            mine.first()->setObjectName(QStringLiteral("MENU_SETTINGS_MAIN"));
            // Each new action is moved in turn before the old first item, which keeps their order.
            // With old items X, Y the menu becomes A, B, C, X, Y, and a separator then goes
            // between C and X.
            if (!before.isEmpty()) {
                for (QAction *action : mine) {
                    menu->removeAction(action);
                    menu->insertAction(before.first(), action);
                }
                menu->insertSeparator(before.first());
            }
        }
    }
}
