/*
 * Prepares snippet text for the store, the manager's hint and insertion. breaksAs underlies both
 * the CR LF form and the one-line name. The other functions rewrite markers, indentation and
 * ampersands.
 */
#include "snippets/core/snippettext.h"

namespace snippettext {

namespace {

const QString kCaret = QStringLiteral("#|#");
const QString kCrLf = QStringLiteral("\r\n");

bool isBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
}

// CR LF is one break, and every other break counts singly, so "a\r\n\nb" gets two replacements.
QString breaksAs(const QString &text, const QString &replacement) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isBreak(c)) {
            out += c;
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        out += replacement;
    }
    return out;
}

} // namespace

QString withCrLfBreaks(const QString &text) {
    return breaksAs(text, kCrLf);
}

QString asOneLine(const QString &text) {
    return breaksAs(text, QStringLiteral(" "));
}

QString hint(const QString &text) {
    QString out = text;
    out.replace(QStringLiteral("#nstr"), kCrLf);
    out.remove(kCaret);
    out.remove(QStringLiteral("#sel#"));
    return out;
}

QString indented(const QString &text, const QString &indent) {
    if (indent.isEmpty())
        return text;
    QString out = text;
    // Only CR LF is matched, so the text must already have passed withCrLfBreaks. The first line
    // gets no indent.
    out.replace(kCrLf, kCrLf + indent);
    return out;
}

QString placeCaretMarker(const QString &text, qsizetype caret, qsizetype *newCaret) {
    caret = qBound<qsizetype>(0, caret, text.size());
    QString out;
    out.reserve(text.size() + kCaret.size());
    qsizetype at = caret;
    qsizetype from = 0;
    // Every marker is cut out, and the caret moves left by the marker characters before it. For
    // "ab#|#cd" with caret 6, at becomes 3, giving "abc#|#d" with newCaret 6. With caret 3, inside
    // the marker, at becomes 3 - min(3, 1) = 2.
    for (qsizetype m = text.indexOf(kCaret); m >= 0; m = text.indexOf(kCaret, m + kCaret.size())) {
        out += QStringView(text).mid(from, m - from);
        from = m + kCaret.size();
        // A caret inside a marker stands where that marker began.
        if (m < caret)
            at -= qMin(kCaret.size(), caret - m);
    }
    out += QStringView(text).mid(from);
    out.insert(at, kCaret);
    if (newCaret)
        *newCaret = at + kCaret.size();
    return out;
}

QString menuCaption(const QString &name) {
    QString out = name;
    // Doubled ampersands keep Qt from reading them as mnemonic marks, so "A&B" shows as "A&B".
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}

} // namespace snippettext
