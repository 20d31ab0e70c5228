// Time from process start to the main window shown and idle, over several starts, beside the
// floor: an empty window holding one editor (startup_floor), started the same way.
// Usage: bench_startup [path-to-jorvhtml] [runs] [path-to-startup_floor]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Starts {
    std::vector<double> wall;   // from QProcess::start to the ready line read
    std::vector<double> inside; // reported by the program: since the kernel started it
    double median(const std::vector<double> &v) const { return v[v.size() / 2]; }
};

// One start of bin; false when it never printed its ready line.
bool startOnce(const QString &bin, const QProcessEnvironment &env, double *wall, double *inside) {
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(bin, {});
    QByteArray got;
    bool ready = false;
    while (!ready && p.waitForReadyRead(20000)) {
        got += p.readAllStandardOutput();
        const int at = got.indexOf("ready ");
        if (at >= 0 && got.indexOf('\n', at) > 0) {
            *wall = t.nsecsElapsed() / 1e6;
            *inside = got.mid(at + 6, got.indexOf('\n', at) - at - 6).toDouble();
            ready = true;
        }
    }
    p.waitForFinished(10000);
    if (!ready)
        std::fprintf(stderr, "%s: no ready line\n", qPrintable(bin));
    return ready;
}

void print(const char *name, const Starts &s) {
    std::printf("  %-9s from outside: median %6.1f  min %6.1f  max %6.1f\n", name, s.median(s.wall),
                s.wall.front(), s.wall.back());
    std::printf("  %-9s since start : median %6.1f  min %6.1f  max %6.1f\n", "", s.median(s.inside),
                s.inside.front(), s.inside.back());
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString bin =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : here + QStringLiteral("/../bin/jorvhtml");
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    const QString floorBin =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : here + QStringLiteral("/startup_floor");
    for (const QString &b : {bin, floorBin}) {
        if (!QFileInfo::exists(b)) {
            std::fprintf(stderr, "program not found: %s\n", qPrintable(b));
            return 1;
        }
    }
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("JORVHTML_HOME", home.path());
    env.insert("JORVHTML_REPORT_READY", "1");
    env.insert("JORVHTML_QUIT_WHEN_READY", "1");
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!env.contains("DISPLAY") && !env.contains("WAYLAND_DISPLAY"))
        env.insert("QT_QPA_PLATFORM", "offscreen");

    // The two programs take turns so that a passing load on this shared machine falls on both;
    // the first round fills the new program folder and is not counted.
    Starts program, floor;
    for (int i = 0; i <= runs; ++i) {
        double wall = 0, inside = 0;
        if (!startOnce(floorBin, env, &wall, &inside))
            return 1;
        if (i > 0) {
            floor.wall.push_back(wall);
            floor.inside.push_back(inside);
        }
        if (!startOnce(bin, env, &wall, &inside))
            return 1;
        if (i > 0) {
            program.wall.push_back(wall);
            program.inside.push_back(inside);
        }
    }
    for (Starts *s : {&program, &floor}) {
        std::sort(s->wall.begin(), s->wall.end());
        std::sort(s->inside.begin(), s->inside.end());
    }
    const QString platform =
        env.value("QT_QPA_PLATFORM",
                  env.contains("DISPLAY") ? QStringLiteral("xcb") : QStringLiteral("wayland"));
    std::printf("start-up to window shown and idle, %d runs each, platform %s (ms)\n", runs,
                qPrintable(platform));
    print("floor", floor);
    print("program", program);
    std::printf("  program / floor (medians from outside): %.2f\n",
                program.median(program.wall) / floor.median(floor.wall));
    std::printf("  goals: within twice the floor; an editable window 190 ms after start\n");
    return 0;
}
