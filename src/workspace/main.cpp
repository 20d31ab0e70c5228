#include "foundation/jorverror.h"
#include "foundation/processclock.h"
#include "foundation/programfolder.h"
#include "foundation/settingsrepair.h"
#include "framework/windowregistry.h"
#include "widgets/waitwindow.h"
#include "workspace/core/singleinstance.h"
#include "workspace/core/startupfolder.h"
#include "workspace/jorvapplication.h"
#include "workspace/mainwindow.h"
#include "workspace/qttranslation.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QStringList problems;
    const std::unique_ptr<QTemporaryDir> sessionFolder =
        settleProgramFolder(programfolder::resolve(), &problems);
    // Before anything reads or rewrites them: the user's copy of a broken file is kept.
    const QStringList repaired =
        settingsrepair::repairFolder(programfolder::path(), programfolder::defaultDataDir());

    try {
        if (SingleInstance::settle(arguments) == SingleInstance::Outcome::HandedOver)
            return 0;
    } catch (const JorvError &e) {
        // Without a writable heartbeat the program still runs; it says so once shown.
        problems << e.message();
    }

    JorvApplication app(argc, argv);
    installRussianTranslation(app);

    auto *wait = new WaitWindow;
    wait->show();
    wait->repaint();
    wait->showProgress();

    auto *form = static_cast<MainWindow *>(
        WindowRegistry::instance().runStartup(wait, [] { return new MainWindow; }));
    for (const QString &p : problems)
        form->addStartupProblem(p);
    for (const QString &line : repaired)
        form->writeLog(line);
    // Any path is passed on: one that cannot be opened is named in the log with the reason.
    if (arguments.size() > 1 && !arguments.at(1).isEmpty())
        form->setCommandLineFile(QFileInfo(arguments.at(1)).absoluteFilePath());

    if (qEnvironmentVariableIsSet("JORVHTML_REPORT_READY")) {
        QObject::connect(form, &MainWindow::firstShown, form, [] {
            QTimer::singleShot(0, [] {
                std::printf("ready %.1f\n", processclock::sinceProcessStart());
                std::fflush(stdout);
                if (qEnvironmentVariableIsSet("JORVHTML_QUIT_WHEN_READY"))
                    QCoreApplication::quit();
            });
        });
    }

    form->show();
    const int result = app.exec();
    WindowRegistry::instance().destroyAll();
    return result;
}
