#pragma once

#include "codeproc/compressionreport.h"

#include <QStringView>

// The HTML compressor of the export:
// 1. every line break (CR LF, CR or LF) and tab becomes a blank, runs of blanks become one;
// 2. the blank in front of "<html", "<link", "<meta", "<body", "<div", "<td", "</td", "<tr",
//    "</tr", "<br>", "<br/>" and "<br />" goes, and so does the blank after "<td>", "</td>",
//    "<tr>", "</tr>", "<br>", "<br/>" and "<br />"; these tags match in any letter case and
//    are written in lower case where a blank went;
// 3. a tag with a blank in front of it loses the blank behind it ('a <b> c' -> 'a <b>c').
// The contents of pre, textarea, script and style elements are kept exactly as they are (a
// line break or a blank there changes what the page shows or does; a style sheet is left
// alone too, so that compressing twice changes nothing more, which the CSS rules alone do not
// promise). The tags themselves are compressed. Comments are compressed like the text around
// them. Linear in the text; any text is accepted.
namespace htmlcompressor {

Compression compress(QStringView text);

} // namespace htmlcompressor
