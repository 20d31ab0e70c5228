// Search-engine analysis: page parsing, word statistics and phrase frequency on the standard
// pages, and text variants from a template of 20 groups.
//
// Inputs: python3 /work/shared/bench/make_inputs.py <dir>; the folder is the first argument,
// else $JORV_BENCH_INPUTS, else bench-inputs beside the source tree of a build folder.
// Goal: the statistics of the 1 MB page in under 50 ms. Times are processor time of this thread,
// best of several runs.

#include "benchsupport.h"
#include "foundation/encodings.h"
#include "seo/core/pageanalysis.h"
#include "seo/core/textvariantgenerator.h"
#include "seo/core/wordstatistics.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The best processor time of runs calls of work: the machine is shared, so wall time says
// more about the other programs than about this one.
double bestCpuSeconds(int runs, const std::function<void()> &work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        timespec start{};
        timespec end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        work();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        best = std::min(best, double(end.tv_sec - start.tv_sec) +
                                  double(end.tv_nsec - start.tv_nsec) / 1e9);
    }
    return best;
}

QString readPage(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return encodings::decodeDocument(file.readAll());
}

void measurePage(const QString &inputs, const char *name, int runs) {
    const QString text = readPage(inputs + QLatin1Char('/') + QLatin1String(name));
    if (text.isEmpty()) {
        std::printf("%-22s missing\n", name);
        return;
    }
    const double mib = double(text.size()) / kMiB;
    seo::PageAnalysis page;
    const double parse = bestCpuSeconds(runs, [&] { page = seo::analysePage(text); });
    seo::WordStatistics statistics;
    const double words =
        bestCpuSeconds(runs, [&] { statistics = seo::computeWordStatistics(page.bodyText, {}); });
    qsizetype found = 0;
    const double phrase = bestCpuSeconds(runs, [&] {
        found = seo::phraseFrequency(page.bodyText, QStringLiteral("редактор страница"));
    });
    std::printf("%-22s %6.1f MiB text, body %6.1f MiB: parse %8.1f ms, statistics %8.1f ms "
                "(%lld words, %lld distinct), phrase %8.1f ms (%lld found)\n",
                name, mib, double(page.bodyText.size()) / kMiB, parse * 1000, words * 1000,
                qlonglong(statistics.wordCount), qlonglong(statistics.words.size()), phrase * 1000,
                qlonglong(found));
}

void measureVariants() {
    QString text;
    for (int g = 0; g < 20; ++g)
        text += QStringLiteral("{Купите|Закажите|Возьмите|} товар номер %1 #|# по лучшей цене. ")
                    .arg(g);
    TextVariantGenerator generator(1);
    const int count = 10000;
    qsizetype characters = 0;
    const double seconds = bestCpuSeconds(3, [&] {
        characters = 0;
        for (int i = 0; i < count; ++i)
            characters += generator
                              .generate(text, TextVariantGenerator::Mode::Random,
                                        TextVariantGenerator::Options{})
                              .size();
    });
    std::printf("variants: %d of a %lld-character template with 20 groups in %.1f ms, "
                "%.0f variants per second (%.1f MiB of text per second)\n",
                count, qlonglong(text.size()), seconds * 1000, count / seconds,
                double(characters) / kMiB / seconds);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString inputs = benchsupport::findInputs(app.arguments());
    if (inputs.isEmpty()) {
        std::printf("No inputs: run python3 /work/shared/bench/make_inputs.py <dir> and pass "
                    "the folder.\n");
    } else {
        measurePage(inputs, "page-1M.utf8.html", 10);
        measurePage(inputs, "page-10M.utf8.html", 3);
    }
    measureVariants();
    return 0;
}
