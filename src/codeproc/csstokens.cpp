/*
 * Splits CSS bytes into typed runs with a state machine. run() skips white space and takes
 * comments and strings in any state; it hands everything else to the handler of the current state
 * (selector, at-rule prelude, property or value). Braces and semicolons move the state. A stack of
 * flags, one per open block, tells whether a block holds rules or declarations, so a closing brace
 * returns to the right state. emitRun merges touching runs of one kind and drops runs that end at
 * or before from.
 */
#include "codeproc/csstokens.h"

#include <QByteArray>

#include <vector>

namespace csstokens {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Letters, digits, "-", "_", and every byte of a non-ASCII character.
bool isNameByte(char c) {
    // Goes through unsigned char so that bytes of 0x80 and above count as name bytes even where
    // char is signed.
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
           (b >= 'a' && b <= 'z') || b == '-' || b == '_';
}

// At-rules whose block holds rules rather than declarations.
bool holdsRules(QByteArrayView name) {
    // Compared without regard to case. An at-rule not listed here, such as @font-face or @page,
    // opens a block of declarations.
    static const char *const kNames[] = {
        "media", "supports",       "document",  "-moz-document",     "layer",         "container",
        "scope", "starting-style", "keyframes", "-webkit-keyframes", "-moz-keyframes"};
    for (const char *n : kNames)
        if (name.compare(QByteArrayView(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

class Scanner {
public:
    Scanner(QByteArrayView text, Mode mode, qsizetype from)
        : m_text(text), m_size(text.size()), m_from(from), m_mode(mode) {
        // The bottom flag stands for the top level: a style sheet holds rules, a declaration list
        // holds declarations. close() never pops it.
        m_rules.push_back(mode == Mode::StyleSheet);
        m_state = mode == Mode::StyleSheet ? State::Selector : State::Property;
    }

    QList<Run> run() {
        qsizetype i = 0;
        while (i < m_size) {
            const char c = m_text[i];
            if (isSpace(c)) {
                ++i;
                continue;
            }
            // Comments and strings are handled here, before the state is asked, so they come out
            // the same in selectors, preludes and values.
            if (c == '/' && i + 1 < m_size && m_text[i + 1] == '*') {
                i = comment(i);
                continue;
            }
            if (c == '"' || c == '\'') {
                i = string(i, Kind::String);
                continue;
            }
            switch (m_state) {
            case State::Selector:
                i = selector(i);
                break;
            case State::AtPrelude:
                i = atPrelude(i);
                break;
            case State::Property:
                i = property(i);
                break;
            case State::Value:
                i = value(i);
                break;
            }
        }
        return m_runs;
    }

private:
    enum class State { Selector, AtPrelude, Property, Value };

    void emitRun(qsizetype start, qsizetype end, Kind kind) {
        // A run that straddles m_from is kept whole. Empty runs are dropped.
        if (end <= m_from || end <= start)
            return;
        if (!m_runs.isEmpty()) {
            Run &last = m_runs.last();
            // In a value such as "1px!x", "1px" and "!x" touch and become one Value run.
            if (last.kind == kind && last.start + last.length == start) {
                last.length = end - last.start;
                return;
            }
        }
        m_runs.append({start, end - start, kind});
    }

    qsizetype nameEnd(qsizetype i) const {
        while (i < m_size) {
            if (m_text[i] == '\\') // an escape takes the next byte, whatever it is
                i = std::min(m_size, i + 2);
            else if (isNameByte(m_text[i]))
                ++i;
            else
                break;
        }
        return i;
    }

    qsizetype comment(qsizetype i) {
        const qsizetype close = m_text.sliced(i + 2).indexOf(QByteArrayView("*/"));
        const qsizetype end = close < 0 ? m_size : i + 2 + close + 2;
        emitRun(i, end, Kind::Comment);
        return end;
    }

    // Through the closing quote; a line break or the end of the text ends an unclosed one.
    qsizetype stringEnd(qsizetype i) const {
        const char quote = m_text[i];
        qsizetype j = i + 1;
        while (j < m_size && m_text[j] != quote && m_text[j] != '\n' && m_text[j] != '\r')
            j += m_text[j] == '\\' ? 2 : 1;
        // A backslash as the last byte steps j one past m_size, and min pulls the end back to
        // m_size.
        return std::min(m_size, j < m_size && m_text[j] == quote ? j + 1 : j);
    }

    qsizetype string(qsizetype i, Kind kind) {
        const qsizetype end = stringEnd(i);
        emitRun(i, end, kind);
        return end;
    }

    void open() {
        // Only a block opened right after the prelude of a listed at-rule holds rules. A
        // selector's block, or a brace met in a property or a value, opens a declaration block.
        const bool rules = m_state == State::AtPrelude && holdsRules(m_atName);
        m_rules.push_back(rules);
        m_state = rules ? State::Selector : State::Property;
    }

    void close() {
        // The bottom flag stays, so a stray "}" at the top level just restores the top level's
        // state.
        if (m_rules.size() > 1)
            m_rules.pop_back();
        m_state = m_rules.back() ? State::Selector : State::Property;
    }

    qsizetype atRule(qsizetype i) {
        const qsizetype end = nameEnd(i + 1);
        m_atName = m_text.sliced(i + 1, end - i - 1);
        emitRun(i, end, Kind::AtRule);
        m_state = State::AtPrelude;
        return end;
    }

    // One punctuation character; braces and semicolons move the state.
    qsizetype punctuation(qsizetype i) {
        emitRun(i, i + 1, Kind::Punctuation);
        const char c = m_text[i];
        if (c == '{')
            open();
        else if (c == '}')
            close();
        else if (c == ';' && m_state != State::Value)
            m_state = m_rules.back() ? State::Selector : State::Property;
        return i + 1;
    }

    qsizetype selector(qsizetype i) {
        const char c = m_text[i];
        if (c == '@')
            return atRule(i);
        if ((c == '.' || c == '#') && i + 1 < m_size && isNameByte(m_text[i + 1])) {
            const qsizetype end = nameEnd(i + 1);
            emitRun(i, end, c == '.' ? Kind::ClassSelector : Kind::IdSelector);
            return end;
        }
        if (c == ':') {
            qsizetype end = i + 1;
            // Both ":" and "::" start a pseudo-selector. In ":not(.b)" only ":not" is one; the
            // rest becomes punctuation and a class selector.
            if (end < m_size && m_text[end] == ':')
                ++end;
            end = nameEnd(end);
            emitRun(i, end, Kind::PseudoSelector);
            return end;
        }
        if (c == '[') {
            qsizetype j = i + 1;
            while (j < m_size && m_text[j] != ']' && m_text[j] != '{' && m_text[j] != '}')
                j = m_text[j] == '"' || m_text[j] == '\'' ? stringEnd(j) : j + 1;
            const qsizetype end = j < m_size && m_text[j] == ']' ? j + 1 : j;
            emitRun(i, end, Kind::AttributeSelector);
            return end;
        }
        if (isNameByte(c) || c == '*' || c == '%' || c == '\\') {
            qsizetype end = i;
            while (end < m_size && (isNameByte(m_text[end]) || m_text[end] == '*' ||
                                    m_text[end] == '%' || m_text[end] == '\\'))
                end = m_text[end] == '\\' ? nameEnd(end) : end + 1;
            emitRun(i, end, Kind::Selector);
            return end;
        }
        return punctuation(i);
    }

    qsizetype atPrelude(qsizetype i) {
        const char c = m_text[i];
        // In "(min-width:600px)" the brackets and the colon are punctuation, while "min-width" and
        // "600px" are Value runs.
        if (c == '{' || c == '}' || c == ';' || c == '(' || c == ')' || c == ',' || c == ':')
            return punctuation(i);
        qsizetype end = i + 1;
        while (end < m_size && !isSpace(m_text[end]) &&
               !QByteArrayView("{};(),:\"'").contains(m_text[end]))
            ++end;
        emitRun(i, end, Kind::Value);
        return end;
    }

    qsizetype property(qsizetype i) {
        const char c = m_text[i];
        if (c == '@' && m_mode == Mode::StyleSheet)
            return atRule(i);
        if (isNameByte(c) || c == '*' || c == '\\') {
            const qsizetype end = nameEnd(i + 1);
            emitRun(i, end, Kind::Property);
            return end;
        }
        if (c == ':') {
            emitRun(i, i + 1, Kind::Punctuation);
            // Resetting m_depth keeps an unbalanced "(" in an earlier value from hiding this
            // value's ";".
            m_state = State::Value;
            m_depth = 0;
            return i + 1;
        }
        if (m_mode == Mode::Declarations && (c == '{' || c == '}')) {
            // An attribute holds no blocks; a stray brace changes nothing.
            emitRun(i, i + 1, Kind::Punctuation);
            return i + 1;
        }
        return punctuation(i);
    }

    qsizetype value(qsizetype i) {
        const char c = m_text[i];
        // This holds only at depth 0. In "rgb(1,2,3)" the commas stay inside the value run, while
        // in a list "a, b" the comma is punctuation and the value goes on.
        if (m_depth == 0 && (c == ';' || c == ',')) {
            emitRun(i, i + 1, Kind::Punctuation);
            if (c == ';')
                m_state = State::Property;
            return i + 1;
        }
        if (c == '{' || c == '}') {
            if (m_mode == Mode::Declarations) {
                emitRun(i, i + 1, Kind::Punctuation);
                return i + 1;
            }
            return punctuation(i);
        }
        if (c == '!') {
            qsizetype j = i + 1;
            while (j < m_size && isSpace(m_text[j]))
                ++j;
            const QByteArrayView word("important");
            // Blanks may stand between "!" and the word. The nameEnd test rejects "!importantx",
            // and an unmatched "!" is read as a value below.
            if (m_size - j >= word.size() &&
                m_text.sliced(j, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
                nameEnd(j) == j + word.size()) {
                emitRun(i, j + word.size(), Kind::Important);
                return j + word.size();
            }
        }
        qsizetype end = i;
        while (end < m_size) {
            const char d = m_text[end];
            // A "!" after the first byte ends the token, so a following "!important" is found.
            if (isSpace(d) || d == '"' || d == '\'' || d == '{' || d == '}' ||
                (d == '/' && end + 1 < m_size && m_text[end + 1] == '*') ||
                (m_depth == 0 && (d == ';' || d == ',')) || (d == '!' && end > i))
                break;
            if (d == '(')
                ++m_depth;
            else if (d == ')' && m_depth > 0)
                --m_depth;
            ++end;
        }
        emitRun(i, end, Kind::Value);
        return end;
    }

    QByteArrayView m_text;
    qsizetype m_size;
    qsizetype m_from;
    Mode m_mode;
    State m_state;
    std::vector<bool> m_rules; // per open block: it holds rules (else declarations)
    QByteArrayView m_atName;
    int m_depth = 0; // parentheses open in a value
    QList<Run> m_runs;
};

} // namespace

QList<Run> scan(QByteArrayView text, Mode mode, qsizetype from) {
    // from only filters the output. Scanning still starts at offset 0, so the state reached at
    // from is right.
    return Scanner(text, mode, from).run();
}

} // namespace csstokens
