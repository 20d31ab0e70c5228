/*
 * Decides which file names of a folder the panel shows and in what order. listFolder reads every
 * plain and hidden file name with no name filter, selectNames keeps those that any mask matches,
 * once each, and sortNames orders them by name or by type key. The preview's copies are removed
 * last. Masks are matched ignoring case by a backtracking glob, and "*.*" and "*" are taken as
 * every name.
 */
#include "files/core/filelisting.h"

#include "foundation/textutil.h"

#include <QDir>
#include <QSet>
#include <algorithm>

namespace filelisting {

const QList<Filter> &filters() {
    static const QList<Filter> all = {
        {QStringLiteral("Веб документы"),
         {QStringLiteral("*.htm*"), QStringLiteral("*.s*tm*"), QStringLiteral("*.css"),
          QStringLiteral("*.js"), QStringLiteral("*.xml"), QStringLiteral("*.php"),
          QStringLiteral("*.htaccess")}},
        {QStringLiteral("Все файлы"), {QStringLiteral("*.*")}},
        {QStringLiteral("html"), {QStringLiteral("*.htm*")}},
        {QStringLiteral("css"), {QStringLiteral("*.css")}},
        {QStringLiteral("js"), {QStringLiteral("*.js")}},
        {QStringLiteral("ssi"),
         {QStringLiteral("*.shtml"), QStringLiteral("*.shtm"), QStringLiteral("*.stm")}},
        {QStringLiteral("php"), {QStringLiteral("*.php")}},
        {QStringLiteral(".htaccess"), {QStringLiteral("*.htaccess")}},
        {QStringLiteral("txt"), {QStringLiteral("*.txt")}},
    };
    return all;
}

namespace {

// Plain equality is tried first so that most pairs need no case folding; folding compares one
// UTF-16 unit with another.
bool sameLetter(QChar a, QChar b) {
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Glob matching with one point of return for the last "*": linear in practice for the short
// masks of the panel.
bool globMatches(QStringView name, QStringView mask) {
    // starMask is the last "*" seen and starName the name position it began at; on a mismatch that
    // "*" takes one more character and matching resumes after it. Example, "a.htm" against
    // "*.htm*": the "*" is met at 0, "." fails against "a", the star takes "a", then ".htm"
    // matches and the trailing "*" matches nothing.
    qsizetype n = 0, m = 0, starMask = -1, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == u'?' || sameLetter(mask[m], name[n]))) {
            ++m;
            ++n;
        } else if (starMask >= 0) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "*.htm*" accepts "a.htm".
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

} // namespace

bool maskMatches(QStringView name, QStringView mask) {
    // "*.*" is taken as every name, so a name without a dot such as "Makefile" is selected; the
    // glob alone would require a dot.
    if (mask == u"*.*" || mask == u"*")
        return true;
    return globMatches(name, mask);
}

bool matchesAny(QStringView name, const QStringList &masks) {
    return std::any_of(masks.begin(), masks.end(),
                       [name](const QString &mask) { return maskMatches(name, mask); });
}

QStringList selectNames(const QStringList &names, const QStringList &masks) {
    QStringList selected;
    // A name given twice is kept once, at its first place.
    QSet<QString> seen;
    for (const QString &name : names)
        if (matchesAny(name, masks) && !seen.contains(name)) {
            seen.insert(name);
            selected << name;
        }
    return selected;
}

QString typeKey(const QString &name) {
    // The last dot splits the name: "a.b.css" gives "css/a.b" and ".htaccess" gives "htaccess/".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return name;
    return name.mid(dot + 1) + u'/' + name.left(dot);
}

void sortNames(QStringList &names, Order order) {
    const auto byText = [](const QString &a, const QString &b) {
        // Ties under the case-insensitive comparison are broken case-sensitively, so "A" and "a"
        // always land in the same order.
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    };
    if (order == Order::Name) {
        std::sort(names.begin(), names.end(), byText);
        return;
    }
    // Each key is computed once here rather than again in every comparison of the sort.
    QList<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (const QString &name : names)
        keyed.append({typeKey(name), name});
    std::sort(keyed.begin(), keyed.end(),
              [&byText](const auto &a, const auto &b) { return byText(a.first, b.first); });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = keyed[i].second;
}

bool isPreviewCopy(const QString &name) {
    return textutil::nameWithoutExtension(name).startsWith(QLatin1String("temp_"));
}

QStringList listFolder(const QString &folder, const QStringList &masks, Order order) {
    const QDir dir(folder);
    // An empty path is refused before listing, since QDir reads it as the current folder.
    if (folder.isEmpty() || !dir.exists())
        return {};
    // Hidden so that dot-files match like any other name; no name filter, since QDir's reading
    // of "*.*" leaves out names without a dot.
    const QStringList all = dir.entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    QStringList names = selectNames(all, masks);
    sortNames(names, order);
    // Copies are dropped whatever the masks, after sorting, which leaves the order of the rest
    // unchanged.
    names.removeIf([](const QString &name) { return isPreviewCopy(name); });
    return names;
}

} // namespace filelisting
