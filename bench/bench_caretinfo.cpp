// Caret information cost against document size: the status text for a caret near the end
// of documents of 1 000, 100 000 and 1 000 000 lines, read from a real editor. Prints
// microseconds per refresh; the figures should stay flat as the document grows.

#include "editor/codeeditor.h"
#include "workspace/core/caretinfo.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

QString document(int lines) {
    QString text;
    text.reserve(qsizetype(lines) * 40);
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("<p class=\"x\">Строка текста номер %1</p>\r\n").arg(i);
    return text;
}

// Microseconds per call, over at least 300 ms.
double timeIt(CodeEditor &editor) {
    const int line = editor.lineCount() - 2;
    const qsizetype start = editor.lineStart(line);
    QString sink;
    for (int i = 0; i < 20; ++i)
        sink = caretinfo::text(editor);
    QElapsedTimer timer;
    timer.start();
    int runs = 0;
    while (runs < 100 || timer.elapsed() < 300) {
        // A caret that moves, as it does while the user types or clicks.
        editor.setCaret(start + runs % 20);
        sink = caretinfo::text(editor);
        ++runs;
    }
    return double(timer.nsecsElapsed()) / 1000.0 / runs;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    std::printf("%-12s %14s\n", "lines", "us/refresh");
    for (int lines : {1000, 100000, 1000000}) {
        CodeEditor editor;
        editor.setDocumentText(document(lines));
        std::printf("%-12d %14.2f\n", lines, timeIt(editor));
    }
    return 0;
}
