// Throughput of the HTML and CSS layout formatters and of the whole-text rewrites on the
// standard pages, against tidy indenting the same page when tidy is installed.
//
// Inputs: python3 /work/shared/bench/make_inputs.py <dir>; the folder is the first argument,
// else $JORV_BENCH_INPUTS, else bench-inputs beside the source tree of a build folder.
// Figures are MiB of the input file (UTF-8 bytes) per second, best of a few runs.

#include "benchsupport.h"
#include "codeproc/csslook.h"
#include "codeproc/htmllook.h"
#include "codeproc/linetools.h"
#include "codeproc/selectiontools.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <functional>

namespace {

// A file that cannot be opened gives an empty string. Its bytes are read as UTF-8.
QString readUtf8(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

constexpr double kMiB = 1024.0 * 1024.0;

// A time of zero or less gives a rate of 0 instead of dividing by zero.
double mibPerSecond(qint64 bytes, double seconds) {
    return seconds > 0 ? double(bytes) / kMiB / seconds : 0;
}

// Seconds tidy takes to indent the file, or a negative value without tidy.
double tidySeconds(const QString &path) {
    // Without tidy on the path the result is -1, which main takes as having no comparison.
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty())
        return -1;
    return benchsupport::bestSeconds(3, [&] {
        QProcess process;
        // Both output streams go to the null device, so only the time tidy takes is measured.
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(tidy, {QStringLiteral("-q"), QStringLiteral("-i"), path});
        process.waitForFinished(-1);
    });
}

using Transformation = TextChange (*)(const QString &, qsizetype, qsizetype);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString dir = benchsupport::findInputs(app.arguments());
    if (dir.isEmpty()) {
        std::fprintf(stderr, "No inputs: run python3 /work/shared/bench/make_inputs.py <dir> and "
                             "pass the folder.\n");
        return 1;
    }
    const QString pagePath = dir + QStringLiteral("/page-10M.utf8.html");
    const QString smallPagePath = dir + QStringLiteral("/page-1M.utf8.html");
    const QString sheetPath = dir + QStringLiteral("/style-2M.css");
    const QString page = readUtf8(pagePath);
    const QString smallPage = readUtf8(smallPagePath);
    const QString sheet = readUtf8(sheetPath);
    const qint64 pageBytes = QFileInfo(pagePath).size();
    const qint64 smallBytes = QFileInfo(smallPagePath).size();
    const qint64 sheetBytes = QFileInfo(sheetPath).size();
    // The same page on one line: every CR LF and lone break made a blank.
    QString oneLine = page;
    for (QChar &c : oneLine)
        if (c == u'\r' || c == u'\n')
            c = u' ';

    std::printf("inputs: %s\n", qPrintable(dir));
    std::printf("%-44s %10s %10s\n", "operation", "ms", "MiB/s");
    // The rate is returned as well as printed, so the HTML and CSS figures can be kept for the
    // comparison with tidy.
    const auto report = [](const char *what, qint64 bytes, double seconds) {
        std::printf("%-44s %10.1f %10.1f\n", what, seconds * 1000, mibPerSecond(bytes, seconds));
        return mibPerSecond(bytes, seconds);
    };

    // Every result's size is added here, and the exit status depends on the sum, so no result goes
    // unused.
    qsizetype sink = 0;
    const double html =
        report("code_html_look, 10 MB page", pageBytes,
               benchsupport::bestSeconds(5, [&] { sink += htmllook::formatted(page).size(); }));
    report("code_html_look, 1 MB page", smallBytes,
           benchsupport::bestSeconds(5, [&] { sink += htmllook::formatted(smallPage).size(); }));
    report("code_html_look, 10 MB on one line", pageBytes,
           benchsupport::bestSeconds(5, [&] { sink += htmllook::formatted(oneLine).size(); }));
    report("code_css_look, 2 MB style sheet", sheetBytes,
           benchsupport::bestSeconds(5, [&] { sink += csslook::formatted(sheet).size(); }));
    // The CSS formatter is also run on the HTML page, to compare it with tidy on the same input.
    const double cssOnPage =
        report("code_css_look, 10 MB page", pageBytes,
               benchsupport::bestSeconds(3, [&] { sink += csslook::formatted(page).size(); }));

    // Each entry pairs a printed name with a rewrite that takes the text and a range and returns a
    // TextChange.
    const struct {
        const char *name;
        Transformation transform;
    } rewrites[] = {
        {"code_lines_trimleft, 10 MB page", linetools::trimLineStarts},
        {"code_lines_trim, 10 MB page", linetools::trimLines},
        {"code_shortspaces, 10 MB page", linetools::collapseBlanks},
        {"code_shortspaces2, 10 MB page", linetools::tidyBlanksKeepingIndent},
        {"code_onestring, 10 MB page", linetools::joinLines},
        {"code_del_emptylines, 10 MB page", linetools::deleteEmptyLines},
        {"code_convert_html, 10 MB page", linetools::convertToHtmlText},
        {"code_marklist, 10 MB page selected", selectiontools::makeBulletedList},
        {"code_links, 10 MB page selected", selectiontools::makeLinks},
        {"m_block_moveright, 10 MB page selected", selectiontools::indentBlock},
        {"m_upcase, 10 MB page selected", selectiontools::toUpperCase},
        {"m_en, 10 MB page selected", selectiontools::toLatinLayout},
    };
    const char *heaviest = nullptr;
    double heaviestRate = 1e18;
    // Each rewrite is given the whole page as its range, from 0 to its size.
    for (const auto &r : rewrites) {
        const double rate = report(r.name, pageBytes, benchsupport::bestSeconds(3, [&] {
                                       sink += r.transform(page, 0, page.size()).text.size();
                                   }));
        // The heaviest rewrite is the one with the lowest rate. The starting rate of 1e18 ensures
        // the first entry is taken.
        if (rate < heaviestRate) {
            heaviestRate = rate;
            heaviest = r.name;
        }
    }
    std::printf("heaviest transformation: %s, %.1f MiB/s\n", heaviest, heaviestRate);

    // A negative time means tidy was not found.
    const double tidy = tidySeconds(pagePath);
    if (tidy < 0) {
        std::printf("tidy is not installed: no comparison\n");
    } else {
        const double tidyRate = mibPerSecond(pageBytes, tidy);
        std::printf("tidy -q -i, 10 MB page: %.1f ms, %.1f MiB/s\n", tidy * 1000, tidyRate);
        // This is a ratio of rates: 50 MiB/s against tidy's 5 MiB/s prints 10.0x.
        std::printf("code_html_look / tidy -q -i: %.1fx (goal 10x)\n", html / tidyRate);
        std::printf("code_css_look on the same page / tidy -q -i: %.1fx (goal 10x)\n",
                    cssOnPage / tidyRate);
    }
    // The exit status is 0 unless the sum happens to be exactly 42.
    return sink == 42 ? 2 : 0;
}
