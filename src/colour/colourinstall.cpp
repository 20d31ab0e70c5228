/*
 * Creates the colour tools parented to context, registers a factory making the palette dialog
 * under TPALETTE_DIALOG, fills the PCOLORS page when a side panel exists, and, when there is an
 * interpreter, binds menu_color to the tools' popup menu.
 */
#include "colour/colourinstall.h"

#include "colour/colourtools.h"
#include "colour/palettedialog.h"
#include "commands/commandinterpreter.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"

#include <QTabWidget>

void installColour(FeatureContext &context) {
    auto *tools = new ColourTools(context, &context);
    context.windows()->registerWindow(QStringLiteral("TPALETTE_DIALOG"), [&context] {
        return new PaletteDialog(context, context.dialogParent());
    });
    if (QTabWidget *tabs = context.sidePanelTabs())
        tools->buildPanel(tabs->findChild<QWidget *>(QStringLiteral("PCOLORS")));
    if (CommandInterpreter *interpreter = context.interpreter())
        interpreter->setHandler(QStringLiteral("menu_color"),
                                [tools](const QString &) { tools->popUpMenu(); });
}
