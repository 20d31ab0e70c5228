// Throughput of the export's HTML and CSS compressors on the standard 10 MB page and 2 MB
// style sheet, against the minify program (Debian package minify) on the same files when it
// is installed, with the output sizes side by side. minify is timed as a whole process
// (start, read, minify, write to /dev/null), which is what a user waits for either way; our
// figure is the compressor alone on text already in memory, as the export runs it.
//
// Inputs: python3 /work/shared/bench/make_inputs.py <dir>; the folder is the first argument,
// else $JORV_BENCH_INPUTS, else bench-inputs beside the source tree of a build folder.

#include "benchsupport.h"
#include "codeproc/csscompressor.h"
#include "codeproc/htmlcompressor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

QString readUtf8(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Seconds minify takes for the file (best of runs) and the size of its output in bytes;
// negative seconds without minify.
double minifySeconds(const QString &path, const char *type, qint64 *outputBytes) {
    const QString minify = QStandardPaths::findExecutable(QStringLiteral("minify"));
    if (minify.isEmpty())
        return -1;
    const QStringList args = {QStringLiteral("--type"), QString::fromLatin1(type), path};
    QProcess once;
    once.start(minify, args);
    once.waitForFinished(-1);
    *outputBytes = once.readAllStandardOutput().size();
    return benchsupport::bestSeconds(5, [&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(minify, args);
        process.waitForFinished(-1);
    });
}

void compare(const char *what, const QString &path, const char *type,
             Compression (*compress)(QStringView)) {
    const QString text = readUtf8(path);
    const qint64 inputBytes = QFileInfo(path).size();
    qsizetype sink = 0;
    Compression result;
    // Timed twice: once alone, once at half the length, to show the growth is linear.
    const double ours = benchsupport::bestSeconds(5, [&] { result = compress(text); });
    const QString half = text.left(text.size() / 2);
    const double oursHalf =
        benchsupport::bestSeconds(5, [&] { sink += compress(half).text.size(); });
    const qint64 ourBytes = result.text.toUtf8().size();
    qint64 theirBytes = 0;
    const double theirs = minifySeconds(path, type, &theirBytes);
    std::printf("%s (%.1f MiB)\n", what, double(inputBytes) / kMiB);
    std::printf("  ours:   %8.1f ms %8.1f MiB/s  output %10lld bytes (saving%s %%)\n", ours * 1000,
                double(inputBytes) / kMiB / ours, static_cast<long long>(ourBytes),
                qPrintable(result.report));
    std::printf("  half the text: %8.1f ms (ratio to whole %.2f)\n", oursHalf * 1000,
                ours / oursHalf);
    if (theirs < 0) {
        std::printf("  minify: not installed\n");
        return;
    }
    std::printf("  minify: %8.1f ms %8.1f MiB/s  output %10lld bytes\n", theirs * 1000,
                double(inputBytes) / kMiB / theirs, static_cast<long long>(theirBytes));
    std::printf("  speed ratio (minify time / ours): %.2f\n", theirs / ours);
    if (sink < 0)
        std::printf("\n");
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString dir = benchsupport::findInputs(app.arguments());
    if (dir.isEmpty()) {
        std::fprintf(stderr, "No inputs: run python3 /work/shared/bench/make_inputs.py <dir> and "
                             "pass the folder.\n");
        return 1;
    }
    std::printf("inputs: %s\n", qPrintable(dir));
    compare("HTML compressor, 10 MB page", dir + QStringLiteral("/page-10M.utf8.html"), "html",
            htmlcompressor::compress);
    compare("CSS compressor, 2 MB style sheet", dir + QStringLiteral("/style-2M.css"), "css",
            csscompressor::compress);
    return 0;
}
