#pragma once

#include "codeproc/textchange.h"

#include <QString>

// Rewrites of the selection: letter case, keyboard layout, block shifts, lists and links.
// Without a selection they do nothing (applies is false), except the two lists, which then
// insert an empty list at the caret.
namespace selectiontools {

// The selected characters in upper (lower) case, Cyrillic included, the same range selected
// again.
TextChange M_upcase(const QString &text, qsizetype selStart, qsizetype selLength);
TextChange M_lowcase(const QString &text, qsizetype selStart, qsizetype selLength);
// The selection retyped from the Russian to the Latin keyboard layout (m_en) or back (m_ru),
// the same range selected again.
TextChange M_en(const QString &text, qsizetype selStart, qsizetype selLength);
TextChange M_ru(const QString &text, qsizetype selStart, qsizetype selLength);

// A tab in front of every selected line; the shifted lines selected without the first tab.
// A line break that ends the selection adds no tab to the line after it.
TextChange Code_block_moveright(const QString &text, qsizetype selStart, qsizetype selLength);
// One tab less in front of every selected line; the first line also loses one blank. A tab or
// blank just before the selection is taken in first.
TextChange Code_block_moveleft(const QString &text, qsizetype selStart, qsizetype selLength);

// The selected lines as the items of a bulleted (numbered) list, indented like the first
// line. A selection that ended with a line break still does.
TextChange code_marklist(const QString &text, qsizetype selStart, qsizetype selLength);
TextChange code_numlist(const QString &text, qsizetype selStart, qsizetype selLength);
// Every selected line becomes a link to itself.
TextChange code_links(const QString &text, qsizetype selStart, qsizetype selLength);

} // namespace selectiontools
