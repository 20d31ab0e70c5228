#pragma once

// Helpers every benchmark shares: finding the standard inputs and reading peak memory.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace benchsupport {

// The folder of the standard inputs: the first argument, else $JORV_BENCH_INPUTS, else
// bench-inputs beside the source tree of a build folder or in the working folder.
inline QString findInputs(const QStringList &args) {
    QStringList candidates;
    if (args.size() > 1)
        candidates << args.at(1);
    if (qEnvironmentVariableIsSet("JORV_BENCH_INPUTS"))
        candidates << qEnvironmentVariable("JORV_BENCH_INPUTS");
    candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/../../bench-inputs")
               << QStringLiteral("bench-inputs");
    for (const QString &dir : candidates)
        if (QFileInfo::exists(dir + QStringLiteral("/page-1M.utf8.html")))
            return QDir(dir).absolutePath();
    return QString();
}

// A field of /proc/self/status ("VmHWM:" peak, "VmRSS:" now) in MiB; -1 when unknown.
inline double statusMiB(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The best time in seconds of runs calls of work.
inline double bestSeconds(int runs, const std::function<void()> &work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

} // namespace benchsupport
