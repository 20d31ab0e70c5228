/*
 * Cuts HTML into tokens in one pass over a lowered copy of the text, driven by a five-state
 * machine: text, tag, comment, processing instruction and raw script or style content. Each state
 * looks for its own end and hands finished pieces to add, which stores the token and its formatted
 * line together, so tokens() and lines() match index for index. tokenize clears both lists first,
 * and startTag resets the per-tag variables for each new tag.
 */
#include "foundation/tokenizer.h"

using namespace Qt::StringLiterals;

namespace {

enum class State { Text, Tag, Comment, Processing, RawContent };

inline bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

inline bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

inline bool isNameLetter(QChar c) {
    return c >= u'a' && c <= u'z';
}

// Whether s holds pattern at from (which may lie outside s).
bool holdsAt(const QString &s, qsizetype from, QStringView pattern) {
    return from >= 0 && from + pattern.size() <= s.size() &&
           QStringView(s).sliced(from, pattern.size()) == pattern;
}

// Any code unit above U+0020 counts, so a run of blanks or control characters alone gives no Text
// token.
bool hasNonBlank(QStringView run) {
    for (QChar c : run)
        if (c.unicode() > u' ')
            return true;
    return false;
}

} // namespace

// Example: for a text of 1234 characters m_width is 4, and add(7, OpeningTag, "a") stores the line
// "0007 < a"; with an empty payload the line is just "0007 <".
void HtmlTokenizer::add(qsizetype position, char16_t type, const QString &payload) {
    m_tokens.append({position, QChar(type), payload});
    QString line = QString::number(position).rightJustified(m_width, u'0');
    line += u' ';
    line += QChar(type);
    if (!payload.isEmpty()) {
        line += u' ';
        line += payload;
    }
    m_lines.append(line);
}

void HtmlTokenizer::tokenize(QStringView text) {
    m_tokens.clear();
    m_lines.clear();
    m_width = int(QString::number(text.size()).size());

    // Line breaks become blanks so that offsets stay those of the text.
    QString s(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // QChar::toLower maps one code unit to one, so the copy keeps the text's length and every
        // offset; all payloads therefore come out lower-case.
        s[i] = (c == u'\r' || c == u'\n') ? QChar(u' ') : c.toLower();
    }
    const QStringView v(s);
    const qsizetype n = s.size();

    State state = State::Text;
    qsizetype textStart = 0;

    // The tag being read.
    qsizetype tagStart = 0;
    bool closing = false;
    qsizetype nameStart = 0;
    bool nameDone = false;
    QString tagName;
    QChar quote;               // the open quote, or 0 outside quotes
    qsizetype attrStart = -1;  // reading an attribute name
    bool afterName = false;    // this character directly follows an attribute name
    bool valuePending = false; // "=" seen, waiting for the value's first character
    qsizetype valueStart = -1; // reading a value
    bool valueQuoted = false;
    qsizetype valueQuoteEnd = -1; // the closing quote of a quoted value
    qsizetype bareStart = -1;     // reading quoted text without "="

    // Comments, processing instructions, script and style contents.
    qsizetype blockStart = 0;
    QString closer; // "</script" or "</style"

    auto startTag = [&](qsizetype at, bool isClosing) {
        state = State::Tag;
        tagStart = at;
        closing = isClosing;
        nameStart = at + (isClosing ? 2 : 1);
        nameDone = false;
        tagName.clear();
        quote = QChar();
        attrStart = -1;
        afterName = false;
        valuePending = false;
        valueStart = -1;
        valueQuoted = false;
        valueQuoteEnd = -1;
        bareStart = -1;
    };

    // Nothing is flushed after the loop: a text run after the last tag, or a tag, comment or block
    // still open at the end, yields no token.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        switch (state) {
        case State::Text:
            if (c == u'<') {
                if (i > textStart && hasNonBlank(v.sliced(textStart, i - textStart)))
                    add(textStart, Text, QString::number(i - textStart));
                startTag(i, false);
            }
            break;

        case State::Comment:
            // The dashes must lie at or after blockStart, the character after "<!--", so "<!-->"
            // does not end the comment; the payload is the text between "<!--" and "-->".
            if (c == u'>' && i - 2 >= blockStart && s[i - 1] == u'-' && s[i - 2] == u'-') {
                add(tagStart, Comment, s.sliced(blockStart, i - 2 - blockStart));
                state = State::Text;
                textStart = i + 1;
            }
            break;

        case State::Processing:
            // Requiring the "?" past "<?" keeps "<?>" open. Example: "<?x?>" at offset 0 ends at i
            // = 4 with payload "2".
            if (c == u'>' && i - 1 >= tagStart + 2 && s[i - 1] == u'?') {
                add(tagStart, Processing, QString::number(i - 2));
                state = State::Text;
                textStart = i + 1;
            }
            break;

        case State::RawContent:
            // The match must end at i and start no earlier than blockStart. Example: in
            // "<script>a</script>" the final "t" at 16 completes "</script" starting at 9, giving
            // ScriptEnd at 8; style blocks also end with ScriptEnd.
            if (c == closer.back() && holdsAt(s, i - closer.size() + 1, closer) &&
                i - closer.size() + 1 >= blockStart) {
                add(blockStart, ScriptEnd);
                // The closing tag goes on as any other tag, its name still being read.
                startTag(i - closer.size() + 1, true);
            }
            break;

        case State::Tag: {
            // Any character other than ">", "/" or a blank belongs to the name, so "<a=b>" has the
            // name "a=b" and "< >" an empty one.
            if (!nameDone) {
                if (i == tagStart + 1 && c == u'?') {
                    state = State::Processing;
                    break;
                }
                if (i == tagStart + 1 && c == u'/') {
                    closing = true;
                    nameStart = i + 1;
                    break;
                }
                if (!closing && i == tagStart + 3 && holdsAt(s, tagStart, u"<!--")) {
                    state = State::Comment;
                    blockStart = i + 1;
                    break;
                }
                if (c != u'>' && c != u'/' && !isBlank(c))
                    break;
                // The terminating character is not consumed: it falls through, so ">" still closes
                // the tag and a blank can lead to attribute reading.
                tagName = s.sliced(nameStart, i - nameStart);
                add(tagStart, closing ? ClosingTag : OpeningTag, tagName);
                nameDone = true;
            }

            if (!quote.isNull()) {
                if (c == quote) {
                    quote = QChar();
                    // Only the first closing quote of a quoted value marks its end; a later quote
                    // inside the value reopens quoting but leaves that end in place.
                    if (valueStart >= 0 && valueQuoted && valueQuoteEnd < 0)
                        valueQuoteEnd = i;
                    if (bareStart >= 0) {
                        add(bareStart, QuotedText, s.sliced(bareStart, i - bareStart));
                        bareStart = -1;
                    }
                }
                break;
            }

            // afterName holds for one character only, the one right after an attribute name. So in
            // "a =b" the blank ends the name, "=" no longer follows it, and "b" becomes a new
            // attribute name instead of a value.
            if (attrStart >= 0) {
                if (isNameLetter(c) || c == u'-')
                    break;
                add(attrStart, AttributeName, s.sliced(attrStart, i - attrStart));
                attrStart = -1;
                afterName = true;
            } else {
                afterName = false;
            }

            // Blanks after "=" are skipped; a quote starts a quoted value after it, any other
            // character but ">" starts a bare one, and ">" falls through to close the tag without
            // a Value.
            if (valuePending) {
                if (isBlank(c))
                    break;
                valuePending = false;
                if (isQuote(c)) {
                    quote = c;
                    valueStart = i + 1;
                    valueQuoted = true;
                    break;
                }
                if (c != u'>') {
                    valueStart = i;
                    valueQuoted = false;
                    break;
                }
            }

            if (valueStart >= 0) {
                if (isBlank(c) || c == u'>') {
                    // Example: for href="ab" followed by a blank, valueStart is just after the
                    // opening quote and valueQuoteEnd at the closing one, giving payload "ab"; a
                    // bare value ends at i.
                    const qsizetype end = valueQuoted ? valueQuoteEnd : i;
                    add(valueStart, Value, s.sliced(valueStart, end - valueStart));
                    valueStart = -1;
                    valueQuoted = false;
                    valueQuoteEnd = -1;
                } else if (isQuote(c)) {
                    quote = c;
                }
                if (c != u'>')
                    break;
            }

            if (c == u'=' && afterName) {
                valuePending = true;
            } else if (isQuote(c)) {
                quote = c;
                bareStart = i + 1;
            } else if (c == u'>') {
                if (i - 1 >= nameStart && s[i - 1] == u'/') // not the slash of "</"
                    add(i - 1, SelfClosed);
                // closer is built from the lowered name, so the closing tag is matched regardless
                // of its case in the original text.
                if (!closing && (tagName == u"script" || tagName == u"style")) {
                    state = State::RawContent;
                    blockStart = i + 1;
                    closer = u"</"_s + tagName;
                } else {
                    state = State::Text;
                    textStart = i + 1;
                }
            } else if (isNameLetter(c)) {
                attrStart = i;
            }
            break;
        }
        }
    }
}

qsizetype HtmlTokenizer::position(qsizetype index) const {
    return index >= 0 && index < m_tokens.size() ? m_tokens[index].position : 0;
}

QChar HtmlTokenizer::type(qsizetype index) const {
    return index >= 0 && index < m_tokens.size() ? m_tokens[index].type : QChar();
}

QString HtmlTokenizer::payload(qsizetype index) const {
    return index >= 0 && index < m_tokens.size() ? m_tokens[index].payload : QString();
}
