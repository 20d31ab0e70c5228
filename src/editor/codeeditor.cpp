#include "editor/codeeditor.h"

#include "editor/embeddedcsspainter.h"
#include "editor/htmllexer.h"
#include "foundation/editorlook.h"

#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerxml.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// UTF-16 units of UTF-8 text: one for each character, two for each of four bytes. The
// editor holds valid UTF-8 only (stray bytes of a file are private-use characters here).
qsizetype utf16Units(const char *bytes, qsizetype length) {
    qsizetype units = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        units += (b & 0xC0) != 0x80;
        units += b >= 0xF0;
    }
    return units;
}

// Loading appends the text in pieces of this many UTF-16 units, so that no second copy of
// a huge text exists as one UTF-8 block.
constexpr qsizetype kLoadChunk = 1 << 20;

struct TextCounts {
    qsizetype utf8Bytes = 0;
    qsizetype loneBreaks = 0; // CR or LF that is not part of a CR LF pair
    qsizetype suspects = 0;   // units that may need storableText(): 0 means none do
};

// One pass over a text. With GCC or Clang eight UTF-16 units are looked at per step (SIMD
// through vector extensions): a 100 MB page is counted in well under 0.1 s.
TextCounts countText(QStringView text) {
    const auto *data = text.utf16();
    const qsizetype size = text.size();
    qsizetype extra = 0;    // UTF-8 bytes beyond one per UTF-16 unit
    qsizetype breaks = 0;   // CR and LF characters
    qsizetype pairs = 0;    // CR LF pairs
    qsizetype suspects = 0; // see TextCounts
    if (size > 0 && QChar::isLowSurrogate(data[0]))
        ++suspects;
    qsizetype i = 0;
#if defined(__GNUC__)
    using Units = std::uint16_t __attribute__((vector_size(16)));
    using Counts = std::int16_t __attribute__((vector_size(16)));
    // Lane counts grow by at most 2 per step; 4096 steps keep them within 16 bits.
    while (i + 9 <= size) {
        Counts e = {}, b = {}, p = {}, s = {};
        const qsizetype steps = std::min<qsizetype>((size - i - 1) / 8, 4096);
        for (qsizetype step = 0; step < steps; ++step, i += 8) {
            Units c, next;
            std::memcpy(&c, data + i, sizeof c);
            std::memcpy(&next, data + i + 1, sizeof next);
            // A comparison gives -1 in the lanes where it holds.
            e -= Counts(c >= 0x80);
            e -= Counts((c >= 0x800) & ((c & 0xF800) != 0xD800));
            const Counts isCr = Counts(c == u'\r');
            b -= isCr | Counts(c == u'\n');
            p -= isCr & Counts(next == u'\n');
            // A high surrogate not followed by a low one, or a low one not preceded by a
            // high one; noncharacters of the first plane; the low halves of the plane-end
            // noncharacters (and of a few ordinary characters).
            s -= Counts((c & 0xFC00) == 0xD800) ^ Counts((next & 0xFC00) == 0xDC00);
            s -= Counts((c >= 0xFDD0) & (c <= 0xFDEF)) | Counts(c >= 0xFFFE) |
                 Counts((c | 1) == 0xDFFF);
        }
        for (int lane = 0; lane < 8; ++lane) {
            extra += e[lane];
            breaks += b[lane];
            pairs += p[lane];
            suspects += s[lane];
        }
    }
#endif
    for (; i < size; ++i) {
        const char16_t c = data[i];
        const char16_t next = i + 1 < size ? data[i + 1] : 0;
        extra += (c >= 0x80) + ((c >= 0x800) & ((c & 0xF800) != 0xD800));
        breaks += (c == u'\r') | (c == u'\n');
        pairs += (c == u'\r') & (next == u'\n');
        suspects += QChar::isHighSurrogate(c) != QChar::isLowSurrogate(next);
        suspects += (c >= 0xFDD0 && c <= 0xFDEF) || c >= 0xFFFE || (c | 1) == 0xDFFF;
    }
    return {size + extra, breaks - 2 * pairs, suspects};
}

// The length of the longest line, line breaks not counted.
qsizetype longestLine(QStringView text) {
    qsizetype longest = 0;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const bool crLf = end > start && end < text.size() && text[end - 1] == u'\r';
        longest = std::max(longest, end - start - crLf);
        start = end + 1;
    }
    return longest;
}

// Style runs for a document with long lines: words, blanks and other signs each get a
// style of their own (all three look alike). The component then measures short pieces it
// finds again in its position cache instead of long runs it measures afresh.
constexpr std::array<char, 256> kRunStyles = [] {
    std::array<char, 256> styles{};
    for (int b = 0; b < 256; ++b) {
        const bool word = b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
                          (b >= 'a' && b <= 'z') || b == '_';
        styles[b] = word ? 0 : (b == ' ' || b == '\t') ? 1 : 2;
    }
    return styles;
}();
constexpr unsigned long kRunStyleCount = 3;
// Entries of the component's cache of measured pieces; its default of 1024 is soon used up
// by the words of a long line.
constexpr unsigned long kLongLinePositionCache = 65536;
constexpr unsigned long kDefaultPositionCache = 1024;

// QScintilla's accessibility object counts the characters from the start of the text to
// the caret whenever the caret or the view changes, so that each caret move near the end of a
// large document took a good part of a second. Editors get a plain accessible widget instead,
// unless assistive technology is already running.
QAccessibleInterface *plainAccessible(const QString &className, QObject *object) {
    if (className != QLatin1String("CodeEditor") || !object || !object->isWidgetType() ||
        QAccessible::isActive())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

QColor fromColourValue(quint32 colour) {
    return QColor(EditorLook::red(colour), EditorLook::green(colour), EditorLook::blue(colour));
}

bool isDark(const QColor &colour) {
    return colour.lightness() < 128;
}

// Lexer colours are made for a light paper; on a dark one their lightness is mirrored.
QColor adaptedTo(const QColor &colour, bool darkPaper) {
    if (!darkPaper)
        return colour;
    const int lightness = std::max(255 - colour.lightness(), 150);
    return QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), lightness);
}

CodeEditor::HighlighterStyler &highlighterStyler() {
    static CodeEditor::HighlighterStyler styler;
    return styler;
}

// The built-in colours (mirrored on dark paper), then the user's for the highlighter.
void colourLexer(QsciLexer &lexer, const QString &highlighter, bool darkPaper) {
    for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style)
        if (!lexer.description(style).isEmpty())
            lexer.setColor(adaptedTo(lexer.defaultColor(style), darkPaper), style);
    if (highlighterStyler())
        highlighterStyler()(&lexer, highlighter);
}

} // namespace

void CodeEditor::setHighlighterStyler(HighlighterStyler styler) {
    highlighterStyler() = std::move(styler);
}

CodeEditor::CodeEditor(QWidget *parent) : QsciScintilla(parent) {
    // Installed after QScintilla's own factory (made by the base class), so asked first.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(plainAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setUtf8(true);
    setEolMode(EolWindows);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1UL);
    // Needs the UTF-8 code page set first; every offset conversion relies on it.
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, (unsigned long)SC_LINECHARACTERINDEX_UTF16);
    // Wrapping with a whole-document layout cache costs memory in proportion to the lines.
    SendScintilla(SCI_SETLAYOUTCACHE, (unsigned long)SC_CACHE_PAGE);
    setEdgeMode(EdgeNone);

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

    // Only the notices sent before each change: QScintilla answers those sent after it by
    // working out the character offset of the change from the start of the text. (The mask
    // lets a notice through when any bit matches, so the "performed by" bits stay out too.)
    SendScintilla(SCI_SETMODEVENTMASK, (unsigned long)(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &CodeEditor::onModified);
    connect(this, &QsciScintilla::linesChanged, this, &CodeEditor::updateNumberMargin);
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, &CodeEditor::styleRuns);
    applySettings(EditorLook());
}

QString CodeEditor::normalizeLineBreaks(const QString &text, bool *hadCrLf) {
    if (hadCrLf) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'));
        const qsizetype lf = text.indexOf(QLatin1Char('\n'));
        *hadCrLf = cr >= 0 && (lf < 0 || cr < lf) && cr + 1 == lf;
    }
    const qsizetype lone = countText(text).loneBreaks;
    if (lone == 0)
        return text;

    const auto *data = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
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
    TextCounts counts = countText(text);
    QString normal = text;
    if (counts.loneBreaks > 0 || counts.suspects > 0) {
        normal = storableText(normalizeLineBreaks(text));
        counts = countText(normal);
    }
    const qsizetype bytes = counts.utf8Bytes;
    beginUpdate();
    m_large = bytes > kLargeDocumentBytes;
    m_longLines = longestLine(normal) > kLongLineUnits;
    startDocument(bytes);
    // The highlighter goes on while the document is still empty: attached to a loaded one it
    // would style the whole text at once.
    applyHighlighter(true);
    const QStringView view(normal);
    for (qsizetype pos = 0; pos < view.size();) {
        qsizetype count = std::min(kLoadChunk, view.size() - pos);
        // Pieces end neither inside a surrogate pair nor between CR and LF.
        if (pos + count < view.size() &&
            (view.at(pos + count - 1).isHighSurrogate() || view.at(pos + count - 1) == u'\r'))
            ++count;
        const QByteArray piece = view.sliced(pos, count).toUtf8();
        SendScintilla(SCI_APPENDTEXT, uintptr_t(piece.size()), piece.constData());
        pos += count;
    }
    // Built in one pass now: kept up to date while the pieces arrive it costs half as much
    // again as the whole load.
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, (unsigned long)SC_LINECHARACTERINDEX_UTF16);
    m_indexStale = false;
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    // The new document starts with the caret at 0; setting it again would lay out the first
    // line at once, which takes seconds for a line of many megabytes.
    SendScintilla(SCI_SETFIRSTVISIBLELINE, 0UL);
    SendScintilla(SCI_SETXOFFSET, 0UL);
    SendScintilla(SCI_SETPOSITIONCACHE,
                  m_longLines ? kLongLinePositionCache : kDefaultPositionCache);
    if (m_longLines) {
        styleRuns(int(SendScintilla(SCI_GETLENGTH)));
        // The first line is laid out now, while the caller may still show that it is busy,
        // rather than on the first paint; the layout stays in the cache for that paint.
        SendScintilla(SCI_POINTXFROMPOSITION, 0UL, 0L);
    }
    endUpdate();
}

// Asked for by the component (no lexer is attached in this mode) for the text it is about
// to show; styles are a function of each byte, so styling may start anywhere.
void CodeEditor::styleRuns(int endPos) {
    if (!m_longLines)
        return;
    long pos = SendScintilla(SCI_GETENDSTYLED);
    constexpr long kChunk = 1 << 20;
    QByteArray styles;
    while (pos < endPos) {
        const long count = std::min<long>(kChunk, endPos - pos);
        const auto *bytes = reinterpret_cast<const unsigned char *>(
            SendScintilla(SCI_GETRANGEPOINTER, (unsigned long)pos, count));
        styles.resize(count);
        char *out = styles.data();
        for (long i = 0; i < count; ++i)
            out[i] = kRunStyles[bytes[i]];
        SendScintilla(SCI_STARTSTYLING, (unsigned long)pos, 0L);
        SendScintilla(SCI_SETSTYLINGEX, (unsigned long)count, styles.constData());
        pos += count;
    }
}

// Each load gets a new component document: the old one is freed at once, whatever it held
// (text, undo history, bookmarks), and a large one is made without a style byte per
// character, which it has no use for without a highlighter.
void CodeEditor::startDocument(qsizetype bytes) {
    // These belong to the document, not to the view, so they are carried over.
    const long tabWidth = SendScintilla(SCI_GETTABWIDTH);
    const long indent = SendScintilla(SCI_GETINDENT);
    const long useTabs = SendScintilla(SCI_GETUSETABS);
    const long tabIndents = SendScintilla(SCI_GETTABINDENTS);
    const long backspaceUnindents = SendScintilla(SCI_GETBACKSPACEUNINDENTS);

    // Long lines need their style runs, even in a large document.
    const long options =
        m_large && !m_longLines ? SC_DOCUMENTOPTION_STYLES_NONE : SC_DOCUMENTOPTION_DEFAULT;
    void *document = reinterpret_cast<void *>(SendScintilla(SCI_CREATEDOCUMENT, 0UL, options));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);

    SendScintilla(SCI_SETCODEPAGE, (unsigned long)SC_CP_UTF8);
    SendScintilla(SCI_SETEOLMODE, (unsigned long)SC_EOL_CRLF);
    SendScintilla(SCI_SETTABWIDTH, (unsigned long)tabWidth);
    SendScintilla(SCI_SETINDENT, (unsigned long)indent);
    SendScintilla(SCI_SETUSETABS, (unsigned long)useTabs);
    SendScintilla(SCI_SETTABINDENTS, (unsigned long)tabIndents);
    SendScintilla(SCI_SETBACKSPACEUNINDENTS, (unsigned long)backspaceUnindents);

    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_ALLOCATE, (unsigned long)bytes + 1);
}

void CodeEditor::setStrayByteBase(char32_t base) {
    const auto forEachStray = [](char32_t from, const auto &apply) {
        for (int byte = 0x80; byte < 0x100; ++byte) {
            const char32_t code = from + char32_t(byte - 0x80);
            apply(QString::fromUcs4(&code, 1).toUtf8(), byte);
        }
    };
    if (m_strayBase != 0)
        forEachStray(m_strayBase, [this](const QByteArray &character, int) {
            SendScintilla(SCI_CLEARREPRESENTATION, character.constData(),
                          static_cast<const char *>(nullptr));
        });
    m_strayBase = base;
    if (base != 0)
        forEachStray(base, [this](const QByteArray &character, int byte) {
            const QByteArray shown = "x" + QByteArray::number(byte, 16).toUpper();
            SendScintilla(SCI_SETREPRESENTATION, character.constData(), shown.constData());
        });
}

QByteArray CodeEditor::fromMimeData(const QMimeData *source, bool &rectangular) const {
    const QByteArray bytes = QsciScintilla::fromMimeData(source, rectangular);
    const QString text = QString::fromUtf8(bytes);
    const QString stored = storableText(text);
    return stored.constData() == text.constData() ? bytes : stored.toUtf8();
}

long CodeEditor::toPos(qsizetype offset) const {
    rebuildIndexIfStale();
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
    // Counting to the middle of a surrogate pair, the component walks on to the end of the
    // text and reports position 0; such an offset belongs to the start of the pair.
    return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, (unsigned long)lineStartPos, inLine - 1);
}

qsizetype CodeEditor::toOffset(long pos) const {
    rebuildIndexIfStale();
    const long line = SendScintilla(SCI_LINEFROMPOSITION, (unsigned long)pos);
    const long lineStartPos = SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)line);
    const long distance = pos - lineStartPos;
    qsizetype units = 0;
    if (distance > 4096) {
        // Far into a long line: one pass over the bytes instead of the component's count
        // character by character (a click at the end of a minified megabyte took milliseconds).
        const auto *bytes = reinterpret_cast<const char *>(
            SendScintilla(SCI_GETRANGEPOINTER, (unsigned long)lineStartPos, distance));
        units = utf16Units(bytes, distance);
    } else {
        units = SendScintilla(SCI_COUNTCODEUNITS, (unsigned long)lineStartPos, pos);
    }
    return SendScintilla(SCI_INDEXPOSITIONFROMLINE, (unsigned long)line,
                         SC_LINECHARACTERINDEX_UTF16) +
           units;
}

QString CodeEditor::textRange(long from, long to) const {
    if (to <= from)
        return QString();
    const auto *bytes = reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, (unsigned long)from, to - from));
    return QString::fromUtf8(bytes, to - from);
}

QString CodeEditor::text() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    const auto *bytes = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(bytes, length);
}

qsizetype CodeEditor::textLength() const {
    return toOffset(SendScintilla(SCI_GETLENGTH));
}

qsizetype CodeEditor::strippedLength() const {
    // Characters below code 33 are single bytes in UTF-8 and single UTF-16 units.
    // Read byte by byte: taking the text pointer would move the component's gap.
    const long length = SendScintilla(SCI_GETLENGTH);
    const auto byteAt = [this](long pos) {
        return static_cast<unsigned char>(SendScintilla(SCI_GETCHARAT, (unsigned long)pos));
    };
    long begin = 0;
    long end = length;
    while (begin < end && byteAt(begin) < 33)
        ++begin;
    while (end > begin && byteAt(end - 1) < 33)
        --end;
    return textLength() - begin - (length - end);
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
    while (start > 0 && SendScintilla(SCI_GETCHARAT, (unsigned long)(start - 1)) == '\r') {
        --start;
        ++crs;
    }
    const QByteArray stored = storableText(text).toUtf8();
    const QByteArray bytes = crs > 0 ? QByteArray(crs, '\r') + stored : stored;
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETRANGE, (unsigned long)start, end);
    // With an explicit length, so that a NUL inside the text does not cut it short.
    SendScintilla(SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
    const long after = SendScintilla(SCI_GETTARGETEND);
    SendScintilla(SCI_SETSEL, (unsigned long)after, after);
    SendScintilla(SCI_ENDUNDOACTION);
    announceChange();
}

qsizetype CodeEditor::caret() const {
    return toOffset(SendScintilla(SCI_GETCURRENTPOS));
}

void CodeEditor::setCaret(qsizetype offset) {
    const long pos = toPos(offset);
    SendScintilla(SCI_SETSEL, (unsigned long)pos, pos);
}

QString CodeEditor::textAroundCaret(qsizetype before, qsizetype after, qsizetype *start,
                                    qsizetype *caretAt) const {
    // Counted from the caret's byte position, so a long line is not copied.
    const long caretPos = SendScintilla(SCI_GETCURRENTPOS);
    const long length = SendScintilla(SCI_GETLENGTH);
    long from = caretPos;
    qsizetype units = 0;
    while (units < before && from > 0) {
        const long previous = SendScintilla(SCI_POSITIONBEFORE, (unsigned long)from);
        units += SendScintilla(SCI_COUNTCODEUNITS, (unsigned long)previous, from);
        from = previous;
    }
    long to = caretPos;
    qsizetype ahead = 0;
    while (ahead < after && to < length) {
        const long next = SendScintilla(SCI_POSITIONAFTER, (unsigned long)to);
        ahead += SendScintilla(SCI_COUNTCODEUNITS, (unsigned long)to, next);
        to = next;
    }
    QString text = textRange(from, to);
    // A character of two units may reach one unit past what was asked.
    const qsizetype extraFront = std::max<qsizetype>(0, units - before);
    text.remove(0, extraFront);
    if (ahead > after)
        text.chop(ahead - after);
    *caretAt = units - extraFront;
    *start = toOffset(caretPos) - *caretAt;
    return text;
}

QString CodeEditor::lineText(int line) const {
    if (line < 0 || line >= lineCount())
        return QString();
    return textRange(SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)line),
                     SendScintilla(SCI_GETLINEENDPOSITION, (unsigned long)line));
}

int CodeEditor::lineCount() const {
    return int(SendScintilla(SCI_GETLINECOUNT));
}

int CodeEditor::caretLine() const {
    return int(
        SendScintilla(SCI_LINEFROMPOSITION, (unsigned long)SendScintilla(SCI_GETCURRENTPOS)));
}

qsizetype CodeEditor::lineStart(int line) const {
    if (line < 0 || line >= lineCount())
        return -1;
    rebuildIndexIfStale();
    return SendScintilla(SCI_INDEXPOSITIONFROMLINE, (unsigned long)line,
                         SC_LINECHARACTERINDEX_UTF16);
}

void CodeEditor::onModified(int position, int type) {
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
        return;
    // An edit that begins right after a CR (only a lone CR allows that) upsets the
    // component's UTF-16 line index; it is built again before the next offset is needed.
    if (position > 0 && SendScintilla(SCI_GETCHARAT, (unsigned long)(position - 1)) == '\r')
        m_indexStale = true;
    m_changePending = true;
    if (m_updateDepth == 0 && !m_announceQueued) {
        m_announceQueued = true;
        QMetaObject::invokeMethod(this, &CodeEditor::announceQueued, Qt::QueuedConnection);
    }
}

void CodeEditor::announceQueued() {
    m_announceQueued = false;
    announceChange();
}

void CodeEditor::announceChange() {
    if (m_updateDepth > 0 || !m_changePending)
        return;
    m_changePending = false;
    emit textChanged();
    const int lines = lineCount();
    if (lines != m_announcedLines) {
        m_announcedLines = lines;
        emit linesChanged();
    }
}

void CodeEditor::rebuildIndexIfStale() const {
    if (!m_indexStale)
        return;
    m_indexStale = false;
    SendScintilla(SCI_RELEASELINECHARACTERINDEX, (unsigned long)SC_LINECHARACTERINDEX_UTF16);
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, (unsigned long)SC_LINECHARACTERINDEX_UTF16);
}

void CodeEditor::beginUpdate() {
    if (m_updateDepth++ == 0)
        setUpdatesEnabled(false);
}

void CodeEditor::endUpdate() {
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    setUpdatesEnabled(true);
    announceChange();
}

void CodeEditor::undo() {
    QsciScintilla::undo();
    announceChange();
}

void CodeEditor::redo() {
    QsciScintilla::redo();
    announceChange();
}

int CodeEditor::topLine() const {
    return int(SendScintilla(SCI_DOCLINEFROMVISIBLE,
                             (unsigned long)SendScintilla(SCI_GETFIRSTVISIBLELINE)));
}

void CodeEditor::setTopLine(int line) {
    line = std::clamp(line, 0, lineCount() - 1);
    SendScintilla(SCI_SETFIRSTVISIBLELINE,
                  (unsigned long)SendScintilla(SCI_VISIBLEFROMDOCLINE, (unsigned long)line));
}

int CodeEditor::leftColumn() const {
    const long width = SendScintilla(SCI_TEXTWIDTH, (uintptr_t)STYLE_DEFAULT, " ");
    return width > 0 ? int(SendScintilla(SCI_GETXOFFSET) / width) : 0;
}

void CodeEditor::setLeftColumn(int column) {
    const long width = SendScintilla(SCI_TEXTWIDTH, (uintptr_t)STYLE_DEFAULT, " ");
    SendScintilla(SCI_SETXOFFSET, (unsigned long)(std::max(column, 0) * width));
}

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
    m_fontSize = look.fontSize > 0 ? look.fontSize : 10;
    m_caretWithinLine = look.caretWithinLine;
    setTabWidth(look.tabSize > 0 ? look.tabSize : 4);
    setTabsToSpaces(look.tabsToSpaces);
    setWordWrap(look.wordWrap);
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS,
                  (unsigned long)(m_caretWithinLine ? SCVS_NONE : SCVS_USERACCESSIBLE));
    applyLook();
}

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
    // A file without an extension is most often a page served under a bare name.
    if (dot <= slash && !path.isEmpty() && slash + 1 < path.size())
        return QStringLiteral("html");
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
    applyHighlighter(false);
}

void CodeEditor::applyHighlighter(bool newDocument) {
    const QString wanted = m_large || m_longLines
                               ? QStringLiteral("none")
                               : highlighterFor(m_highlightType, m_highlightPath);
    if (wanted == m_highlighter && (!newDocument || !m_lexer))
        return;
    QsciLexer *old = nullptr;
    if (wanted != m_highlighter) {
        old = m_lexer;
        m_lexer = nullptr;
        if (wanted == QLatin1String("html") || wanted == QLatin1String("php"))
            m_lexer = new HtmlLexer(this);
        else if (wanted == QLatin1String("css"))
            m_lexer = new QsciLexerCSS(this);
        else if (wanted == QLatin1String("js"))
            m_lexer = new QsciLexerJavaScript(this);
        else if (wanted == QLatin1String("xml"))
            m_lexer = new QsciLexerXML(this);
        m_highlighter = wanted;
    }
    // Also for the same lexer on a new document: the lexer state belongs to the document.
    setLexer(m_lexer);
    delete old;
    // Pages get their embedded CSS coloured; other documents lose the marks of a page.
    const bool page =
        m_highlighter == QLatin1String("html") || m_highlighter == QLatin1String("php");
    if (page && !m_cssPainter) {
        m_cssPainter = new EmbeddedCssPainter(this);
    } else if (!page && m_cssPainter) {
        m_cssPainter->clear();
        delete m_cssPainter;
        m_cssPainter = nullptr;
    }
    // No fold margin is shown, so the lexer need not work out fold levels.
    SendScintilla(SCI_SETPROPERTY, "fold", "0");
    applyLook();
}

void CodeEditor::applyLook() {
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
        colourLexer(*m_lexer, m_highlighter, dark);
        if (m_cssPainter) {
            // The colours the CSS highlighter would have here, the user's included.
            QsciLexerCSS css;
            colourLexer(css, QStringLiteral("css"), dark);
            m_cssPainter->setColours(css);
        }
    } else {
        setFont(font);
        setColor(ink);
        setPaper(m_background);
        // The style runs of long lines must all look like plain text.
        for (unsigned long style = 0; style < kRunStyleCount; ++style) {
            SendScintilla(SCI_STYLESETFONT, style, family.constData());
            SendScintilla(SCI_STYLESETSIZEFRACTIONAL, style,
                          long(font.pointSizeF() * int(SC_FONT_SIZE_MULTIPLIER)));
            SendScintilla(SCI_STYLESETFORE, style, ink);
            SendScintilla(SCI_STYLESETBACK, style, m_background);
        }
    }
    setMarginsFont(font);
    setCaretForegroundColor(ink);
    setCaretLineBackgroundColor(m_currentLine);
    setSelectionBackgroundColor(m_selection);
    resetSelectionForegroundColor();
    m_numberDigits = 0;
    updateNumberMargin();
}

CodeEditor::BytePieces CodeEditor::bytesBeforeCaret() const {
    const long caretPos = SendScintilla(SCI_GETCURRENTPOS);
    const long gap = std::min(SendScintilla(SCI_GETGAPPOSITION), caretPos);
    // A range that does not reach over the gap is handed out where it lies.
    const auto range = [this](long from, long to) {
        if (to <= from)
            return QByteArrayView();
        const auto *bytes = reinterpret_cast<const char *>(
            SendScintilla(SCI_GETRANGEPOINTER, (unsigned long)from, to - from));
        return QByteArrayView(bytes, to - from);
    };
    return {range(0, gap), range(gap, caretPos)};
}

CodeEditor::BytePieces CodeEditor::bytesFromCaret() const {
    const long caretPos = SendScintilla(SCI_GETCURRENTPOS);
    const long length = SendScintilla(SCI_GETLENGTH);
    const long gap = std::clamp(SendScintilla(SCI_GETGAPPOSITION), caretPos, length);
    const auto range = [this](long from, long to) {
        if (to <= from)
            return QByteArrayView();
        const auto *bytes = reinterpret_cast<const char *>(
            SendScintilla(SCI_GETRANGEPOINTER, (unsigned long)from, to - from));
        return QByteArrayView(bytes, to - from);
    };
    return {range(caretPos, gap), range(gap, length)};
}

qsizetype CodeEditor::offsetFromCaret(qsizetype byteDistance) const {
    const long pos = SendScintilla(SCI_GETCURRENTPOS) + long(byteDistance);
    return toOffset(std::clamp(pos, 0L, SendScintilla(SCI_GETLENGTH)));
}

void CodeEditor::showBracePair(qsizetype distanceA, qsizetype distanceB, const QColor &background) {
    // A new highlighter resets every style: the mark's look is set again when it differs.
    const long back = background.red() | (background.green() << 8) | (background.blue() << 16);
    if (SendScintilla(SCI_STYLEGETBACK, (unsigned long)STYLE_BRACELIGHT) != back ||
        !SendScintilla(SCI_STYLEGETBOLD, (unsigned long)STYLE_BRACELIGHT) ||
        SendScintilla(SCI_STYLEGETFORE, (unsigned long)STYLE_BRACELIGHT) != 0) {
        SendScintilla(SCI_STYLESETBACK, (unsigned long)STYLE_BRACELIGHT, back);
        SendScintilla(SCI_STYLESETFORE, (unsigned long)STYLE_BRACELIGHT, 0L);
        SendScintilla(SCI_STYLESETBOLD, (unsigned long)STYLE_BRACELIGHT, 1L);
    }
    const long caretPos = SendScintilla(SCI_GETCURRENTPOS);
    SendScintilla(SCI_BRACEHIGHLIGHT, (unsigned long)(caretPos + distanceA),
                  caretPos + long(distanceB));
}

void CodeEditor::clearBracePair() {
    SendScintilla(SCI_BRACEHIGHLIGHT, (unsigned long)-1, -1L);
}

bool CodeEditor::caretInVirtualSpace() const {
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    return SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, (unsigned long)main) > 0;
}

QPoint CodeEditor::caretPoint() const {
    const long caretPos = SendScintilla(SCI_GETCURRENTPOS);
    return QPoint(int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, caretPos)),
                  int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, caretPos)));
}

int CodeEditor::lineHeight() const {
    return int(SendScintilla(SCI_TEXTHEIGHT, 0UL));
}

int CodeEditor::lineAtY(int y) const {
    const long visible = SendScintilla(SCI_GETFIRSTVISIBLELINE) + std::max(y, 0) / lineHeight();
    return std::min(int(SendScintilla(SCI_DOCLINEFROMVISIBLE, (unsigned long)visible)),
                    lineCount() - 1);
}

int CodeEditor::gutterWidth() const {
    int width = 0;
    for (int margin = 0; margin < int(SendScintilla(SCI_GETMARGINS)); ++margin)
        width += int(SendScintilla(SCI_GETMARGINWIDTHN, (unsigned long)margin));
    return width;
}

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

void CodeEditor::updateNumberMargin() {
    const int digits = int(QString::number(lineCount()).size());
    if (digits == m_numberDigits)
        return;
    m_numberDigits = digits;
    setMarginWidth(0, QString(std::max(digits, 2) + 1, QLatin1Char('9')));
}
