/*
 * Converts between Windows-1251 bytes and text. Decoding takes each byte from plain arithmetic or
 * from the 64-entry table. Encoding hands a 65536-entry byte table, built once from byteFor, to
 * the shared single-byte encoder.
 */
#include "foundation/cp1251.h"

#include "foundation/singlebytecodec.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> kUpper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Byte for a character, or -1.
inline int byteFor(char16_t c) {
    // ASCII maps to itself and U+0410..U+044F is one arithmetic range; any other character takes a
    // linear search over the 64 table entries, which is why encode uses the prebuilt table
    // instead.
    if (c < 0x80)
        return c;
    if (c >= 0x0410 && c <= 0x044F)
        return c - 0x0410 + 0xC0;
    for (int i = 0; i < 64; ++i)
        if (kUpper[i] == c)
            return 0x80 + i;
    return -1;
}

// The byte of every UTF-16 unit, 0 for a unit the code page lacks (U+0000 is byte 0 itself).
const std::array<unsigned char, 65536> &byteTable() {
    static const std::array<unsigned char, 65536> table = [] {
        std::array<unsigned char, 65536> t{};
        // A table entry of 0 means "lacking", hence the test b > 0: U+0000 keeps the 0 of the
        // zero-initialised array and still encodes as byte 0.
        for (int c = 0; c < 65536; ++c)
            if (const int b = byteFor(char16_t(c)); b > 0)
                t[c] = static_cast<unsigned char>(b);
        return t;
    }();
    return table;
}

} // namespace

namespace cp1251 {

QString decode(QByteArrayView bytes) {
    // One character per byte, so offsets in the result equal byte offsets; for example byte 0xC1
    // gives 0x0410 + (0xC1 - 0xC0) = U+0411.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        const unsigned char b = s[i];
        if (b < 0x80)
            d[i] = QChar(b);
        else if (b >= 0xC0)
            d[i] = QChar(char16_t(0x0410 + (b - 0xC0)));
        else
            d[i] = QChar(kUpper[b - 0x80]);
    }
    return out;
}

QByteArray encode(QStringView text, const Substitute &substitute, qsizetype *lost) {
    return singlebytecodec::encode(text, byteTable().data(), substitute, lost);
}

bool canEncode(QChar c) {
    return byteFor(c.unicode()) >= 0;
}

bool canEncodeAll(QStringView text) {
    for (QChar c : text)
        if (byteFor(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace cp1251
