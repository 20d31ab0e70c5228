#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The texts the small insertion windows build, apart from their windows.
namespace insertiontexts {

// How many characters the user may type into the comment field. A longer comment handed to
// the window is kept whole.
constexpr int kCommentTypingLimit = 256;

enum class CommentKind { Html, Code };

// The comment for a text (CR LF line breaks): trimmed at both ends, runs of blanks made one,
// with singleLine every CR LF made three blanks (the comment editing turns them back into
// line breaks), then wrapped as "<!-- … -->" or "/* … */". Nothing for a text that is empty
// once trimmed.
std::optional<QString> makeComment(const QString &text, CommentKind kind, bool singleLine);

// What the comment field keeps of a text as typed: runs of blanks made one, and no blanks or
// line breaks at the start.
QString reduceTyped(const QString &text);

// The field's text after a typing step from before to typed, with the cursor at cursor in
// typed: the reduced text, then cut back to the typing limit by dropping the newest typed
// characters (those just before the cursor) when the step made a text over the limit longer.
// cursor receives the place the cursor goes to.
QString acceptTyping(const QString &before, const QString &typed, int &cursor);

// The units of the numeric value window, the empty one first.
const QStringList &numericUnits();

// Why a number text is refused: "Введите число" when empty, "Неверное численное значение"
// when it is not an optional "-" followed by digits; nothing when it is fine.
std::optional<QString> numericProblem(const QString &number);

// The class rule the class name window can put on the clipboard: "." + name + "{" + style + "}".
QString classRule(const QString &name, const QString &style);

} // namespace insertiontexts
