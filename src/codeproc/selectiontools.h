#pragma once

#include "codeproc/textchange.h"

#include <QString>

// Rewrites of the selection: letter case, keyboard layout, block shifts, lists and links.
// Without a selection they do nothing (applies is false), except the two lists, which then
// insert an empty list at the caret.
namespace selectiontools {

// The selected characters in upper (lower) case, Cyrillic included, the same range selected
// again.
TextChange toUpperCase(const QString &text, qsizetype selStart, qsizetype selLength);
TextChange toLowerCase(const QString &text, qsizetype selStart, qsizetype selLength);
// The selection retyped from the Russian to the Latin keyboard layout (m_en) or back (m_ru),
// the same range selected again.
TextChange toLatinLayout(const QString &text, qsizetype selStart, qsizetype selLength);
TextChange toRussianLayout(const QString &text, qsizetype selStart, qsizetype selLength);

// A tab in front of every selected line; the shifted lines selected without the first tab.
// A line break that ends the selection adds no tab to the line after it.
TextChange indentBlock(const QString &text, qsizetype selStart, qsizetype selLength);
// One tab less in front of every selected line; the first line also loses one blank. A tab or
// blank just before the selection is taken in first.
TextChange unindentBlock(const QString &text, qsizetype selStart, qsizetype selLength);

// The selected lines as the items of a bulleted (numbered) list, indented like the first
// line. A selection that ended with a line break still does.
TextChange makeBulletedList(const QString &text, qsizetype selStart, qsizetype selLength);
TextChange makeNumberedList(const QString &text, qsizetype selStart, qsizetype selLength);
// Every selected line becomes a link to itself.
TextChange makeLinks(const QString &text, qsizetype selStart, qsizetype selLength);

} // namespace selectiontools
