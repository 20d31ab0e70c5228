#include "codeproc/csslook.h"

namespace csslook {

namespace {

// The layout is a fixed chain of rewrites, each replacing every occurrence of a short pattern
// from left to right and scanning on after what it inserted. Every stage passes characters
// to the next one as it goes, so the whole chain is one pass over the text. A kept piece
// passes through every stage untouched and breaks any match that would span it.

class Sink {
public:
    explicit Sink(qsizetype expected) { m_out.reserve(expected + expected / 4 + 16); }

    // The last stage also removes white space (codes up to 32) from both ends.
    void put(QChar c) {
        if (c.unicode() > 32) {
            m_out += c;
            m_contentEnd = m_out.size();
        } else if (m_contentEnd > 0) {
            m_out += c;
        }
    }
    void kept(QStringView piece) {
        m_out += piece;
        m_contentEnd = m_out.size();
    }
    QString finish() {
        m_out.truncate(m_contentEnd);
        return std::move(m_out);
    }

private:
    QString m_out;
    qsizetype m_contentEnd = 0;
};

// Every run of two or more blanks becomes one blank; tabs are left alone.
template <class Next> class CollapseBlanks {
public:
    explicit CollapseBlanks(Next &next) : m_next(next) {}
    void put(QChar c) {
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

template <class Next> class Replace {
public:
    Replace(Next &next, QStringView pattern, QStringView replacement)
        : m_next(next), m_pattern(pattern), m_replacement(replacement) {
        Q_ASSERT(pattern.size() > 0 && pattern.size() <= kMax);
    }

    void put(QChar c) {
        if (m_held == 0 && c != m_pattern[0]) {
            m_next.put(c);
            return;
        }
        m_buffer[m_held++] = c;
        settle();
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
    static constexpr int kMax = 8;

    // The held characters are always a proper beginning of the pattern: complete it, or
    // let go of characters from the front until they are one again.
    void settle() {
        while (m_held > 0) {
            if (QStringView(m_buffer, m_held) == m_pattern.left(m_held)) {
                if (m_held == m_pattern.size()) {
                    for (QChar r : m_replacement)
                        m_next.put(r);
                    m_held = 0;
                }
                return;
            }
            m_next.put(m_buffer[0]);
            for (int k = 1; k < m_held; ++k)
                m_buffer[k - 1] = m_buffer[k];
            --m_held;
        }
    }
    void flush() {
        for (int k = 0; k < m_held; ++k)
            m_next.put(m_buffer[k]);
        m_held = 0;
    }

    Next &m_next;
    QStringView m_pattern;
    QStringView m_replacement;
    QChar m_buffer[kMax];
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
    Replace<decltype(blanks)> braceOwnLine(blanks, u"}", u"\t}\r\n");
    Replace<decltype(braceOwnLine)> emptyIndented(braceOwnLine, u"\r\n\t\r\n", u"\r\n");
    Replace<decltype(emptyIndented)> doubleIndented(emptyIndented, u"\r\n\t\r\n\t", u"\r\n\t");
    Replace<decltype(doubleIndented)> emptyLines4(doubleIndented, u"\r\n\r\n", u"\r\n");
    Replace<decltype(emptyLines4)> emptyLines3(emptyLines4, u"\r\n\r\n", u"\r\n");
    Replace<decltype(emptyLines3)> semicolon(emptyLines3, u";", u";\r\n\t");
    Replace<decltype(semicolon)> closing(semicolon, u"}", u"\r\n}");
    Replace<decltype(closing)> opening(closing, u"{", u" {\r\n\t");
    Replace<decltype(opening)> emptyLines2(opening, u"\r\n\r\n", u"\r\n");
    Replace<decltype(emptyLines2)> first(emptyLines2, u"\r\n\r\n", u"\r\n");

    // The blank after a declaration's colon is put in first: no later stage looks at colons
    // or creates them, so it lands where it would have landed at the end.
    int depth = 0;
    bool colonSeen = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        const qsizetype kept = keptEnd(text, i);
        if (kept >= 0) {
            first.kept(text.mid(i, kept - i));
            i = kept;
            continue;
        }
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

TextChange Code_css_look(const QString &text, qsizetype, qsizetype) {
    return TextChange::rewrite(text, formatted(text));
}

} // namespace csslook
