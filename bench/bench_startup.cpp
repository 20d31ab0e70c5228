// Time from process start to the main window shown and idle, over several starts.
// Usage: bench_startup [path-to-jorvhtml] [runs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QString bin = argc > 1 ? QString::fromLocal8Bit(argv[1])
                           : QCoreApplication::applicationDirPath() + "/../bin/jorvhtml";
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    if (!QFileInfo::exists(bin)) {
        std::fprintf(stderr, "program not found: %s\n", qPrintable(bin));
        return 1;
    }
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("JORVHTML_HOME", home.path());
    env.insert("JORVHTML_REPORT_READY", "1");
    env.insert("JORVHTML_QUIT_WHEN_READY", "1");
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!env.contains("DISPLAY") && !env.contains("WAYLAND_DISPLAY"))
        env.insert("QT_QPA_PLATFORM", "offscreen");

    std::vector<double> wall, inside;
    for (int i = 0; i <= runs; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(bin, {});
        double ready = -1, reported = -1;
        QByteArray out;
        while (p.waitForReadyRead(20000)) {
            out += p.readAllStandardOutput();
            const int at = out.indexOf("ready ");
            if (at >= 0 && out.indexOf('\n', at) > 0) {
                ready = t.nsecsElapsed() / 1e6;
                reported = out.mid(at + 6, out.indexOf('\n', at) - at - 6).toDouble();
                break;
            }
        }
        p.waitForFinished(10000);
        if (ready < 0) {
            std::fprintf(stderr, "run %d: no ready line\n", i);
            return 1;
        }
        if (i == 0)
            continue; // the first start fills the new program folder
        wall.push_back(ready);
        inside.push_back(reported);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(inside.begin(), inside.end());
    std::printf("start-up to window shown and idle, %d runs (ms)\n", runs);
    std::printf("  measured from outside: median %.1f  min %.1f  max %.1f\n", wall[wall.size() / 2],
                wall.front(), wall.back());
    std::printf("  since process start  : median %.1f  min %.1f  max %.1f\n",
                inside[inside.size() / 2], inside.front(), inside.back());
    std::printf("  goal: an editable window 190 ms after start\n");
    return 0;
}
