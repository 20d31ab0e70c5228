/*
 * Assembles the list preview page. styleSheetAddresses filters the document's references and
 * resolves local ones against baseUrl; head turns those addresses and the text from
 * firstStyleBlock into head markup; page wraps head and list markup, adding a base element so
 * relative addresses in the markup resolve against the document's folder. Nothing keeps state.
 */
#include "tools/core/listpreview.h"

#include "codeproc/documentresources.h"
#include "foundation/htmlhelpers.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace listpreview {

QUrl baseUrl(const QString &documentPath) {
    if (documentPath.isEmpty())
        return {};
    return QUrl::fromLocalFile(QFileInfo(documentPath).absolutePath() + u'/');
}

QStringList styleSheetAddresses(const QString &documentPath, const QStringList &references) {
    QStringList out;
    const QUrl base = baseUrl(documentPath);
    for (const QString &reference : references) {
        // Only references ending in ".css", any case, are taken; "a.css?v=1" is skipped.
        if (!reference.endsWith(u".css"_s, Qt::CaseInsensitive))
            continue;
        QString address;
        if (documentresources::isRemote(reference)) {
            address = reference;
        } else if (reference.startsWith(u'/') || reference.startsWith(u'\\') || base.isEmpty()) {
            continue;
        } else {
            QString relative = reference;
            // Backslashes become slashes so Windows-style relative paths resolve segment by
            // segment.
            relative.replace(u'\\', u'/');
            address = base.resolved(QUrl(relative)).toString(QUrl::FullyEncoded);
        }
        // Duplicates are compared after resolving, so two spellings of one sheet give one link,
        // kept in first-seen order.
        if (!out.contains(address))
            out << address;
    }
    return out;
}

QString firstStyleBlock(const QString &documentText) {
    const qsizetype begin = documentText.indexOf(u"<style"_s, 0, Qt::CaseInsensitive);
    if (begin < 0)
        return {};
    const qsizetype close = documentText.indexOf(u"</style"_s, begin, Qt::CaseInsensitive);
    if (close < 0)
        return {};
    // The first ">" after "</style" ends the block, so "</style >" is included whole.
    const qsizetype end = documentText.indexOf(u'>', close);
    if (end < 0)
        return {};
    return documentText.mid(begin, end + 1 - begin);
}

QString head(const QStringList &styleSheets, const QString &styleBlock) {
    QString out;
    for (const QString &address : styleSheets)
        out += u"<link rel=\"stylesheet\" type=\"text/css\" href=\""_s +
               htmlhelpers::attributeValue(address) + u"\" />\r\n"_s;
    return out + styleBlock;
}

QString page(const QUrl &base, const QString &head, const QString &markup) {
    QString out = u"<html><head><meta charset=\"utf-8\">"_s;
    // Without a base, relative addresses in the page stay unresolved.
    if (!base.isEmpty())
        out += u"<base href=\""_s + htmlhelpers::attributeValue(base.toString(QUrl::FullyEncoded)) +
               u"\">"_s;
    return out + head + u"</head><body>"_s + markup + u"</body></html>"_s;
}

} // namespace listpreview
