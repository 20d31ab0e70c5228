#pragma once

#include "foundation/textutil.h"

#include <QList>
#include <QStringView>

// The colour codes a document uses, for the colour menu.
namespace documentcolours {

// Every distinct code in order of first appearance. A code counts where it follows a tab, a
// blank, a quote, an apostrophe, ":" or "=": the seven characters there when they are a web
// code, else the four (so "#ABC" gives #AABBCC). Hex digits in either case. One pass, nothing
// written anywhere, whatever the number of codes.
QList<textutil::ColourValue> collect(QStringView text);

} // namespace documentcolours
