#pragma once

#include "foundation/edittarget.h"

// An EditTarget over a plain string: lets command code run without a window. It follows
// the same offset and line rules as the editor.
class StringEditTarget : public EditTarget {
public:
    explicit StringEditTarget(const QString &text = QString());

    // Replaces the whole text (made storable, as every text given to the class) and puts the
    // caret at its start.
    void setText(const QString &text);
    // Number of update brackets still open (0 when balanced).
    int updateDepth() const { return m_updateDepth; }

    QString text() const override { return m_text; }
    qsizetype textLength() const override { return m_text.size(); }
    QString selectedText() const override;
    qsizetype selStart() const override;
    qsizetype selLength() const override;
    void setSelection(qsizetype start, qsizetype length) override;
    void replaceSelection(const QString &text) override;
    qsizetype caret() const override { return m_caret; }
    void setCaret(qsizetype offset) override;
    QString lineText(int line) const override;
    int lineCount() const override;
    int caretLine() const override;
    qsizetype lineStart(int line) const override;
    void beginUpdate() override { ++m_updateDepth; }
    void endUpdate() override;

private:
    qsizetype fit(qsizetype offset) const;
    // Offset just past the line break that ends at or after from, or -1 when none follows.
    qsizetype nextLineStart(qsizetype from) const;
    qsizetype lineEnd(qsizetype start) const;

    QString m_text;
    qsizetype m_anchor = 0;
    qsizetype m_caret = 0;
    int m_updateDepth = 0;
};
