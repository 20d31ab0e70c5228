#pragma once

#include "codeproc/textchange.h"

#include <QString>
#include <QStringView>

// The HTML layout formatter: every tag on a line of its own, a line break tag kept at the
// end of the line it ends, empty lines dropped, tables and divisions set apart by empty
// lines. Comments and the script, style, pre and textarea elements are kept exactly as they
// are, each starting a line of its own. Letter case is ignored when matching; the tags it
// rewrites come out in lower case. One pass, linear in the text; any text is accepted.
namespace htmllook {

QString formatted(QStringView text);

// code_html_look: the whole text rewritten (the selection does not matter).
TextChange formatHtml(const QString &text, qsizetype selStart = 0, qsizetype selLength = 0);

} // namespace htmllook
