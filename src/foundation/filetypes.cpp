/*
 * Classifies a path by the text after its last dot, in upper case, so letter case never matters.
 * Each predicate below only compares that extension with fixed names or prefixes.
 */
#include "foundation/filetypes.h"

#include <QStringList>

namespace filetypes {

QString extensionOf(const QString &path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot at or before the last slash belongs to a folder name, so "dir.d/file" has no
    // extension. With neither a dot nor a slash, both are -1 and the result is empty.
    if (dot <= slash)
        return QString();
    return path.mid(dot + 1).toUpper();
}

bool isHtml(const QString &path) {
    static const QStringList html = {QStringLiteral("HTML"), QStringLiteral("HTM"),
                                     QStringLiteral("HTT"),  QStringLiteral("SHTML"),
                                     QStringLiteral("SHTM"), QStringLiteral("STM")};
    return html.contains(extensionOf(path));
}

bool isPhp(const QString &path) {
    const QString ext = extensionOf(path);
    // A prefix match, so PHP5 counts as PHP. The same holds below: CSSX counts as CSS and JSON as
    // JS.
    return ext.startsWith(QLatin1String("PHP")) || ext == QLatin1String("PHTML");
}

bool isCss(const QString &path) {
    return extensionOf(path).startsWith(QLatin1String("CSS"));
}

bool isJs(const QString &path) {
    return extensionOf(path).startsWith(QLatin1String("JS"));
}

bool isXml(const QString &path) {
    return extensionOf(path).startsWith(QLatin1String("XML"));
}

bool hasNoExtension(const QString &path) {
    return extensionOf(path).isEmpty();
}

} // namespace filetypes
