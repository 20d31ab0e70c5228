// The colour code at the caret against document size: a caret on a code in the head and one in
// plain text near the end of the 10 MB standard page, read from a real editor, and a caret on a
// code at the end of one line of 1 000 000 characters. Prints microseconds per look-up and the
// time to collect the page's colours for the colour menu.
//
// Inputs: python3 /work/shared/bench/make_inputs.py <dir>; the folder is the first argument,
// else $JORV_BENCH_INPUTS, else bench-inputs beside the source tree of a build folder.
// Run offscreen: QT_QPA_PLATFORM=offscreen build-x/bench/bench_colourundercaret [dir]

#include "benchsupport.h"
#include "codeproc/colourundercaret.h"
#include "colour/core/documentcolours.h"
#include "editor/codeeditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// Microseconds per look-up over at least 300 ms; negative when nothing was found.
double timeIt(CodeEditor &editor, qsizetype caret) {
    editor.setCaret(caret);
    int found = 0;
    QElapsedTimer timer;
    timer.start();
    int runs = 0;
    while (runs < 100 || timer.elapsed() < 300) {
        if (colourundercaret::codeAt(editor))
            ++found;
        ++runs;
    }
    const double us = double(timer.nsecsElapsed()) / 1000.0 / runs;
    return found > 0 ? us : -us;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString inputs = benchsupport::findInputs(app.arguments());
    std::printf("%-34s %12s\n", "caret", "us/look-up");
    if (!inputs.isEmpty()) {
        QFile file(inputs + QStringLiteral("/page-10M.utf8.html"));
        if (file.open(QIODevice::ReadOnly)) {
            CodeEditor editor;
            const QString text = QString::fromUtf8(file.readAll());
            editor.setDocumentText(text);
            const qsizetype head = editor.text().indexOf(QStringLiteral("#336"));
            std::printf("%-34s %12.2f\n", "10 MB page, on #336 in the head",
                        timeIt(editor, head + 2));
            const qsizetype end = editor.lineStart(editor.lineCount() - 40) + 10;
            std::printf("%-34s %12.2f\n", "10 MB page, near the end, no code", timeIt(editor, end));
            QElapsedTimer timer;
            timer.start();
            const QString whole = editor.text();
            const double copy = double(timer.nsecsElapsed()) / 1e6;
            timer.restart();
            const QList<textutil::ColourValue> colours = documentcolours::collect(whole);
            std::printf("%-34s %9.2f ms text + %.2f ms scan (%lld codes)\n",
                        "10 MB page, colours for the menu", copy,
                        double(timer.nsecsElapsed()) / 1e6, (long long)colours.size());
        }
    } else {
        std::printf("(no standard inputs found: the page rows are left out)\n");
    }
    CodeEditor editor;
    QString line(1000000, QLatin1Char('x'));
    line += QStringLiteral(" color:#A0B0C0;");
    editor.setDocumentText(line);
    std::printf("%-34s %12.2f\n", "one 1 MB line, on a code at its end",
                timeIt(editor, line.size() - 5));
    return 0;
}
