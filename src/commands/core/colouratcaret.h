#pragma once

#include "foundation/textutil.h"

#include <QStringView>
#include <optional>

// The colour code the caret stands on ("#RRGGBB" or "#RGB"): the selection when it is one,
// else a "#" at most five characters before the caret (not one of "&#" character references)
// followed by six hex digits, or at most two before it followed by three. The caret counts as
// on a code from just after its "#" to just before its last digit.
namespace colouratcaret {

// The caret looks at no more than this many characters on either side.
constexpr qsizetype kReach = 7;

struct Found {
    qsizetype start = 0; // offset of the "#"
    qsizetype length = 0;
    textutil::ColourValue colour = 0;
};

// selection is the selected text (it counts only with 4 or 7 characters, "#" then digits and
// upper-case "A"–"F"); its start is selectionStart.
std::optional<Found> find(QStringView text, qsizetype caret, QStringView selection = {},
                          qsizetype selectionStart = 0);

} // namespace colouratcaret
