#include "codeproc/csscompressor.h"

namespace csscompressor {

namespace {

// The compressor is a chain of stages, each replacing every occurrence of a two-character
// pattern by one character from left to right and scanning on after what it put in; every
// stage hands characters to the next as it goes, so the chain is one pass over the text.
// Characters travel as char32_t so that a colon of a selector can carry a mark (kSelector)
// that hides it from the " :" stage.
constexpr char32_t kSelector = 0x10000;

class Sink {
public:
    explicit Sink(qsizetype expected) {
        m_out.resize(expected);
        m_data = m_out.data();
    }
    void put(char32_t c) {
        // Nothing grows the text, so the room of the input always suffices.
        m_data[m_size++] = QChar(char16_t(c & 0xFFFF));
    }
    void finish() {}
    QString take() {
        m_out.truncate(m_size);
        return std::move(m_out);
    }

private:
    QString m_out;
    QChar *m_data = nullptr;
    qsizetype m_size = 0;
};

// How many stages hold a character back: while none does, a character that no stage looks at
// may go straight to the sink.
struct Held {
    int count = 0;
};

template <class Next> class CollapseBlanks {
public:
    explicit CollapseBlanks(Next &next) : m_next(next) {}
    void put(char32_t c) {
        const bool blank = c == U' ';
        if (!(blank && m_afterBlank))
            m_next.put(c);
        m_afterBlank = blank;
    }
    void plain() { m_afterBlank = false; }
    void finish() { m_next.finish(); }

private:
    Next &m_next;
    bool m_afterBlank = false;
};

// first + second becomes replacement. A first of ':' matches a selector's colon too.
template <class Next, char32_t First, char32_t Second, char32_t Replacement> class Replace {
public:
    Replace(Next &next, Held &held) : m_next(next), m_held(held) {}
    void put(char32_t c) {
        if (m_holding) {
            m_holding = false;
            --m_held.count;
            if (c == Second) {
                m_next.put(Replacement);
                return;
            }
            m_next.put(m_first);
        }
        if (c == First || (First == U':' && c == (kSelector | U':'))) {
            m_holding = true;
            ++m_held.count;
            m_first = c;
            return;
        }
        m_next.put(c);
    }
    void finish() {
        if (m_holding) {
            m_holding = false;
            --m_held.count;
            m_next.put(m_first);
        }
        m_next.finish();
    }

private:
    Next &m_next;
    Held &m_held;
    bool m_holding = false;
    char32_t m_first = 0;
};

bool looked(char16_t c) {
    switch (c) {
    case u' ':
    case u'\t':
    case u'\r':
    case u'\n':
    case u'{':
    case u'}':
    case u';':
    case u':':
    case u'(':
    case u')':
        return true;
    default:
        return false;
    }
}

bool endsStatement(char16_t c) {
    return c == u'{' || c == u';' || c == u'}';
}

} // namespace

Compression compress(QStringView text) {
    const qsizetype n = text.size();
    Sink sink(n);
    Held held;
    Replace<Sink, U'(', U' ', U'('> s11(sink, held);
    Replace<decltype(s11), U' ', U')', U')'> s10(s11, held);
    Replace<decltype(s10), U':', U' ', U':'> s9(s10, held);
    Replace<decltype(s9), U' ', U':', U':'> s8(s9, held);
    Replace<decltype(s8), U';', U' ', U';'> s7(s8, held);
    Replace<decltype(s7), U' ', U';', U';'> s6(s7, held);
    Replace<decltype(s6), U';', U'}', U'}'> s5(s6, held);
    Replace<decltype(s5), U'}', U' ', U'}'> s4(s5, held);
    Replace<decltype(s4), U' ', U'}', U'}'> s3(s4, held);
    Replace<decltype(s3), U' ', U'{', U'{'> s2(s3, held);
    Replace<decltype(s2), U'{', U' ', U'{'> s1(s2, held);
    CollapseBlanks<decltype(s1)> collapse(s1);

    // Where the statement around a colon ends, and whether with "{" (a selector): found once
    // per statement, so the look-ahead stays linear.
    qsizetype statementEnd = -1;
    bool statementIsSelector = false;
    const QChar *data = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (!looked(c)) {
            if (held.count == 0) {
                collapse.plain();
                sink.put(c);
            } else {
                collapse.put(c);
            }
            continue;
        }
        switch (c) {
        case u'\r':
            // CR LF is one line break, one blank.
            if (i + 1 < n && data[i + 1] == u'\n')
                ++i;
            collapse.put(U' ');
            break;
        case u'\n':
        case u'\t':
            collapse.put(U' ');
            break;
        case u':':
            if (statementEnd <= i) {
                statementEnd = i + 1;
                while (statementEnd < n && !endsStatement(data[statementEnd].unicode()))
                    ++statementEnd;
                statementIsSelector = statementEnd < n && data[statementEnd] == u'{';
            }
            collapse.put(statementIsSelector ? (kSelector | U':') : U':');
            break;
        default:
            collapse.put(c);
        }
    }
    collapse.finish();
    Compression result;
    result.text = sink.take();
    result.report = Compression::reportFor(n, result.text.size());
    return result;
}

} // namespace csscompressor
