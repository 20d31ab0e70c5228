#pragma once

#include <QString>

class EditTarget;

// The caret information of the status bar. It is built from the caret line alone, so its
// cost does not grow with the document.
namespace caretinfo {

// caretLine: 0-based line of the caret; caretLineStart: offset of that line's first
// character; lineText: that line without its break; selStart and selLength: the selection in
// the whole text (a line break counts two).
QString text(int caretLine, qsizetype caretLineStart, const QString &lineText, qsizetype selStart,
             qsizetype selLength);

// The same, read from an edit target.
QString text(const EditTarget &target);

// The code shown for a character: its Windows-1251 byte, or its code point when the code
// page lacks it.
uint characterCode(char32_t c);

} // namespace caretinfo
