#include "editor/embeddedcsspainter.h"

#include <QRect>
#include <QWidget>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintillabase.h>

#include <algorithm>

using csstokens::Kind;

namespace {

using Sci = QsciScintillaBase;

// Searched back for the start of a style element in pieces of this size.
constexpr long kBackChunk = 32 * 1024;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// "<" + name at i, ended by white space, "/" or ">" (or the end of the text, where the rest is
// not known): "<style", "</style". Most "<" are rejected by the first byte of the name alone,
// which keeps the look-back over a page of tags quick.
bool isTagName(const QByteArray &text, qsizetype i, QByteArrayView name) {
    const qsizetype after = i + 1 + name.size();
    if (after > text.size() || text[i] != '<' || (text[i + 1] | 0x20) != (name[0] | 0x20) ||
        qstrnicmp(text.constData() + i + 1, name.data(), name.size()) != 0)
        return false;
    return after == text.size() || isSpace(text[after]) || text[after] == '/' || text[after] == '>';
}

// Just after the ">" that ends the tag starting at i, quoted values skipped; -1 when the
// tag does not end in text.
qsizetype tagEnd(const QByteArray &text, qsizetype i) {
    for (qsizetype j = i + 1; j < text.size(); ++j) {
        const char c = text[j];
        if (c == '>')
            return j + 1;
        if (c == '"' || c == '\'') {
            j = text.indexOf(c, j + 1);
            if (j < 0)
                return -1;
        }
    }
    return -1;
}

} // namespace

EmbeddedCssPainter::EmbeddedCssPainter(QsciScintillaBase *editor)
    : QObject(editor), m_editor(editor) {
    for (int k = 0; k < csstokens::kKindCount; ++k)
        m_editor->SendScintilla(Sci::SCI_INDICSETSTYLE,
                                (unsigned long)indicatorOf(static_cast<Kind>(k)),
                                long(Sci::INDIC_TEXTFORE));
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, &EmbeddedCssPainter::onUpdate);
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this, &EmbeddedCssPainter::onModified);
}

int EmbeddedCssPainter::cssStyleOf(Kind kind) {
    switch (kind) {
    case Kind::Selector:
        return QsciLexerCSS::Tag;
    case Kind::ClassSelector:
        return QsciLexerCSS::ClassSelector;
    case Kind::IdSelector:
        return QsciLexerCSS::IDSelector;
    case Kind::PseudoSelector:
        return QsciLexerCSS::PseudoClass;
    case Kind::AttributeSelector:
        return QsciLexerCSS::Attribute;
    case Kind::AtRule:
        return QsciLexerCSS::AtRule;
    case Kind::Property:
        return QsciLexerCSS::CSS1Property;
    case Kind::Value:
        return QsciLexerCSS::Value;
    case Kind::Important:
        return QsciLexerCSS::Important;
    case Kind::String:
        return QsciLexerCSS::DoubleQuotedString;
    case Kind::Comment:
        return QsciLexerCSS::Comment;
    case Kind::Punctuation:
        return QsciLexerCSS::Operator;
    }
    return QsciLexerCSS::Default;
}

void EmbeddedCssPainter::setColours(const QsciLexer &css) {
    // A new highlighter may have styled the text above anew.
    m_aboveFrom = -1;
    for (int k = 0; k < csstokens::kKindCount; ++k) {
        const auto kind = static_cast<Kind>(k);
        m_editor->SendScintilla(Sci::SCI_INDICSETFORE, (unsigned long)indicatorOf(kind),
                                css.color(cssStyleOf(kind)));
    }
}

void EmbeddedCssPainter::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        paint();
    else
        clear();
}

void EmbeddedCssPainter::clear() {
    m_aboveFrom = -1;
    const long length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    for (int k = 0; k < csstokens::kKindCount; ++k) {
        m_editor->SendScintilla(Sci::SCI_SETINDICATORCURRENT,
                                (unsigned long)indicatorOf(static_cast<Kind>(k)));
        m_editor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL, length);
    }
}

void EmbeddedCssPainter::onUpdate(int updated) {
    if (updated & (Sci::SC_UPDATE_CONTENT | Sci::SC_UPDATE_V_SCROLL))
        paint();
}

// The editor announces changes before they are made (and nothing else).
void EmbeddedCssPainter::onModified(int position, int) {
    if (position < m_aboveFrom)
        m_aboveFrom = -1;
}

QByteArray EmbeddedCssPainter::bytes(long from, long to) const {
    if (to <= from)
        return {};
    // The component writes a terminating zero after the range.
    QByteArray out(to - from + 1, Qt::Uninitialized);
    m_editor->SendScintilla(Sci::SCI_GETTEXTRANGE, from, to, out.data());
    out.resize(to - from);
    return out;
}

bool EmbeddedCssPainter::isTagAt(long pos) const {
    const long style = m_editor->SendScintilla(Sci::SCI_GETSTYLEAT, (unsigned long)pos);
    return style == QsciLexerHTML::Tag || style == QsciLexerHTML::UnknownTag;
}

bool EmbeddedCssPainter::isAttributeAt(long pos) const {
    const long style = m_editor->SendScintilla(Sci::SCI_GETSTYLEAT, (unsigned long)pos);
    return style == QsciLexerHTML::Attribute || style == QsciLexerHTML::UnknownAttribute;
}

// The position of the "<style" tag of the style element pos is in, -1 when pos is in none
// as far as the look-back reaches.
long EmbeddedCssPainter::styleElementAbove(long pos) const {
    const long limit = std::max(0L, pos - long(kLookBackBytes));
    const long length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    for (long chunkEnd = pos; chunkEnd > limit;) {
        const long chunkStart = std::max(limit, chunkEnd - kBackChunk);
        // A few bytes more, so that a tag name across the chunk's end is seen whole.
        const QByteArray text = bytes(chunkStart, std::min(length, chunkEnd + 8));
        for (qsizetype i = text.lastIndexOf('<', chunkEnd - chunkStart - 1); i >= 0;
             i = i > 0 ? text.lastIndexOf('<', i - 1) : -1) {
            const bool open = isTagName(text, i, "style");
            if ((open || isTagName(text, i, "/style")) && isTagAt(chunkStart + i))
                return open ? chunkStart + i : -1;
        }
        chunkEnd = chunkStart;
    }
    return -1;
}

void EmbeddedCssPainter::paintRuns(long base, const QList<csstokens::Run> &runs, long from,
                                   long to) {
    for (const csstokens::Run &r : runs) {
        const long start = std::max(from, base + long(r.start));
        const long end = std::min(to, base + long(r.start + r.length));
        if (end <= start)
            continue;
        Spans &spans = m_wanted[int(r.kind)];
        if (!spans.isEmpty() && spans.last().second == start)
            spans.last().second = end;
        else
            spans.append({start, end});
    }
}

// The marks of one kind between from and to, cut at both ends.
EmbeddedCssPainter::Spans EmbeddedCssPainter::marked(int indicator, long from, long to) const {
    Spans spans;
    for (long pos = from; pos < to;) {
        const long end = std::min(
            to, m_editor->SendScintilla(Sci::SCI_INDICATOREND, (unsigned long)indicator, pos));
        if (end <= pos)
            break;
        if (m_editor->SendScintilla(Sci::SCI_INDICATORVALUEAT, (unsigned long)indicator, pos))
            spans.append({pos, end});
        pos = end;
    }
    return spans;
}

// Changes the marks of each kind only where they differ from the wanted ones: a change made
// while the component draws is not drawn by it outside the area it draws, so the lines of
// any change are drawn again; unchanged marks cost no drawing.
void EmbeddedCssPainter::applyWanted(long from, long to) {
    long changedFrom = to;
    long changedTo = from;
    for (int k = 0; k < csstokens::kKindCount; ++k) {
        const int indicator = indicatorOf(static_cast<Kind>(k));
        const Spans have = marked(indicator, from, to);
        const Spans &want = m_wanted[k];
        qsizetype head = 0;
        while (head < have.size() && head < want.size() && have[head] == want[head])
            ++head;
        if (head == have.size() && head == want.size())
            continue;
        qsizetype tailHave = have.size();
        qsizetype tailWant = want.size();
        while (tailHave > head && tailWant > head && have[tailHave - 1] == want[tailWant - 1]) {
            --tailHave;
            --tailWant;
        }
        // The spans from head to the tails differ: clear what they cover and mark anew.
        long lo = to;
        long hi = from;
        for (qsizetype i = head; i < tailHave; ++i) {
            lo = std::min(lo, have[i].first);
            hi = std::max(hi, have[i].second);
        }
        for (qsizetype i = head; i < tailWant; ++i) {
            lo = std::min(lo, want[i].first);
            hi = std::max(hi, want[i].second);
        }
        m_editor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, (unsigned long)indicator);
        m_editor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, (unsigned long)lo, hi - lo);
        for (qsizetype i = head; i < tailWant; ++i)
            m_editor->SendScintilla(Sci::SCI_INDICATORFILLRANGE, (unsigned long)want[i].first,
                                    want[i].second - want[i].first);
        changedFrom = std::min(changedFrom, lo);
        changedTo = std::max(changedTo, hi);
    }
    if (changedTo <= changedFrom)
        return;
    const long lineHeight = m_editor->SendScintilla(Sci::SCI_TEXTHEIGHT, 0UL);
    const long top = m_editor->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, changedFrom);
    const long bottom =
        m_editor->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, changedTo) + lineHeight;
    QWidget *view = m_editor->viewport();
    view->update(QRect(0, int(top), view->width(), int(bottom - top)));
}

// text holds the bytes from base to the end of the scanned lines; when inside, it starts
// with the start tag of a style element that began above from.
void EmbeddedCssPainter::paintStyleElements(const QByteArray &text, long base, long from,
                                            bool inside) {
    const long to = base + long(text.size());
    qsizetype i = inside ? 0 : from - base;
    while (i < text.size()) {
        if (!inside) {
            i = text.indexOf('<', i);
            if (i < 0)
                return;
            if (!isTagName(text, i, "style") || !isTagAt(base + i)) {
                ++i;
                continue;
            }
        }
        inside = false;
        const qsizetype contentStart = tagEnd(text, i);
        if (contentStart < 0)
            return;
        qsizetype contentEnd = contentStart;
        for (;;) {
            contentEnd = text.indexOf('<', contentEnd);
            if (contentEnd < 0) {
                contentEnd = text.size();
                break;
            }
            if (isTagName(text, contentEnd, "/style") && isTagAt(base + contentEnd))
                break;
            ++contentEnd;
        }
        const QByteArrayView content(text.constData() + contentStart, contentEnd - contentStart);
        const qsizetype skip = std::max<qsizetype>(0, from - base - contentStart);
        paintRuns(base + long(contentStart),
                  csstokens::scan(content, csstokens::Mode::StyleSheet, skip), from, to);
        i = contentEnd + 1;
    }
}

void EmbeddedCssPainter::paintStyleAttributes(const QByteArray &text, long base, long from) {
    const long to = base + long(text.size());
    const char *data = text.constData();
    for (qsizetype i = from - base; i + 5 < text.size(); ++i) {
        if ((data[i] | 0x20) != 's' || i == 0 || !isSpace(data[i - 1]) ||
            qstrnicmp(data + i, "style", 5) != 0)
            continue;
        qsizetype j = i + 5;
        while (j < text.size() && isSpace(data[j]))
            ++j;
        if (j >= text.size() || data[j] != '=' || !isAttributeAt(base + i))
            continue;
        ++j;
        while (j < text.size() && isSpace(data[j]))
            ++j;
        if (j >= text.size())
            return;
        qsizetype start = j;
        qsizetype end = j;
        if (data[j] == '"' || data[j] == '\'') {
            start = j + 1;
            end = text.indexOf(data[j], start);
            if (end < 0)
                end = text.size();
        } else {
            while (end < text.size() && !isSpace(data[end]) && data[end] != '>')
                ++end;
        }
        const QByteArrayView value(data + start, end - start);
        paintRuns(base + long(start), csstokens::scan(value, csstokens::Mode::Declarations), from,
                  to);
        i = end;
    }
}

void EmbeddedCssPainter::paint() {
    if (!m_enabled)
        return;
    const long length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    const long lineCount = m_editor->SendScintilla(Sci::SCI_GETLINECOUNT);
    const long firstVisible = m_editor->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long onScreen = m_editor->SendScintilla(Sci::SCI_LINESONSCREEN);
    const long firstLine =
        m_editor->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, (unsigned long)firstVisible);
    const long lastLine = m_editor->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE,
                                                  (unsigned long)(firstVisible + onScreen));
    const long from = m_editor->SendScintilla(
        Sci::SCI_POSITIONFROMLINE, (unsigned long)std::max(0L, firstLine - kMarginLines));
    // No margin below: scrolling down paints the new lines as they come.
    const long afterLast = lastLine + 1;
    long to = afterLast >= lineCount
                  ? length
                  : m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)afterLast);
    to = std::min(to, from + long(kMaxWindowBytes));

    // No styling is asked for here: the component sends the notice as it draws, when it has
    // styled what it draws; styles past the styled end are those from before the last change,
    // moved with the text, which is right for tags and attributes the change did not touch.
    for (Spans &spans : m_wanted)
        spans.clear();
    // Typing on screen leaves the text above alone, and with it the answer of the look-back.
    if (from != m_aboveFrom) {
        m_above = styleElementAbove(from);
        m_aboveFrom = from;
    }
    const long above = m_above;
    const long base = above >= 0 ? above : from;
    const QByteArray text = bytes(base, to);
    paintStyleElements(text, base, from, above >= 0);
    paintStyleAttributes(text, base, from);
    // Attribute spans come after those of elements that may lie below them.
    // The component keeps touching marks of a kind as one, and so must the comparison.
    for (Spans &spans : m_wanted) {
        std::sort(spans.begin(), spans.end());
        qsizetype kept = 0;
        for (qsizetype i = 0; i < spans.size(); ++i) {
            if (kept > 0 && spans[i].first <= spans[kept - 1].second)
                spans[kept - 1].second = std::max(spans[kept - 1].second, spans[i].second);
            else
                spans[kept++] = spans[i];
        }
        spans.resize(kept);
    }
    applyWanted(from, to);
}
