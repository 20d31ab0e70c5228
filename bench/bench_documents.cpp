// Opening documents through the main window, as the user does: file read, encoding
// detection, the tab and its editor. Also the memory of 20 open 1 MB documents, and a
// 20 MB page on a single line (made from the 10 MB page), timed up to its first paint.
//
// Inputs: python3 /work/shared/bench/make_inputs.py <dir>. Usage:
//   QT_QPA_PLATFORM=offscreen bench_documents [inputs-dir]
// Each figure comes from a process of its own, so that peak memory belongs to it alone.

#include "benchsupport.h"
#include "editor/codeeditor.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// One measurement inside this process; prints "<ms> <peak MiB>".
int measure(const QString &mode, const QString &file) {
    QTemporaryDir home;
    programfolder::setPath(home.path());
    programfolder::fillDefaults(home.path());
    // No preview panel: it would time the browser engine and leave its temp_ copy of
    // the input page beside it, which the next run would have to ask about.
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("BRPANEL"), QStringLiteral("0"));
    MainWindow form;
    form.show();
    QCoreApplication::processEvents();
    QString oneLine;
    if (mode == QLatin1String("oneline")) {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            return 1;
        QByteArray page = source.readAll().replace("\r\n", " ").replace('\n', ' ');
        QByteArray bytes;
        bytes.reserve(20'000'000 + page.size());
        while (bytes.size() < 20'000'000)
            bytes += page;
        // Cut at a character boundary.
        qsizetype end = 20'000'000;
        while ((bytes.at(end) & 0xC0) == 0x80)
            --end;
        bytes.truncate(end);
        oneLine = home.filePath(QStringLiteral("oneline.html"));
        QFile out(oneLine);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return 1;
    }
    QElapsedTimer timer;
    timer.start();
    if (mode == QLatin1String("oneline")) {
        if (!form.openFile(oneLine))
            return 1;
        QCoreApplication::processEvents();
        form.documents().editorAt(form.documentTabs()->currentIndex())->viewport()->repaint();
    } else if (mode == QLatin1String("open")) {
        if (!form.openFile(file))
            return 1;
        QCoreApplication::processEvents(); // the tab painted
    } else {
        // Twenty copies of one file under different names.
        for (int i = 0; i < 20; ++i) {
            const QString copy = home.filePath(QStringLiteral("doc%1.html").arg(i));
            QFile::copy(file, copy);
            if (!form.openFile(copy))
                return 1;
        }
        QCoreApplication::processEvents();
    }
    std::printf("%.1f %.1f\n", timer.nsecsElapsed() / 1e6, benchsupport::statusMiB("VmHWM:"));
    // Nothing may ask on the way out.
    for (int i = 0; i < form.documentTabs()->count(); ++i)
        form.documents().editorAt(i)->setModified(false);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && qstrcmp(argv[1], "--measure") == 0) {
        QApplication app(argc, argv);
        return measure(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    const QString inputs = benchsupport::findInputs(app.arguments());
    if (inputs.isEmpty()) {
        std::fprintf(stderr,
                     "no inputs: run python3 ../shared/bench/make_inputs.py bench-inputs\n");
        return 1;
    }
    struct Row {
        const char *label;
        const char *mode;
        const char *file;
        const char *goal;
    };
    const Row rows[] = {
        {"open 1 MB (UTF-8)", "open", "page-1M.utf8.html", ""},
        {"open 10 MB (UTF-8)", "open", "page-10M.utf8.html", "goal 500 ms, 120 MiB"},
        {"open 10 MB (Windows-1251)", "open", "page-10M.cp1251.html", "goal 500 ms, 120 MiB"},
        {"open 100 MB (UTF-8)", "open", "page-100M.utf8.html", "goal 1000 ms, 350 MiB"},
        {"20 documents of 1 MB", "twenty", "page-1M.utf8.html", ""},
        {"open 20 MB on one line", "oneline", "page-10M.utf8.html", "painted, window responsive"},
    };
    std::printf("%-28s %10s %10s\n", "", "ms", "peak MiB");
    for (const Row &row : rows) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure"), QLatin1String(row.mode),
                 inputs + QLatin1Char('/') + QLatin1String(row.file)});
        p.waitForFinished(-1);
        const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
        if (p.exitCode() != 0 || f.size() < 2) {
            std::printf("%-28s failed\n", row.label);
            continue;
        }
        std::printf("%-28s %10s %10s   %s\n", row.label, f[0].constData(), f[1].constData(),
                    row.goal);
    }
    return 0;
}
