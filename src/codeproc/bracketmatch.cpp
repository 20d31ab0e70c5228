/*
 * Finds the bracket next to a caret and the bracket that closes or opens it, counting nesting only
 * for that one kind of bracket. find picks the side with choose, then scans forward from an
 * opening bracket or backward from a closing one through scanForward and scanBackward. Those walk
 * a list of pieces as if joined into one text and add the offset of the current piece to the hit.
 * Over UTF-8 bytes they pass over eight bytes at a time when neither bracket is among them; over
 * UTF-16 they test each unit.
 */
#include "codeproc/bracketmatch.h"

#include <cstring>

namespace bracketmatch {

namespace {

// A byte is read through unsigned char, so its value lies in 0..255 before it is widened to
// char16_t.
template <typename View> char16_t unitAt(const View &view, qsizetype i) {
    if constexpr (std::is_same_v<View, QByteArrayView>)
        return static_cast<unsigned char>(view.data()[i]);
    else
        return view.utf16()[i];
}

// Whether any of the eight bytes of word is c (the classic test for a zero byte, on word ^ c).
bool hasByte(quint64 word, unsigned char c) {
    // Multiplying by 0x0101010101010101 repeats c in every byte, so x has a zero byte exactly
    // where word holds c; the boolean answer is exact even though the flagged bit may sit in a
    // later byte.
    const quint64 x = word ^ (0x0101010101010101ULL * c);
    return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

// Over UTF-8 bytes, eight bytes that hold neither bracket are passed over at once: most of a
// page is neither, and a scan may run through a whole large document.
bool skipsWord(const QByteArrayView &piece, qsizetype i, char16_t same, char16_t other) {
    quint64 word;
    // memcpy reads the eight bytes with no alignment rule; both callers check that all eight lie
    // inside the piece first.
    std::memcpy(&word, piece.data() + i, sizeof word);
    return !hasByte(word, static_cast<unsigned char>(same)) &&
           !hasByte(word, static_cast<unsigned char>(other));
}

template <typename View>
qsizetype scanForward(std::initializer_list<View> pieces, char16_t same, char16_t other) {
    // depth counts brackets of the same kind met since the start and not yet closed; base is where
    // the current piece begins in the joined text.
    qsizetype depth = 0;
    qsizetype base = 0;
    for (const View &piece : pieces) {
        const qsizetype size = piece.size();
        for (qsizetype i = 0; i < size; ++i) {
            if constexpr (std::is_same_v<View, QByteArrayView>) {
                // For a 20-byte piece whose first bracket is at byte 10, bytes 0..7 are passed
                // over, the word at 8..15 holds the bracket, so unit-by-unit testing resumes at 8;
                // the skip may also land exactly on size, which the break handles.
                while (i + 8 <= size && skipsWord(piece, i, same, other))
                    i += 8;
                if (i >= size)
                    break;
            }
            const char16_t c = unitAt(piece, i);
            if (c == same) {
                ++depth;
            } else if (c == other) {
                // A partner met at depth zero is the match, since every earlier partner closed a
                // nested bracket. For the text "a(b)c)" after a "(", depth goes to 1 and back to
                // 0, and the ")" at 5 is returned.
                if (depth == 0)
                    return base + i;
                --depth;
            }
        }
        base += size;
    }
    return -1;
}

template <typename View>
qsizetype scanBackward(std::initializer_list<View> pieces, char16_t same, char16_t other) {
    // base starts at the total length and drops by each piece's size as the walk goes from the
    // last piece back, so base + i stays an index in the joined text.
    qsizetype base = 0;
    for (const View &piece : pieces)
        base += piece.size();
    qsizetype depth = 0;
    for (auto it = std::rbegin(pieces); it != std::rend(pieces); ++it) {
        const View &piece = *it;
        base -= piece.size();
        for (qsizetype i = piece.size() - 1; i >= 0; --i) {
            if constexpr (std::is_same_v<View, QByteArrayView>) {
                // The word tested is the one ending at i (bytes i-7..i); i >= 7 keeps its start
                // inside the piece.
                while (i >= 7 && skipsWord(piece, i - 7, same, other))
                    i -= 8;
                if (i < 0)
                    break;
            }
            const char16_t c = unitAt(piece, i);
            if (c == same) {
                ++depth;
            } else if (c == other) {
                if (depth == 0)
                    return base + i;
                --depth;
            }
        }
    }
    return -1;
}

} // namespace

bool isOpening(char16_t c) {
    return c == u'{' || c == u'(' || c == u'[' || c == u'<';
}

bool isClosing(char16_t c) {
    return c == u'}' || c == u')' || c == u']' || c == u'>';
}

char16_t partner(char16_t c) {
    switch (c) {
    case u'{':
        return u'}';
    case u'}':
        return u'{';
    case u'(':
        return u')';
    case u')':
        return u'(';
    case u'[':
        return u']';
    case u']':
        return u'[';
    case u'<':
        return u'>';
    case u'>':
        return u'<';
    default:
        return 0;
    }
}

// For ")(" with the caret between them, the "(" after the caret wins over the ")" before it.
Side choose(char16_t after, char16_t before, bool caretAtEnd) {
    if (caretAtEnd)
        return Side::None;
    if (isOpening(after))
        return Side::After;
    if (isOpening(before))
        return Side::Before;
    if (isClosing(after))
        return Side::After;
    if (isClosing(before))
        return Side::Before;
    return Side::None;
}

qsizetype matchForward(std::initializer_list<QByteArrayView> after, char16_t bracket) {
    return scanForward(after, bracket, partner(bracket));
}

qsizetype matchForward(std::initializer_list<QStringView> after, char16_t bracket) {
    return scanForward(after, bracket, partner(bracket));
}

qsizetype matchBackward(std::initializer_list<QByteArrayView> before, char16_t bracket) {
    return scanBackward(before, bracket, partner(bracket));
}

qsizetype matchBackward(std::initializer_list<QStringView> before, char16_t bracket) {
    return scanBackward(before, bracket, partner(bracket));
}

Pair find(QStringView text, qsizetype caret) {
    Pair pair;
    // A caret outside 0..size gives both offsets -1.
    if (caret < 0 || caret > text.size())
        return pair;
    const char16_t after = caret < text.size() ? text[caret].unicode() : 0;
    const char16_t before = caret > 0 ? text[caret - 1].unicode() : 0;
    const Side side = choose(after, before, caret == text.size());
    if (side == Side::None)
        return pair;
    // After means the bracket sits at the caret, Before means it sits just before it.
    pair.bracket = side == Side::After ? caret : caret - 1;
    const char16_t bracket = text[pair.bracket].unicode();
    if (isOpening(bracket)) {
        const qsizetype from = pair.bracket + 1;
        // The scan starts past the bracket, so the bracket itself is not counted, and its result
        // is relative to from. For "(a)" with the caret at 0: from is 1, the scan over "a)" gives
        // 1, and the match is 2.
        const qsizetype found = matchForward({text.mid(from)}, bracket);
        pair.match = found < 0 ? -1 : from + found;
    } else {
        // The left part starts at 0, so the scan's answer is already an offset in the whole text.
        // For "(a)" with the caret at 2, the ")" after the caret is taken and the match is 0.
        pair.match = matchBackward({text.left(pair.bracket)}, bracket);
    }
    return pair;
}

} // namespace bracketmatch
