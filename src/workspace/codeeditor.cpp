/*
 * Wraps a QScintilla editor so the rest of the program can work in QString terms. Positions given
 * and returned are UTF-16 offsets, and toPos and toOffset translate them to and from the
 * component's UTF-8 byte positions through its UTF-16 line index. Loaded text is normalised to CR
 * LF and appended in pieces with undo off, and documents over the large-document size are shown
 * without highlighting. beginUpdate and endUpdate nest, hold back modification notifications, and
 * emit textChanged and linesChanged once at the end. The class also draws and places the numbered
 * bookmark markers, picks a lexer from a type or file extension, and applies the fonts and colours
 * from EditorLook.
 */
#include "workspace/codeeditor.h"

#include "foundation/editorlook.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerxml.h>
#include <algorithm>

namespace {

// Loading appends the text in pieces of this many UTF-16 units, so that no second copy of
// a huge text exists as one UTF-8 block.
constexpr qsizetype kLoadChunk = 1 << 20;

// Counts the UTF-8 bytes text will take, so the component's buffer can be sized before loading.
// Each surrogate half counts 2, so a pair gives the 4 bytes of its code point. For example "aé€"
// gives 1 + 2 + 3 = 6.
qsizetype utf8Length(QStringView text) {
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            bytes += 1;
        else if (u < 0x800 || QChar::isSurrogate(u))
            bytes += 2; // a pair takes four
        else
            bytes += 3;
    }
    return bytes;
}

QColor fromColourValue(quint32 colour) {
    return QColor(EditorLook::red(colour), EditorLook::green(colour), EditorLook::blue(colour));
}

// A colour counts as dark when its HSL lightness is below the middle of the 0..255 range.
bool isDark(const QColor &colour) {
    return colour.lightness() < 128;
}

// Lexer colours are made for a light paper; on a dark one their lightness is mirrored.
QColor adaptedTo(const QColor &colour, bool darkPaper) {
    if (!darkPaper)
        return colour;
    // The lightness is mirrored but kept at 150 or more. A colour of lightness 40 becomes 215, and
    // one of 200 becomes 150 rather than 55.
    const int lightness = std::max(255 - colour.lightness(), 150);
    return QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), lightness);
}

} // namespace

CodeEditor::CodeEditor(QWidget *parent) : QsciScintilla(parent) {
    setUtf8(true);
    // New lines typed are CR LF, matching what normalizeLineBreaks produces, and the next line
    // makes pasted text convert to the same breaks.
    setEolMode(EolWindows);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1UL);
    // Needs the UTF-8 code page set first; every offset conversion relies on it.
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, (unsigned long)SC_LINECHARACTERINDEX_UTF16);
    // Wrapping with a whole-document layout cache costs memory in proportion to the lines.
    SendScintilla(SCI_SETLAYOUTCACHE, (unsigned long)SC_CACHE_PAGE);
    setEdgeMode(EdgeNone);

    // Margin 0 shows line numbers and no markers. Margin 1 shows only the bookmark markers, marker
    // numbers 0 to kBookmarkCount-1, and reports clicks. Margin 2 is hidden.
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginMarkerMask(0, 0);
    setMarginType(1, SymbolMargin);
    setMarginMarkerMask(1, (1 << kBookmarkCount) - 1);
    setMarginSensitivity(1, true);
    setMarginWidth(1, 16);
    setMarginWidth(2, 0);
    defineBookmarkMarkers();
    setCaretLineVisible(true);

    // The number margin grows with the line count. Every insertion and deletion is checked for the
    // CR case in checkLineIndex.
    connect(this, &QsciScintilla::linesChanged, this, &CodeEditor::updateNumberMargin);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &CodeEditor::checkLineIndex);
    // The editor starts with a default-constructed EditorLook.
    applySettings(EditorLook());
}

// Rewrites every lone CR and lone LF as CR LF, in two passes. The first pass counts lone breaks,
// so the result is allocated once at its final size, one extra unit per lone break. A text without
// lone breaks comes back as it is. *hadCrLf tells whether the text's first break was CR LF, and is
// false for a text with no breaks. For example "a\nb\r\nc\r" has 7 units and two lone breaks,
// giving "a\r\nb\r\nc\r\n" with 9 units.
QString CodeEditor::normalizeLineBreaks(const QString &text, bool *hadCrLf) {
    const auto *data = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    qsizetype lone = 0;
    bool firstSeen = false;
    bool firstIsCrLf = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        // Every unit other than CR or LF is skipped. Since CR is the larger of the two, most
        // characters are dismissed by the first test alone.
        if (c > u'\r' || (c != u'\r' && c != u'\n'))
            continue;
        // A CR followed by LF counts as one break, and the LF is stepped over.
        const bool crLf = c == u'\r' && i + 1 < size && data[i + 1] == u'\n';
        if (!firstSeen) {
            firstSeen = true;
            firstIsCrLf = crLf;
        }
        if (crLf)
            ++i;
        else
            ++lone;
    }
    if (hadCrLf)
        *hadCrLf = firstIsCrLf;
    if (lone == 0)
        return text;

    // Every unit is written below, so the buffer needs no filling first.
    QString result(size + lone, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c > u'\r' || (c != u'\r' && c != u'\n')) {
            *out++ = c;
            continue;
        }
        *out++ = u'\r';
        *out++ = u'\n';
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
    }
    return result;
}

void CodeEditor::setDocumentText(const QString &text) {
    // The text is normalised first, so the loaded text has only CR LF breaks and the byte count
    // matches what is appended.
    const QString normal = normalizeLineBreaks(text);
    const qsizetype bytes = utf8Length(normal);
    // Notifications are held back, and undo collection is off so the load is not an undoable step.
    // All markers, bookmarks included, go with the old text.
    beginUpdate();
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_MARKERDELETEALL, -1);
    SendScintilla(SCI_CLEARALL);
    // Above kLargeDocumentBytes of UTF-8, applyHighlighter chooses no lexer.
    const bool large = bytes > kLargeDocumentBytes;
    if (large != m_large) {
        m_large = large;
        // Switched while the document is empty: a new lexer styles the whole text at once.
        applyHighlighter();
    }
    // One allocation of the whole size, plus the terminator, keeps the buffer from regrowing while
    // the pieces are appended.
    SendScintilla(SCI_ALLOCATE, (unsigned long)bytes + 1);
    const QStringView view(normal);
    for (qsizetype pos = 0; pos < view.size();) {
        qsizetype count = std::min(kLoadChunk, view.size() - pos);
        // A piece never ends between the halves of a surrogate pair, since toUtf8 could not encode
        // a lone half as its code point. When a piece's last unit is a high surrogate, the piece
        // takes one more unit.
        if (pos + count < view.size() && view.at(pos + count - 1).isHighSurrogate())
            ++count;
        const QByteArray piece = view.sliced(pos, count).toUtf8();
        SendScintilla(SCI_APPENDTEXT, uintptr_t(piece.size()), piece.constData());
        pos += count;
    }
    // Undo comes back on with an empty history, and the loaded text is marked as saved. The
    // document starts unmodified with nothing to undo, and the caret goes to the start.
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_SETSEL, 0UL, 0L);
    noteTextChange();
    endUpdate();
}

// Turns a UTF-16 offset into a byte position. The offset is clamped to the text, its line is found
// through the UTF-16 line index, and the remaining units are counted forward from the line start.
// For example, on a line starting at byte 100 that holds "é1", an offset 2 units into the line
// gives byte 103.
long CodeEditor::toPos(qsizetype offset) const {
    offset = std::clamp<qsizetype>(offset, 0, textLength());
    const long line = SendScintilla(SCI_LINEFROMINDEXPOSITION, (unsigned long)offset,
                                    SC_LINECHARACTERINDEX_UTF16);
    const long inLine = offset - SendScintilla(SCI_INDEXPOSITIONFROMLINE, (unsigned long)line,
                                               SC_LINECHARACTERINDEX_UTF16);
    const long lineStartPos = SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)line);
    if (inLine == 0)
        return lineStartPos;
    const long pos =
        SendScintilla(SCI_POSITIONRELATIVECODEUNITS, (unsigned long)lineStartPos, inLine);
    if (pos > 0)
        return pos;
    // The component reports an offset between the halves of a surrogate pair as position 0;
    // such an offset belongs to the start of the pair.
    return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, (unsigned long)lineStartPos, inLine - 1);
}

// The reverse of toPos: the UTF-16 start of pos's line plus the units between the line start and
// pos.
qsizetype CodeEditor::toOffset(long pos) const {
    const long line = SendScintilla(SCI_LINEFROMPOSITION, (unsigned long)pos);
    const long lineStartPos = SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)line);
    return SendScintilla(SCI_INDEXPOSITIONFROMLINE, (unsigned long)line,
                         SC_LINECHARACTERINDEX_UTF16) +
           SendScintilla(SCI_COUNTCODEUNITS, (unsigned long)lineStartPos, pos);
}

// Reads the bytes in place, without copying the whole text. from and to are byte positions.
QString CodeEditor::textRange(long from, long to) const {
    if (to <= from)
        return QString();
    const auto *bytes = reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, (unsigned long)from, to - from));
    return QString::fromUtf8(bytes, to - from);
}

// SCI_GETCHARACTERPOINTER makes the buffer contiguous first, so the whole text is decoded in one
// call.
QString CodeEditor::text() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    const auto *bytes = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(bytes, length);
}

// The length in UTF-16 units is the offset of the end position.
qsizetype CodeEditor::textLength() const {
    return toOffset(SendScintilla(SCI_GETLENGTH));
}

QString CodeEditor::selectedText() const {
    return textRange(SendScintilla(SCI_GETSELECTIONSTART), SendScintilla(SCI_GETSELECTIONEND));
}

qsizetype CodeEditor::selStart() const {
    return toOffset(SendScintilla(SCI_GETSELECTIONSTART));
}

qsizetype CodeEditor::selLength() const {
    return toOffset(SendScintilla(SCI_GETSELECTIONEND)) - selStart();
}

// start becomes the anchor and start + length the caret, so a negative length selects backwards.
void CodeEditor::setSelection(qsizetype start, qsizetype length) {
    const long anchor = toPos(start);
    const long caretPos = toPos(start + length);
    SendScintilla(SCI_SETSEL, (unsigned long)anchor, caretPos);
}

void CodeEditor::replaceSelection(const QString &text) {
    long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    // An edit that begins right after a CR upsets the component's UTF-16 line index; begun
    // before the CR, with the CR written again, it gives the same text and keeps the index.
    qsizetype crs = 0;
    // For a selection starting right after "x\r", start moves back one byte and the replacement
    // becomes "\r" followed by the text.
    while (start > 0 && SendScintilla(SCI_GETCHARAT, (unsigned long)(start - 1)) == '\r') {
        --start;
        ++crs;
    }
    const QByteArray bytes = crs > 0 ? QByteArray(crs, '\r') + text.toUtf8() : text.toUtf8();
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETRANGE, (unsigned long)start, end);
    // With an explicit length, so that a NUL inside the text does not cut it short.
    SendScintilla(SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
    // The target end is where the inserted bytes stop, and the caret lands there with nothing
    // selected. The begin and end undo actions make the replacement a single undo step.
    const long after = SendScintilla(SCI_GETTARGETEND);
    SendScintilla(SCI_SETSEL, (unsigned long)after, after);
    SendScintilla(SCI_ENDUNDOACTION);
    noteTextChange();
}

qsizetype CodeEditor::caret() const {
    return toOffset(SendScintilla(SCI_GETCURRENTPOS));
}

void CodeEditor::setCaret(qsizetype offset) {
    const long pos = toPos(offset);
    SendScintilla(SCI_SETSEL, (unsigned long)pos, pos);
}

// Returns the line's text without its line break, or empty for a line outside 0..lineCount()-1.
QString CodeEditor::lineText(int line) const {
    if (line < 0 || line >= lineCount())
        return QString();
    return textRange(SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)line),
                     SendScintilla(SCI_GETLINEENDPOSITION, (unsigned long)line));
}

int CodeEditor::lineCount() const {
    return int(SendScintilla(SCI_GETLINECOUNT));
}

// A line number needs no offset conversion.
int CodeEditor::caretLine() const {
    return int(
        SendScintilla(SCI_LINEFROMPOSITION, (unsigned long)SendScintilla(SCI_GETCURRENTPOS)));
}

// Returns the UTF-16 offset of the line's first unit, or -1 for a line out of range.
qsizetype CodeEditor::lineStart(int line) const {
    if (line < 0 || line >= lineCount())
        return -1;
    return SendScintilla(SCI_INDEXPOSITIONFROMLINE, (unsigned long)line,
                         SC_LINECHARACTERINDEX_UTF16);
}

void CodeEditor::checkLineIndex(int position, int type) {
    // Edits of the user (or undo) that begin right after a lone CR leave the component's
    // UTF-16 line index wrong; building it again costs one pass over the text, and such
    // edits are rare because the editor keeps CR LF line breaks.
    if (!(type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) || position <= 0 ||
        SendScintilla(SCI_GETCHARAT, (unsigned long)(position - 1)) != '\r')
        return;
    // Releasing the index and allocating it again makes the component rebuild it from the text.
    SendScintilla(SCI_RELEASELINECHARACTERINDEX, (unsigned long)SC_LINECHARACTERINDEX_UTF16);
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, (unsigned long)SC_LINECHARACTERINDEX_UTF16);
}

// The calls nest. Only the outermost call saves and clears the event mask, notes the line count,
// resets the change flag and stops repainting; inner calls only count the depth.
void CodeEditor::beginUpdate() {
    if (m_updateDepth++ > 0)
        return;
    m_savedEventMask = SendScintilla(SCI_GETMODEVENTMASK);
    // Only the notification is held back; QScintilla keeps no state of its own from it.
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    m_linesAtUpdate = lineCount();
    m_textChangedInUpdate = false;
    setUpdatesEnabled(false);
}

void CodeEditor::endUpdate() {
    // An unmatched call is ignored. Only the outermost call restores the mask and repainting, then
    // emits textChanged once if a text change was noted. linesChanged follows only when the line
    // count differs from the one at beginUpdate.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    SendScintilla(SCI_SETMODEVENTMASK, (unsigned long)m_savedEventMask);
    setUpdatesEnabled(true);
    if (!m_textChangedInUpdate)
        return;
    m_textChangedInUpdate = false;
    emit textChanged();
    if (lineCount() != m_linesAtUpdate)
        emit linesChanged();
}

void CodeEditor::undo() {
    QsciScintilla::undo();
    noteTextChange();
}

void CodeEditor::redo() {
    QsciScintilla::redo();
    noteTextChange();
}

// With wrapping, visible lines and document lines differ, so both directions go through that
// mapping.
int CodeEditor::topLine() const {
    return int(SendScintilla(SCI_DOCLINEFROMVISIBLE,
                             (unsigned long)SendScintilla(SCI_GETFIRSTVISIBLELINE)));
}

void CodeEditor::setTopLine(int line) {
    // The line is clamped to one that exists.
    line = std::clamp(line, 0, lineCount() - 1);
    SendScintilla(SCI_SETFIRSTVISIBLELINE,
                  (unsigned long)SendScintilla(SCI_VISIBLEFROMDOCLINE, (unsigned long)line));
}

int CodeEditor::leftColumn() const {
    // The horizontal scroll is kept in pixels and converted to columns by the width of a space in
    // the default style. A zero width gives column 0.
    const long width = SendScintilla(SCI_TEXTWIDTH, (uintptr_t)STYLE_DEFAULT, " ");
    return width > 0 ? int(SendScintilla(SCI_GETXOFFSET) / width) : 0;
}

void CodeEditor::setLeftColumn(int column) {
    const long width = SendScintilla(SCI_TEXTWIDTH, (uintptr_t)STYLE_DEFAULT, " ");
    SendScintilla(SCI_SETXOFFSET, (unsigned long)(std::max(column, 0) * width));
}

// Bookmark n is marker number n and sits on at most one line: the old marker is removed before the
// new one is added. An invalid n or line does nothing.
void CodeEditor::setBookmark(int n, int line) {
    if (!bookmarkValid(n) || line < 0 || line >= lineCount())
        return;
    SendScintilla(SCI_MARKERDELETEALL, n);
    SendScintilla(SCI_MARKERADD, (unsigned long)line, long(n));
}

void CodeEditor::clearBookmark(int n) {
    if (bookmarkValid(n))
        SendScintilla(SCI_MARKERDELETEALL, n);
}

int CodeEditor::bookmarkLine(int n) const {
    if (!bookmarkValid(n))
        return -1;
    return int(SendScintilla(SCI_MARKERNEXT, 0UL, long(1) << n));
}

bool CodeEditor::gotoBookmark(int n) {
    const int line = bookmarkLine(n);
    if (line < 0)
        return false;
    const long pos = SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)line);
    SendScintilla(SCI_SETSEL, (unsigned long)pos, pos);
    return true;
}

void CodeEditor::setSpecialCharsVisible(bool visible) {
    m_specialChars = visible;
    setWhitespaceVisibility(visible ? WsVisible : WsInvisible);
    setEolVisibility(visible);
}

void CodeEditor::setWordWrap(bool wrap) {
    m_wordWrap = wrap;
    // Word wrap also hides the horizontal scroll bar, since no line runs past the window.
    SendScintilla(SCI_SETWRAPMODE, (unsigned long)(wrap ? SC_WRAP_WORD : SC_WRAP_NONE));
    SendScintilla(SCI_SETHSCROLLBAR, (unsigned long)!wrap);
}

void CodeEditor::setTabsToSpaces(bool spaces) {
    setIndentationsUseTabs(!spaces);
}

void CodeEditor::applySettings(const EditorLook &look) {
    m_background = fromColourValue(look.background);
    m_currentLine = fromColourValue(look.currentLine);
    m_selection = fromColourValue(look.selectionBackground);
    // A font size or tab width of zero or less falls back to 10 points and 4 columns.
    m_fontSize = look.fontSize > 0 ? look.fontSize : 10;
    m_caretWithinLine = look.caretWithinLine;
    setTabWidth(look.tabSize > 0 ? look.tabSize : 4);
    setTabsToSpaces(look.tabsToSpaces);
    setWordWrap(look.wordWrap);
    // When the caret is not kept within lines, it may move into the virtual space past a line's
    // end.
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS,
                  (unsigned long)(m_caretWithinLine ? SCVS_NONE : SCVS_USERACCESSIBLE));
    applyLook();
}

// An explicit type wins: html, css, js, php, xml or none, in any case. Otherwise the extension
// after the last dot of the file name decides. For example "page.PHP5" gives php, and "a.b/readme"
// gives none because its dot lies before the last slash.
QString CodeEditor::highlighterFor(const QString &type, const QString &path) {
    static const QStringList kFixed = {QStringLiteral("html"), QStringLiteral("css"),
                                       QStringLiteral("js"),   QStringLiteral("php"),
                                       QStringLiteral("xml"),  QStringLiteral("none")};
    const QString lower = type.toLower();
    if (kFixed.contains(lower))
        return lower;

    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > slash ? path.mid(dot + 1).toUpper() : QString();
    static const QStringList kHtml = {QStringLiteral("HTML"), QStringLiteral("HTM"),
                                      QStringLiteral("HTT"),  QStringLiteral("SHTML"),
                                      QStringLiteral("SHTM"), QStringLiteral("STM")};
    if (kHtml.contains(ext))
        return QStringLiteral("html");
    if (ext.startsWith(QLatin1String("PHP")) || ext == QLatin1String("PHTML"))
        return QStringLiteral("php");
    if (ext.startsWith(QLatin1String("CSS")))
        return QStringLiteral("css");
    if (ext.startsWith(QLatin1String("JS")))
        return QStringLiteral("js");
    if (ext.startsWith(QLatin1String("XML")))
        return QStringLiteral("xml");
    return QStringLiteral("none");
}

void CodeEditor::setHighlightType(const QString &type, const QString &path) {
    m_highlightType = type;
    m_highlightPath = path;
    applyHighlighter();
}

void CodeEditor::applyHighlighter() {
    const QString wanted =
        m_large ? QStringLiteral("none") : highlighterFor(m_highlightType, m_highlightPath);
    // Nothing happens when the wanted lexer is already in use. html and php share the HTML lexer,
    // and none leaves the editor without one.
    if (wanted == m_highlighter)
        return;
    QsciLexer *lexer = nullptr;
    if (wanted == QLatin1String("html") || wanted == QLatin1String("php"))
        lexer = new QsciLexerHTML(this);
    else if (wanted == QLatin1String("css"))
        lexer = new QsciLexerCSS(this);
    else if (wanted == QLatin1String("js"))
        lexer = new QsciLexerJavaScript(this);
    else if (wanted == QLatin1String("xml"))
        lexer = new QsciLexerXML(this);
    // The new lexer is installed before the old one is deleted, so the editor never points at a
    // deleted lexer.
    QsciLexer *old = m_lexer;
    m_lexer = lexer;
    m_highlighter = wanted;
    setLexer(lexer);
    delete old;
    // No fold margin is shown, so the lexer need not work out fold levels.
    SendScintilla(SCI_SETPROPERTY, "fold", "0");
    // A new lexer brings its own fonts and colours, so the look is applied again.
    applyLook();
}

void CodeEditor::applyLook() {
    // The system fixed-width font, in the configured size.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(m_fontSize);
    const bool dark = isDark(m_background);
    const QColor ink = dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::black);

    // The default style covers margins, the area past the text and the white space marks.
    const QByteArray family = font.family().toUtf8();
    SendScintilla(SCI_STYLESETFONT, uintptr_t(STYLE_DEFAULT), family.constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, (unsigned long)STYLE_DEFAULT,
                  long(font.pointSizeF() * int(SC_FONT_SIZE_MULTIPLIER)));
    SendScintilla(SCI_STYLESETFORE, (unsigned long)STYLE_DEFAULT, ink);
    SendScintilla(SCI_STYLESETBACK, (unsigned long)STYLE_DEFAULT, m_background);
    if (m_lexer) {
        m_lexer->setDefaultFont(font);
        m_lexer->setFont(font, -1);
        m_lexer->setDefaultPaper(m_background);
        m_lexer->setPaper(m_background, -1);
        // Only styles the lexer describes are recoloured, each from its own default colour and
        // adapted when the paper is dark.
        for (int style = 0; style <= STYLE_MAX; ++style)
            if (!m_lexer->description(style).isEmpty())
                m_lexer->setColor(adaptedTo(m_lexer->defaultColor(style), dark), style);
    } else {
        // Without a lexer, the editor's own font and colours are set.
        setFont(font);
        setColor(ink);
        setPaper(m_background);
    }
    setMarginsFont(font);
    setCaretForegroundColor(ink);
    setCaretLineBackgroundColor(m_currentLine);
    setSelectionBackgroundColor(m_selection);
    resetSelectionForegroundColor();
    // Resetting the digit count makes updateNumberMargin recompute the margin width for the new
    // font.
    m_numberDigits = 0;
    updateNumberMargin();
}

// Draws a 14x14 rounded blue square with a white digit for each bookmark and registers it as the
// marker of the same number.
void CodeEditor::defineBookmarkMarkers() {
    for (int n = 0; n < kBookmarkCount; ++n) {
        QImage image(14, 14, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(0x1F, 0x4E, 0x8C));
        painter.setBrush(QColor(0x3A, 0x7B, 0xD5));
        painter.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
        QFont digitFont;
        digitFont.setPixelSize(10);
        digitFont.setBold(true);
        painter.setFont(digitFont);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QString::number(n));
        painter.end();
        markerDefine(image, n);
    }
}

// The margin is sized for one more digit than the line count has, and at least three digits. For
// example 150 lines give the text "9999".
void CodeEditor::updateNumberMargin() {
    const int digits = int(QString::number(lineCount()).size());
    if (digits == m_numberDigits)
        return;
    m_numberDigits = digits;
    setMarginWidth(0, QString(std::max(digits, 2) + 1, QLatin1Char('9')));
}
