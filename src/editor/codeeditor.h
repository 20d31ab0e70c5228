#pragma once

#include "foundation/edittarget.h"

#include <Qsci/qsciscintilla.h>

#include <functional>

class EmbeddedCssPainter;
struct EditorLook;
class QsciLexer;

// The code editor of a document tab. It keeps every line break as CR LF and speaks the
// program's offset model (UTF-16 offsets, a line break counts two); nothing outside this
// class deals with the component's byte positions.
//
// textChanged() and linesChanged() come from this class, once per change: edits made
// through it are announced before the call returns (or by the outermost endUpdate), edits
// of the user once the event that made them has been handled. QScintilla's own per-edit
// notification is switched off because handling it costs time in proportion to where in
// the text the edit is (which made typing near the end of a large document crawl); for the
// same reason an editor has a plain accessible object unless assistive technology runs.
class CodeEditor : public QsciScintilla, public EditTarget {
    Q_OBJECT

public:
    // Documents larger than this (in UTF-8 bytes) are shown without highlighting and held
    // without a style byte per character: lexing them would make changes and scrolling slow.
    static constexpr qsizetype kLargeDocumentBytes = 20 * 1024 * 1024;
    // A document with a line longer than this (in UTF-16 units) is shown without
    // highlighting, in short style runs the component can measure from its cache: it lays a
    // line out whole, and a plain run of 20 MB took about 20 s to measure.
    static constexpr qsizetype kLongLineUnits = 100'000;
    static constexpr int kBookmarkCount = 10;

    explicit CodeEditor(QWidget *parent = nullptr);

    // Turns every line break (CR, LF, CR LF) into CR LF. hadCrLf, when not null, receives
    // whether the first line break of the text was CR LF (a text without any reports false).
    // A text that is already in that form is returned as it is, without a copy.
    static QString normalizeLineBreaks(const QString &text, bool *hadCrLf = nullptr);

    // Replaces the whole text (line breaks normalised as above, made storable as
    // EditTarget::storableText() describes) without an undo step, clears
    // the undo history and the bookmarks, marks the text as unmodified and puts the caret
    // at the start. The component's document is replaced each time, so QsciScintilla's
    // document() and setDocument() are not for use with this class.
    void setDocumentText(const QString &text);
    bool isLargeDocument() const { return m_large; }
    bool hasLongLines() const { return m_longLines; }

    // The block of private-use characters that stands for the stray bytes of the document's
    // file (see encodings::StrayBytes), 0 for none. They are drawn as "xHH", the byte's
    // value, in a box; the characters of any other block are left alone.
    void setStrayByteBase(char32_t base);
    char32_t strayByteBase() const { return m_strayBase; }

    // EditTarget
    QString text() const override;
    qsizetype textLength() const override;
    // The length of the text without the characters below code 33 at either end, found
    // without copying the text.
    qsizetype strippedLength() const;
    QString selectedText() const override;
    qsizetype selStart() const override;
    qsizetype selLength() const override;
    using QsciScintilla::setSelection;
    void setSelection(qsizetype start, qsizetype length) override;
    void replaceSelection(const QString &text) override;
    qsizetype caret() const override;
    void setCaret(qsizetype offset) override;
    QString lineText(int line) const override;
    int lineCount() const override;
    int caretLine() const override;
    qsizetype lineStart(int line) const override;
    QString textAroundCaret(qsizetype before, qsizetype after, qsizetype *start,
                            qsizetype *caretAt) const override;
    // While an update is open nothing is repainted and changes are not announced; the
    // outermost endUpdate announces them once.
    void beginUpdate() override;
    void endUpdate() override;

    // Announced before returning, like the other edits made through this class.
    void undo() override;
    void redo() override;

    // First document line shown at the top, and the horizontal scroll in characters.
    int topLine() const;
    void setTopLine(int line);
    int leftColumn() const;
    void setLeftColumn(int column);

    // Bookmarks 0..9, shown with their digit in the gutter; each marks at most one line
    // and moves with it as text is edited.
    void setBookmark(int n, int line);
    void clearBookmark(int n);
    int bookmarkLine(int n) const;
    // Puts the caret at the start of the bookmarked line; false when the bookmark is unset.
    bool gotoBookmark(int n);

    void setSpecialCharsVisible(bool visible);
    bool specialCharsVisible() const { return m_specialChars; }
    // Word wrap; while it is on there is only a vertical scroll bar.
    void setWordWrap(bool wrap);
    bool wordWrap() const { return m_wordWrap; }
    void setTabsToSpaces(bool spaces);
    bool tabsToSpaces() const { return !indentationsUseTabs(); }
    // Tab width: the inherited setTabWidth() and tabWidth().

    // Colours, font, tabs, wrap and caret behaviour of the settings.
    void applySettings(const EditorLook &look);

    // The user's colours for the highlighters' kinds, laid over the built-in ones by every
    // editor whenever its look is applied; given the highlighter in use ("html", "css"...).
    using HighlighterStyler = std::function<void(QsciLexer *lexer, const QString &highlighter)>;
    static void setHighlighterStyler(HighlighterStyler styler);

    // The highlighter for a document record's highlighting type ("auto", "html", "css",
    // "js", "php", "xml" or "none") and path: "html", "php", "css", "js", "xml" or "none".
    // "auto" (and any unknown type) follows the extension of path; a file without one is taken
    // for a page.
    static QString highlighterFor(const QString &type, const QString &path);
    // Best called before setDocumentText(): a highlighter attached to a loaded text styles
    // all of it at once (about 0.3 s for 10 MB).
    void setHighlightType(const QString &type, const QString &path);
    QString highlightType() const { return m_highlightType; }
    // The highlighter in use: highlighterFor() of the type, or "none" for a large document
    // or one with long lines.
    QString highlighter() const { return m_highlighter; }
    // The painter of the CSS in style elements and attributes, present while the highlighter
    // is "html" or "php" (null otherwise).
    EmbeddedCssPainter *embeddedCssPainter() const { return m_cssPainter; }

    // ---- For scans and marks around the caret in documents of any size ----
    // The text's UTF-8 bytes before the caret and from the caret on, each in at most two pieces
    // as the component keeps them: nothing is copied and the text is not moved. ASCII
    // characters never occur inside a multi-byte UTF-8 character, so scans for them may run
    // over these bytes. Valid until the text changes.
    struct BytePieces {
        QByteArrayView first;
        QByteArrayView second;
    };
    BytePieces bytesBeforeCaret() const;
    BytePieces bytesFromCaret() const;
    // The character offset of the byte this many bytes after the caret (negative: before).
    qsizetype offsetFromCaret(qsizetype byteDistance) const;
    // Shows the characters at these byte distances from the caret as a matching pair, in bold
    // black on background; clearBracePair() takes the mark away.
    void showBracePair(qsizetype distanceA, qsizetype distanceB, const QColor &background);
    void clearBracePair();
    // The caret stands in the virtual space beyond the end of its line.
    bool caretInVirtualSpace() const;
    // Where the caret is drawn in the viewport (its top left) and the height of a line.
    QPoint caretPoint() const;
    int lineHeight() const;
    // The document line at a height of the viewport (the last line below the text).
    int lineAtY(int y) const;
    // The total width of the margins left of the text.
    int gutterWidth() const;

protected:
    // Pasted and dropped text is made storable too.
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;

private:
    long toPos(qsizetype offset) const;
    qsizetype toOffset(long pos) const;
    QString textRange(long from, long to) const;
    void onModified(int position, int type);
    void announceChange();
    void announceQueued();
    void rebuildIndexIfStale() const;
    void startDocument(qsizetype bytes);
    void applyHighlighter(bool newDocument);
    void styleRuns(int endPos);
    void applyLook();
    void defineBookmarkMarkers();
    void updateNumberMargin();
    bool bookmarkValid(int n) const { return n >= 0 && n < kBookmarkCount; }

    QString m_highlightType = QStringLiteral("auto");
    QString m_highlightPath;
    QString m_highlighter = QStringLiteral("none");
    QsciLexer *m_lexer = nullptr;
    EmbeddedCssPainter *m_cssPainter = nullptr;
    QColor m_background;
    QColor m_currentLine;
    QColor m_selection;
    int m_fontSize = 10;
    bool m_caretWithinLine = true;
    bool m_specialChars = false;
    bool m_wordWrap = false;
    bool m_large = false;
    bool m_longLines = false;
    char32_t m_strayBase = 0;
    int m_numberDigits = 0;
    int m_updateDepth = 0;
    bool m_changePending = false;
    bool m_announceQueued = false;
    int m_announcedLines = 1;
    mutable bool m_indexStale = false;
};
