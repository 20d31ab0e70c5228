/*
 * Finds the web colour code under the caret, from a valid selection or by looking back from the
 * caret for a "#" and hex digits, and returns its span and decoded colour.
 */
#include "commands/core/colouratcaret.h"

namespace colouratcaret {

namespace {

bool isHex(QChar c, bool upperOnly) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') ||
           (!upperOnly && u >= u'a' && u <= u'f');
}

// False when the run would pass the end of the text, so callers need no bounds check.
bool hexRun(QStringView text, qsizetype from, qsizetype count, bool upperOnly) {
    if (from + count > text.size())
        return false;
    for (qsizetype i = from; i < from + count; ++i)
        if (!isHex(text[i], upperOnly))
            return false;
    return true;
}

} // namespace

std::optional<Found> find(QStringView text, qsizetype caret, QStringView selection,
                          qsizetype selectionStart) {
    // A selection of 4 or 7 characters decides alone: if it is not a code, nothing is found even
    // with a code beside the caret.
    if (selection.size() == 4 || selection.size() == 7) {
        if (!selection.startsWith(u'#') || !hexRun(selection, 1, selection.size() - 1, true))
            return std::nullopt;
        return Found{selectionStart, selection.size(),
                     textutil::colourFromWeb(selection.toString())};
    }
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    for (qsizetype between = 0; between <= 5; ++between) {
        const qsizetype hash = caret - 1 - between;
        if (hash < 0)
            break;
        if (text[hash] != u'#' || (hash > 0 && text[hash - 1] == u'&'))
            continue;
        qsizetype length = 0;
        // Example: text "x#abc", caret 3; at between 1 the "#" is at 1, six digits would pass the
        // end, three fit, giving start 1, length 4.
        if (hexRun(text, hash + 1, 6, false))
            length = 7;
        else if (between <= 2 && hexRun(text, hash + 1, 3, false))
            length = 4;
        if (length > 0) {
            const QString code = text.mid(hash, length).toString();
            return Found{hash, length, textutil::colourFromWeb(code)};
        }
    }
    return std::nullopt;
}

} // namespace colouratcaret
