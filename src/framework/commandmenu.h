#pragma once

#include <QString>

class FeatureContext;
class QAction;
class QMenu;

// Menu items that run command strings, so that a menu never calls a feature directly: the
// same road as toolbar buttons, hotkeys and log lines. An item whose command has no handler
// yet is shown disabled.
namespace commandmenu {

// Adds an item with caption and an optional shortcut ("Ctrl+S"); commandString is one
// command line ("doc_open [dialog]").
QAction *addCommand(QMenu *menu, FeatureContext &context, const QString &caption,
                    const QString &commandString, const QString &shortcut = QString());
// Enables each item of the menu (and its submenus) made by addCommand by whether its
// command has a handler now.
void refreshEnabled(QMenu *menu, const FeatureContext &context);

} // namespace commandmenu
