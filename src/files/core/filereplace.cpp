#include "files/core/filereplace.h"

#include "files/core/textsearch.h"
#include "foundation/atomicwrite.h"
#include "foundation/encodings.h"
#include "foundation/filetypes.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

namespace filereplace {

namespace {

// What a one-byte encoding decodes each byte to, for comparing a search text with the bytes.
struct SingleByteTable {
    std::array<char16_t, 256> chars{};
    // The smallest byte whose character equals this byte's one when case is ignored.
    std::array<unsigned char, 256> folded{};
    // No two bytes give the same character, line breaks come from the bytes 0A and 0D only,
    // and no byte from 0x80 reads as ASCII: only then are bytes and text compared alike.
    bool exact = true;
};

// Equal ignoring case the way the text search compares: one UTF-16 unit with another.
bool equalIgnoringCase(char16_t a, char16_t b) {
    return QStringView(&a, 1).indexOf(QStringView(&b, 1), 0, Qt::CaseInsensitive) == 0;
}

SingleByteTable makeSingleByteTable(int encoding) {
    SingleByteTable t;
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString chars = encodings::decode(all, encoding);
    if (chars.size() != 256) {
        t.exact = false;
        return t;
    }
    for (int b = 0; b < 256; ++b)
        t.chars[b] = chars.at(b).unicode();
    for (int b = 0; b < 256; ++b) {
        const char16_t c = t.chars[b];
        if ((c == u'\n' || c == u'\r') != (b == 0x0A || b == 0x0D) || (b >= 0x80 && c < 0x80))
            t.exact = false;
        t.folded[b] = static_cast<unsigned char>(b);
        for (int other = 0; other < b; ++other) {
            if (t.chars[other] == c)
                t.exact = false;
            if (equalIgnoringCase(t.chars[other], c)) {
                t.folded[b] = static_cast<unsigned char>(other);
                break;
            }
        }
    }
    return t;
}

const SingleByteTable &singleByteTable(int encoding) {
    static const SingleByteTable windows1251 = makeSingleByteTable(encodings::Windows1251);
    static const SingleByteTable koi8r = makeSingleByteTable(encodings::Koi8R);
    static const SingleByteTable koi8u = makeSingleByteTable(encodings::Koi8U);
    switch (encoding) {
    case encodings::Koi8R:
        return koi8r;
    case encodings::Koi8U:
        return koi8u;
    default:
        return windows1251;
    }
}

// The line break of a text decoded from these bytes: in every encoding the program reads, the
// characters CR and LF come from the bytes 0D and 0A only.
QString lineBreakOfBytes(QByteArrayView bytes) {
    const char *s = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (s[i] == '\n')
            return QStringLiteral("\n");
        if (s[i] == '\r')
            return i + 1 < bytes.size() && s[i + 1] == '\n' ? QStringLiteral("\r\n")
                                                            : QStringLiteral("\r");
    }
    return QStringLiteral("\n");
}

bool reached(qsizetype found, qsizetype limit) {
    return limit >= 0 && found >= limit;
}

qsizetype countBytes(QByteArrayView hay, QByteArrayView needle, qsizetype limit) {
    qsizetype found = 0;
    qsizetype from = 0;
    const char *h = hay.data();
    while (!reached(found, limit) && hay.size() - from >= needle.size()) {
        const void *at =
            memmem(h + from, size_t(hay.size() - from), needle.data(), size_t(needle.size()));
        if (!at)
            break;
        ++found;
        from = static_cast<const char *>(at) - h + needle.size();
    }
    return found;
}

// Horspool's search on the bytes as folded by the table; needle holds folded bytes.
qsizetype countFoldedBytes(QByteArrayView hay, QByteArrayView needle,
                           const std::array<unsigned char, 256> &folded, qsizetype limit) {
    const auto *h = reinterpret_cast<const unsigned char *>(hay.data());
    const auto *p = reinterpret_cast<const unsigned char *>(needle.data());
    const qsizetype n = hay.size();
    const qsizetype m = needle.size();
    std::array<qsizetype, 256> skip;
    skip.fill(m);
    for (qsizetype k = 0; k + 1 < m; ++k)
        skip[p[k]] = m - 1 - k;
    qsizetype found = 0;
    qsizetype i = 0;
    while (!reached(found, limit) && i + m <= n) {
        const unsigned char last = folded[h[i + m - 1]];
        if (last == p[m - 1]) {
            qsizetype k = m - 2;
            while (k >= 0 && folded[h[i + k]] == p[k])
                --k;
            if (k < 0) {
                ++found;
                i += m;
                continue;
            }
        }
        i += skip[last];
    }
    return found;
}

enum class Mapped { Bytes, Impossible, Unsure };

// The search text in the bytes of a one-byte encoding (folded ones when case is ignored);
// Impossible when some character of it has no byte, so that the text cannot hold it.
Mapped computeSingleBytes(const SingleByteTable &t, QStringView pattern, bool exactCase,
                          QByteArray &out) {
    if (!t.exact)
        return Mapped::Unsure;
    out.resize(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i].unicode();
        if (QChar::isSurrogate(c))
            return Mapped::Unsure;
        int byte = -1;
        for (int b = 0; b < 256 && byte < 0; ++b) {
            if (exactCase ? t.chars[b] == c : equalIgnoringCase(t.chars[b], c))
                byte = exactCase ? b : t.folded[b];
        }
        if (byte < 0)
            return Mapped::Impossible;
        out[i] = char(byte);
    }
    return Mapped::Bytes;
}

// The same, remembered for the last search text: a run over many files asks for it again for
// each, and ignoring case compares every character with all 256 bytes.
Mapped mapToSingleBytes(const SingleByteTable &t, const QString &pattern, bool exactCase,
                        QByteArray &out) {
    struct Last {
        const SingleByteTable *table = nullptr;
        QString pattern;
        bool exactCase = false;
        Mapped mapped = Mapped::Unsure;
        QByteArray bytes;
    };
    thread_local Last last;
    if (last.table != &t || last.exactCase != exactCase || last.pattern != pattern) {
        last.mapped = computeSingleBytes(t, pattern, exactCase, last.bytes);
        last.table = &t;
        last.pattern = pattern;
        last.exactCase = exactCase;
    }
    out = last.bytes;
    return last.mapped;
}

// Whether UTF-8 holds the search text ignoring case (1 or 0), decoded a piece at a time so that
// a match early in a file ends the search there; -1 when a piece is no valid UTF-8, whose stray
// bytes read as characters that depend on the whole file. Each piece begins and ends between
// characters, so its text is a part of the whole text with surrogate pairs whole; the pieces
// overlap by more bytes than a match can span (a UTF-16 unit takes at most three bytes, the
// half of a pair four), so that every match lies wholly in one piece. They grow from 4 KiB to
// 64 KiB: most matches are near the start.
qsizetype findInPieces(QByteArrayView body, const QString &pattern) {
    const qsizetype overlap = 4 * pattern.size() + 4;
    // At least this long, so that the next piece begins after this one's start.
    const qsizetype shortest = 2 * overlap + 8;
    // The nearest place between two characters at or before at.
    const auto boundary = [body](qsizetype at) {
        while (at > 0 && at < body.size() && (static_cast<unsigned char>(body[at]) & 0xC0) == 0x80)
            --at;
        return at;
    };
    qsizetype pieceSize = 4 * 1024;
    for (qsizetype start = 0;;) {
        const qsizetype size = std::max(pieceSize, shortest);
        const qsizetype end = body.size() - start <= size ? body.size() : boundary(start + size);
        encodings::StrayBytes stray;
        const QString piece =
            encodings::decode(body.sliced(start, end - start), encodings::Utf8, &stray);
        if (stray.count > 0)
            return -1;
        if (textsearch::find(piece, pattern, 0, false) >= 0)
            return 1;
        if (end >= body.size())
            return 0;
        start = boundary(end - overlap);
        pieceSize = std::min<qsizetype>(pieceSize * 2, 64 * 1024);
    }
}

} // namespace

QString lineBreakOf(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return QStringLiteral("\n");
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n")
                                                               : QStringLiteral("\r");
    }
    return QStringLiteral("\n");
}

qsizetype countByDecoding(QByteArrayView raw, const QString &search, bool exactCase,
                          qsizetype limit) {
    const QString text = encodings::decodeDocument(raw);
    const QString pattern = textsearch::fromMarkers(search, lineBreakOf(text));
    qsizetype found = 0;
    if (reached(found, limit))
        return found;
    for (qsizetype at = textsearch::find(text, pattern, 0, exactCase); at >= 0;
         at = textsearch::find(text, pattern, at + pattern.size(), exactCase)) {
        if (reached(++found, limit))
            break;
    }
    return found;
}

qsizetype countInBytes(QByteArrayView raw, const QString &search, bool exactCase, qsizetype limit) {
    if (limit == 0)
        return 0;
    const encodings::Detected detected = encodings::detectDocument(raw);
    const QByteArrayView body = detected.hadBom ? raw.sliced(3) : raw;
    const QString pattern = textsearch::fromMarkers(search, lineBreakOfBytes(body));
    if (pattern.isEmpty())
        return 0;
    if (detected.encoding != encodings::Utf8) {
        const SingleByteTable &table = singleByteTable(detected.encoding);
        QByteArray needle;
        switch (mapToSingleBytes(table, pattern, exactCase, needle)) {
        case Mapped::Impossible:
            return 0;
        case Mapped::Bytes:
            return exactCase ? countBytes(body, needle, limit)
                             : countFoldedBytes(body, needle, table.folded, limit);
        case Mapped::Unsure:
            break;
        }
        return countByDecoding(raw, search, exactCase, limit);
    }
    // UTF-8: a sequence of whole characters is found at a character's start only, so a match
    // of the encoded search text is one in the text. Ignoring case, characters of other lengths
    // may match (the Kelvin sign is a "k"), and a lone surrogate has no UTF-8 form.
    if (!exactCase) {
        const qsizetype found = limit == 1 ? findInPieces(body, pattern) : -1;
        return found >= 0 ? found : countByDecoding(raw, search, exactCase, limit);
    }
    if (!QStringView(pattern).isValidUtf16())
        return countByDecoding(raw, search, exactCase, limit);
    const QByteArray needle = pattern.toUtf8();
    const qsizetype found = countBytes(body, needle, limit);
    if (reached(found, limit))
        return found;
    // Stray bytes of invalid UTF-8 read as characters from 0x80 up, which a non-ASCII search
    // text might match where its bytes did not.
    const bool ascii = std::all_of(needle.cbegin(), needle.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if ((ascii && singleByteTable(encodings::Windows1251).exact) || body.isValidUtf8())
        return found;
    return countByDecoding(raw, search, exactCase, limit);
}

Rewrite rewrite(QByteArrayView raw, const QString &search, const QString &replacement,
                bool exactCase, bool html) {
    Rewrite result;
    const encodings::Detected detected = encodings::detectDocument(raw);
    result.encoding = detected.encoding;
    encodings::StrayBytes stray;
    const QString text = encodings::decodeDocument(raw, nullptr, &stray);
    const QString lineBreak = lineBreakOf(text);
    const QString pattern = textsearch::fromMarkers(search, lineBreak);
    const QString with = textsearch::fromMarkers(replacement, lineBreak);
    textsearch::Replaced replaced = textsearch::replaceAll(text, pattern, with, exactCase);
    result.count = replaced.count;
    if (replaced.count == 0) {
        result.bytes = raw.toByteArray();
        result.text = text;
        return result;
    }
    const auto policy =
        html ? encodings::Unmappable::NumericReference : encodings::Unmappable::QuestionMark;
    QByteArray bytes =
        encodings::encode(replaced.text, detected.encoding, policy, &result.unmappable, stray.base);
    if (detected.hadBom)
        bytes.prepend("\xEF\xBB\xBF");
    result.changed = bytes != raw;
    result.bytes = std::move(bytes);
    result.text = std::move(replaced.text);
    return result;
}

Outcome replaceInFile(const QString &path, const QString &search, const QString &replacement,
                      bool exactCase) {
    Outcome outcome;
    const QFileInfo info(path);
    if (!info.exists()) {
        outcome.status = Outcome::Failed;
        outcome.reason = QStringLiteral("файл не найден");
        return outcome;
    }
    // Only plain files: reading a device or a pipe would never end.
    if (!info.isFile()) {
        outcome.status = Outcome::Failed;
        outcome.reason = QStringLiteral("это не обычный файл");
        return outcome;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.status = Outcome::Failed;
        outcome.reason = file.errorString();
        return outcome;
    }
    const QByteArray raw = file.readAll();
    if (file.error() != QFile::NoError) {
        outcome.status = Outcome::Failed;
        outcome.reason = file.errorString();
        return outcome;
    }
    file.close();
    // Most files of a run hold no match: those are not decoded at all.
    if (!containsInBytes(raw, search, exactCase))
        return outcome;
    const bool html = filetypes::isHtml(path);
    Rewrite result = rewrite(raw, search, replacement, exactCase, html);
    outcome.count = result.count;
    if (!result.changed)
        return outcome;
    if (result.unmappable > 0 && !html) {
        outcome.status = Outcome::Failed;
        outcome.reason = QStringLiteral("в кодировке %1 нет символов замены")
                             .arg(encodings::charsetName(result.encoding));
        return outcome;
    }
    const atomicwrite::Result written = atomicwrite::writeFile(path, result.bytes);
    if (!written.ok) {
        outcome.status = Outcome::Failed;
        outcome.reason = written.reason;
        return outcome;
    }
    outcome.status = Outcome::Written;
    outcome.text = std::move(result.text);
    return outcome;
}

} // namespace filereplace
