#include "workspace/jorvapplication.h"

#include "foundation/jorverror.h"
#include "widgets/messagebox.h"

#include <QIcon>
#include <exception>

JorvApplication::JorvApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("JorvHTML"));
    // No display name: the platform would append it to every window's own title.
    setOrganizationName(QStringLiteral("JorvHTML"));
    setDesktopFileName(QStringLiteral("jorvhtml"));
    // Every window of the program, dialogs included, shows the program's own icon.
    setWindowIcon(QIcon(QStringLiteral(":/icons/jorvhtml.svg")));
}

bool JorvApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const JorvError &e) {
        reportError(e.message());
    } catch (const std::exception &e) {
        reportError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void JorvApplication::reportError(const QString &message) {
    showMessage(message, QStringLiteral("[progtitle]"), activeWindow());
}
