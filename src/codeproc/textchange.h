#pragma once

#include <QString>
#include <QStringView>

// The outcome of one text transformation: the whole new text, the selection afterwards and
// the span that changed, so that an editor can replace just that span as one undoable edit.
// Offsets are UTF-16 positions in the whole text; a CR LF line break counts two.
struct TextChange {
    // False when the operation had nothing to do (no selection where one is needed, no
    // style attribute at the caret ...): the caller leaves text and selection alone.
    bool applies = false;
    // The whole document was rewritten: an editor selects everything and replaces it.
    bool wholeText = false;
    QString text;
    // [from, from + removed) of the old text became [from, from + inserted) of text.
    qsizetype from = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
    qsizetype selStart = 0;
    qsizetype selLength = 0;

    QString replacement() const { return text.mid(from, inserted); }

    // Nothing to do; text and selection stay as given.
    static TextChange none(const QString &text, qsizetype selStart, qsizetype selLength);
    // [from, from + removed) of old replaced by replacement, the caret after it with nothing
    // selected.
    static TextChange replace(const QString &old, qsizetype from, qsizetype removed,
                              const QString &replacement);
    // The whole of old replaced by newText, the caret at its end.
    static TextChange rewrite(const QString &old, const QString &newText);

    // Puts a selection into the rules every editor keeps: a negative length selects
    // backwards from start, both ends are clamped to the text and an end between the two
    // halves of a surrogate pair moves back to the start of the pair.
    static void fitSelection(QStringView text, qsizetype &start, qsizetype &length);
};
