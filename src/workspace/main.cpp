#include "foundation/jorverror.h"
#include "foundation/processclock.h"
#include "foundation/programfolder.h"
#include "foundation/qttranslation.h"
#include "foundation/settingsrepair.h"
#include "framework/windowregistry.h"
#include "widgets/waitwindow.h"
#include "workspace/core/commandline.h"
#include "workspace/core/singleinstance.h"
#include "workspace/core/startupfolder.h"
#include "workspace/jorvapplication.h"
#include "workspace/mainwindow.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

QtMessageHandler g_previousHandler = nullptr;

// Qt ends a start that cannot have a window (no display to connect to, no platform plugin)
// with a fatal message, which aborts and leaves a core dump as if the program had crashed.
// Such a start ends plainly instead: with Qt's reason, ours, and the heartbeat taken back, so
// that the next start does not wait for this copy.
void endStartWithoutWindow(QtMsgType type, const QMessageLogContext &context,
                           const QString &message) {
    if (type != QtFatalMsg) {
        if (g_previousHandler)
            g_previousHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fprintf(stderr, "%s\n",
                 QStringLiteral("JorvHTML: не удалось открыть окно программы — нет доступного "
                                "дисплея или модуля платформы Qt.")
                     .toLocal8Bit()
                     .constData());
    try {
        SingleInstance::clearStamp();
    } catch (const JorvError &) {
    }
    std::_Exit(1);
}

} // namespace

int main(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Answered before anything needs a display or touches the program folder.
    if (const auto reply = commandline::immediateReply(arguments, QStringLiteral(JORV_VERSION))) {
        std::fputs(reply->toLocal8Bit().constData(), stdout);
        return 0;
    }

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

    // The browser engine refuses to start its sandbox for root and ends the whole program at
    // the first preview; root runs it without, as the engine asks.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    g_previousHandler = qInstallMessageHandler(endStartWithoutWindow);
    JorvApplication app(argc, argv);
    installRussianTranslation(app);
    // Later fatal messages are faults of the program: they abort as usual.
    qInstallMessageHandler(g_previousHandler);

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
