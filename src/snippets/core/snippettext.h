#pragma once

#include <QString>

// The texts of snippets: what the store keeps, what the manager shows, what is inserted.
namespace snippettext {

// Every line break (CR LF, CR, LF, U+2028, U+2029) as CR LF: the store writes CR LF escaped,
// so no other break may reach a line of Macros.ZKV.
QString withCrLfBreaks(const QString &text);
// A name is one line: each line break becomes a blank.
QString asOneLine(const QString &text);

// The text as the manager's hint shows it: "#nstr" as a line break, no markers.
QString hint(const QString &text);

// The text ready for insertion: indent after every CR LF, so that a snippet of several lines
// follows the indentation of the line it goes into. The markers stay for the insertion.
QString indented(const QString &text, const QString &indent);

// The editor's "Каретка": the caret marker "#|#" at caret, and every other one gone. Markers
// are removed by their place, so the user's own characters are never touched. caret is an
// offset into text; newCaret receives the offset just after the marker.
QString placeCaretMarker(const QString &text, qsizetype caret, qsizetype *newCaret);

// A menu caption that shows name as it is ("&" is no mnemonic mark).
QString menuCaption(const QString &name);

} // namespace snippettext
