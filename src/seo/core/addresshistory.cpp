/*
 * Keeps a history of addresses as one string in which every entry is followed by a separator. It
 * also offers a loose check for text that looks like a site name.
 */
#include "seo/core/addresshistory.h"

#include "foundation/textutil.h"

namespace seo {

namespace {

const QString &separator() {
    static const QString s = QStringLiteral("\u00A4\u00AC");
    return s;
}

} // namespace

QStringList historyEntries(const QString &stored) {
    QStringList entries = stored.split(separator());
    // Removes the empty piece after the final separator, and any produced by doubled separators,
    // so an empty stored value gives an empty list.
    entries.removeAll(QString());
    return entries;
}

QString addToHistory(const QString &stored, const QString &address) {
    if (address.isEmpty() || historyEntries(stored).contains(address))
        return stored;
    QString result = stored;
    // A hand-edited value may have lost its last separator.
    if (!result.isEmpty() && !result.endsWith(separator()))
        result += separator();
    return result + address + separator();
}

bool looksLikeSiteAddress(const QString &text) {
    const QString trimmed = textutil::trimC(text);
    if (!trimmed.contains(u'.'))
        return false;
    const QStringList parts = trimmed.split(u'.');
    return parts.size() >= 2 && !parts[0].isEmpty() && !parts[1].isEmpty();
}

} // namespace seo
