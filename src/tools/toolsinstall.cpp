/*
 * Wires the tools into the application context. It makes sure a ClassChoiceLists exists and
 * registers a window factory for each tool under its object name. It then binds interpreter
 * command names to their run functions and adds a links menu to the menu bar. Every lambda
 * captures the context by reference, so the context must outlive the registry and the interpreter.
 * Without an interpreter or a menu bar, those steps are skipped, but the windows are still
 * registered.
 */
#include "tools/toolsinstall.h"

#include "commands/commandinterpreter.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "tools/addlinkdialog.h"
#include "tools/borderdialog.h"
#include "tools/classchoicelists.h"
#include "tools/classnamedialog.h"
#include "tools/commentdialog.h"
#include "tools/fontdialog.h"
#include "tools/linkdialog.h"
#include "tools/listdialog.h"
#include "tools/numberinsertdialog.h"
#include "tools/tabledialog.h"
#include "tools/userlinksmenu.h"

#include <QMenu>
#include <QMenuBar>

void installTools(FeatureContext &context) {
    // Set before any factory can run, because TableDialog's constructor reads context.classLists()
    // to fill its class box. An existing set of lists is kept.
    if (!context.classLists())
        context.setClassLists(new ClassChoiceLists(context));

    WindowRegistry *windows = context.windows();
    // Each key matches the object name the dialog sets on itself. For example, "TTABLE" is also
    // the name runTableTool asks the registry for.
    windows->registerWindow(QStringLiteral("TNUM_INSERT"),
                            [&context] { return new NumberInsertDialog(context.dialogParent()); });
    windows->registerWindow(QStringLiteral("TCOMMENTFORM"),
                            [&context] { return new CommentDialog(context.dialogParent()); });
    windows->registerWindow(QStringLiteral("TCLASSNAME"),
                            [&context] { return new ClassNameDialog(context); });
    windows->registerWindow(QStringLiteral("TFLINK"), [&context] {
        auto *link = new LinkDialog(context);
        // The link window gets a style by asking the font window through the registry. If no font
        // window comes back, it gets nullopt. The widget argument is ignored.
        link->setStyleRequester([&context](QWidget *) -> std::optional<QString> {
            auto *font = context.windows()->window<FontDialog>(QStringLiteral("TFONTFORM"));
            return font ? font->requestStyle() : std::nullopt;
        });
        return link;
    });
    windows->registerWindow(QStringLiteral("TFONTFORM"),
                            [&context] { return new FontDialog(context); });
    windows->registerWindow(QStringLiteral("TFADDLINK"),
                            [&context] { return new AddLinkDialog(context.dialogParent()); });
    windows->registerWindow(QStringLiteral("TFLISTS"),
                            [&context] { return new ListDialog(context); });
    windows->registerWindow(QStringLiteral("TTABLE"),
                            [&context] { return new TableDialog(context); });
    windows->registerWindow(QStringLiteral("TFBORDERS"),
                            [&context] { return new BorderDialog(context); });

    // Every handler ignores its text argument. tools_list and tools_list_form differ only in the
    // flag that picks the selection-list tab.
    if (CommandInterpreter *interpreter = context.interpreter()) {
        interpreter->setHandler(QStringLiteral("tools_comment"),
                                [&context](const QString &) { runCommentTool(context); });
        interpreter->setHandler(QStringLiteral("tools_table"),
                                [&context](const QString &) { runTableTool(context); });
        interpreter->setHandler(QStringLiteral("tools_border"),
                                [&context](const QString &) { runBorderTool(context); });
        interpreter->setHandler(QStringLiteral("tools_font"),
                                [&context](const QString &) { runFontTool(context); });
        interpreter->setHandler(QStringLiteral("tools_link"),
                                [&context](const QString &) { runLinkTool(context); });
        interpreter->setHandler(QStringLiteral("tools_list"),
                                [&context](const QString &) { runListTool(context, false); });
        interpreter->setHandler(QStringLiteral("tools_list_form"),
                                [&context](const QString &) { runListTool(context, true); });
    }

    if (QMenuBar *bar = context.menuBar()) {
        QMenu *links = bar->addMenu(QStringLiteral("Ссылки"));
        links->setObjectName(QStringLiteral("LINKSMENU"));
        // The UserLinksMenu pointer isn't kept here; the object is built with the context and the
        // new menu.
        new UserLinksMenu(context, links);
    }
}
