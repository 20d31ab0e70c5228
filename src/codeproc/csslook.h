#pragma once

#include "codeproc/textchange.h"

#include <QString>
#include <QStringView>

// The CSS layout formatter: a rule's selector line ends with " {", each declaration stands
// on a line of its own indented by a tab, the closing brace on a line of its own after a
// tab; runs of blanks collapse to one. A blank goes after the colon of a declaration inside
// a block only, so selectors such as "a:focus" and "p::before" keep their colons. Strings,
// comments, url(...) and escaped characters are kept exactly as they are. One pass, linear in
// the text; any text is accepted.
namespace csslook {

QString formatted(QStringView text);

// code_css_look: the whole text rewritten (the selection does not matter).
TextChange formatCss(const QString &text, qsizetype selStart = 0, qsizetype selLength = 0);

// The end of what is kept as it is from pos on (a string, a comment, url(...) or an escape),
// or -1 when nothing kept starts at pos.
qsizetype keptEnd(QStringView text, qsizetype pos);

} // namespace csslook
