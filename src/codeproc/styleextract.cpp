#include "codeproc/styleextract.h"

namespace styleextract {

namespace {

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// "style=" in any letter case (ASCII letters only) just before pos.
bool styleBefore(QStringView text, qsizetype pos) {
    static constexpr char16_t name[] = u"style=";
    if (pos < 6)
        return false;
    for (int k = 0; k < 6; ++k) {
        char16_t c = text[pos - 6 + k].unicode();
        if (c >= u'A' && c <= u'Z')
            c += 32;
        if (c != name[k])
            return false;
    }
    return true;
}

} // namespace

std::optional<StyleAttribute> styleAt(QStringView text, qsizetype caret) {
    if (caret <= 0 || caret > text.size())
        return std::nullopt;
    // Back from the caret to the quote that opens a style value; quotes of other values, or
    // quotes inside this one, are passed on the way. A tag start ends the search.
    for (qsizetype q = caret - 1; q >= 0; --q) {
        const QChar c = text[q];
        if (c == u'<')
            break;
        if (!isQuote(c) || !styleBefore(text, q))
            continue;
        const qsizetype close = text.indexOf(c, q + 1);
        if (close < 0 || close < caret)
            break;
        StyleAttribute a;
        a.start = q - 6;
        a.valueStart = q + 1;
        a.valueEnd = close;
        a.value = text.mid(q + 1, close - q - 1).toString();
        return a;
    }
    return std::nullopt;
}

TextChange extractStyleToClass(const QString &text, qsizetype caret, const QString &className) {
    const std::optional<StyleAttribute> a = styleAt(text, caret);
    if (!a || className.isEmpty())
        return TextChange::none(text, caret, 0);
    return TextChange::replace(text, a->start, a->valueEnd + 1 - a->start,
                               QStringLiteral("class=") + className);
}

} // namespace styleextract
