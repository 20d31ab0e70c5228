/*
 * Supplies the program's default desktop actions. Three come from the desktop shell, and the
 * fourth asks a file manager over the D-Bus session bus to show a file's properties window.
 */
#include "files/desktopactions.h"

#include "framework/desktopshell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QUrl>

namespace {

bool showPropertiesOverDbus(const QString &path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItemProperties"));
    // ShowItemProperties takes a list of file URIs and a startup id; the empty string sends none.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // A bus without a file manager answers with an error; one that never answers is not
    // waited for long.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    // Only a normal reply counts as shown. An error reply or the 3000 ms timeout gives false, so
    // the caller can fall back to its own window.
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

DesktopActions &DesktopActions::instance() {
    // Built on the first call. Every caller gets the same object, so members a test replaces stay
    // replaced for all later callers.
    static DesktopActions actions{desktopshell::shellOpen, desktopshell::showInFileManager,
                                  desktopshell::moveToTrash, showPropertiesOverDbus};
    return actions;
}
