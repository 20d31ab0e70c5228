/*
 * Builds menu items that carry a command string in their data and run it through the feature
 * context when triggered. Each item's enabled state follows whether the context has a handler for
 * the command's first word, set on creation and again by refreshEnabled.
 */
#include "framework/commandmenu.h"

#include "framework/featurecontext.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// The command string of an item lives in its data; the name is its first word.
QString commandName(const QString &commandString) {
    // "doc_open [dialog]" gives "doc_open".
    return commandString.section(QLatin1Char(' '), 0, 0);
}

} // namespace

namespace commandmenu {

QAction *addCommand(QMenu *menu, FeatureContext &context, const QString &caption,
                    const QString &commandString, const QString &shortcut) {
    QAction *action = menu->addAction(caption);
    action->setData(commandString);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    action->setEnabled(context.commandAvailable(commandName(commandString)));
    // The context is the receiver, so the connection ends when it is destroyed; commandString is
    // captured by value.
    QObject::connect(action, &QAction::triggered, &context,
                     [&context, commandString] { context.runCommand(commandString); });
    return action;
}

void refreshEnabled(QMenu *menu, const FeatureContext &context) {
    for (QAction *action : menu->actions()) {
        if (QMenu *sub = action->menu()) {
            refreshEnabled(sub, context);
            continue;
        }
        const QString command = action->data().toString();
        // Items without command data, such as separators, are left as they are.
        if (!command.isEmpty())
            action->setEnabled(context.commandAvailable(commandName(command)));
    }
}

} // namespace commandmenu
