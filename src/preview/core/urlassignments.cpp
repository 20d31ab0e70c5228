/*
 * Stores document-to-address assignments in the url_assigns key-value file through zkv. Each call
 * selects that file itself before reading, writing, removing or counting, so it does not depend on
 * a selection made elsewhere.
 */
#include "preview/core/urlassignments.h"

#include "foundation/zkvstore.h"

namespace urlassignments {

namespace {

const QString kFile = QStringLiteral("url_assigns");

} // namespace

QString assigned(const QString &documentPath) {
    // An empty path is never looked up, and a missing store means no assignment at all.
    if (documentPath.isEmpty() || !zkv::exists(kFile))
        return QString();
    zkv::select(kFile);
    QString value;
    return zkv::read(documentPath, value) ? value : QString();
}

void assign(const QString &documentPath, const QString &address) {
    if (documentPath.isEmpty() || address.isEmpty())
        return;
    zkv::select(kFile);
    zkv::write(documentPath, address);
}

void unassign(const QString &documentPath) {
    // With no store there is nothing to remove, so the store is not selected.
    if (!zkv::exists(kFile))
        return;
    zkv::select(kFile);
    zkv::remove(documentPath);
}

void unassignAll() {
    zkv::reset(kFile, false);
}

int count() {
    // A missing store counts as zero rather than being selected.
    if (!zkv::exists(kFile))
        return 0;
    zkv::select(kFile);
    return zkv::count();
}

QUrl toUrl(const QString &value) {
    // Surrounding spaces are dropped before the address is interpreted.
    return QUrl::fromUserInput(value.trimmed());
}

} // namespace urlassignments
