#include "foundation/encodings.h"

#include "foundation/cp1251.h"
#include "foundation/singlebytecodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The letters of the KOI8-R codes 0xC0..0xFF, in code order.
constexpr char16_t kKoiLetters[] = u"юабцдефгхийклмнопярстужвьызшэщчъ"
                                   u"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";
static_assert(sizeof(kKoiLetters) / sizeof(char16_t) == 64 + 1);

// The three signs after the letters: "№" is carried as 0x97.
constexpr std::pair<unsigned char, char16_t> kKoiSigns[] = {
    {0x97, u'№'}, {0xA3, u'ё'}, {0xB3, u'Ё'}};

// Bytes outside the table are read as Windows-1251 reads them, except three: read that way
// they would be "Ё", "ё" and "№", which the table already gives to 0xB3, 0xA3 and 0x97. They
// take their KOI8-R box-drawing characters instead, so that every byte has a character of
// its own and a file comes back unchanged. In return the Windows-1251 characters of 0x97,
// 0xA3 and 0xB3 ("—", "Ј", "і") have no KOI8 byte.
constexpr std::pair<unsigned char, char16_t> kKoiClashes[] = {
    {0xA8, u'\u2557'}, {0xB8, u'\u2566'}, {0xB9, u'\u2567'}};

char16_t cp1251Char(unsigned char b) {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString chars = cp1251::decode(all);
        for (int i = 0; i < 256; ++i)
            t[i] = chars.at(i).unicode();
        return t;
    }();
    return table[b];
}

struct Koi8Table {
    std::array<char16_t, 256> toChar{};
    // (character, byte) for bytes from 0x80, sorted by character.
    std::array<std::pair<char16_t, unsigned char>, 128> toByte{};
    // The byte of every UTF-16 unit, 0 for one the encoding lacks (U+0000 is byte 0 itself).
    std::array<unsigned char, 65536> fast{};

    Koi8Table() {
        for (int b = 0; b < 256; ++b)
            toChar[b] = cp1251Char(static_cast<unsigned char>(b));
        for (int i = 0; i < 64; ++i)
            toChar[0xC0 + i] = kKoiLetters[i];
        for (const auto &[b, c] : kKoiSigns)
            toChar[b] = c;
        for (const auto &[b, c] : kKoiClashes)
            toChar[b] = c;
        for (int b = 0x80; b < 256; ++b)
            toByte[b - 0x80] = {toChar[b], static_cast<unsigned char>(b)};
        std::sort(toByte.begin(), toByte.end());
        for (int c = 0x80; c < 65536; ++c)
            if (const int b = byteFor(char16_t(c)); b > 0)
                fast[c] = static_cast<unsigned char>(b);
        for (int c = 0; c < 0x80; ++c)
            fast[c] = static_cast<unsigned char>(c);
    }

    // Byte for a character, or -1.
    int byteFor(char16_t c) const {
        if (c < 0x80)
            return c;
        const auto it = std::lower_bound(toByte.begin(), toByte.end(),
                                         std::pair<char16_t, unsigned char>{c, 0});
        return it != toByte.end() && it->first == c ? it->second : -1;
    }
};

const Koi8Table &koi8() {
    static const Koi8Table table;
    return table;
}

QByteArray numericReference(char32_t code) {
    // A lone surrogate is no character; browsers would show the replacement character.
    if (code >= 0xD800 && code <= 0xDFFF)
        code = 0xFFFD;
    return "&#" + QByteArray::number(quint32(code)) + ';';
}

QByteArray replacement(char32_t code, encodings::Unmappable policy) {
    return policy == encodings::Unmappable::NumericReference ? numericReference(code)
                                                             : QByteArray("?");
}

// The code point at i (a surrogate pair counts as one), advancing i past it.
char32_t codePointAt(QStringView text, qsizetype &i) {
    const char16_t c = text[i].unicode();
    ++i;
    if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i++].unicode());
    return c;
}

bool isLoneSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

QString decodeKoi8(QByteArrayView bytes) {
    const Koi8Table &t = koi8();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        d[i] = QChar(t.toChar[s[i]]);
    return out;
}

QByteArray encodeKoi8(QStringView text, encodings::Unmappable policy, qsizetype *lost) {
    const Koi8Table &t = koi8();
    return singlebytecodec::encode(
        text, t.fast.data(), [policy](char32_t code) { return replacement(code, policy); }, lost);
}

// Length of the well-formed UTF-8 sequence at s[i], or 0.
int utf8SequenceAt(const unsigned char *s, qsizetype i, qsizetype n, char32_t &code) {
    const unsigned char b = s[i];
    int len;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        code = b & 0x0F;
        if (b == 0xE0)
            lo = 0xA0; // overlong
        else if (b == 0xED)
            hi = 0x9F; // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        code = b & 0x07;
        if (b == 0xF0)
            lo = 0x90; // overlong
        else if (b == 0xF4)
            hi = 0x8F; // beyond U+10FFFF
    } else {
        return 0;
    }
    if (n - i < len)
        return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char c = s[i + k];
        if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF))
            return 0;
        code = (code << 6) | (c & 0x3F);
    }
    return len;
}

// The blocks stray bytes may stand in, in order of preference: the private-use area of the
// first plane from its top down (icon fonts crowd its bottom), then that of plane 15.
constexpr int kBmpBlocks = (0xF800 - 0xE000) / 0x80;
constexpr int kPlane15Blocks = 0xFF80 / 0x80;
constexpr int kStrayBlocks = kBmpBlocks + kPlane15Blocks;

char32_t strayBlock(int index) {
    return index < kBmpBlocks ? char32_t(0xF780 - 0x80 * index)
                              : char32_t(0xF0000 + 0x80 * (index - kBmpBlocks));
}

// The candidate block holding code, or -1.
int strayBlockIndex(char32_t code) {
    if (code >= 0xE000 && code < 0xF800)
        return int(0xF780 - (code & ~char32_t(0x7F))) / 0x80;
    if (code >= 0xF0000 && code < 0xF0000 + 0x80 * kPlane15Blocks)
        return kBmpBlocks + int(code - 0xF0000) / 0x80;
    return -1;
}

void appendCode(QString &out, char32_t code) {
    if (code > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(code)));
        out.append(QChar(QChar::lowSurrogate(code)));
    } else {
        out.append(QChar(char16_t(code)));
    }
}

QString decodeUtf8(QByteArrayView bytes, encodings::StrayBytes *stray) {
    // Valid text, the usual case, goes through Qt's vectorised decoder; only text with
    // invalid sequences takes the byte-by-byte road below.
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                    QStringDecoder::Flag::Stateless);
    QString fast = strict.decode(bytes);
    if (!strict.hasError())
        return fast;
    fast = QString();
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();

    // First the blocks the text itself uses and the stray bytes.
    std::vector<bool> used(kStrayBlocks, false);
    encodings::StrayBytes found;
    for (qsizetype i = 0; i < n;) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t code = 0;
        const int len = utf8SequenceAt(s, i, n, code);
        if (len == 0) {
            if (found.count++ == 0)
                found.firstOffset = i;
            ++i;
            continue;
        }
        if (const int block = strayBlockIndex(code); block >= 0)
            used[block] = true;
        i += len;
    }
    for (int block = 0; block < kStrayBlocks && found.base == 0; ++block)
        if (!used[block])
            found.base = strayBlock(block);
    if (stray)
        *stray = found;

    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out.append(QChar(b));
            ++i;
            continue;
        }
        char32_t code = 0;
        const int len = utf8SequenceAt(s, i, n, code);
        if (len == 0) {
            if (found.base != 0)
                appendCode(out, found.base + (b - 0x80));
            else
                out.append(QChar(cp1251Char(b)));
            ++i;
            continue;
        }
        appendCode(out, code);
        i += len;
    }
    return out;
}

QByteArray encodeUtf8(QStringView text, encodings::Unmappable policy, qsizetype *lost) {
    // Without lone surrogates nothing is lost, and Qt's vectorised encoder does the work.
    if (text.isValidUtf16()) {
        if (lost)
            *lost = 0;
        return text.toUtf8();
    }
    QByteArray out;
    out.reserve(text.size() * 2);
    qsizetype missing = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t code = codePointAt(text, i);
        if (code < 0x80) {
            out.append(char(code));
        } else if (code < 0x800) {
            out.append(char(0xC0 | (code >> 6)));
            out.append(char(0x80 | (code & 0x3F)));
        } else if (isLoneSurrogate(code)) {
            ++missing;
            out.append(replacement(code, policy));
        } else if (code < 0x10000) {
            out.append(char(0xE0 | (code >> 12)));
            out.append(char(0x80 | ((code >> 6) & 0x3F)));
            out.append(char(0x80 | (code & 0x3F)));
        } else {
            out.append(char(0xF0 | (code >> 18)));
            out.append(char(0x80 | ((code >> 12) & 0x3F)));
            out.append(char(0x80 | ((code >> 6) & 0x3F)));
            out.append(char(0x80 | (code & 0x3F)));
        }
    }
    if (lost)
        *lost = missing;
    return out;
}

constexpr qsizetype kMaxCharsetLength = 23;

inline char16_t asciiUpper(char16_t c) {
    return c >= 'a' && c <= 'z' ? char16_t(c - 32) : c;
}

inline bool endsCharset(char16_t c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '"' || c == '\'' || c == '>';
}

// Byte vectors the compiler turns into the processor's own instructions. On x86-64 the
// functions using them are compiled twice, for AVX2 and for the baseline SSE2, and the one the
// processor runs is chosen when the program loads.
constexpr int kWide = 32;
using Bytes = unsigned char __attribute__((vector_size(kWide)));
#if defined(__x86_64__) && !defined(__clang__)
#define WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_CLONES
#endif

// The first "<" in s[from, end) followed by the byte second and then third or otherThird, all
// in lower case, or end. A byte that differs from those in bit 0x20 only passes too: callers
// compare the whole name.
WIDE_CLONES qsizetype nextByteTag(const unsigned char *s, qsizetype from, qsizetype end,
                                  unsigned char second, unsigned char third,
                                  unsigned char otherThird) {
    qsizetype i = from;
    // Many places at a time: most of a page holds no tag this could be.
    for (; i + kWide + 2 <= end; i += kWide) {
        Bytes a, b, c;
        std::memcpy(&a, s + i, kWide);
        std::memcpy(&b, s + i + 1, kWide);
        std::memcpy(&c, s + i + 2, kWide);
        b |= 0x20;
        c |= 0x20;
        const Bytes hit =
            Bytes(a == '<') & Bytes(b == second) & (Bytes(c == third) | Bytes(c == otherThird));
        std::uint64_t words[kWide / 8];
        std::memcpy(words, &hit, sizeof words);
        std::uint64_t any = 0;
        for (const std::uint64_t w : words)
            any |= w;
        if (any == 0)
            continue;
        for (int k = 0; k < kWide; ++k)
            if (hit[k])
                return i + k;
    }
    for (; i + 2 < end; ++i)
        if (s[i] == '<' && (s[i + 1] | 0x20) == second &&
            ((s[i + 2] | 0x20) == third || (s[i + 2] | 0x20) == otherThird))
            return i;
    return end;
}

// The counts of the UTF-8 test (lead bytes D0 and D1, and those of them followed by a Cyrillic
// continuation byte) for the pairs starting in s[0, n - 1), many at a time: added to counts,
// and the place where the caller goes on one pair at a time returned.
WIDE_CLONES qsizetype countLeadPairs(const unsigned char *s, qsizetype n, long long counts[4]) {
    qsizetype i = 0;
    // A pair needs the byte after it: the last load ends at s[i + kWide] < s[n]. The counts
    // are kept in bytes for at most 255 rounds, then summed.
    while (n - 1 - i >= kWide) {
        const qsizetype rounds = std::min<qsizetype>(255, (n - 1 - i) / kWide);
        Bytes d{}, e{}, gd{}, ge{};
        for (qsizetype r = 0; r < rounds; ++r, i += kWide) {
            Bytes b, c;
            std::memcpy(&b, s + i, kWide);
            std::memcpy(&c, s + i + 1, kWide);
            const Bytes isD = Bytes(b == 0xD0);
            const Bytes isE = Bytes(b == 0xD1);
            const Bytes goodD =
                Bytes(c == 0x81) | Bytes(Bytes(c - 0x90) <= 0x0F) | Bytes(Bytes(c - 0xA1) <= 0x1E);
            const Bytes goodE = Bytes(Bytes(c - 0x80) <= 0x0F) | Bytes(c == 0x91);
            // A true comparison is all ones, -1 in a byte: subtracting it counts one.
            d -= isD;
            e -= isE;
            gd -= isD & goodD;
            ge -= isE & goodE;
        }
        for (int k = 0; k < kWide; ++k) {
            counts[0] += d[k];
            counts[1] += e[k];
            counts[2] += gd[k];
            counts[3] += ge[k];
        }
    }
    return i;
}

// The search behind findCharset, on UTF-16 text or on raw bytes.
template <typename Ch> encodings::CharsetSpot findCharsetIn(const Ch *s, qsizetype n) {
    auto matchAt = [&](qsizetype i, const char *pattern, qsizetype len, qsizetype end) {
        if (i + len > end)
            return false;
        for (qsizetype k = 0; k < len; ++k)
            if (asciiUpper(char16_t(s[i + k])) != char16_t(pattern[k]))
                return false;
        return true;
    };

    // Both scans jump from one "<" that could begin a name they look for to the next: a file
    // without a head is read to its end, and most of its characters are no "<". Text goes
    // from "<" to "<" with the library's vectorised search; bytes are looked at 32 at a time,
    // for a "<" before the first letters of the names.
    const auto nextTag = [s](qsizetype from, qsizetype end, unsigned char second,
                             unsigned char third, unsigned char otherThird) -> qsizetype {
        if constexpr (sizeof(Ch) == 1) {
            return nextByteTag(s, from, end, second, third, otherThird);
        } else {
            if (from >= end)
                return end;
            const qsizetype at = QStringView(s + from, end - from).indexOf(u'<');
            return at < 0 ? end : from + at;
        }
    };

    qsizetype limit = n;
    for (qsizetype i = nextTag(0, n, '/', 'h', 'b'); i + 1 < n;
         i = nextTag(i + 1, n, '/', 'h', 'b')) {
        if (s[i + 1] == '/' && (matchAt(i, "</HEAD", 6, n) || matchAt(i, "</BODY", 6, n))) {
            limit = i;
            break;
        }
    }

    encodings::CharsetSpot spot;
    for (qsizetype i = nextTag(0, limit, 'm', 'e', 'e'); i < limit;) {
        if (!matchAt(i, "<META", 5, limit)) {
            i = nextTag(i + 1, limit, 'm', 'e', 'e');
            continue;
        }
        qsizetype tagEnd = i + 5;
        while (tagEnd < limit && s[tagEnd] != '>')
            ++tagEnd;
        for (qsizetype j = i + 5; j < tagEnd; ++j) {
            if (!matchAt(j, "CHARSET=", 8, tagEnd))
                continue;
            qsizetype start = j + 8;
            char16_t quote = 0;
            if (start < n && (s[start] == '"' || s[start] == '\'')) {
                quote = char16_t(s[start]);
                ++start;
            }
            qsizetype k = start;
            while (k < n && k - start < kMaxCharsetLength && !endsCharset(char16_t(s[k])))
                ++k;
            spot.found = true;
            spot.start = start;
            spot.length = k - start;
            spot.quoted = quote != 0;
            // Only a value followed by its terminator is replaced; inside quotes only the
            // closing quote will do, so that rewriting never breaks the tag.
            spot.writable = spot.length < kMaxCharsetLength && k < n &&
                            endsCharset(char16_t(s[k])) && (!quote || s[k] == quote);
            spot.value.reserve(spot.length);
            for (qsizetype m = start; m < k; ++m)
                spot.value.append(QChar(char16_t(s[m])));
            return spot;
        }
        i = nextTag(tagEnd, limit, 'm', 'e', 'e');
    }
    return spot;
}

} // namespace

namespace encodings {

bool isValid(int encoding) {
    return encoding >= Windows1251 && encoding <= Koi8U;
}

int normalized(int encoding) {
    return isValid(encoding) ? encoding : Windows1251;
}

QString charsetName(int encoding) {
    switch (normalized(encoding)) {
    case Utf8:
        return QStringLiteral("UTF-8");
    case Koi8R:
        return QStringLiteral("KOI8-R");
    case Koi8U:
        return QStringLiteral("KOI8-U");
    default:
        return QStringLiteral("Windows-1251");
    }
}

int fromCharsetName(QStringView name) {
    for (int e = Windows1251; e <= Koi8U; ++e)
        if (name.compare(charsetName(e), Qt::CaseInsensitive) == 0)
            return e;
    return 0;
}

namespace {

QByteArray encodeText(QStringView text, int encoding, Unmappable policy, qsizetype *lost) {
    switch (normalized(encoding)) {
    case Utf8:
        return encodeUtf8(text, policy, lost);
    case Koi8R:
    case Koi8U:
        return encodeKoi8(text, policy, lost);
    default:
        return cp1251::encode(
            text, [policy](char32_t code) { return replacement(code, policy); }, lost);
    }
}

} // namespace

QString decode(QByteArrayView bytes, int encoding, StrayBytes *stray) {
    if (stray)
        *stray = StrayBytes();
    switch (normalized(encoding)) {
    case Utf8:
        return decodeUtf8(bytes, stray);
    case Koi8R:
    case Koi8U:
        return decodeKoi8(bytes);
    default:
        return cp1251::decode(bytes);
    }
}

QByteArray encode(QStringView text, int encoding, Unmappable policy, qsizetype *lost,
                  char32_t strayBase) {
    if (strayBase == 0 || countStrayBytes(text, strayBase) == 0)
        return encodeText(text, encoding, policy, lost);
    // The runs between stray bytes are encoded as usual; each stray byte is written as itself.
    QByteArray out;
    out.reserve(text.size() * 2);
    qsizetype missing = 0;
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        qsizetype runLost = 0;
        out += encodeText(text.sliced(runStart, end - runStart), encoding, policy, &runLost);
        missing += runLost;
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        const char32_t code = codePointAt(text, i);
        if (isStrayByte(code, strayBase)) {
            flushRun(at);
            out.append(char(0x80 + (code - strayBase)));
            runStart = i;
        }
    }
    flushRun(text.size());
    if (lost)
        *lost = missing;
    return out;
}

qsizetype countStrayBytes(QStringView text, char32_t strayBase) {
    if (strayBase == 0)
        return 0;
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size();)
        count += isStrayByte(codePointAt(text, i), strayBase);
    return count;
}

QString strayBytesAsWindows1251(QStringView text, char32_t strayBase) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        const char32_t code = codePointAt(text, i);
        if (isStrayByte(code, strayBase))
            out.append(QChar(cp1251Char(uchar(0x80 + (code - strayBase)))));
        else
            out.append(text.sliced(at, i - at));
    }
    return out;
}

qsizetype countUnmappable(QStringView text, int encoding, char32_t strayBase) {
    const int e = normalized(encoding);
    // Stray bytes are written as they are; no other encoding has a private-use character.
    qsizetype count = e == Utf8 ? 0 : -countStrayBytes(text, strayBase);
    const Koi8Table &t = koi8();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        const char32_t code = codePointAt(text, i);
        switch (e) {
        case Utf8:
            count += isLoneSurrogate(code);
            break;
        case Koi8R:
        case Koi8U:
            count += code > 0xFFFF || t.byteFor(char16_t(code)) < 0;
            break;
        default:
            count += code > 0xFFFF || !cp1251::canEncode(text[at]);
            break;
        }
    }
    return count;
}

bool looksLikeUtf8(QByteArrayView raw) {
    long long d = 1, e = 1, gd = 1, ge = 1;
    const auto *s = reinterpret_cast<const unsigned char *>(raw.data());
    const qsizetype n = raw.size();
    long long counts[4] = {0, 0, 0, 0};
    qsizetype i = countLeadPairs(s, n, counts);
    d += counts[0];
    e += counts[1];
    gd += counts[2];
    ge += counts[3];
    // Without branches on the bytes, so that the compiler can count many bytes at once.
    for (; i + 1 < n; ++i) {
        const unsigned char b = s[i];
        const unsigned char c = s[i + 1];
        const int isD = b == 0xD0;
        const int isE = b == 0xD1;
        const int goodD = (c == 0x81) | (unsigned(c - 0x90) <= 0x0F) | (unsigned(c - 0xA1) <= 0x1E);
        const int goodE = (unsigned(c - 0x80) <= 0x0F) | (c == 0x91);
        d += isD;
        e += isE;
        gd += isD & goodD;
        ge += isE & goodE;
    }
    // The last byte has no follower to be good.
    if (n > 0) {
        d += s[n - 1] == 0xD0;
        e += s[n - 1] == 0xD1;
    }
    return gd + ge >= 3 && double(gd + ge) / double(d + e) > 0.8;
}

bool hasUtf8Bom(QByteArrayView raw) {
    return raw.startsWith("\xEF\xBB\xBF");
}

Detected detectDocument(QByteArrayView raw) {
    Detected result;
    result.hadBom = hasUtf8Bom(raw);
    const int named = fromCharsetName(readCharsetBytes(raw));
    result.encoding = named ? named : Windows1251;
    if (result.hadBom)
        result.encoding = Utf8; // as browsers do, the mark outweighs the declaration
    else if (result.encoding == Windows1251 && looksLikeUtf8(raw))
        result.encoding = Utf8;
    return result;
}

int detect(QByteArrayView raw) {
    return detectDocument(raw).encoding;
}

QString decodeDocument(QByteArrayView raw, int *encoding, StrayBytes *stray) {
    const Detected d = detectDocument(raw);
    if (encoding)
        *encoding = d.encoding;
    QString text = decode(d.hadBom ? raw.sliced(3) : raw, d.encoding, stray);
    if (stray && d.hadBom && stray->firstOffset >= 0)
        stray->firstOffset += 3;
    return text;
}

CharsetSpot findCharset(QStringView text) {
    return findCharsetIn(reinterpret_cast<const char16_t *>(text.data()), text.size());
}

QString readCharset(QStringView text) {
    return findCharset(text).value.toUpper();
}

QString readCharsetBytes(QByteArrayView raw) {
    return findCharsetIn(reinterpret_cast<const unsigned char *>(raw.data()), raw.size())
        .value.toUpper();
}

std::optional<CharsetSpot> charsetToRewrite(QStringView text, QStringView name) {
    CharsetSpot spot = findCharset(text);
    if (!spot.found || !spot.writable || spot.value.compare(name, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return spot;
}

QString writeCharset(const QString &text, const QString &name, bool *changed) {
    const std::optional<CharsetSpot> spot = charsetToRewrite(text, name);
    if (changed)
        *changed = spot.has_value();
    if (!spot)
        return text;
    QString out = text;
    out.replace(spot->start, spot->length, name);
    return out;
}

} // namespace encodings
