/*
 * Wires the preview feature into the application. It creates the controller, and registers a
 * factory for the URL assignment window when a window registry exists. When a command interpreter
 * exists, it binds each preview command name to a controller call. The handlers ignore their
 * string argument.
 */
#include "preview/previewinstall.h"

#include "commands/commandinterpreter.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "preview/previewcontroller.h"
#include "preview/urlassigndialog.h"

#include <QCursor>

PreviewController *installPreview(FeatureContext &context, const PreviewPlaces &places) {
    auto *preview = new PreviewController(context, places, &context);
    if (WindowRegistry *windows = context.windows())
        windows->registerWindow(QStringLiteral("TURL_ASSIGN"),
                                [&context] { return new UrlAssignDialog(context); });
    // Without an interpreter the controller is still returned, just with no commands bound to it.
    CommandInterpreter *commands = context.interpreter();
    if (!commands)
        return preview;
    // Adapts a no-argument action to the interpreter's handler signature, which takes a string
    // that these commands never use.
    const auto set = [commands](const char *name, std::function<void()> work) {
        commands->setHandler(QString::fromLatin1(name),
                             [work = std::move(work)](const QString &) { work(); });
    };
    using browserlist::Browser;
    set("run", [preview] { preview->run(placement::Full, false); });
    set("run_panel", [preview] { preview->run(placement::Panel, false); });
    set("run_re", [preview] { preview->rerun(); });
    set("run_out", [preview] { preview->runOut(); });
    set("run_ie", [preview] { preview->runBrowser(Browser::Chromium); });
    set("run_opera", [preview] { preview->runBrowser(Browser::Opera); });
    set("run_firefox", [preview] { preview->runBrowser(Browser::Firefox); });
    set("run_assign_url", [preview] { preview->runAssignUrl(); });
    set("menu_run", [preview] { preview->popupMenu(QCursor::pos()); });
    return preview;
}
