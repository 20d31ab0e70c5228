/*
 * Builds the texts of the small insertion windows: comments wrapped as HTML or code comments, the
 * comment field's text while typing, the numeric window's units and refusal messages, and a class
 * rule. makeComment and reduceTyped both pass through collapseBlanks to merge runs of spaces.
 * acceptTyping reduces the whole typed text and, separately, the part before the cursor, to find
 * where the cursor lands once blanks are dropped. No function keeps state.
 */
#include "tools/core/insertiontexts.h"

namespace insertiontexts {

namespace {

// Only the space merges, and only with a space just written: "a   b" becomes "a b", while "a \t b"
// stays as it is.
QString collapseBlanks(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))
            continue;
        out += c;
    }
    return out;
}

// Only space, CR and LF count; a leading tab is kept.
bool isLeadingJunk(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

std::optional<QString> makeComment(const QString &text, CommentKind kind, bool singleLine) {
    // Trimmed as the program trims: every character below code 33 at both ends.
    qsizetype from = 0;
    qsizetype to = text.size();
    // Unlike reduceTyped, any code up to 32 is cut here, tabs and other control characters too.
    while (from < to && text.at(from).unicode() <= 32)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 32)
        --to;
    if (from == to)
        return std::nullopt;
    QString body = collapseBlanks(text.mid(from, to - from));
    // Done after collapsing, so the three blanks stay three: "a\r\nb" gives "a   b".
    if (singleLine)
        body.replace(QStringLiteral("\r\n"), QStringLiteral("   "));
    if (kind == CommentKind::Html)
        return QStringLiteral("<!-- ") + body + QStringLiteral(" -->");
    return QStringLiteral("/* ") + body + QStringLiteral(" */");
}

QString reduceTyped(const QString &text) {
    qsizetype from = 0;
    while (from < text.size() && isLeadingJunk(text.at(from)))
        ++from;
    return collapseBlanks(text.mid(from));
}

QString acceptTyping(const QString &before, const QString &typed, int &cursor) {
    cursor = qBound(0, cursor, int(typed.size()));
    // The cursor's place in the reduced text: what the text before it reduces to.
    QString result = reduceTyped(typed);
    // reduceTyped works left to right, so the reduced prefix is a prefix of result: typed "  ab"
    // with cursor 3 reduces "  a" to "a", so place is 1.
    int place = int(reduceTyped(typed.left(cursor)).size());
    // A blank at the cursor that merges with one after it is dropped there, not further on.
    place = qMin(place, int(result.size()));
    // Limit 256, before 250, result 260, place 255: room 256, excess 4, the four characters before
    // the cursor go and place becomes 251. A text already over the limit keeps its old length as
    // room.
    if (result.size() > kCommentTypingLimit && result.size() > before.size()) {
        const qsizetype room = qMax<qsizetype>(kCommentTypingLimit, before.size());
        const qsizetype excess = result.size() - room;
        const qsizetype cut = qMin<qsizetype>(excess, place);
        result.remove(place - cut, cut);
        place -= int(cut);
        // With place 2 and excess 4 only two characters go before the cursor; the other two come
        // off the end.
        if (result.size() > room) // the cursor was not after the new text
            result.truncate(room);
    }
    cursor = place;
    return result;
}

const QStringList &numericUnits() {
    static const QStringList units = {QString(),
                                      QStringLiteral("px"),
                                      QStringLiteral("pt"),
                                      QStringLiteral("mm"),
                                      QStringLiteral("cm"),
                                      QStringLiteral("pc"),
                                      QStringLiteral("in"),
                                      QStringLiteral("em"),
                                      QStringLiteral("ex")};
    return units;
}

std::optional<QString> numericProblem(const QString &number) {
    if (number.isEmpty())
        return QStringLiteral("Введите число");
    // A lone "-" is refused as a bad value; only ASCII digits pass, so "+5" and "1.5" are refused.
    qsizetype i = number.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (i == number.size())
        return QStringLiteral("Неверное численное значение");
    for (; i < number.size(); ++i) {
        const char16_t c = number.at(i).unicode();
        if (c < u'0' || c > u'9')
            return QStringLiteral("Неверное численное значение");
    }
    return std::nullopt;
}

// Name and style go in unchanged, neither trimmed nor escaped.
QString classRule(const QString &name, const QString &style) {
    return QLatin1Char('.') + name + QLatin1Char('{') + style + QLatin1Char('}');
}

} // namespace insertiontexts
