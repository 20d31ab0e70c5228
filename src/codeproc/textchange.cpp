/*
 * Builds TextChange values: none keeps the text and a fitted selection, replace splices a
 * replacement into a copy of the old text, and rewrite swaps the whole text. fitSelection and
 * fitOffset bring caller selections into range first.
 */
#include "codeproc/textchange.h"

namespace {

qsizetype fitOffset(QStringView text, qsizetype offset) {
    if (offset < 0)
        return 0;
    if (offset > text.size())
        return text.size();
    // An offset between a high and a low surrogate moves back to the pair's start, so no edit
    // splits a character.
    if (offset > 0 && offset < text.size() && text[offset].isLowSurrogate() &&
        text[offset - 1].isHighSurrogate())
        return offset - 1;
    return offset;
}

} // namespace

TextChange TextChange::none(const QString &text, qsizetype selStart, qsizetype selLength) {
    TextChange c;
    c.text = text;
    fitSelection(text, selStart, selLength);
    c.from = selStart;
    c.selStart = selStart;
    c.selLength = selLength;
    return c;
}

TextChange TextChange::replace(const QString &old, qsizetype from, qsizetype removed,
                               const QString &replacement) {
    // from and removed are not clamped here; they must describe a range inside old.
    TextChange c;
    c.applies = true;
    c.from = from;
    c.removed = removed;
    c.inserted = replacement.size();
    c.text.reserve(old.size() - removed + replacement.size());
    c.text.append(QStringView(old).left(from));
    c.text.append(replacement);
    c.text.append(QStringView(old).mid(from + removed));
    c.selStart = from + c.inserted;
    return c;
}

TextChange TextChange::rewrite(const QString &old, const QString &newText) {
    TextChange c;
    c.applies = true;
    c.wholeText = true;
    c.text = newText;
    c.removed = old.size();
    c.inserted = newText.size();
    c.selStart = newText.size();
    return c;
}

void TextChange::fitSelection(QStringView text, qsizetype &start, qsizetype &length) {
    // The anchor and the moving end, each clamped on its own (the sum saturates).
    const qsizetype n = text.size();
    const qsizetype anchor = start < 0 ? 0 : (start > n ? n : start);
    qsizetype other;
    if (length >= 0)
        other = length > n - anchor ? n : anchor + length;
    else
        other = -(length + 1) >= anchor ? 0 : anchor + length;
    const qsizetype a = fitOffset(text, anchor < other ? anchor : other);
    const qsizetype b = fitOffset(text, anchor < other ? other : anchor);
    start = a;
    length = b - a;
}
