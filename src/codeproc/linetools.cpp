/*
 * Line tools that trim, collapse blanks, join lines, delete empty lines or escape HTML, on a
 * selection or on the whole text, while leaving kept HTML blocks exactly as they are. Scope fixes
 * the range, finds the blocks inside that range and builds a per-character mask. mapLines splits
 * the range into lines, hands each one to a per-line function and writes the line breaks. Each
 * tool ends with Scope::result, which either rewrites the whole text or replaces just the selected
 * range.
 */
#include "codeproc/linetools.h"

#include "codeproc/keptblocks.h"
#include "foundation/htmlhelpers.h"

#include <vector>

namespace linetools {

namespace {

bool blankOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

// Any code up to 32 counts, so control characters are trimmed along with blanks, tabs and line
// breaks.
bool whiteSpace(QChar c) {
    return c.unicode() <= 32;
}

// The text a tool works on and the blocks inside it that stay as they are.
class Scope {
public:
    // With selectionAllowed false or an empty selection the scope is the whole text. Otherwise
    // blocks are searched in the selected range alone, so a block that opens before the selection
    // is not seen.
    Scope(const QString &text, qsizetype selStart, qsizetype selLength, bool selectionAllowed)
        : m_text(text) {
        TextChange::fitSelection(text, selStart, selLength);
        m_whole = !selectionAllowed || selLength == 0;
        m_from = m_whole ? 0 : selStart;
        m_length = m_whole ? text.size() : selLength;
        m_view = QStringView(text).mid(m_from, m_length);
        const QList<keptblocks::Range> blocks = keptblocks::find(m_view);
        // Only the last block can be unclosed, because an unclosed block runs to the end of the
        // range.
        m_open = !blocks.isEmpty() && !blocks.last().closed;
        m_kept = keptblocks::mask(blocks, m_view.size());
    }

    QStringView view() const { return m_view; }
    bool whole() const { return m_whole; }
    // An empty mask means there are no blocks, so nothing is kept and no index is read.
    bool kept(qsizetype i) const { return !m_kept.empty() && m_kept[size_t(i)]; }
    bool anyKept() const { return !m_kept.empty(); }
    // Whether the text ends inside a block that was never closed.
    bool endsKept() const { return m_open; }

    TextChange result(const QString &replacement) const {
        return m_whole ? TextChange::rewrite(m_text, replacement)
                       : TextChange::replace(m_text, m_from, m_length, replacement);
    }

private:
    // Only a reference is held, so the Scope must not outlive the text it was built from.
    const QString &m_text;
    QStringView m_view;
    qsizetype m_from = 0;
    qsizetype m_length = 0;
    bool m_whole = true;
    bool m_open = false;
    std::vector<bool> m_kept;
};

// Calls lineFn(out, start, end) for every line of the scope and writes its line break:
// CR LF, or the break as it was inside a kept block. A last line without a break gets one
// on the whole text (unless a block that was never closed runs to the end) and none in a
// selection. keepLine(start, breakEnd), when given, decides which lines are written at all.
template <class LineFn, class KeepFn>
QString mapLines(const Scope &scope, LineFn lineFn, KeepFn keepLine) {
    const QStringView s = scope.view();
    const qsizetype n = s.size();
    QString out;
    out.reserve(n + n / 16 + 2);
    qsizetype start = 0;
    // end stops at the first CR or LF, and next skips the break, taking CR LF as one. "a\r\nb"
    // gives the line [0,1) with next 3, then [3,4). A final break adds no extra empty line, and
    // empty text gives empty output.
    while (start < n) {
        qsizetype end = start;
        while (end < n && s[end] != u'\r' && s[end] != u'\n')
            ++end;
        qsizetype next = end;
        if (next < n)
            next += (s[next] == u'\r' && next + 1 < n && s[next + 1] == u'\n') ? 2 : 1;
        // keepLine also sees the break, so a line whose break lies in a kept block can still be
        // judged.
        if (keepLine(start, next)) {
            lineFn(out, start, end);
            // A break inside a kept block is copied as it is, so a bare LF in a pre element stays
            // LF. Every other break becomes CR LF.
            if (next > end && scope.kept(end))
                out += s.mid(end, next - end);
            else if (next > end || (scope.whole() && !scope.endsKept()))
                out += u"\r\n";
        }
        start = next;
    }
    return out;
}

template <class LineFn> QString mapLines(const Scope &scope, LineFn lineFn) {
    return mapLines(scope, lineFn, [](qsizetype, qsizetype) { return true; });
}

// [start, end) with the white space at its front (and back) removed, kept blocks excepted.
void trimmedLine(const Scope &scope, QString &out, qsizetype start, qsizetype end, bool back) {
    const QStringView s = scope.view();
    while (start < end && whiteSpace(s[start]) && !scope.kept(start))
        ++start;
    while (back && end > start && whiteSpace(s[end - 1]) && !scope.kept(end - 1))
        --end;
    out += s.mid(start, end - start);
}

// [start, end) with every blank that follows a blank dropped, kept blocks excepted.
void collapsedBlanks(const Scope &scope, QString &out, qsizetype start, qsizetype end) {
    const QStringView s = scope.view();
    qsizetype copied = start;
    // Only blanks are collapsed, never tabs. Each later blank of a pair is dropped, and the text
    // is copied in chunks between drops. "a   b" gives "a b".
    for (qsizetype i = start + 1; i < end; ++i) {
        if (s[i] == u' ' && s[i - 1] == u' ' && !scope.kept(i) && !scope.kept(i - 1)) {
            out += s.mid(copied, i - copied);
            copied = i + 1;
        }
    }
    out += s.mid(copied, end - copied);
}

// back chooses whether trailing white space goes as well as leading.
TextChange trimLines(const QString &text, qsizetype selStart, qsizetype selLength, bool back) {
    const Scope scope(text, selStart, selLength, true);
    return scope.result(mapLines(scope, [&](QString &out, qsizetype start, qsizetype end) {
        trimmedLine(scope, out, start, end, back);
    }));
}

} // namespace

TextChange trimLineStarts(const QString &text, qsizetype selStart, qsizetype selLength) {
    return trimLines(text, selStart, selLength, false);
}

TextChange trimLines(const QString &text, qsizetype selStart, qsizetype selLength) {
    return trimLines(text, selStart, selLength, true);
}

// The whole range goes through in one call with no line splitting, so line breaks keep their form.
TextChange collapseBlanks(const QString &text, qsizetype selStart, qsizetype selLength) {
    const Scope scope(text, selStart, selLength, true);
    QString out;
    out.reserve(scope.view().size());
    collapsedBlanks(scope, out, 0, scope.view().size());
    return scope.result(out);
}

TextChange tidyBlanksKeepingIndent(const QString &text, qsizetype selStart, qsizetype selLength) {
    const Scope scope(text, selStart, selLength, true);
    const QStringView s = scope.view();
    return scope.result(mapLines(scope, [&](QString &out, qsizetype start, qsizetype end) {
        qsizetype indentEnd = start;
        while (indentEnd < end && blankOrTab(s[indentEnd]) && !scope.kept(indentEnd))
            ++indentEnd;
        // A line that is all blanks and tabs is copied unchanged.
        if (indentEnd == end) {
            out += s.mid(start, end - start);
            return;
        }
        // Leading white space other than blanks and tabs, such as control characters, is dropped
        // after the indent. Trailing white space goes, and inner runs of blanks collapse: "  a   b
        // " gives "  a b".
        qsizetype restStart = indentEnd;
        while (restStart < end && whiteSpace(s[restStart]) && !scope.kept(restStart))
            ++restStart;
        qsizetype restEnd = end;
        while (restEnd > restStart && whiteSpace(s[restEnd - 1]) && !scope.kept(restEnd - 1))
            --restEnd;
        out += s.mid(start, indentEnd - start);
        collapsedBlanks(scope, out, restStart, restEnd);
    }));
}

TextChange joinLines(const QString &text, qsizetype selStart, qsizetype selLength) {
    const Scope scope(text, selStart, selLength, true);
    const QStringView s = scope.view();
    QString out;
    out.reserve(s.size());
    qsizetype copied = 0;
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        // Only CR LF pairs are joined; a lone CR or LF stays. Only the CR is checked against the
        // mask.
        if (s[i] == u'\r' && s[i + 1] == u'\n' && !scope.kept(i)) {
            out += s.mid(copied, i - copied);
            out += u' ';
            // Skips the LF as well, so copying resumes after the pair.
            copied = ++i + 1;
        }
    }
    out += s.mid(copied);
    return scope.result(out);
}

QString withoutEmptyLines(QStringView text) {
    // The copy is needed because deleteEmptyLines takes a QString; only the new text of the change
    // is returned.
    const QString copy = text.toString();
    return deleteEmptyLines(copy).text;
}

TextChange deleteEmptyLines(const QString &text, qsizetype, qsizetype) {
    // Always the whole text; any selection is ignored.
    const Scope scope(text, 0, 0, false);
    const QStringView s = scope.view();
    const auto write = [&](QString &out, qsizetype start, qsizetype end) {
        out += s.mid(start, end - start);
    };
    const auto keep = [&](qsizetype start, qsizetype breakEnd) {
        // A line stays if it or its break holds a kept character, or any character other than
        // blank, tab, CR or LF. A line of "  \r\n" goes, but a line holding only other control
        // characters stays.
        for (qsizetype i = start; i < breakEnd; ++i)
            if (scope.kept(i) || !(blankOrTab(s[i]) || s[i] == u'\r' || s[i] == u'\n'))
                return true;
        return false;
    };
    return scope.result(mapLines(scope, write, keep));
}

TextChange convertToHtmlText(const QString &text, qsizetype selStart, qsizetype selLength) {
    TextChange::fitSelection(text, selStart, selLength);
    // Kept blocks do not apply here: the selection, or the whole text when the selection ends up
    // empty, is escaped as it is.
    if (selLength == 0)
        return TextChange::rewrite(text, htmlhelpers::escapeHtml(text));
    return TextChange::replace(text, selStart, selLength,
                               htmlhelpers::escapeHtml(QStringView(text).mid(selStart, selLength)));
}

} // namespace linetools
