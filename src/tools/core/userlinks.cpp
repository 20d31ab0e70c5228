/*
 * Reads and writes the user's link list in the zkv store named by fileName, selecting that store
 * before each operation. It also prepares names and addresses for the menu and the desktop. load
 * and contains treat a missing store as empty. addressToOpen works only on strings, apart from the
 * existence check that the caller passes in.
 */
#include "tools/core/userlinks.h"

#include "foundation/zkvstore.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace userlinks {

QString fileName() {
    // The store's name for UserLinks.ZKV.
    return u"UserLinks"_s;
}

QList<Link> load() {
    QList<Link> links;
    if (!zkv::exists(fileName()))
        return links;
    zkv::select(fileName());
    const int n = zkv::count();
    for (int i = 0; i < n; ++i)
        links.append({zkv::unescape(zkv::keyAt(i)), zkv::valueAt(i)});
    return links;
}

void put(const QString &name, const QString &address) {
    zkv::select(fileName());
    zkv::write(name, address);
}

void removeAt(int index) {
    zkv::select(fileName());
    zkv::removeAt(index);
}

bool contains(const QString &name) {
    if (!zkv::exists(fileName()))
        return false;
    zkv::select(fileName());
    return zkv::hasKey(name);
}

QString menuCaption(const QString &name) {
    QString caption = name;
    // For example, "A&B" becomes "A&&B".
    caption.replace(u'&', u"&&"_s);
    return caption;
}

QString addressToOpen(const QString &address, const std::function<bool(const QString &)> &exists) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The existence check is optional. With an empty function, a local path is judged only by the
    // scheme pattern below.
    if (exists && exists(trimmed))
        return trimmed;
    // "host:8080/x" is no scheme; "mailto:" and a few others need no slashes.
    static const QRegularExpression scheme(
        u"^([A-Za-z][A-Za-z0-9+.-]*://|(mailto|tel|news|data|javascript|file):)"_s,
        QRegularExpression::CaseInsensitiveOption);
    if (scheme.match(trimmed).hasMatch())
        return trimmed;
    return u"http://"_s + trimmed;
}

} // namespace userlinks
