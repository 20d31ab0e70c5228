// Path and picture recognition at the caret against document size: a caret on a link near the
// end of documents of 1 000, 100 000 and 1 000 000 lines, read from a real editor, and on one
// long line of 1 000 000 characters. Prints microseconds per look-up; the figures should stay
// flat as the document grows, since only the caret's line is read.

#include "codeproc/pathundercaret.h"
#include "editor/codeeditor.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

QString document(int lines) {
    QString text;
    text.reserve(qsizetype(lines) * 48);
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("<p><a href=\"Pages/Page%1.html\">Ссылка</a></p>\r\n").arg(i);
    return text;
}

// Microseconds per look-up, over at least 300 ms.
double timeIt(const CodeEditor &editor, qsizetype caret) {
    int found = 0;
    QElapsedTimer timer;
    timer.start();
    int runs = 0;
    while (runs < 100 || timer.elapsed() < 300) {
        if (pathundercaret::documentPathAt(editor, caret + runs % 4))
            ++found;
        if (pathundercaret::imagePathAt(editor, caret + runs % 4))
            ++found;
        ++runs;
    }
    const double us = double(timer.nsecsElapsed()) / 1000.0 / runs;
    return found > 0 ? us : -us;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    std::printf("%-22s %14s\n", "document", "us/look-up");
    for (int lines : {1000, 100000, 1000000}) {
        CodeEditor editor;
        editor.setDocumentText(document(lines));
        const qsizetype caret = editor.lineStart(lines - 2) + 20;
        std::printf("%-8d lines         %14.2f\n", lines, timeIt(editor, caret));
    }
    CodeEditor editor;
    QString line(1000000, QLatin1Char('x'));
    line += QStringLiteral("<a href=\"Page.html\">");
    editor.setDocumentText(line);
    std::printf("%-22s %14.2f\n", "one 1 MB line", timeIt(editor, line.size() - 8));
    return 0;
}
