#pragma once

#include "codeproc/compressionreport.h"

#include <QStringView>

// The CSS compressor of the export: every line break (CR LF, CR or LF) and tab becomes a
// blank, runs of blanks become one, then the blanks around "{", "}", ";", ":", "(" and ")"
// go in a fixed order ("{ ", " {", " }", "} ", ";}", " ;", "; ", " :", ": ", " )", "( "), each
// replaced from left to right, scanning on after what it put in. A blank is kept where
// removing it would join two tokens: before "." always ("#menu .item", "margin:0 .5em"), and
// before ":" in a selector ("div :first-child"): a colon whose statement goes on to a "{".
// One pass, linear in the text; any text is accepted.
namespace csscompressor {

Compression compress(QStringView text);

} // namespace csscompressor
