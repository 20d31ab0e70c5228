#pragma once

#include "codeproc/csstokens.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <array>
#include <utility>

class QsciLexer;
class QsciScintillaBase;

// Colours the CSS inside a page's style elements and style attribute values, which the page
// highlighter leaves plain, with the colours of the CSS highlighter. Each kind of CSS piece
// (see csstokens::Kind) is drawn through an indicator of its own that sets the text colour;
// JavaScript and everything else is left to the page highlighter.
//
// Only the lines on screen and a margin above them are scanned, each time the text or the
// vertical scroll changes, so the work does not grow with the document. A style element that
// starts above the scanned lines is found by looking back at most kLookBackBytes for its start
// tag; one whose start tag lies farther up is not coloured there. A style attribute whose value
// starts more than kMarginLines above the screen is not coloured either.
//
// The page highlighter's styles tell tags and attributes apart from text, comments and
// script: "<style" counts only where it is styled as a tag, "style=" only as an attribute.
class EmbeddedCssPainter : public QObject {
    Q_OBJECT
public:
    // Indicators kFirstIndicator .. kFirstIndicator + csstokens::kKindCount - 1 (the top of the
    // range left to programs; the editor uses no other indicator).
    static constexpr int kFirstIndicator = 20;
    static constexpr qsizetype kLookBackBytes = 256 * 1024;
    static constexpr int kMarginLines = 20;
    // At most this many bytes are scanned from the first line of the margin on (lines of a
    // highlighted page are short enough for this to cover the screen).
    static constexpr qsizetype kMaxWindowBytes = 1024 * 1024;

    // Paints editor's text from now on; a child of editor.
    explicit EmbeddedCssPainter(QsciScintillaBase *editor);

    static int indicatorOf(csstokens::Kind kind) { return kFirstIndicator + int(kind); }
    // The CSS highlighter's style whose colour a kind takes.
    static int cssStyleOf(csstokens::Kind kind);

    // Takes the colours of a CSS highlighter as it is set up for the editor.
    void setColours(const QsciLexer &css);

    // Off: every mark is taken away and nothing is painted until it is on again.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Paints the lines on screen now (also done on every change of text or scroll).
    void paint();
    // Takes every mark out of the whole document.
    void clear();

private:
    void onUpdate(int updated);
    void onModified(int position, int type);
    QByteArray bytes(long from, long to) const;
    bool isTagAt(long pos) const;
    bool isAttributeAt(long pos) const;
    long styleElementAbove(long pos) const;
    void paintRuns(long base, const QList<csstokens::Run> &runs, long from, long to);
    void paintStyleElements(const QByteArray &text, long base, long from, bool inside);
    void paintStyleAttributes(const QByteArray &text, long base, long from);

    using Spans = QList<std::pair<long, long>>; // [start, end) in bytes, in order
    Spans marked(int indicator, long from, long to) const;
    void applyWanted(long from, long to);

    QsciScintillaBase *m_editor;
    std::array<Spans, csstokens::kKindCount> m_wanted; // the marks the scanned lines should have
    bool m_enabled = true;
    // The last look-back: from where, and its answer; -1 from when a change above it was made.
    long m_aboveFrom = -1;
    long m_above = -1;
};
