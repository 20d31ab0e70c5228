// The least a start can cost here: an empty main window holding one editor, shown, and the
// same "ready" line at the same moment as the program's (two event-loop turns after show).
#include "foundation/processclock.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <cstdio>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QsciScintilla(&window));
    window.resize(900, 600);
    window.show();
    QTimer::singleShot(0, &window, [] {
        QTimer::singleShot(0, [] {
            std::printf("ready %.1f\n", processclock::sinceProcessStart());
            std::fflush(stdout);
            if (qEnvironmentVariableIsSet("JORVHTML_QUIT_WHEN_READY"))
                QCoreApplication::quit();
        });
    });
    return app.exec();
}
