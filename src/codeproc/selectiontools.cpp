/*
 * Rewrites the selected text: each public function fits the selection with
 * TextChange::fitSelection, builds a replacement from the selected characters and returns a
 * TextChange replacing only that span. Case and layout changes go through convertSelection, which
 * selects the rewritten range again. Block shifts treat only CR LF as a line break, while lists
 * and links split with linesOf, which also takes a lone CR or LF; the line breaks they add are CR
 * LF.
 */
#include "codeproc/selectiontools.h"

#include "foundation/textutil.h"

#include <QStringList>
#include <array>

namespace selectiontools {

namespace {

// Any UTF-16 unit up to 32 counts, so control characters are trimmed like blanks.
bool whiteSpace(QChar c) {
    return c.unicode() <= 32;
}

bool endsWithLineBreak(QStringView s) {
    return !s.isEmpty() && (s.back() == u'\r' || s.back() == u'\n');
}

// The lines of s as a line list sees them: a final line break starts no empty line.
QList<QStringView> linesOf(QStringView s) {
    // Example: "a\r\n\nb\r\n" gives "a", "", "b"; an empty view gives no lines.
    QList<QStringView> lines;
    qsizetype start = 0;
    const qsizetype n = s.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && s[end] != u'\r' && s[end] != u'\n')
            ++end;
        lines.append(s.mid(start, end - start));
        start = end;
        // CR LF is skipped as one break, a lone CR or LF alone.
        if (start < n)
            start += (s[start] == u'\r' && start + 1 < n && s[start + 1] == u'\n') ? 2 : 1;
    }
    return lines;
}

QStringView leadingWhiteSpace(QStringView line) {
    qsizetype k = 0;
    while (k < line.size() && whiteSpace(line[k]))
        ++k;
    return line.left(k);
}

QStringView trimmed(QStringView line) {
    qsizetype a = 0;
    qsizetype b = line.size();
    while (a < b && whiteSpace(line[a]))
        ++a;
    while (b > a && whiteSpace(line[b - 1]))
        --b;
    return line.mid(a, b - a);
}

// Replaces the selection by convert(selection) and selects the same range again.
template <class Convert>
TextChange convertSelection(const QString &text, qsizetype selStart, qsizetype selLength,
                            Convert convert) {
    TextChange::fitSelection(text, selStart, selLength);
    if (selLength == 0)
        return TextChange::none(text, selStart, selLength);
    const QString converted = convert(text.mid(selStart, selLength));
    TextChange c = TextChange::replace(text, selStart, selLength, converted);
    // replace left the caret after the new text; the converted range is selected again, sized by
    // the converted string.
    c.selStart = selStart;
    c.selLength = converted.size();
    return c;
}

// The keyboard layout swap of textutil as a table over all UTF-16 units: a character becomes
// the one at the position of its first occurrence in the source keys.
class LayoutTable {
public:
    // Identity first, then the pairs from last to first, so a character listed twice in from takes
    // the target of its first occurrence, which is written last; characters not in from stay as
    // they are.
    LayoutTable(const QString &from, const QString &to) {
        for (size_t c = 0; c < m_map.size(); ++c)
            m_map[c] = char16_t(c);
        for (qsizetype k = from.size() - 1; k >= 0; --k)
            m_map[from[k].unicode()] = to[k].unicode();
    }
    QString operator()(const QString &text) const {
        QString out = text;
        for (QChar &c : out)
            c = QChar(m_map[c.unicode()]);
        return out;
    }

private:
    std::array<char16_t, 0x10000> m_map;
};

QString toLatin(const QString &text) {
    // Built on the first call and shared by later ones; the table holds 65536 entries.
    static const LayoutTable table(textutil::russianKeys(), textutil::englishKeys());
    return table(text);
}

QString toRussian(const QString &text) {
    static const LayoutTable table(textutil::englishKeys(), textutil::russianKeys());
    return table(text);
}

// This path never returns none: with no selection there are no lines, and "<tag>\r\n\r\n</tag>" is
// inserted at the caret.
TextChange list(const QString &text, qsizetype selStart, qsizetype selLength, QStringView tag) {
    TextChange::fitSelection(text, selStart, selLength);
    const QStringView selected = QStringView(text).mid(selStart, selLength);
    const QList<QStringView> lines = linesOf(selected);
    // Only the first line's leading white space indents the tags; each item keeps its own.
    const QStringView indent = lines.isEmpty() ? QStringView() : leadingWhiteSpace(lines.first());

    QString items;
    items.reserve(selected.size() + lines.size() * 12);
    for (QStringView line : lines) {
        items += leadingWhiteSpace(line);
        items += u"<li>";
        items += trimmed(line);
        items += u"</li>\r\n";
    }
    // Strips the CR LF after the last item, so the fixed break below sits just before the closing
    // tag.
    qsizetype end = items.size();
    while (end > 0 && whiteSpace(items[end - 1]))
        --end;
    items.truncate(end);

    QString out;
    out.reserve(items.size() + 2 * indent.size() + 16);
    out += indent;
    out += u'<';
    out += tag;
    out += u">\r\n";
    out += items;
    out += u"\r\n";
    out += indent;
    out += u"</";
    out += tag;
    out += u'>';
    // Example: "  a\r\n  b\r\n" with ul gives "  <ul>\r\n  <li>a</li>\r\n  <li>b</li>\r\n
    // </ul>\r\n"; linesOf dropped the final break, so it is put back here.
    if (endsWithLineBreak(selected))
        out += u"\r\n";
    return TextChange::replace(text, selStart, selLength, out);
}

} // namespace

TextChange toUpperCase(const QString &text, qsizetype selStart, qsizetype selLength) {
    return convertSelection(text, selStart, selLength, textutil::upperCase);
}

TextChange toLowerCase(const QString &text, qsizetype selStart, qsizetype selLength) {
    return convertSelection(text, selStart, selLength, textutil::lowerCase);
}

TextChange toLatinLayout(const QString &text, qsizetype selStart, qsizetype selLength) {
    return convertSelection(text, selStart, selLength, toLatin);
}

TextChange toRussianLayout(const QString &text, qsizetype selStart, qsizetype selLength) {
    return convertSelection(text, selStart, selLength, toRussian);
}

TextChange indentBlock(const QString &text, qsizetype selStart, qsizetype selLength) {
    TextChange::fitSelection(text, selStart, selLength);
    if (selLength == 0)
        return TextChange::none(text, selStart, selLength);
    const QStringView selected = QStringView(text).mid(selStart, selLength);
    QString out;
    out.reserve(selected.size() + selected.size() / 16 + 2);
    out += u'\t';
    qsizetype copied = 0;
    // Example: "a\r\nb\r\n" becomes "\ta\r\n\tb\r\n": no tab follows the break that ends the
    // selection, and a lone CR or LF gets none.
    for (qsizetype i = 0; i + 1 < selected.size(); ++i) {
        if (selected[i] == u'\r' && selected[i + 1] == u'\n') {
            out += selected.mid(copied, i + 2 - copied);
            copied = i + 2;
            if (copied < selected.size())
                out += u'\t';
            ++i;
        }
    }
    out += selected.mid(copied);
    TextChange c = TextChange::replace(text, selStart, selLength, out);
    c.selStart = selStart + 1;
    c.selLength = out.size() - 1;
    return c;
}

TextChange unindentBlock(const QString &text, qsizetype selStart, qsizetype selLength) {
    TextChange::fitSelection(text, selStart, selLength);
    if (selLength == 0)
        return TextChange::none(text, selStart, selLength);
    // Taking in the blank or tab before the selection lets the first-character removal below strip
    // an indent the selection started just after.
    if (selStart > 0 && (text[selStart - 1] == u'\t' || text[selStart - 1] == u' ')) {
        --selStart;
        ++selLength;
    }
    const QStringView selected = QStringView(text).mid(selStart, selLength);
    QString out;
    out.reserve(selected.size());
    qsizetype copied = 0;
    // Only a tab directly after CR LF goes, one per line; lines after the first that are indented
    // with blanks keep them.
    for (qsizetype i = 0; i + 2 < selected.size(); ++i) {
        if (selected[i] == u'\r' && selected[i + 1] == u'\n' && selected[i + 2] == u'\t') {
            out += selected.mid(copied, i + 2 - copied);
            copied = i + 3;
            i += 2;
        }
    }
    out += selected.mid(copied);
    // Example: text "\ta\r\n\tb" with "a\r\n\tb" selected widens to the whole text, becomes
    // "a\r\nb" and stays fully selected.
    if (!out.isEmpty() && (out[0] == u'\t' || out[0] == u' '))
        out.remove(0, 1);
    TextChange c = TextChange::replace(text, selStart, selLength, out);
    c.selStart = selStart;
    c.selLength = out.size();
    return c;
}

TextChange makeBulletedList(const QString &text, qsizetype selStart, qsizetype selLength) {
    return list(text, selStart, selLength, u"ul");
}

TextChange makeNumberedList(const QString &text, qsizetype selStart, qsizetype selLength) {
    return list(text, selStart, selLength, u"ol");
}

TextChange makeLinks(const QString &text, qsizetype selStart, qsizetype selLength) {
    TextChange::fitSelection(text, selStart, selLength);
    if (selLength == 0)
        return TextChange::none(text, selStart, selLength);
    const QStringView selected = QStringView(text).mid(selStart, selLength);
    QString out;
    out.reserve(selected.size() * 2 + 32);
    // The untrimmed line is both href and link text; an empty line gives an empty link.
    for (QStringView line : linesOf(selected)) {
        out += u"<a href=\"";
        out += line;
        out += u"\">";
        out += line;
        out += u"</a>\r\n";
    }
    // The links start with "<", so trimming only takes the last line break.
    while (!out.isEmpty() && whiteSpace(out.back()))
        out.chop(1);
    if (endsWithLineBreak(selected))
        out += u"\r\n";
    return TextChange::replace(text, selStart, selLength, out);
}

} // namespace selectiontools
