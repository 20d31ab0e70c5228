/*
 * Puts a base element into a page's text: a text that already has one is left alone, the address
 * is escaped for a quoted attribute, and the element goes right after a leading doctype or else at
 * the very start.
 */
#include "foundation/basehref.h"

#include <QRegularExpression>

namespace basehref {

QString insert(const QString &html, const QUrl &base) {
    if (base.isEmpty())
        return html;
    static const QRegularExpression ownBase(QStringLiteral("<base[\\s/>]"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (html.contains(ownBase))
        return html;
    QString href = base.toString(QUrl::FullyEncoded);
    href.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    href.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    const QString element = QStringLiteral("<base href=\"") + href + QStringLiteral("\">");

    qsizetype at = 0;
    // White space and a byte order mark in front are passed over, so a doctype after them still
    // counts as leading.
    while (at < html.size() && (html.at(at).isSpace() || html.at(at) == QChar(0xFEFF)))
        ++at;
    if (html.mid(at, 9).compare(QLatin1String("<!doctype"), Qt::CaseInsensitive) == 0) {
        const qsizetype close = html.indexOf(QLatin1Char('>'), at);
        if (close >= 0)
            return html.left(close + 1) + element + html.mid(close + 1);
    }
    return element + html;
}

} // namespace basehref
