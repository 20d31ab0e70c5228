#include "codeproc/csslook.h"

#include <algorithm>
#include <string_view>

namespace csslook {

namespace {

// The layout is a fixed chain of rewrites, each replacing every occurrence of a short pattern
// from left to right and scanning on after what it inserted. Every stage passes characters
// to the next one as it goes, so the whole chain is one pass over the text. A kept piece
// passes through every stage untouched and breaks any match that would span it.

class Sink {
public:
    explicit Sink(qsizetype expected) {
        m_out.resize(expected + expected / 4 + 16);
        m_data = m_out.data();
    }

    // The last stage also removes white space (codes up to 32) from both ends.
    void put(char16_t c) {
        if (c <= 32 && m_contentEnd == 0)
            return;
        if (m_size == m_out.size())
            grow(1);
        m_data[m_size++] = QChar(c);
        if (c > 32)
            m_contentEnd = m_size;
    }
    void kept(QStringView piece) {
        if (m_out.size() - m_size < piece.size())
            grow(piece.size());
        // Most pieces are a word or two: a plain loop beats a call to memmove there.
        QChar *out = m_data + m_size;
        if (piece.size() <= 32) {
            for (QChar c : piece)
                *out++ = c;
        } else {
            std::copy(piece.begin(), piece.end(), out);
        }
        m_size += piece.size();
        m_contentEnd = m_size;
    }
    QString finish() {
        m_out.truncate(m_contentEnd);
        return std::move(m_out);
    }

private:
    void grow(qsizetype needed) {
        m_out.resize(m_out.size() + std::max(needed, m_out.size() / 2));
        m_data = m_out.data();
    }

    QString m_out;
    QChar *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_contentEnd = 0;
};

// Every run of two or more blanks becomes one blank; tabs are left alone.
template <class Next> class CollapseBlanks {
public:
    explicit CollapseBlanks(Next &next) : m_next(next) {}
    void put(char16_t c) {
        const bool blank = c == u' ';
        if (!(blank && m_afterBlank))
            m_next.put(c);
        m_afterBlank = blank;
    }
    void kept(QStringView piece) {
        m_afterBlank = false;
        m_next.kept(piece);
    }
    void finish() {}

private:
    Next &m_next;
    bool m_afterBlank = false;
};

// A short text usable as a template argument, so that each stage's pattern is a constant.
template <size_t N> struct Text {
    constexpr Text(const char16_t (&text)[N]) {
        for (size_t k = 0; k < N; ++k)
            chars[k] = text[k];
    }
    static constexpr int size = int(N) - 1;
    char16_t chars[N] = {};
};

// What a stage holds back is always a proper beginning of its pattern, so a count of the
// characters held says all there is to say about them.
template <Text Pattern, Text Replacement, class Next> class Replace {
public:
    explicit Replace(Next &next) : m_next(next) {}

    void put(char16_t c) {
        if (c == Pattern.chars[m_held]) {
            if (++m_held == Pattern.size) {
                m_held = 0;
                pass(Replacement, Replacement.size);
            }
            return;
        }
        if (m_held == 0) {
            m_next.put(c);
            return;
        }
        // The held characters and c: give up the fewest characters from the front such that
        // the rest begins the pattern again.
        for (int from = 1; from <= m_held; ++from) {
            if (continuesAt(from, c)) {
                pass(Pattern, from);
                m_held = m_held - from + 1;
                return;
            }
        }
        pass(Pattern, m_held);
        m_held = 0;
        m_next.put(c);
    }
    void kept(QStringView piece) {
        flush();
        m_next.kept(piece);
    }
    void finish() {
        flush();
        m_next.finish();
    }

private:
    // Whether the held characters from position from on, followed by c, begin the pattern.
    bool continuesAt(int from, char16_t c) const {
        for (int k = from; k < m_held; ++k)
            if (Pattern.chars[k] != Pattern.chars[k - from])
                return false;
        return c == Pattern.chars[m_held - from];
    }
    template <class T> void pass(const T &text, int count) {
        for (int k = 0; k < count; ++k)
            m_next.put(text.chars[k]);
    }
    void flush() {
        pass(Pattern, m_held);
        m_held = 0;
    }

    Next &m_next;
    int m_held = 0;
};

bool isNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'-' || u == u'_' || u >= 0x80;
}

// A string ends at its closing quote; an unclosed one at the end of its line, as in CSS.
qsizetype stringEnd(QStringView text, qsizetype pos) {
    const QChar quote = text[pos];
    qsizetype i = pos + 1;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == quote)
            return i + 1;
        if (c == u'\r' || c == u'\n')
            return i;
        i += c == u'\\' ? 2 : 1;
    }
    return text.size();
}

qsizetype escapeEnd(QStringView text, qsizetype pos) {
    if (pos + 2 < text.size() && text[pos + 1] == u'\r' && text[pos + 2] == u'\n')
        return pos + 3;
    return pos + 2 < text.size() ? pos + 2 : text.size();
}

bool urlAt(QStringView text, qsizetype pos) {
    if (text.size() - pos < 4 || (pos > 0 && isNameChar(text[pos - 1])))
        return false;
    return text.mid(pos, 4).compare(u"url(", Qt::CaseInsensitive) == 0;
}

qsizetype urlEnd(QStringView text, qsizetype pos) {
    qsizetype i = pos + 4;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u')')
            return i + 1;
        if (c == u'"' || c == u'\'')
            i = stringEnd(text, i);
        else if (c == u'\\')
            i = escapeEnd(text, i);
        else
            ++i;
    }
    return text.size();
}

bool mayStartKept(char16_t c) {
    return c == u'"' || c == u'\'' || c == u'\\' || c == u'/' || c == u'u' || c == u'U';
}

// Where the statement that goes on at pos ends: at the next "{", ";" or "}" outside kept
// pieces, or the text end.
QChar statementEnd(QStringView text, qsizetype pos) {
    while (pos < text.size()) {
        const QChar c = text[pos];
        if (c == u'{' || c == u';' || c == u'}')
            return c;
        const qsizetype kept = keptEnd(text, pos);
        pos = kept >= 0 ? kept : pos + 1;
    }
    return QChar();
}

} // namespace

qsizetype keptEnd(QStringView text, qsizetype pos) {
    if (pos < 0 || pos >= text.size())
        return -1;
    const QChar c = text[pos];
    if (c == u'"' || c == u'\'')
        return stringEnd(text, pos);
    if (c == u'\\')
        return escapeEnd(text, pos);
    if (c == u'/' && pos + 1 < text.size() && text[pos + 1] == u'*') {
        const qsizetype close = text.indexOf(u"*/", pos + 2);
        return close < 0 ? text.size() : close + 2;
    }
    if ((c == u'u' || c == u'U') && urlAt(text, pos))
        return urlEnd(text, pos);
    return -1;
}

QString formatted(QStringView text) {
    Sink sink(text.size());
    CollapseBlanks<Sink> blanks(sink);
    Replace<u"}", u"\t}\r\n", decltype(blanks)> braceOwnLine(blanks);
    Replace<u"\r\n\t\r\n", u"\r\n", decltype(braceOwnLine)> emptyIndented(braceOwnLine);
    Replace<u"\r\n\t\r\n\t", u"\r\n\t", decltype(emptyIndented)> doubleIndented(emptyIndented);
    Replace<u"\r\n\r\n", u"\r\n", decltype(doubleIndented)> emptyLines4(doubleIndented);
    Replace<u"\r\n\r\n", u"\r\n", decltype(emptyLines4)> emptyLines3(emptyLines4);
    Replace<u";", u";\r\n\t", decltype(emptyLines3)> semicolon(emptyLines3);
    Replace<u"}", u"\r\n}", decltype(semicolon)> closing(semicolon);
    Replace<u"{", u" {\r\n\t", decltype(closing)> opening(closing);
    Replace<u"\r\n\r\n", u"\r\n", decltype(opening)> emptyLines2(opening);
    Replace<u"\r\n\r\n", u"\r\n", decltype(emptyLines2)> first(emptyLines2);

    // The blank after a declaration's colon is put in first: no later stage looks at colons
    // or creates them, so it lands where it would have landed at the end.
    int depth = 0;
    bool colonSeen = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const QChar *data = text.data();
    // Where the kept piece found last starts and ends, so that no piece is measured twice.
    qsizetype keptAt = -1;
    qsizetype keptTo = -1;
    const auto keptFrom = [&](qsizetype pos) {
        if (pos != keptAt) {
            keptAt = pos;
            keptTo = mayStartKept(data[pos].unicode()) ? keptEnd(text, pos) : -1;
        }
        return keptTo;
    };
    while (i < n) {
        // A run of characters that no rule looks at passes every stage unchanged, the way a
        // kept piece does; the held beginnings of line break patterns cannot go on in it.
        qsizetype run = i;
        while (run < n) {
            const char16_t r = data[run].unicode();
            if (r <= 32 || r == u'{' || r == u'}' || r == u';' || r == u':' ||
                (mayStartKept(r) && keptFrom(run) >= 0))
                break;
            ++run;
        }
        if (run > i) {
            first.kept(text.mid(i, run - i));
            i = run;
            continue;
        }
        if (const qsizetype kept = keptFrom(i); kept >= 0) {
            first.kept(text.mid(i, kept - i));
            i = kept;
            continue;
        }
        const char16_t c = data[i].unicode();
        first.put(c);
        if (c == u'{') {
            ++depth;
            colonSeen = false;
        } else if (c == u'}') {
            if (depth > 0)
                --depth;
            colonSeen = false;
        } else if (c == u';') {
            colonSeen = false;
        } else if (c == u':' && !colonSeen) {
            colonSeen = true;
            // Inside a block a statement that goes on to "{" is a nested rule's selector.
            if (depth > 0 && statementEnd(text, i + 1) != u'{')
                first.put(u' ');
        }
        ++i;
    }
    first.finish();
    return sink.finish();
}

TextChange formatCss(const QString &text, qsizetype, qsizetype) {
    return TextChange::rewrite(text, formatted(text));
}

} // namespace csslook
