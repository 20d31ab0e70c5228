#pragma once

#include <QString>
#include <QStringList>

// The addresses the user has rated, kept in one Program.ZKV value as entries each followed by
// the list separator "¤¬" (bytes A4 AC in the file).
namespace seo {

// The entries in order of first use.
QStringList historyEntries(const QString &stored);

// The stored value with address added at the end; unchanged when the history already holds
// exactly that address (a longer address ending in it does not count).
QString addToHistory(const QString &stored, const QString &address);

// Whether an address looks like a site's name: the trimmed text holds "." and its first two
// parts between dots are not empty ("site.ru", not ".ru" or "site.").
bool looksLikeSiteAddress(const QString &text);

} // namespace seo
