// Markup checker throughput on generated pages, against `tidy -q -e` on the same file.
//
// Inputs: python3 /work/shared/bench/make_inputs.py <dir>; the folder is the first argument,
// else $JORV_BENCH_INPUTS, else bench-inputs beside the source tree of a build folder.
// Goal: at least ten times tidy's checking speed on the 10 MB page.

#include "benchsupport.h"
#include "codeproc/markupchecker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Bytes per MiB; every size below is divided by it, and the 50 MiB limit for the number of runs is
// a multiple of it.
constexpr double kMiB = 1024.0 * 1024.0;

// Holds the best time over the runs and the number of findings of the last run, since every run
// overwrites it.
struct Result {
    double seconds = 0;
    qsizetype findings = 0;
};

// With disk set, each path the checker asks about is tested on the file system; otherwise every
// path is reported as existing, so comparing the two figures shows what the file tests cost.
Result timeCheck(const QString &text, const QString &folder, bool disk, int runs) {
    const MarkupChecker::FileExists exists =
        disk
            ? MarkupChecker::FileExists([](const QString &path) { return QFileInfo::exists(path); })
            : MarkupChecker::FileExists([](const QString &) { return true; });
    Result result;
    // bestSeconds calls the lambda runs times and keeps the best, so a single slow run on a busy
    // machine does not count.
    result.seconds = benchsupport::bestSeconds(runs, [&] {
        result.findings =
            MarkupChecker::check(text, {true, QStringLiteral("HTML")}, folder, exists).size();
    });
    return result;
}

// tidy's time to check the file, best of runs; negative when it cannot be run.
double timeTidy(const QString &tidy, const QString &file, int runs) {
    // A single failed run out of several makes the whole result negative, so a partial timing is
    // never reported.
    bool failed = false;
    const double seconds = benchsupport::bestSeconds(runs, [&] {
        QProcess process;
        // Both streams go to the null device, so the time is not spent reading tidy's report into
        // this process.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(tidy, {QStringLiteral("-q"), QStringLiteral("-e"), file});
        // Waits up to 600000 ms, ten minutes. Only a timeout or a crash counts as failure; a
        // non-zero exit code, which tidy uses to report problems in the page, still counts as a
        // finished run.
        if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit)
            failed = true;
    });
    return failed ? -1 : seconds;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString dir = benchsupport::findInputs(app.arguments());
    if (dir.isEmpty()) {
        std::fprintf(stderr, "No inputs: run python3 /work/shared/bench/make_inputs.py <dir> and "
                             "pass the folder\n");
        return 1;
    }

    double checkerMiBs = 0;
    // A missing page is skipped; if the 10 MB page is missing, checkerMiBs stays 0 and the ratio
    // below reads 0 and MISSED.
    for (const char *name : {"page-1M.utf8.html", "page-10M.utf8.html", "page-100M.utf8.html"}) {
        const QString path = dir + u'/' + QLatin1String(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const QString text = QString::fromUtf8(bytes);
        // Throughput is in bytes of the UTF-8 file, not in UTF-16 characters, so it can be set
        // against tidy's figure, which uses the file size.
        const double mib = double(bytes.size()) / kMiB;
        // The 100 MB page is over 50 MiB and gets one run; the 1 MB and 10 MB pages get five.
        const int runs = bytes.size() > 50 * kMiB ? 1 : 5;
        const Result disk = timeCheck(text, dir, true, runs);
        const Result scan = timeCheck(text, dir, false, runs);
        std::printf("%-22s %7.1f MiB  check %7.1f ms  %7.0f MiB/s  (%lld findings; without "
                    "file tests %7.0f MiB/s)\n",
                    name, mib, disk.seconds * 1000, mib / disk.seconds,
                    static_cast<long long>(disk.findings), mib / scan.seconds);
        if (QLatin1String(name) == QLatin1String("page-10M.utf8.html"))
            checkerMiBs = mib / disk.seconds;
    }

    // The same page on one line: nothing in the checker may depend on line lengths.
    {
        QFile file(dir + QStringLiteral("/page-10M.utf8.html"));
        if (file.open(QIODevice::ReadOnly)) {
            QString text = QString::fromUtf8(file.readAll());
            // Each two-character line break becomes two spaces, so the length and all offsets stay
            // the same and only the line structure changes.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
            const double mib = double(text.toUtf8().size()) / kMiB;
            const Result r = timeCheck(text, dir, true, 5);
            std::printf("%-22s %7.1f MiB  check %7.1f ms  %7.0f MiB/s  (%lld findings)\n",
                        "10M page on one line", mib, r.seconds * 1000, mib / r.seconds,
                        static_cast<long long>(r.findings));
        }
    }

    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty()) {
        std::printf("tidy is not installed: no comparison\n");
        return 0;
    }
    const QString page = dir + QStringLiteral("/page-10M.utf8.html");
    // The size on disk, the same measure used for the checker's figure.
    const double mib = double(QFileInfo(page).size()) / kMiB;
    const double seconds = timeTidy(tidy, page, 3);
    if (seconds < 0) {
        std::printf("tidy -q -e did not finish\n");
        return 0;
    }
    const double tidyMiBs = mib / seconds;
    // For example, 200 MiB/s for the checker and 15 MiB/s for tidy give 13.3, which prints ok;
    // anything under 10 prints MISSED, and the exit code stays 0 either way.
    const double ratio = checkerMiBs / tidyMiBs;
    std::printf("tidy -q -e page-10M.utf8.html: %7.1f ms  %7.1f MiB/s\n", seconds * 1000, tidyMiBs);
    std::printf("checker / tidy: %.1fx (goal 10x: %s)\n", ratio, ratio >= 10 ? "ok" : "MISSED");
    return 0;
}
