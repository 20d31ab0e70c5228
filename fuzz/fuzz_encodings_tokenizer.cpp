// Feeds arbitrary bytes to the encoding detection, the codecs, the META charset helpers and
// the markup tokenizer, and stops at the first broken promise.

#include "foundation/encodings.h"
#include "foundation/tokenizer.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Aborts instead of returning, so the fuzzer records the input that broke the named promise as a
// crash and keeps it.
void require(bool ok, const char *what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

using encodings::Unmappable;

// Encodings 1, 3 and 4 are checked as one byte per character and 2 as UTF-8; then detection is
// checked on the same bytes.
void checkCodecs(QByteArrayView raw) {
    // The 8-bit codecs give every byte a character of its own.
    for (int e : {1, 3, 4}) {
        const QString text = encodings::decode(raw, e);
        require(text.size() == raw.size(), "8-bit decode keeps the length");
        // Starts at -1 so that an encode call which never sets the count fails the check below.
        qsizetype lost = -1;
        require(encodings::encode(text, e, Unmappable::QuestionMark, &lost) == raw,
                "8-bit byte round trip");
        require(lost == 0, "8-bit decode gives encodable text");
    }

    // UTF-8 decoding drops nothing and yields text that encodes and decodes unchanged.
    const QString text = encodings::decode(raw, 2);
    // At most one character comes from each byte, and non-empty input never decodes to nothing.
    require(text.size() <= raw.size() && (raw.isEmpty() || !text.isEmpty()),
            "UTF-8 decode keeps every character");
    qsizetype lost = -1;
    const QByteArray again = encodings::encode(text, 2, Unmappable::NumericReference, &lost);
    require(lost == 0, "decoded UTF-8 has no lone surrogates");
    require(encodings::decode(again, 2) == text, "UTF-8 round trip");

    // decodeDocument reports through the pointer the encoding it chose; detect must pick the same
    // one.
    int found = 0;
    const QString document = encodings::decodeDocument(raw, &found);
    require(encodings::isValid(found), "detection gives an encoding number");
    require(found == encodings::detect(raw), "detect agrees with decodeDocument");
    require(!encodings::hasUtf8Bom(raw) || found == 2, "a byte-order mark means UTF-8");
}

// For each encoding 1 to 4 and both policies, encode must lose exactly the count countUnmappable
// gives, whatever the policy. Only text with nothing lost must come back unchanged, since replaced
// characters cannot be recovered.
void checkEncoding(QStringView text) {
    for (int e = 1; e <= 4; ++e) {
        const qsizetype expected = encodings::countUnmappable(text, e);
        for (Unmappable policy : {Unmappable::NumericReference, Unmappable::QuestionMark}) {
            qsizetype lost = -1;
            const QByteArray bytes = encodings::encode(text, e, policy, &lost);
            require(lost == expected, "countUnmappable agrees with encode");
            if (lost == 0)
                require(encodings::decode(bytes, e) == text, "encodable text round trip");
        }
    }
}

void checkCharset(const QString &text) {
    const encodings::CharsetSpot spot = encodings::findCharset(text);
    // The spot must mark inside the text exactly the value it reports.
    if (spot.found) {
        require(spot.start >= 0 && spot.start + spot.length <= text.size(), "spot inside text");
        require(spot.length <= 23, "charset value at most 23 characters");
        require(text.mid(spot.start, spot.length) == spot.value, "spot holds the value");
    }
    const bool differs = spot.value.compare(u"KOI8-U", Qt::CaseInsensitive) != 0;
    bool changed = false;
    // Rewriting to "KOI8-U" must change the text only for a writable declaration whose value
    // differs ignoring case.
    const QString rewritten = encodings::writeCharset(text, u"KOI8-U"_s, &changed);
    require(changed == (spot.found && spot.writable && differs),
            "only a writable declaration naming something else changes");
    require(changed || rewritten == text, "an unchanged text stays as it was");
    if (changed) {
        require(encodings::readCharset(rewritten) == u"KOI8-U"_s, "rewritten value reads back");
        // Only the old value's characters are swapped for the six of "KOI8-U": a spot of length 5
        // makes the text one character longer.
        require(rewritten.size() == text.size() - spot.length + 6, "only the value replaced");
    }
}

void checkTokenizer(const QString &text) {
    const HtmlTokenizer tokenizer(text);
    require(tokenizer.lines().size() == tokenizer.count(), "one line per token");
    qsizetype previous = 0;
    for (qsizetype i = 0; i < tokenizer.count(); ++i) {
        const qsizetype position = tokenizer.position(i);
        // Token positions never go back, and each one points at an existing character.
        require(position >= previous && position < text.size(), "positions in order, inside");
        previous = position;
        const QChar type = tokenizer.type(i);
        const qsizetype size = tokenizer.payload(i).size();
        if (type == u'p' || type == u'v' || type == u'"' || type == u'<' || type == u'/')
            require(position + size <= text.size(), "payload inside the text");
    }
    // Asking for the type one past the last token gives a null character rather than reading
    // outside.
    require(tokenizer.type(tokenizer.count()).isNull(), "type 0 beyond the end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // A view over the fuzzer's buffer, with no copy of the bytes.
    const QByteArrayView raw(reinterpret_cast<const char *>(data), qsizetype(size));
    checkCodecs(raw);

    // Text checks run on what detection would show the user.
    const QString decoded = encodings::decodeDocument(raw);
    checkEncoding(decoded);
    checkCharset(decoded);
    checkTokenizer(decoded);

    // The same bytes as UTF-16 reach characters (and lone surrogates) no decoder produces.
    QString wide(qsizetype(size / 2), Qt::Uninitialized);
    // An odd final byte is left out: 7 bytes give 3 UTF-16 units.
    std::memcpy(wide.data(), data, size_t(wide.size()) * sizeof(QChar));
    checkEncoding(wide);
    checkCharset(wide);
    checkTokenizer(wide);
    return 0;
}
