/*
 * Locates a web colour code, "#" with three or six hex digits, in a selection or just before the
 * caret, and replaces it. codeAt takes a selection of length 4 or 7 only when it is an uppercase
 * code. Otherwise it reads a small window around the caret, searches back with codeBeforeCaret,
 * and shifts the start found by the window's offset. replaceCode writes the new colour in short or
 * long form and returns where the new code lies.
 */
#include "codeproc/colourundercaret.h"

#include "foundation/edittarget.h"

#include <algorithm>

namespace colourundercaret {

namespace {

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

bool hexRun(QStringView text, qsizetype from, qsizetype count) {
    if (from + count > text.size())
        return false;
    for (qsizetype i = from; i < from + count; ++i) {
        if (!isHexDigit(text[i]))
            return false;
    }
    return true;
}

textutil::ColourValue valueOf(QStringView code) {
    return textutil::colourFromWeb(code.toString());
}

} // namespace

bool isSelectableCode(QStringView text) {
    // A selection counts only with uppercase digits, while the search before the caret accepts
    // either case.
    if ((text.size() != 7 && text.size() != 4) || text[0] != u'#')
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

std::optional<Code> codeBeforeCaret(QStringView text, qsizetype caret) {
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    // At most five characters between the "#" and the caret.
    const qsizetype lowest = std::max<qsizetype>(0, caret - 6);
    for (qsizetype k = caret - 1; k >= lowest; --k) {
        // A "#" preceded by "&", as in "&#160;", is never taken as the start of a code.
        if (text[k] != u'#' || (k > 0 && text[k - 1] == u'&'))
            continue;
        const qsizetype between = caret - k - 1;
        // The long form is tried first, so in "#abcdef" with the caret at 3 the whole code is
        // taken, not "#abc". With lowest at caret - 6, the caret lies 1 to 6 places after the "#".
        if (hexRun(text, k + 1, 6))
            return Code{k, 7, valueOf(text.mid(k, 7)), false};
        // For "#abc" at offset 0, the short code is found with the caret at 1, 2 or 3.
        if (between <= 2 && hexRun(text, k + 1, 3))
            return Code{k, 4, valueOf(text.mid(k, 4)), false};
    }
    return std::nullopt;
}

std::optional<Code> codeAt(const EditTarget &target) {
    const qsizetype selLength = target.selLength();
    if (selLength == 4 || selLength == 7) {
        const QString selected = target.selectedText();
        if (!isSelectableCode(selected))
            return std::nullopt;
        return Code{target.selStart(), selLength, valueOf(selected), true};
    }
    // A code ends at most one character behind the caret and starts at most six before it;
    // line breaks are no hex digits, so the window may cross them.
    qsizetype start = 0;
    qsizetype caretAt = 0;
    const QString text = target.textAroundCaret(7, 7, &start, &caretAt);
    auto found = codeBeforeCaret(text, caretAt);
    // codeBeforeCaret works in window offsets; adding the window's start turns the result into a
    // document offset.
    if (found)
        found->start += start;
    return found;
}

Code replaceCode(EditTarget &target, const Code &code, textutil::ColourValue colour, bool shorten,
                 bool select) {
    // The short form is kept when the caller asks for it or when the code was a short one found at
    // the caret; a selected short code is written long unless shorten is set.
    const bool shortForm = shorten || (!code.selected && code.length == 4);
    const QString text = textutil::webColour(colour, shortForm);
    target.setSelection(code.start, code.length);
    target.replaceSelection(text);
    if (select)
        target.setSelection(code.start, text.size());
    return Code{code.start, text.size(), colour, code.selected};
}

} // namespace colourundercaret
