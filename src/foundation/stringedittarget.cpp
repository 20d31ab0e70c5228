/*
 * Holds the text, an anchor and a caret; the selection is the range between the two in either
 * order. Each line query walks the line breaks from the start through lineEnd and nextLineStart.
 * CR LF, a lone CR and a lone LF each count as one break. fit() clamps every offset given in and
 * keeps it off the middle of a surrogate pair.
 */
#include "foundation/stringedittarget.h"

#include <algorithm>

StringEditTarget::StringEditTarget(const QString &text) : m_text(storableText(text)) {}

void StringEditTarget::setText(const QString &text) {
    m_text = storableText(text);
    m_anchor = m_caret = 0;
}

QString StringEditTarget::selectedText() const {
    return m_text.mid(selStart(), selLength());
}

qsizetype StringEditTarget::selStart() const {
    return std::min(m_anchor, m_caret);
}

qsizetype StringEditTarget::selLength() const {
    return std::max(m_anchor, m_caret) - selStart();
}

void StringEditTarget::setSelection(qsizetype start, qsizetype length) {
    m_anchor = fit(start);
    m_caret = fit(start + length);
}

void StringEditTarget::replaceSelection(const QString &text) {
    const qsizetype start = selStart();
    const QString stored = storableText(text);
    m_text.replace(start, selLength(), stored);
    // The caret ends after the inserted text with nothing selected; the stored length is used
    // because storableText may change the size.
    m_anchor = m_caret = start + stored.size();
}

void StringEditTarget::setCaret(qsizetype offset) {
    m_anchor = m_caret = fit(offset);
}

QString StringEditTarget::lineText(int line) const {
    const qsizetype start = lineStart(line);
    if (start < 0)
        return QString();
    return m_text.mid(start, lineEnd(start) - start);
}

int StringEditTarget::lineCount() const {
    int count = 1;
    // One more line than there are breaks, so a final break opens an empty last line: "a\r\nb\n"
    // has 3 lines.
    for (qsizetype start = 0; (start = nextLineStart(start)) >= 0;)
        ++count;
    return count;
}

int StringEditTarget::caretLine() const {
    int line = 0;
    // Counts the breaks whose next line starts at or before the caret, so a caret just after a
    // break is on the next line.
    for (qsizetype start = 0; (start = nextLineStart(start)) >= 0 && start <= m_caret;)
        ++line;
    return line;
}

qsizetype StringEditTarget::lineStart(int line) const {
    if (line < 0)
        return -1;
    qsizetype start = 0;
    // -1 when the text has fewer lines than asked.
    for (int i = 0; i < line && start >= 0; ++i)
        start = nextLineStart(start);
    return start;
}

void StringEditTarget::endUpdate() {
    // Extra endUpdate() calls are ignored, so the depth never goes below 0.
    if (m_updateDepth > 0)
        --m_updateDepth;
}

qsizetype StringEditTarget::fit(qsizetype offset) const {
    offset = std::clamp<qsizetype>(offset, 0, m_text.size());
    // An offset between the halves of a pair moves back before the high surrogate.
    if (offset > 0 && offset < m_text.size() && m_text.at(offset - 1).isHighSurrogate() &&
        m_text.at(offset).isLowSurrogate())
        --offset;
    return offset;
}

qsizetype StringEditTarget::lineEnd(qsizetype start) const {
    const QChar *data = m_text.constData();
    const qsizetype size = m_text.size();
    qsizetype i = start;
    while (i < size && data[i] != u'\r' && data[i] != u'\n')
        ++i;
    return i;
}

qsizetype StringEditTarget::nextLineStart(qsizetype from) const {
    const qsizetype end = lineEnd(from);
    if (end >= m_text.size())
        return -1;
    // CR LF is one two-unit break; a lone CR or LF is one unit.
    if (m_text.at(end) == u'\r' && end + 1 < m_text.size() && m_text.at(end + 1) == u'\n')
        return end + 2;
    return end + 1;
}
