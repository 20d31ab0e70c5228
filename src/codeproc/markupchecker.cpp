/*
 * Checks HTML or similar markup in one pass: run builds a checker, scan walks the text, and step
 * updates flags that together say where the walk stands. The flags cover comment, processing
 * instruction, raw text body, tag name, attributes, attribute name, value and quotes. endTagName
 * looks each collected name up in a probe table built once, and endValue hands src and href values
 * to checkLink, which resolves them against the folder and asks the file callback once per path.
 * With skipping on, scan jumps over characters that cannot change a flag, using SSE2 where
 * available; step is the same in both modes. Positions given to add are 1-based, p = i + 1.
 */
#include "codeproc/markupchecker.h"

#include "foundation/filetypes.h"
#include "foundation/htmlhelpers.h"

#include <QUrl>

#include <string>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The one finding run adds when the scan and the format warning left the list empty, so the result
// is never empty.
const QString kNoErrors = u"Ошибок не обнаружено"_s;
// Texts of the findings made by step, endTagName and checkLink; each is passed unchanged to add or
// fatal.
const QString kUnclosedTag = u"Предыдущий тег не закрыт символом \">\""_s;
const QString kExtraClose = u"Закрытие неоткрытого тега, или лишнее закрытие тега"_s;
const QString kEmptyTag = u"Пустой тег: <>"_s;
const QString kBlankAfterOpen = u"Пробел после открытия тега недопустим"_s;
const QString kBadNameChar = u"Недопустимый символ в имени тега"_s;
const QString kUnknownTag = u"Неизвестный тег"_s;
const QString kNoClosedName = u"Нет названия закрываемого тега"_s;
const QString kStrayQuote = u"Неверное употребление кавычек - отсутствует параметр до них"_s;
const QString kBadAttrChar = u"Неверный символ в названии параметра"_s;
const QString kLostValue = u"Потеряно значение параметра"_s;
const QString kOpenQuotes = u"Открытые кавычки возможно не были закрыты"_s;
const QString kEmptyLink = u"Пустая ссылка"_s;

// Elements of current HTML that the classic list lacks.
constexpr std::u16string_view kCurrentElements[] = {
    u"article",  u"aside",   u"audio",      u"bdi",      u"canvas", u"data",    u"datalist",
    u"details",  u"dialog",  u"figcaption", u"figure",   u"footer", u"header",  u"hgroup",
    u"main",     u"mark",    u"math",       u"meter",    u"nav",    u"output",  u"picture",
    u"progress", u"rp",      u"rt",         u"ruby",     u"search", u"section", u"slot",
    u"source",   u"summary", u"svg",        u"template", u"time",   u"track",   u"video"};

// Raw text elements: their bodies are not markup, and a "<" or ">" in a script or a style
// sheet says nothing about the page's tags.
constexpr std::u16string_view kRawTextElements[][2] = {{u"script", u"</script>"},
                                                       {u"style", u"</style>"}};

// isKnownTag rejects longer names without a lookup and lowers shorter ones into a buffer of this
// size, so this also bounds that buffer.
constexpr qsizetype kLongestTag = 16;

// The known names in a small open-addressing table: a tag name costs a few compares.
struct KnownTags {
    // A power of two, so h & (kSlots - 1) is h modulo 512. Lookups stop only at a match or an
    // empty slot, so the table depends on holding fewer names than slots.
    static constexpr size_t kSlots = 512;
    // Owns the names; table only holds views into these strings, taken after storage is complete
    // because growing the vector could move them.
    std::vector<std::u16string> storage;
    std::u16string_view table[kSlots];

    // Length as seed, then h * 31 + code unit; for "b": 1 * 31 + 98 = 129, slot 129.
    static size_t slotOf(std::u16string_view name) {
        size_t h = name.size();
        for (char16_t c : name)
            h = h * 31 + c;
        return h & (kSlots - 1);
    }

    // Classic names are lowered here because lookups are lowered too; the current elements are
    // written lowercase already. Each name goes into its hash slot or the next free one after it,
    // wrapping at 512.
    KnownTags() {
        const QStringList &classic = htmlhelpers::knownTags();
        storage.reserve(classic.size() + std::size(kCurrentElements));
        for (const QString &tag : classic) {
            const QString lower = tag.toLower();
            storage.emplace_back(reinterpret_cast<const char16_t *>(lower.utf16()), lower.size());
        }
        for (std::u16string_view tag : kCurrentElements)
            storage.emplace_back(tag);
        for (const std::u16string &tag : storage) {
            size_t slot = slotOf(tag);
            // A slot that already holds the same name ends the probe, so a name on both lists
            // takes one slot.
            while (!table[slot].empty() && table[slot] != tag)
                slot = (slot + 1) & (kSlots - 1);
            table[slot] = tag;
        }
    }

    // Follows the same probe sequence as the constructor; reaching an empty slot means the name
    // was never stored.
    bool contains(std::u16string_view name) const {
        for (size_t slot = slotOf(name); !table[slot].empty(); slot = (slot + 1) & (kSlots - 1))
            if (table[slot] == name)
                return true;
        return false;
    }
};

// Built on the first call and shared by every later one.
const KnownTags &knownTags() {
    static const KnownTags tags;
    return tags;
}

// Case is changed character by character, so positions never move.
inline char16_t lower(char16_t c) {
    // ASCII letters shift by 32 ('A' 65 becomes 'a' 97); other code units go through Qt's
    // single-character lowering.
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return char16_t(QChar::toLower(char32_t(c)));
}

inline bool isLatin(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Checked on lowered characters, so capitals pass too. '!' lets "!doctype" be a name and '/' lets
// "/p" and "br/" through; endTagName strips those slashes before the lookup.
inline bool isNameChar(char16_t c) {
    return isLatin(c) || (c >= u'0' && c <= u'9') || c == u'!' || c == u'/' || c == u'?';
}

// Letters, '-' and ':' only; the first other character ends an attribute name in step.
inline bool isAttrNameChar(char16_t c) {
    return isLatin(c) || c == u'-' || c == u':';
}

// The line feed is not a blank here: only CR ends an attribute name.
inline bool isBlank(char16_t c) {
    return c == u'\t' || c == u'\r' || c == u' ';
}

bool startsWithNoCase(QStringView s, QLatin1StringView prefix) {
    return s.startsWith(prefix, Qt::CaseInsensitive);
}

// "scheme:" in front of a link (two characters at least, so a lone drive letter is not one).
bool hasScheme(QStringView v) {
    // Traced: "c:/x" stops at i = 1, below 2, so false; "ftp:x" reaches ':' at i = 3, so true.
    if (v.isEmpty() || !isLatin(v.front().unicode()))
        return false;
    qsizetype i = 1;
    while (i < v.size()) {
        const char16_t c = v[i].unicode();
        if (isLatin(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')
            ++i;
        else
            break;
    }
    return i >= 2 && i < v.size() && v[i] == u':';
}

// Index of the first '>' at or after from, or n.
qsizetype findClose(const char16_t *s, qsizetype from, qsizetype n) {
    qsizetype i = from;
#ifdef __SSE2__
    // Eight UTF-16 units per compare; the byte mask has two bits per unit, so ctz / 2 is the
    // unit's index: a '>' at unit 3 sets bits 6 and 7, giving 3. Blocks run only while i + 8 <= n,
    // so no load reaches past the text; the scalar loop finishes the rest.
    const __m128i gt = _mm_set1_epi16(u'>');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, gt));
        if (mask)
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    while (i < n && s[i] != u'>')
        ++i;
    return i;
}

// Index of the first '<' or '>' at or after from, or n. 0x3C and 0x3E are the only code
// units that become 0x3E when bit 1 is set.
qsizetype findAngle(const char16_t *s, qsizetype from, qsizetype n) {
    qsizetype i = from;
#ifdef __SSE2__
    // Same block-and-tail scheme as findClose, with the bit-1 trick turning two compares into one.
    const __m128i bit = _mm_set1_epi16(2);
    const __m128i gt = _mm_set1_epi16(u'>');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(v, bit), gt));
        if (mask)
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    while (i < n && (s[i] | 2) != u'>')
        ++i;
    return i;
}

// Index of the first character at or after from that can matter inside a quoted attribute
// value ('<', '>', a quote or CR), or n.
qsizetype findInQuotes(const char16_t *s, qsizetype from, qsizetype n) {
    // '<' is searched for because step handles it before any quote state, so a '<' inside a quoted
    // value still opens a tag.
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i bit = _mm_set1_epi16(2);
    const __m128i gt = _mm_set1_epi16(u'>');
    const __m128i dq = _mm_set1_epi16(u'"');
    const __m128i sq = _mm_set1_epi16(u'\'');
    const __m128i cr = _mm_set1_epi16(u'\r');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(_mm_or_si128(v, bit), gt), _mm_cmpeq_epi16(v, dq)),
            _mm_or_si128(_mm_cmpeq_epi16(v, sq), _mm_cmpeq_epi16(v, cr)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask)
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    while (i < n && (s[i] | 2) != u'>' && s[i] != u'"' && s[i] != u'\'' && s[i] != u'\r')
        ++i;
    return i;
}

} // namespace

QString MarkupChecker::Finding::line() const {
    // For an Important finding at 12 this gives "i12: " followed by the message.
    return kindLetter(kind) + QString::number(position) + u": "_s + message;
}

MarkupChecker::DocumentType MarkupChecker::DocumentType::ofPath(const QString &path) {
    // markup comes from the two file-type tests; the extension is kept as filetypes returns it,
    // and run upper-cases it for the warning.
    return {filetypes::isHtml(path) || filetypes::isPhp(path), filetypes::extensionOf(path)};
}

QChar MarkupChecker::kindLetter(Kind kind) {
    switch (kind) {
    case Kind::Fatal:
        return u'f';
    case Kind::Important:
        return u'i';
    case Kind::Remark:
        return u'r';
    case Kind::Message:
        break;
    }
    // Message, and any value outside the four, falls out of the switch to 'm'.
    return u'm';
}

bool MarkupChecker::isKnownTag(QStringView name) {
    // Checking the size first keeps the copy within buf; "DIV" is lowered to "div" before the
    // lookup.
    if (name.isEmpty() || name.size() > kLongestTag)
        return false;
    char16_t buf[kLongestTag];
    for (qsizetype i = 0; i < name.size(); ++i)
        buf[i] = lower(name[i].unicode());
    return knownTags().contains(std::u16string_view(buf, size_t(name.size())));
}

QList<MarkupChecker::Finding> MarkupChecker::check(QStringView text, const DocumentType &type,
                                                   const QString &folder,
                                                   const FileExists &exists) {
    return run(text, type, folder, exists, true);
}

QList<MarkupChecker::Finding> MarkupChecker::checkCharByChar(QStringView text,
                                                             const DocumentType &type,
                                                             const QString &folder,
                                                             const FileExists &exists) {
    return run(text, type, folder, exists, false);
}

QList<MarkupChecker::Finding> MarkupChecker::run(QStringView text, const DocumentType &type,
                                                 const QString &folder, const FileExists &exists,
                                                 bool skipAhead) {
    MarkupChecker checker(text, folder, exists);
    checker.m_skipAhead = skipAhead;
    // The format warning is added first, at position 0 with length 0, so it leads the list.
    if (!type.markup)
        checker.add(Kind::Message, 0,
                    u"Проверка данного формата ("_s + type.extension.toUpper() +
                        u") скорее всего некорректна"_s);
    // Texts of five or fewer characters are not scanned and get only the warning or the no-errors
    // message.
    if (text.size() > 5)
        checker.scan();
    if (checker.m_findings.isEmpty())
        checker.add(Kind::Message, 0, kNoErrors);
    return std::move(checker.m_findings);
}

// m_s points into the caller's text and m_exists refers to the caller's function; both stay valid
// because the checker lives only inside run.
MarkupChecker::MarkupChecker(QStringView text, const QString &folder, const FileExists &exists)
    : m_text(text), m_s(reinterpret_cast<const char16_t *>(text.utf16())), m_n(text.size()),
      m_folder(folder), m_exists(exists) {
    // A trailing slash lets checkLink append the value directly; an empty folder stays empty, so
    // links are then tested as written.
    if (!m_folder.isEmpty() && !m_folder.endsWith(u'/'))
        m_folder += u'/';
}

void MarkupChecker::add(Kind kind, qsizetype position, const QString &message) {
    // Whole-document messages sit at position 0 with length 0; every other finding covers one
    // character.
    m_findings.append({position, position > 0 ? 1 : 0, kind, message});
}

void MarkupChecker::fatal(qsizetype position, const QString &message) {
    add(Kind::Fatal, position, message);
    // scan tests this before each character, so nothing after a fatal finding is examined.
    m_stopped = true;
}

// Whether the characters ending at index i spell what; only the text side is lowered, so what must
// be lowercase. For "-->" with the '>' at i = 9, the compare starts at 9 + 1 - 3 = 7.
bool MarkupChecker::endsWith(qsizetype i, QStringView what) const {
    const qsizetype k = what.size();
    // Fewer than k characters up to i, or i past the end: no match.
    if (i + 1 < k || i >= m_n)
        return false;
    const char16_t *from = m_s + i + 1 - k;
    for (qsizetype j = 0; j < k; ++j)
        if (lower(from[j]) != what[j].unicode())
            return false;
    return true;
}

void MarkupChecker::scan() {
    // Char-by-char mode: every index goes to step.
    if (!m_skipAhead) {
        for (qsizetype i = 0; i < m_n && !m_stopped; ++i)
            step(i);
        return;
    }
    for (qsizetype i = 0; i < m_n && !m_stopped; ++i) {
        // Most characters change nothing; jump to the next one that can.
        if (m_inComment || m_inRawText || m_inProcessing) {
            i = findClose(m_s, i, m_n);
        } else if (!m_afterOpen && !m_inTagName && !m_inAttributes && !m_inAttrName &&
                   !m_afterEquals && !m_inValue) {
            i = findAngle(m_s, i, m_n);
        } else if (m_afterOpen) {
            // The first character of a tag goes through every rule.
        } else if (m_inTagName) {
            // Name characters only lengthen the name.
            for (char16_t ch; i < m_n && isNameChar(ch = lower(m_s[i])); ++i)
                m_tagName.push_back(ch);
        } else if (m_inAttrName) {
            // As for tag names: the loop does step's work for each name character and leaves the
            // first other one to step.
            for (char16_t ch; i < m_n && isAttrNameChar(ch = lower(m_s[i])); ++i)
                m_attrName.push_back(ch);
        } else if (m_inQuotes && !m_afterEquals) {
            // Inside quotes only quotes, CR and angle brackets do anything.
            i = findInQuotes(m_s, i, m_n);
        }
        // In other states inside a tag, such as between attributes or in an unquoted value, i is
        // left as it was and each character reaches step; a jump that hit the end stops the scan.
        if (i >= m_n)
            break;
        step(i);
    }
}

void MarkupChecker::step(qsizetype i) {
    // p is the 1-based position of this character, the form every finding uses.
    const qsizetype p = i + 1;
    const char16_t c = lower(m_s[i]);

    // '!' right after '<' with "--" behind it opens a comment; the open count goes back down
    // because the comment's closing '>' never reaches the counting rule below.
    if (!m_inRawText && !m_inProcessing && m_afterOpen && c == u'!' && i + 2 < m_n &&
        m_s[i + 1] == u'-' && m_s[i + 2] == u'-') {
        m_afterOpen = false;
        --m_openCount;
        m_inComment = true;
        return;
    }
    if (m_inComment) {
        // "<!-->" ends at once: at its '>' the last three characters are "-->".
        if (c == u'>' && endsWith(i, u"-->"))
            m_inComment = false;
        return;
    }
    if (m_inRawText) {
        // The closing tag is complete here; going on with its ">" would count it as a
        // close without an open.
        if (c == u'>' && endsWith(i, m_rawTextEnd)) {
            m_inRawText = false;
            m_lastTagIsDoctype = false;
        }
        return;
    }
    // '?' right after '<' starts a processing instruction such as "<?php", which lasts until "?>";
    // like a comment it leaves the open count.
    if (m_afterOpen && c == u'?') {
        m_afterOpen = false;
        --m_openCount;
        m_inProcessing = true;
        return;
    }
    if (m_inProcessing) {
        // i >= 1 keeps the look-back inside the text.
        if (c == u'>' && i >= 1 && m_s[i - 1] == u'?')
            m_inProcessing = false;
        return;
    }
    // Handled before every tag and quote state, so a '<' inside a tag or a quoted value is a new
    // tag.
    if (c == u'<') {
        m_afterOpen = true;
        ++m_openCount;
        // 1-based position of the character after '<': for "<p" at offset 0, p = 1 and m_tagStart
        // = 2.
        m_tagStart = p + 1;
        // A second '<' before the previous tag's '>'.
        if (m_openCount > 1)
            fatal(p, kUnclosedTag);
        return;
    }
    // No return below the count: '>' goes on through the rules that end a name, value or attribute
    // list.
    if (c == u'>') {
        // A script or style tag with attributes starts its body at its own '>'.
        if (m_rawTextPending) {
            m_rawTextPending = false;
            m_inRawText = true;
        }
        // Below zero: a '>' with no '<' before it.
        if (--m_openCount < 0) {
            fatal(p, kExtraClose);
            return;
        }
    }
    // The character right after '<'.
    if (m_afterOpen) {
        m_afterOpen = false;
        if (isNameChar(c)) {
            m_inTagName = true;
            m_tagName.assign(1, c);
        } else if (c == u'>') {
            // The '>' of "<>" has already lowered the count above.
            add(Kind::Important, p, kEmptyTag);
        } else if (c == u'\t' || c == u' ') {
            add(Kind::Important, m_tagStart, kBlankAfterOpen);
        } else {
            add(Kind::Important, p, kBadNameChar);
        }
        return;
    }
    // A '>' ends the name with no attributes; blank, tab, LF or CR end it and attributes follow.
    // Any other character is reported but the name goes on.
    if (m_inTagName) {
        if (isNameChar(c))
            m_tagName.push_back(c);
        else if (c == u'>')
            endTagName(false);
        else if (c == u'\t' || c == u'\n' || c == u'\r' || c == u' ')
            endTagName(true);
        else
            add(Kind::Important, p, kBadNameChar);
        return;
    }
    // The first quote met while none is open becomes the opener. Without a '=' before it the quote
    // is stray, except after a doctype, whose identifiers are quoted.
    if (m_inAttributes && (c == u'"' || c == u'\'')) {
        if (!m_doubleOpen && !m_singleOpen && m_opener == 0) {
            m_opener = c;
            if (!m_afterEquals && !m_lastTagIsDoctype)
                add(Kind::Important, p, kStrayQuote);
        }
        // Each kind toggles on its own; closing the opener's kind clears the other too. In
        // title="it's" the apostrophe turns single quotes on, and the closing double quote, being
        // the opener's kind, turns both off.
        if (c == u'"') {
            m_doubleOpen = !m_doubleOpen;
            if (!m_doubleOpen && m_opener == u'"') {
                m_singleOpen = false;
                m_opener = 0;
            }
        } else {
            m_singleOpen = !m_singleOpen;
            if (!m_singleOpen && m_opener == u'\'') {
                m_doubleOpen = false;
                m_opener = 0;
            }
        }
        // No return: the same quote then reaches the '=' and value rules, which open or close the
        // value.
        m_inQuotes = m_doubleOpen || m_singleOpen;
    }
    // An attribute name can start only between attributes, never inside a value or quotes.
    if (m_inAttributes && !m_inAttrName && !m_inValue && !m_afterEquals && !m_inQuotes &&
        isAttrNameChar(c)) {
        m_inAttrName = true;
        m_attrName.assign(1, c);
        return;
    }
    if (m_inAttrName) {
        if (isAttrNameChar(c)) {
            m_attrName.push_back(c);
            return;
        }
        // '=' expects a value, '>' ends the tag, a blank lets another name follow; anything else
        // is reported.
        m_inAttrName = false;
        if (c == u'=')
            m_afterEquals = true;
        else if (c == u'>')
            m_inAttributes = false;
        else if (!isBlank(c))
            add(Kind::Important, p, kBadAttrChar);
        return;
    }
    if (m_afterEquals) {
        // The character after '='.
        m_afterEquals = false;
        // Quoted: the value starts after the quote. Blank or '>': no value. Otherwise this
        // character starts an unquoted value.
        if (c == u'"' || c == u'\'') {
            m_inValue = true;
            m_valueStart = p + 1;
        } else if (isBlank(c)) {
            add(Kind::Important, p, kLostValue);
        } else if (c == u'>') {
            m_inAttributes = false;
            add(Kind::Important, p, kLostValue);
        } else {
            m_inValue = true;
            m_valueStart = p;
        }
        return;
    }
    if (m_inValue) {
        // Unquoted values end at a blank or a quote, or at '>', which also closes the tag. A
        // quoted value closes here too, since the quote rule above has already cleared m_inQuotes.
        if (!m_inQuotes && (isBlank(c) || c == u'"' || c == u'\'')) {
            m_inValue = false;
            endValue(p);
        } else if (!m_inQuotes && c == u'>') {
            m_inValue = false;
            m_inAttributes = false;
            endValue(p);
        } else if (m_inQuotes && (c == u'\r' || c == u'>')) {
            add(Kind::Remark, p, kOpenQuotes);
        }
        return;
    }
    // A '>' between attributes closes the tag.
    if (c == u'>')
        m_inAttributes = false;
}

void MarkupChecker::endTagName(bool toAttributes) {
    // "/div" and "br/" are looked up as "div" and "br"; "/" alone leaves an empty name, which is
    // unknown.
    std::u16string_view name(m_tagName);
    std::u16string_view bare = name;
    if (!bare.empty() && bare.front() == u'/')
        bare.remove_prefix(1);
    if (!bare.empty() && bare.back() == u'/')
        bare.remove_suffix(1);
    if (!isKnownTag(QStringView(bare.data(), qsizetype(bare.size()))))
        add(Kind::Important, m_tagStart, kUnknownTag);
    // The unstripped name is compared, so "/script" does not start a raw body.
    for (const auto &raw : kRawTextElements) {
        if (name == raw[0]) {
            // A raw text element starts its body at its ">", with or without attributes.
            m_rawTextEnd = QStringView(raw[1].data(), qsizetype(raw[1].size()));
            // With attributes the body waits for the tag's '>'; without, this step is already at
            // that '>'.
            if (toAttributes)
                m_rawTextPending = true;
            else
                m_inRawText = true;
        }
    }
    // "</" followed by a blank: a closing tag with no name.
    if (toAttributes && name == u"/")
        add(Kind::Important, m_tagStart, kNoClosedName);
    // Read by the quote rule for the attributes that follow.
    m_lastTagIsDoctype = name == u"!doctype";
    m_tagName.clear();
    m_inTagName = false;
    // Attribute rules run only if the name ended at a blank or line break.
    m_inAttributes = toAttributes;
}

void MarkupChecker::endValue(qsizetype p) {
    // Attribute names are collected lowercase, so SRC and Href match too.
    if (m_attrName != u"src" && m_attrName != u"href")
        return;
    // The value runs from its start up to the character before p (1-based, inclusive).
    const qsizetype from = qBound<qsizetype>(0, m_valueStart - 1, m_n);
    // qBound keeps both ends inside the text and to not below from.
    const qsizetype to = qBound<qsizetype>(from, p - 1, m_n);
    checkLink(p, from, to);
}

void MarkupChecker::checkLink(qsizetype p, qsizetype from, qsizetype to) {
    // The value in its own letter case: file names are case-sensitive.
    QStringView v = m_text.sliced(from, to - from);
    if (v.isEmpty()) {
        add(Kind::Remark, p, kEmptyLink);
        return;
    }
    // "//host/path" names another site, like "http://host/path".
    const bool network = v.startsWith(u"//");
    // One leading slash or backslash is dropped, so "/img/a.png" is tested inside the folder like
    // "img/a.png".
    if (v.front() == u'/' || v.front() == u'\\')
        v = v.sliced(1);
    // The query is not part of the file name; "?a=1" alone leaves nothing and counts as empty.
    const qsizetype query = v.indexOf(u'?');
    if (query >= 0)
        v.truncate(query);
    if (v.isEmpty()) {
        add(Kind::Remark, p, kEmptyLink);
        return;
    }
    // Links to other sites, scripts, mail, in-page anchors, "$" values and anything with a scheme
    // are not files to look for.
    if (network || v.contains(u"://") || startsWithNoCase(v, "javascript"_L1) ||
        startsWithNoCase(v, "mailto:"_L1) || startsWithNoCase(v, "gopher:"_L1) ||
        v.front() == u'#' || v.front() == u'$' || hasScheme(v))
        return;

    // The fragment names a place inside the file, not part of its name.
    QStringView file = v;
    const qsizetype fragment = file.indexOf(u'#');
    if (fragment >= 0)
        file.truncate(fragment);

    // Without a file callback only the empty-link checks apply.
    if (!m_exists)
        return;
    // Folder and value as one name: the value's percent escapes decoded (the program writes
    // them for blanks, quotes, parentheses and the like in file names), backslashes become
    // slashes, and runs of slashes one slash.
    QString decoded;
    // Decoding happens only when a '%' is present; file then views decoded, which lives to the end
    // of the call.
    if (file.contains(u'%')) {
        decoded = QUrl::fromPercentEncoding(file.toUtf8());
        file = decoded;
    }
    // One buffer reused for every link.
    QString &path = m_path;
    path.resize(0);
    path.reserve(m_folder.size() + file.size());
    // With folder "site/" and file "img\a.png", path becomes "site/img/a.png"; a run such as
    // "a//b" becomes "a/b".
    for (QStringView part : {QStringView(m_folder), file}) {
        for (qsizetype k = 0; k < part.size(); ++k) {
            QChar ch = part[k];
            if (ch == u'\\')
                ch = u'/';
            if (ch != u'/' || !path.endsWith(u'/'))
                path += ch;
        }
    }
    // Pages link to the same few files again and again; the disk is asked once per name.
    auto known = m_existing.constFind(path);
    if (known == m_existing.cend())
        known = m_existing.insert(path, m_exists(path));
    // The message shows the link as written, without its query but with any fragment, and not
    // decoded.
    if (!known.value())
        add(Kind::Remark, p,
            u"Неверный путь! Файл \""_s + v.toString() + u"\" не найден на диске."_s);
}
