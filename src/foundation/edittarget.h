#pragma once

#include <algorithm>

#include <QString>

// Text and selection of one document as the command code sees them. Offsets are 0-based
// UTF-16 positions in the whole text; the editor keeps every line break as CR LF, so a
// break counts as two characters.
//
// Rules every implementation keeps, so that code tested on a plain string behaves the same
// on the editor:
// - An offset outside the text is clamped to 0 .. textLength(). An offset between the two
//   halves of a surrogate pair moves back to the start of the pair.
// - A line ends at CR LF, at a lone LF or at a lone CR; every break starts a new line, so an
//   empty text has one line and a text ending in a break has an empty last line.
// - Texts are inserted as given (pass CR LF line breaks), except for what storableText()
//   changes.
class EditTarget {
public:
    virtual ~EditTarget() = default;

    // The text as a document holds it: a lone surrogate and each noncharacter (U+FDD0 to
    // U+FDEF and the last two code points of every plane) become U+FFFD, one per UTF-16
    // unit, so offsets do not move. The editor component counts a noncharacter as several
    // characters, which would put its offsets out of step with the text. Returns the text
    // itself, without a copy, when there is nothing to change.
    static QString storableText(const QString &text);

    virtual QString text() const = 0;
    virtual qsizetype textLength() const = 0;

    virtual QString selectedText() const = 0;
    virtual qsizetype selStart() const = 0;
    virtual qsizetype selLength() const = 0;
    // Anchors the selection at start and puts the caret at start + length; a negative
    // length selects backwards.
    virtual void setSelection(qsizetype start, qsizetype length) = 0;
    // Replaces the selection (or inserts at the caret) as one undoable edit and leaves the
    // caret, with nothing selected, after the inserted text.
    virtual void replaceSelection(const QString &text) = 0;

    // The moving end of the selection.
    virtual qsizetype caret() const = 0;
    // Moves the caret and clears the selection.
    virtual void setCaret(qsizetype offset) = 0;

    // A line without its line break; empty for a line that does not exist.
    virtual QString lineText(int line) const = 0;
    virtual int lineCount() const = 0;
    virtual int caretLine() const = 0;
    // Offset of a line's first character; -1 for a line that does not exist.
    virtual qsizetype lineStart(int line) const = 0;

    // Up to before characters in front of the caret and after characters behind it, within
    // the text; *start gets the offset of the first one and *caretAt the caret's index in the
    // returned text. For scans that look only near the caret, without copying a long line.
    virtual QString textAroundCaret(qsizetype before, qsizetype after, qsizetype *start,
                                    qsizetype *caretAt) const {
        const qsizetype at = caret();
        const qsizetype from = std::max<qsizetype>(0, at - before);
        *start = from;
        *caretAt = at - from;
        return text().mid(from, at - from + std::max<qsizetype>(0, after));
    }

    // Brackets a run of edits; nested pairs are allowed, the outermost pair counts.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
};
