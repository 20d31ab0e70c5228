#include "foundation/qttranslation.h"
#include "installer/installerwindow.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("JorvHTML Installation"));
    // No display name: the platform would add it to every window title.
    installRussianTranslation(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/payload/jorvhtml.svg")));
    // Any argument means uninstalling (the uninstall entries pass "uninstall"); the folder
    // guard in the uninstaller makes a stray argument harmless.
    const bool uninstall = argc > 1;
    InstallerWindow window(uninstall ? InstallerWindow::Mode::Uninstall
                                     : InstallerWindow::Mode::Install,
                           QStringLiteral(":/payload"), QApplication::applicationDirPath());
    window.setInstallerExecutable(QApplication::applicationFilePath());
    window.show();
    return app.exec();
}
