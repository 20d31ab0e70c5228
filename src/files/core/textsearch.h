#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The search engine of the find and replace window, free of any window so that the editor's
// keys and the benchmarks use the same code. Offsets are 0-based UTF-16 positions in the
// editor's text, where a line break is CR LF and counts two. Ignoring case compares one
// UTF-16 unit at a time, so a match is always as long as the pattern.
namespace textsearch {

// What the search fields write for a line break and a TAB.
inline constexpr QStringView kLineBreakMarker = u"[/]";
inline constexpr QStringView kTabMarker = u"[-]";
// Between the entries of FINDWORDS and REPLACEWORDS (the Windows-1251 bytes A4 AC).
inline constexpr QStringView kHistorySeparator = u"\u00A4\u00AC";

// A text for a search field: every line break (CR LF, a lone LF, a lone CR) becomes "[/]"
// and every TAB "[-]".
QString toMarkers(QStringView text);
// The markers turned back: "[/]" becomes lineBreak, "[-]" a TAB.
QString fromMarkers(QStringView text, QStringView lineBreak = u"\r\n");

// The entries of a history value, in the order stored; empty entries are left out.
QStringList historyEntries(QStringView value);
// Appends entry to the history value when it is not empty and not an entry already (whole
// entries compared exactly); false when the value stays as it was.
bool addHistoryEntry(QString &value, const QString &entry);

// First occurrence of pattern at or after from (clamped to the text), or -1. An empty
// pattern is never found.
qsizetype find(QStringView text, QStringView pattern, qsizetype from, bool exactCase);

// Number of occurrences that do not overlap, counted left to right.
qsizetype count(QStringView text, QStringView pattern, bool exactCase);

struct Replaced {
    QString text;
    qsizetype count = 0;
};
// Every occurrence (left to right, scanning on after each) replaced; the result is built in
// one pass. An empty pattern replaces nothing.
Replaced replaceAll(QStringView text, QStringView pattern, QStringView replacement, bool exactCase);

// Where "Найти" starts: at the caret when fromCaret, else at the start. The caret of a
// selection made by the search is its end, so a second search moves on to the next match
// instead of finding the selected one again.
qsizetype findStart(bool fromCaret, qsizetype selStart, qsizetype selLength, qsizetype textLength);
// Where "Найти далее" starts: the character after the selection's start, so the current match
// is passed over (and, with nothing selected, the character at the caret).
qsizetype findNextStart(qsizetype selStart, qsizetype textLength);

} // namespace textsearch
