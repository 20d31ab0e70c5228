/*
 * Converts text between the editor's form and the search fields' marker form, keeps the find and
 * replace history as one value joined by a separator, and finds, counts and replaces occurrences.
 * find is the single matching step. count and replaceAll call it again and again, each time
 * starting just past the previous match, so both see the same matches, which never overlap.
 * findStart and findNextStart only work out an offset to hand to find.
 */
#include "files/core/textsearch.h"

namespace textsearch {

QString toMarkers(QStringView text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A CR followed by LF is one break: the LF is skipped, so "a\r\nb" gives "a[/]b" and not
        // two markers.
        if (c == u'\r') {
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            out += kLineBreakMarker;
        } else if (c == u'\n') {
            out += kLineBreakMarker;
        } else if (c == u'\t') {
            out += kTabMarker;
        } else {
            out += c;
        }
    }
    return out;
}

QString fromMarkers(QStringView text, QStringView lineBreak) {
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        // Only a '[' can begin a marker, so the text up to the next one is copied unchanged.
        const qsizetype at = text.indexOf(u'[', from);
        if (at < 0)
            break;
        out += text.mid(from, at - from);
        const QStringView rest = text.mid(at);
        if (rest.startsWith(kLineBreakMarker)) {
            out += lineBreak;
            from = at + kLineBreakMarker.size();
        } else if (rest.startsWith(kTabMarker)) {
            out += u'\t';
            from = at + kTabMarker.size();
        } else {
            // A '[' that begins no marker is kept, and scanning resumes one place after it, so
            // "[[/]" gives "[" followed by a line break.
            out += u'[';
            from = at + 1;
        }
    }
    out += text.mid(from);
    return out;
}

QStringList historyEntries(QStringView value) {
    QStringList entries;
    for (const QStringView part : value.split(kHistorySeparator, Qt::SkipEmptyParts))
        entries << part.toString();
    return entries;
}

bool addHistoryEntry(QString &value, const QString &entry) {
    // historyEntries drops empty parts, so only whole, non-empty entries are compared. The
    // separator goes after the new entry, so after each addition the value ends with a separator.
    if (entry.isEmpty() || historyEntries(value).contains(entry))
        return false;
    value += entry;
    value += kHistorySeparator;
    return true;
}

qsizetype find(QStringView text, QStringView pattern, qsizetype from, bool exactCase) {
    if (pattern.isEmpty())
        return -1;
    // A from outside the text is clamped rather than rejected; starting at the very end finds
    // nothing and gives -1.
    from = qBound<qsizetype>(0, from, text.size());
    return text.indexOf(pattern, from, exactCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

qsizetype count(QStringView text, QStringView pattern, bool exactCase) {
    qsizetype found = 0;
    qsizetype at = find(text, pattern, 0, exactCase);
    while (at >= 0) {
        ++found;
        // Resuming at the end of the match keeps counts from overlapping: "aa" in "aaaa" is found
        // at 0 and 2, so the count is 2, not 3.
        at = find(text, pattern, at + pattern.size(), exactCase);
    }
    return found;
}

Replaced replaceAll(QStringView text, QStringView pattern, QStringView replacement,
                    bool exactCase) {
    Replaced result;
    qsizetype at = find(text, pattern, 0, exactCase);
    // With no match the text comes back unchanged with count 0, and nothing is reserved.
    if (at < 0) {
        result.text = text.toString();
        return result;
    }
    result.text.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        result.text += text.mid(from, at - from);
        result.text += replacement;
        ++result.count;
        // Replacing "ab" with "x" in "abab": a match at 0 gives "x" and from 2, a match at 2 gives
        // "xx" and from 4, then -1. The empty tail is appended, and the count is 2.
        from = at + pattern.size();
        at = find(text, pattern, from, exactCase);
    }
    result.text += text.mid(from);
    return result;
}

qsizetype findStart(bool fromCaret, qsizetype selStart, qsizetype selLength, qsizetype textLength) {
    if (!fromCaret)
        return 0;
    // A negative selLength counts as no selection. With selStart 5 and selLength 3 the search
    // starts at 8, just past the selected match.
    return qBound<qsizetype>(0, selStart + qMax<qsizetype>(selLength, 0), textLength);
}

qsizetype findNextStart(qsizetype selStart, qsizetype textLength) {
    // With selStart 5 the search starts at 6, never beyond textLength.
    return qBound<qsizetype>(0, selStart + 1, textLength);
}

} // namespace textsearch
