/*
 * Reads and writes snippets in the "Macros" store through zkv. Each call selects that file first.
 * Entries carry their line numbers, and save, remove and move address lines by them.
 */
#include "snippets/core/snippetstore.h"

#include "foundation/zkvstore.h"
#include "snippets/core/snippettext.h"

namespace snippetstore {

namespace {

const QString kFile = QStringLiteral("Macros");

// A line without a key ("[name]") holds no entry.
bool isEntry(const QString &storedKey) {
    return !storedKey.isEmpty();
}

} // namespace

QList<Entry> entries() {
    zkv::select(kFile);
    QList<Entry> list;
    const int n = zkv::count();
    for (int i = 0; i < n; ++i) {
        const QString key = zkv::keyAt(i);
        if (!isEntry(key))
            continue;
        // The file index i is kept as the line, not a running count, so skipped lines do not shift
        // the numbers of later entries.
        list.append({i, zkv::unescape(key), zkv::valueAt(i)});
    }
    return list;
}

Entry entryAt(int line) {
    zkv::select(kFile);
    const QString key = zkv::keyAt(line);
    if (!isEntry(key))
        return {};
    return {line, zkv::unescape(key), zkv::valueAt(line)};
}

int lineOfName(const QString &name, int skippedLine) {
    for (const Entry &e : entries())
        if (e.line != skippedLine && e.name == name)
            return e.line;
    return -1;
}

SaveResult save(const SaveRequest &request) {
    const QString name = snippettext::asOneLine(request.name);
    QString text = snippettext::withCrLfBreaks(request.text);
    // The name is flattened before the check, so a name made only of breaks is not empty: "\n"
    // becomes " ".
    if (name.isEmpty() || text.isEmpty())
        return SaveResult::Incomplete;
    // Only one trailing CR LF is dropped: "x\r\n\r\n" keeps one.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    // An edited line that holds no entry is treated as adding a new snippet.
    const int edited =
        request.editedLine >= 0 && entryAt(request.editedLine).line >= 0 ? request.editedLine : -1;
    const int taken = lineOfName(name, edited);
    if (taken >= 0 && !request.replace)
        return SaveResult::NameTaken;
    zkv::select(kFile);
    if (taken >= 0) {
        // The taken entry is written before the edited one is removed, so taken still points at
        // the right line, even when the removal shifts later lines.
        zkv::writeAt(taken, name, text);
        if (edited >= 0)
            zkv::removeAt(edited);
    } else if (edited >= 0) {
        zkv::writeAt(edited, name, text);
    } else {
        zkv::writeAt(zkv::count(), name, text);
    }
    return SaveResult::Saved;
}

void remove(int line) {
    zkv::select(kFile);
    zkv::removeAt(line);
}

void move(int from, int to) {
    zkv::select(kFile);
    zkv::move(from, to);
}

} // namespace snippetstore
