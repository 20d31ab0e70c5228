#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <initializer_list>

// Matching brackets: "{}", "()", "[]" and "<>". Nesting is counted for the same kind of
// bracket only, and strings and comments are not told apart, so the answer is the same
// whatever highlighter colours the text.
//
// The scans take the text in pieces (as an editor component keeps it, before and after its
// gap) so that a large document is never copied. Brackets are ASCII, and ASCII bytes never
// occur inside a multi-byte UTF-8 character, so UTF-8 bytes may be scanned directly.
namespace bracketmatch {

bool isOpening(char16_t c);
bool isClosing(char16_t c);
// The other bracket of the pair, 0 for a character that is no bracket.
char16_t partner(char16_t c);

// Which character next to the caret is the bracket: the first of "the one after the caret is
// opening", "the one before it is opening", "the one after it is closing", "the one before it
// is closing". There is none at the end of the text. after and before are 0 where the text
// has no character.
enum class Side { None, After, Before };
Side choose(char16_t after, char16_t before, bool caretAtEnd);

// The match of an opening bracket among the characters that follow it, given in text order:
// the index of the match in the pieces taken as one text, or -1.
qsizetype matchForward(std::initializer_list<QByteArrayView> after, char16_t bracket);
qsizetype matchForward(std::initializer_list<QStringView> after, char16_t bracket);
// The match of a closing bracket among the characters before it, given in text order: the
// index of the match in the pieces taken as one text, or -1.
qsizetype matchBackward(std::initializer_list<QByteArrayView> before, char16_t bracket);
qsizetype matchBackward(std::initializer_list<QStringView> before, char16_t bracket);

// The bracket next to the caret and its match in a whole text (offsets, -1 for none).
struct Pair {
    qsizetype bracket = -1;
    qsizetype match = -1;
};
Pair find(QStringView text, qsizetype caret);

} // namespace bracketmatch
