/*
 * Keeps the recent-documents list in the store's "Recent" section, with the most recent entry at
 * index 0. Each public function selects that section before it reads or writes. indexOfPath
 * assumes its caller has already done so. add reorders or inserts an entry, then trims the list to
 * the requested length.
 */
#include "workspace/core/recentlist.h"

#include "foundation/programsettings.h"
#include "foundation/zkvstore.h"

#include <QFileInfo>

namespace recentlist {

namespace {

const QString kRecent = QStringLiteral("Recent");

int indexOfPath(const QString &path) {
    const int n = zkv::count();
    for (int i = 0; i < n; ++i)
        if (samePath(zkv::valueAt(i), path))
            return i;
    return -1;
}

} // namespace

QString keyFor(const QDateTime &time) {
    return time.toString(QStringLiteral("dd.MM.yy H:mm:ss.zzz"));
}

// Equal non-empty strings match without touching the file system, and an empty path never matches.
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
    zkv::select(kRecent);
    const int found = indexOfPath(path);
    if (found < 0) {
        // Two documents recorded within one millisecond would share a key, and the second
        // would overwrite the first.
        QDateTime time = now;
        // The key moves forward 1 ms at a time, for at most 1000 tries.
        for (int i = 0; i < 1000 && zkv::hasKey(keyFor(time)); ++i)
            time = time.addMSecs(1);
        zkv::write(keyFor(time), path);
        // The entry at the last index is moved to the top.
        zkv::move(zkv::count() - 1, 0);
    } else if (found > 0) {
        zkv::move(found, 0);
    }
    // Only one entry goes per call: with length 15 and 16 entries, index 15 is removed. A negative
    // length turns trimming off.
    if (length >= 0 && zkv::count() > length)
        zkv::removeAt(length);
}

void add(const QString &path) {
    add(path, ProgramSettings::instance()->number(QStringLiteral("RECENTLEN")));
}

QStringList paths() {
    zkv::select(kRecent);
    QStringList result;
    const int n = zkv::count();
    for (int i = 0; i < n; ++i)
        result << zkv::valueAt(i);
    return result;
}

QStringList prune() {
    zkv::select(kRecent);
    QStringList kept;
    int i = 0;
    while (i < zkv::count()) {
        const QString path = zkv::valueAt(i);
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            // i stays put, because the next entry shifts into this index.
            zkv::removeAt(i);
            continue;
        }
        kept << path;
        ++i;
    }
    return kept;
}

int count() {
    zkv::select(kRecent);
    return zkv::count();
}

void clear() {
    zkv::select(kRecent);
    zkv::reset(QStringLiteral("[current]"), false);
}

} // namespace recentlist
