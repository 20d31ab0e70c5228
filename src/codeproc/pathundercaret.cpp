/*
 * Finds a file name with one of a list of extensions around a caret. pathAt works on one string:
 * it keeps to the caret's line, walks right from just before the caret to a dot with a listed
 * extension, then left to the quote, parenthesis or '=' that opens the name. The EditTarget
 * overloads find the caret's line with lineOfOffset, run pathAt on that line's text and shift the
 * result back to document offsets.
 */
#include "codeproc/pathundercaret.h"

#include "foundation/edittarget.h"

#include <algorithm>

namespace pathundercaret {

const QStringList &documentExtensions() {
    // HTML before HTM, so that ".html" is not read as ".htm".
    static const QStringList list = {QStringLiteral("HTML"), QStringLiteral("HTM"),
                                     QStringLiteral("CSS"), QStringLiteral("JS"),
                                     QStringLiteral("TXT")};
    return list;
}

const QStringList &imageExtensions() {
    static const QStringList list = {QStringLiteral("BMP"), QStringLiteral("ICO"),
                                     QStringLiteral("JPG"), QStringLiteral("GIF"),
                                     QStringLiteral("PNG"), QStringLiteral("SWF")};
    return list;
}

namespace {

bool isLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// Characters that end the rightward walk: once one is met before a listed extension, the caret is
// not on a path.
bool isStop(char16_t c) {
    switch (c) {
    case u' ':
    case u'"':
    case u'\'':
    case u'(':
    case u')':
    case u';':
    case u'<':
    case u'=':
    case u'>':
    case u'{':
    case u'}':
    case u'\t':
    case u'\r':
    case u'\n':
        return true;
    default:
        return false;
    }
}

// Characters that can open a path on its left.
bool isOpener(char16_t c) {
    return c == u'"' || c == u'\'' || c == u'(' || c == u'=';
}

// The extension at text[dot + 1], when it is one of the list and ends there.
qsizetype extensionAt(QStringView text, qsizetype dot, qsizetype end,
                      const QStringList &extensions) {
    // Returns the extension's length or -1. The first entry that fits before end, matches ignoring
    // case and is not followed by a letter or digit wins: "a.htmlx" matches nothing, "a.htm" fails
    // HTML and matches HTM.
    for (const QString &e : extensions) {
        const qsizetype after = dot + 1 + e.size();
        if (after > end)
            continue;
        if (text.sliced(dot + 1, e.size()).compare(e, Qt::CaseInsensitive) != 0)
            continue;
        if (after < end && text.at(after).isLetterOrNumber())
            continue;
        return e.size();
    }
    return -1;
}

} // namespace

std::optional<Found> pathAt(QStringView text, qsizetype caret, const QStringList &extensions) {
    const qsizetype n = text.size();
    caret = std::clamp<qsizetype>(caret, 0, n);
    // The window: the caret's line, at most kSpan characters to either side.
    qsizetype from = caret;
    while (from > 0 && caret - from < kSpan && !isLineBreak(text.at(from - 1).unicode()))
        --from;
    qsizetype to = caret;
    while (to < n && to - caret < kSpan && !isLineBreak(text.at(to).unicode()))
        ++to;

    qsizetype pos = caret > 0 ? caret - 1 : 0;
    if (pos < from) // the caret is at the start of its line: before it is a line break
        return std::nullopt;
    // With src="img/a.png", the image list and the caret at 7, the walk starts at 6, meets the dot
    // at 10 and finds PNG; the left search stops at the quote at 4, giving start 5 and length 10 +
    // 1 + 3 - 5 = 9, "img/a.png".
    for (; pos < to; ++pos) {
        const char16_t c = text.at(pos).unicode();
        if (c == u'.') {
            const qsizetype length = extensionAt(text, pos, to, extensions);
            if (length > 0) {
                // Going left only '<' and '>' end the search without an opener; blanks do not, so
                // a quoted name with blanks is found whole.
                qsizetype open = pos - 1;
                while (open >= from && !isOpener(text.at(open).unicode()) &&
                       text.at(open) != QLatin1Char('<') && text.at(open) != QLatin1Char('>'))
                    --open;
                if (open < from || !isOpener(text.at(open).unicode()))
                    return std::nullopt;
                Found found;
                found.start = open + 1;
                found.length = pos + 1 + length - found.start;
                found.path = text.sliced(found.start, found.length).toString();
                return found;
            }
        }
        // A stop before any dot with a listed extension: no path at the caret.
        if (isStop(c))
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Found> documentPathAt(QStringView text, qsizetype caret) {
    return pathAt(text, caret, documentExtensions());
}

std::optional<Found> imagePathAt(QStringView text, qsizetype caret) {
    return pathAt(text, caret, imageExtensions());
}

// Returns the last line whose start is at or before offset. mid rounds up so low always moves when
// it is set: with line starts 0, 10 and 20 and offset 15, mid 1 gives low 1, then mid 2 starts
// past 15 and high becomes 1.
int lineOfOffset(const EditTarget &target, qsizetype offset) {
    // Binary search over line starts: a handful of look-ups, whatever the document's size.
    int low = 0;
    int high = target.lineCount() - 1;
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (target.lineStart(mid) <= offset)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

namespace {

std::optional<Found> onTarget(const EditTarget &target, qsizetype caret,
                              const QStringList &extensions) {
    // The caret becomes line-relative, capped at the line's length, and a found start is shifted
    // back by the line start.
    caret = std::clamp<qsizetype>(caret, 0, target.textLength());
    const int line = lineOfOffset(target, caret);
    const qsizetype start = target.lineStart(line);
    if (start < 0)
        return std::nullopt;
    const QString text = target.lineText(line);
    // A caret at the start of a line has the previous line's break before it.
    if (caret == start && start > 0)
        return std::nullopt;
    auto found = pathAt(text, std::min<qsizetype>(caret - start, text.size()), extensions);
    if (found)
        found->start += start;
    return found;
}

} // namespace

std::optional<Found> documentPathAt(const EditTarget &target, qsizetype caret) {
    return onTarget(target, caret, documentExtensions());
}

std::optional<Found> imagePathAt(const EditTarget &target, qsizetype caret) {
    return onTarget(target, caret, imageExtensions());
}

} // namespace pathundercaret
