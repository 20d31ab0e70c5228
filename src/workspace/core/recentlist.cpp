#include "workspace/core/recentlist.h"

#include "foundation/zkvstore.h"
#include "workspace/core/programflags.h"

#include <QFileInfo>

namespace recentlist {

namespace {

const QString kRecent = QStringLiteral("Recent");

int indexOfPath(const QString &path) {
    const int n = ZkvCount();
    for (int i = 0; i < n; ++i)
        if (samePath(ZkvValueAt(i), path))
            return i;
    return -1;
}

} // namespace

QString keyFor(const QDateTime &time) {
    return time.toString(QStringLiteral("dd.MM.yy H:mm:ss.zzz"));
}

bool samePath(const QString &a, const QString &b) {
    if (a == b)
        return !a.isEmpty();
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void add(const QString &path, int length, const QDateTime &now) {
    if (path.isEmpty())
        return;
    ZkvSelect(kRecent);
    const int found = indexOfPath(path);
    if (found < 0) {
        // Two documents recorded within one millisecond would share a key, and the second
        // would overwrite the first.
        QDateTime time = now;
        for (int i = 0; i < 1000 && ZkvHasKey(keyFor(time)); ++i)
            time = time.addMSecs(1);
        ZkvWrite(keyFor(time), path);
        ZkvMove(ZkvCount() - 1, 0);
    } else if (found > 0) {
        ZkvMove(found, 0);
    }
    if (length >= 0 && ZkvCount() > length)
        ZkvDeleteAt(length);
}

void add(const QString &path) {
    add(path, programflags::number(QStringLiteral("RECENTLEN")));
}

QStringList paths() {
    ZkvSelect(kRecent);
    QStringList result;
    const int n = ZkvCount();
    for (int i = 0; i < n; ++i)
        result << ZkvValueAt(i);
    return result;
}

QStringList prune() {
    ZkvSelect(kRecent);
    QStringList kept;
    int i = 0;
    while (i < ZkvCount()) {
        const QString path = ZkvValueAt(i);
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            ZkvDeleteAt(i);
            continue;
        }
        kept << path;
        ++i;
    }
    return kept;
}

int count() {
    ZkvSelect(kRecent);
    return ZkvCount();
}

void clear() {
    ZkvSelect(kRecent);
    ZkvReset(QStringLiteral("[current]"), false);
}

} // namespace recentlist
