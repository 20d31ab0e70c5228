#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// What the editor's key and mouse handlers decide without a window: the typing hints, the
// automatic quotes, "select the next value" and the gutter's click zones.
namespace editorkeyrules {

// ---- Typing hints ----
// The hints look at no more than this many characters before the caret (on its line).
constexpr qsizetype kHintLookBack = 8;

struct Hint {
    QString text; // a text after "|" is the command a click on the log line runs
    int icon = -1;
};
// The hints for the characters just typed (compared without regard to case): the first
// match of the main chain, then the list hints, which are looked for independently.
QList<Hint> typingHints(QStringView before);

// ---- Automatic quotes ----
// The word and its boundary fit in this many characters before the caret.
constexpr qsizetype kQuoteLookBack = 20;
// Virtual-key codes of the "=" and the ";"/":" keys.
constexpr int kEqualsKey = 187;
constexpr int kColonKey = 186;

enum class AutoQuote { None, Style, Class, Colour };
// "STYLE=" and "CLASS=" after the "=" key, "COLOR:" after the ";"/":" key, each as a word of
// its own (no letter, digit or "_" before it; "background-color:" counts).
AutoQuote autoQuote(QStringView before, int releasedKey);

// ---- Select the next value ----
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
};
// From the character before from (or from the text's start) onwards: a double quote,
// apostrophe, ":" or "{" marks a value starting after it, "<" and ">" forget a start, and
// while a start is marked the first double quote, apostrophe, ";" or "}" ends the value.
// Nothing when no value ends before the end of the text.
std::optional<Span> nextValue(QStringView text, qsizetype from);

// ---- The gutter ----
// Width in pixels of the gutter's right edge in which a click selects the line.
constexpr int kSelectLineZone = 20;
enum class GutterAction { SelectLine, ToggleBookmark };
GutterAction gutterAction(int x, int gutterWidth);

// Bookmark n is on line lines[n], -1 when unset. A click on a line removes the bookmark that
// is there, or else sets the lowest free one; nothing when all ten are in use elsewhere.
struct BookmarkChange {
    int number = 0;
    bool set = false; // false: remove it
};
std::optional<BookmarkChange> toggleBookmark(const std::array<int, 10> &lines, int line);

} // namespace editorkeyrules
