#pragma once

#include "foundation/programfolder.h"

#include <QDir>
#include <QString>
#include <cstdlib>
#include <unistd.h>

// A program folder of this fuzzing process, memory-backed where possible (every settings
// write is synced), removed when the run ends through exit().
inline QString makeScratchProgramFolder(const char *target) {
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QString folder = base + QLatin1Char('/') + QLatin1String(target) + QLatin1Char('_') +
                           QString::number(getpid());
    QDir().mkpath(folder);
    programfolder::setPath(folder);
    std::atexit([] { QDir(programfolder::path()).removeRecursively(); });
    return folder;
}
