// The preview in the panel, as the user asks for it: from the "run_panel" command to the
// page's load-finished, for the 1 MB and the 10 MB standard page. The first preview includes
// starting the browser engine; the second previews the same document again with the render
// process up. Then the memory of the program with the panel open (its own and its browser
// processes'). When a headless Chromium is installed, the same file is timed there from
// navigation start to the load event and the ratio printed.
//
// Inputs: python3 /work/shared/bench/make_inputs.py <dir>. Usage:
//   QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 bench_preview [inputs-dir]

#include "benchsupport.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "framework/featurecontext.h"
#include "preview/browserpanel.h"
#include "preview/previewcontroller.h"
#include "widgets/webview.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

// Resident memory in MiB of a process and all its descendants.
double treeRssMiB(const QString &pid) {
    double total = 0;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                total += line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty())
                total += treeRssMiB(QString::fromLatin1(child.trimmed()));
    }
    return total;
}

// Milliseconds from the command to the finished load; -1 when it never finished. *command
// gets the part spent in the command itself (the preview copy written, the load started).
double timePreview(MainWindow &form, const QString &command, double *inCommand = nullptr) {
    PreviewController *preview = form.featureContext().findChild<PreviewController *>();
    QEventLoop loop;
    bool finished = false;
    QMetaObject::Connection done;
    const auto watch = [&](WebView *view) {
        done = QObject::connect(view, &WebView::pageLoaded, &loop, [&] {
            finished = true;
            loop.quit();
        });
    };
    QElapsedTimer timer;
    timer.start();
    const bool made = preview->panel() && preview->panel()->existingView();
    if (made)
        watch(preview->panel()->existingView());
    form.featureContext().runCommand(command);
    if (inCommand)
        *inCommand = timer.nsecsElapsed() / 1e6;
    if (!made) {
        if (!preview->panel() || !preview->panel()->existingView())
            return -1;
        watch(preview->panel()->existingView());
    }
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    if (!finished)
        loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(done);
    return finished ? ms : -1;
}

// Chromium's own time from navigation start to the load event of the file, in ms; -1 when
// no Chromium is installed or it gave no figure.
double chromiumLoad(const QString &chromium, const QString &file, const QString &scratch) {
    if (chromium.isEmpty())
        return -1;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return -1;
    // The page reports its load time into its title, which the DOM dump carries out.
    QByteArray page = source.readAll();
    page += "<script>addEventListener('load', function () { setTimeout(function () {"
            "document.title = 'LOADED ' + performance.timing.loadEventStart + ' ' +"
            "performance.timing.navigationStart; }, 0); });</script>";
    const QString copy = scratch + QStringLiteral("/chromium-") + QFileInfo(file).fileName();
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size())
        return -1;
    out.close();
    double best = -1;
    for (int run = 0; run < 3; ++run) {
        QProcess p;
        p.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--disable-gpu"),
                           QStringLiteral("--no-sandbox"), QStringLiteral("--dump-dom"),
                           QUrl::fromLocalFile(copy).toString()});
        if (!p.waitForFinished(120000))
            return -1;
        const QRegularExpression loaded(QStringLiteral("LOADED (\\d+) (\\d+)"));
        const auto match = loaded.match(QString::fromUtf8(p.readAllStandardOutput()));
        if (!match.hasMatch())
            return -1;
        const double ms = match.captured(1).toDouble() - match.captured(2).toDouble();
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString inputs = benchsupport::findInputs(app.arguments());
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "standard inputs not found (make_inputs.py)\n");
        return 1;
    }
    QTemporaryDir home;
    QTemporaryDir site;
    programfolder::setPath(home.path());
    programfolder::fillDefaults(home.path());
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("BRPANEL"), QStringLiteral("0"));
    MainWindow form;
    form.resize(1200, 900);
    form.show();
    QCoreApplication::processEvents();

    QString chromium;
    for (const char *name : {"chromium", "chromium-browser", "google-chrome"})
        if (chromium.isEmpty())
            chromium = QStandardPaths::findExecutable(QString::fromLatin1(name));

    std::printf("preview in the panel, from the command to load-finished (ms)\n");
    for (const char *name : {"page-1M.utf8.html", "page-10M.utf8.html"}) {
        const QString source = inputs + QLatin1Char('/') + QString::fromLatin1(name);
        const QString file = site.filePath(QString::fromLatin1(name));
        QFile::remove(file);
        QFile::copy(source, file);
        if (!form.openFile(file)) {
            std::fprintf(stderr, "cannot open %s\n", name);
            return 1;
        }
        const double first = timePreview(form, QStringLiteral("run_panel"));
        double second = 1e30;
        double inCommand = 0;
        for (int i = 0; i < 5; ++i) {
            double part = 0;
            const double ms = timePreview(form, QStringLiteral("run_re"), &part);
            if (ms < second) {
                second = ms;
                inCommand = part;
            }
        }
        const double own = chromiumLoad(chromium, source, site.path());
        std::printf("  %-20s first %8.1f   again (best of 5) %8.1f (command %.1f)", name, first,
                    second, inCommand);
        if (own > 0)
            std::printf("   chromium %8.1f   ratio %.2f\n", own, second / own);
        else
            std::printf("   chromium: not installed\n");
    }
    std::printf("memory with the panel open: %.1f MiB (program and its browser processes), "
                "program alone %.1f MiB\n",
                treeRssMiB(QString::number(getpid())), benchsupport::statusMiB("VmRSS:"));
    std::printf("goals: again under 150 ms for 1 MB; at most 1.2 x chromium's own load\n");
    return 0;
}
