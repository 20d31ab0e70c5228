/*
 * Scans the text for '#' codes that follow an opening character and turns six or three hex digits
 * into colour values. Each value is kept once, in order of first appearance: a QSet answers the
 * duplicate checks while the list keeps the order.
 */
#include "colour/core/documentcolours.h"

#include <QSet>

namespace documentcolours {

namespace {

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

bool opensCode(QChar c) {
    switch (c.unicode()) {
    case u'\t':
    case u' ':
    case u'"':
    case u'\'':
    case u':':
    case u'=':
        return true;
    default:
        return false;
    }
}

// The value of count hex digits from start, or -1 when one is not a digit or the text ends.
int digitsAt(QStringView text, qsizetype start, int count) {
    if (start + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const int d = hexValue(text[start + i]);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

} // namespace

QList<textutil::ColourValue> collect(QStringView text) {
    QList<textutil::ColourValue> result;
    QSet<textutil::ColourValue> seen;
    const qsizetype n = text.size();
    // The search starts at index 1, so a '#' in first position, with nothing before it, never
    // counts.
    for (qsizetype i = n > 0 ? text.indexOf(u'#', 1) : -1; i >= 0 && i < n;
         i = text.indexOf(u'#', i + 1)) {
        if (!opensCode(text[i - 1]))
            continue;
        textutil::ColourValue colour;
        // Six digits are tried first, and what follows them is not checked: "#1A2B3C9" gives
        // #1A2B3C. "#1A2" followed by a blank falls through to three digits and gives (0x11, 0xAA,
        // 0x22).
        if (const int six = digitsAt(text, i + 1, 6); six >= 0) {
            colour = textutil::rgb(six >> 16, (six >> 8) & 0xFF, six & 0xFF);
        } else if (const int three = digitsAt(text, i + 1, 3); three >= 0) {
            colour =
                textutil::rgb((three >> 8) * 17, ((three >> 4) & 0xF) * 17, (three & 0xF) * 17);
        } else {
            continue;
        }
        if (!seen.contains(colour)) {
            seen.insert(colour);
            result.append(colour);
        }
    }
    return result;
}

} // namespace documentcolours
