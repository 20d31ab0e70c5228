#pragma once

#include "foundation/textutil.h"

#include <QStringView>
#include <optional>

class EditTarget;

// The colour code ("#A0B0C0", "#ABC") the caret stands on, and replacing it. Only the caret's
// line is read, so a look-up costs the same in any document.
namespace colourundercaret {

struct Code {
    qsizetype start = 0;  // offset of the "#"
    qsizetype length = 0; // 7 or 4
    textutil::ColourValue colour = 0;
    bool selected = false; // taken from the selection rather than found by the scan
};

// A selected text counts as a code when it is "#" and six or three characters, each a digit
// or an upper-case "A" to "F".
bool isSelectableCode(QStringView text);

// Scanning back from the character before caret: the nearest "#" with at most five characters
// between it and the caret, not preceded by "&" (so "&#123;" is no colour), and followed by six
// hex digits (either case); or, with at most two characters between, by three. A "#" that fails
// does not stop the scan. The caret is on a code from just after its "#" to just before its last
// digit.
std::optional<Code> codeBeforeCaret(QStringView text, qsizetype caret);

// The code of the document: a selection of four or seven characters is judged by
// isSelectableCode alone (and gives nothing when it fails); otherwise codeBeforeCaret at the
// caret.
std::optional<Code> codeAt(const EditTarget &target);

// Replaces the code by the colour's code as one edit. The code is written short where the colour
// allows it when shorten is set, and always for a short code found by the scan. With select, the
// new code is selected; without, the caret stays after it. Returns the new code.
Code replaceCode(EditTarget &target, const Code &code, textutil::ColourValue colour, bool shorten,
                 bool select);

} // namespace colourundercaret
