#pragma once

#include "codeproc/textchange.h"

#include <QString>
#include <QStringView>

// Rewrites of lines and blanks. Each works on the selection when one is given (length > 0)
// and on the whole text otherwise; code_del_emptylines always on the whole text.
//
// Lines end at CR LF, a lone CR or a lone LF and come out with CR LF. On the whole text every
// line gets a line break, the last one too; a selection keeps or lacks its final line break
// as it did. Comments and the script, style, pre and textarea elements inside the scope are
// kept exactly as they are, line breaks included (code_convert_html excepted: its result is
// text to show, where such an element has no meaning).
namespace linetools {

// Leading (and for the second also trailing) characters with codes up to 32 removed per line.
TextChange trimLineStarts(const QString &text, qsizetype selStart, qsizetype selLength);
TextChange trimLines(const QString &text, qsizetype selStart, qsizetype selLength);
// Every run of two or more blanks becomes one blank.
TextChange collapseBlanks(const QString &text, qsizetype selStart, qsizetype selLength);
// Per line: the leading blanks and tabs stay, the rest is trimmed at both ends and its runs
// of blanks collapse. A line of blanks and tabs only stays as it is.
TextChange tidyBlanksKeepingIndent(const QString &text, qsizetype selStart, qsizetype selLength);
// Every CR LF becomes one blank.
TextChange joinLines(const QString &text, qsizetype selStart, qsizetype selLength);
// Only lines with a character other than blank and tab stay; the text ends with a line break.
TextChange deleteEmptyLines(const QString &text, qsizetype selStart = 0, qsizetype selLength = 0);
QString withoutEmptyLines(QStringView text);
// "&", "<" and ">" as entities and "<br" + tagEnd() before every line break.
TextChange convertToHtmlText(const QString &text, qsizetype selStart, qsizetype selLength);

} // namespace linetools
