/*
 * Checks the encodings module with fixed tables and with random input. The numbers 1 to 4 stand
 * for Windows-1251, UTF-8, KOI8-R and KOI8-U, as names() pins down, and every other test passes
 * them to decode, encode and the counting helpers. Single-byte tables are tested byte by byte.
 * UTF-8 is tested with random text and with malformed input, whose stray bytes must come back
 * unchanged when encoding is given the base that decoding reported. Detection tests combine the
 * UTF-8 heuristic, byte-order marks and the META charset declaration, and the charset tests read,
 * locate and rewrite that declaration.
 */
#include "foundation/cp1251.h"
#include "foundation/encodings.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;
using encodings::Unmappable;

namespace {

// Returns the 256 byte values 0x00 to 0xFF in ascending order, so index i holds byte i; the
// uninitialised buffer is fully overwritten by the loop.
QByteArray allBytes() {
    QByteArray bytes(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        bytes[i] = char(i);
    return bytes;
}

// Shorthand that builds UTF-8 input rows from literal Unicode text.
QByteArray utf8(const QString &s) {
    return s.toUtf8();
}

// A head declaring windows-1251 through http-equiv, shared by detection_data and switchingToKoi8R
// so both open the same kind of page.
const char *kHead1251 =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
    "</head><body>";

} // namespace

// Each slot with a _data partner runs once per row added there; QFETCH reads the row's columns by
// the names given to addColumn.
class TestEncodings : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();

    void byteRoundTrip_data();
    void byteRoundTrip();
    void koi8Alphabet();
    void koi8Letters_data();
    void koi8Letters();
    void koi8OtherBytes_data();
    void koi8OtherBytes();

    void utf8RandomRoundTrip();
    void invalidUtf8_data();
    void invalidUtf8();
    void invalidUtf8KeepsEveryByte();
    void strayBytesInOtherEncodings();

    void unmappable_data();
    void unmappable();

    void utf8Test_data();
    void utf8Test();
    void detection_data();
    void detection();
    void utf8FileSavesWithoutBom();
    void switchingToKoi8R();
    void koi8uFile();

    void readCharset_data();
    void readCharset();
    void writeCharset_data();
    void writeCharset();
    void rewriteSpot();
};

// The encoding column goes to charsetName and isValid, read goes to fromCharsetName, and
// recognised is what fromCharsetName must return; 0 means not recognised.
void TestEncodings::names_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("recognised");
    // The read names use other letter cases than the written ones, so fromCharsetName must match
    // regardless of case.
    QTest::newRow("1251") << 1 << u"Windows-1251"_s << u"windows-1251"_s << 1;
    QTest::newRow("utf8") << 2 << u"UTF-8"_s << u"utf-8"_s << 2;
    QTest::newRow("koi8r") << 3 << u"KOI8-R"_s << u"Koi8-R"_s << 3;
    QTest::newRow("koi8u") << 4 << u"KOI8-U"_s << u"koi8-u"_s << 4;
    // An unknown number 7 still gets the name Windows-1251 from charsetName, while an unknown name
    // such as iso-8859-1 gives 0.
    QTest::newRow("unknown number") << 7 << u"Windows-1251"_s << u"iso-8859-1"_s << 0;
    // "utf8" without the hyphen is not accepted as UTF-8, and number 0 also falls back to the
    // Windows-1251 name.
    QTest::newRow("near miss") << 0 << u"Windows-1251"_s << u"utf8"_s << 0;
}

void TestEncodings::names() {
    QFETCH(int, encoding);
    QFETCH(QString, written);
    QFETCH(QString, read);
    QFETCH(int, recognised);
    QCOMPARE(encodings::charsetName(encoding), written);
    QCOMPARE(encodings::fromCharsetName(read), recognised);
    // Only the numbers 1 to 4 are valid, so rows 7 and 0 expect false.
    QCOMPARE(encodings::isValid(encoding), encoding >= 1 && encoding <= 4);
}

// UTF-8 (2) is left out because it is not one byte per character; it has its own round-trip tests.
void TestEncodings::byteRoundTrip_data() {
    QTest::addColumn<int>("encoding");
    QTest::newRow("Windows-1251") << 1;
    QTest::newRow("KOI8-R") << 3;
    QTest::newRow("KOI8-U") << 4;
}

// Every byte has a character of its own and comes back as itself.
void TestEncodings::byteRoundTrip() {
    QFETCH(int, encoding);
    const QByteArray bytes = allBytes();
    const QString text = encodings::decode(bytes, encoding);
    // One character per byte, so 256 bytes decode to exactly 256 UTF-16 units.
    QCOMPARE(text.size(), 256);
    // Putting the characters into a set removes duplicates; a size of 256 proves no two bytes
    // decode to the same character, which is what lets encode find its way back.
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    QCOMPARE(encodings::countUnmappable(text, encoding), 0);
    // Starting at -1 proves that encode writes the lost count instead of leaving it alone.
    qsizetype lost = -1;
    QCOMPARE(encodings::encode(text, encoding, Unmappable::QuestionMark, &lost), bytes);
    QCOMPARE(lost, 0);
}

// The 64 letters carry their KOI8-R codes (RFC 1489), written out here code by code.
void TestEncodings::koi8Alphabet() {
    const QString capitals = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_s;
    const QByteArray capitalCodes =
        QByteArray::fromHex("E1E2F7E7E4E5F6FAE9EAEBECEDEEEFF0F2F3F4F5E6E8E3FEFBFDFFF9F8FCE0F1");
    const QString small = u"абвгдежзийклмнопрстуфхцчшщъыьэюя"_s;
    const QByteArray smallCodes =
        QByteArray::fromHex("C1C2D7C7C4C5D6DAC9CACBCCCDCECFD0D2D3D4D5C6C8C3DEDBDDDFD9D8DCC0D1");
    // KOI8-R (3) and KOI8-U (4) must agree on all 64 letters, in both directions.
    for (int e : {3, 4}) {
        QCOMPARE(encodings::encode(capitals, e, Unmappable::QuestionMark), capitalCodes);
        QCOMPARE(encodings::encode(small, e, Unmappable::QuestionMark), smallCodes);
        QCOMPARE(encodings::decode(capitalCodes, e), capitals);
        QCOMPARE(encodings::decode(smallCodes, e), small);
    }
}

void TestEncodings::koi8Letters_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("code");
    // Ё, ё and № sit outside the 64-letter run and are checked one by one; Z shows ASCII passes
    // through unchanged.
    QTest::newRow("Ё") << u"Ё"_s << 0xB3;
    QTest::newRow("ё") << u"ё"_s << 0xA3;
    QTest::newRow("№") << u"№"_s << 0x97;
    QTest::newRow("Latin") << u"Z"_s << int('Z');
}

void TestEncodings::koi8Letters() {
    QFETCH(QString, letter);
    QFETCH(int, code);
    const QByteArray byte(1, char(code));
    // Encoding with KOI8-R and decoding the same byte with KOI8-U proves both tables hold the
    // letter at the same code.
    QCOMPARE(encodings::encode(letter, 3, Unmappable::QuestionMark), byte);
    QCOMPARE(encodings::decode(byte, 4), letter);
}

void TestEncodings::koi8OtherBytes_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("character");
    // Bytes outside the table read as Windows-1251 reads them (KOI8-U "і" is 0xA6).
    QTest::newRow("0xA6") << 0xA6 << u"¦"_s;
    QTest::newRow("0xBA") << 0xBA << u"є"_s;
    // Byte 0x98 has no Windows-1251 letter and decodes to the C1 control U+0098.
    QTest::newRow("0x98") << 0x98 << u"\u0098"_s;
    // Read as Windows-1251 these three would be "Ё", "ё" and "№" again.
    QTest::newRow("0xA8") << 0xA8 << u"╗"_s;
    QTest::newRow("0xB8") << 0xB8 << u"╦"_s;
    QTest::newRow("0xB9") << 0xB9 << u"╧"_s;
}

void TestEncodings::koi8OtherBytes() {
    QFETCH(int, byte);
    QFETCH(QString, character);
    const QByteArray bytes(1, char(byte));
    // Each byte must decode to the listed character and encode back to the same single byte, so
    // the table keeps a one-to-one mapping here too.
    QCOMPARE(encodings::decode(bytes, 3), character);
    QCOMPARE(encodings::encode(character, 3, Unmappable::QuestionMark), bytes);
}

void TestEncodings::utf8RandomRoundTrip() {
    // A fixed seed repeats the same 200 strings on every run, so a failure can be reproduced.
    QRandomGenerator rng(20240611);
    for (int round = 0; round < 200; ++round) {
        QString text;
        // bounded(0, 300) excludes 300, so lengths run from 0 to 299 and empty strings are
        // included.
        const int length = int(rng.bounded(0, 300));
        for (int i = 0; i < length; ++i) {
            char32_t code;
            // Four equally likely ranges: printable ASCII, the basic Cyrillic block, the rest of
            // the BMP below the surrogates, and everything from U+E000 to U+10FFFF. The surrogate
            // range D800 to DFFF is never drawn, so every string is valid Unicode.
            switch (rng.bounded(4)) {
            case 0:
                code = rng.bounded(0x20, 0x7F);
                break;
            case 1:
                code = rng.bounded(0x400, 0x460);
                break;
            case 2:
                code = rng.bounded(0x80, 0xD800);
                break;
            default:
                code = rng.bounded(0xE000, 0x110000);
                break;
            }
            // fromUcs4 turns code points above U+FFFF into a surrogate pair, so the string length
            // in UTF-16 can exceed the number of code points.
            text += QString::fromUcs4(&code, 1);
        }
        qsizetype lost = -1;
        const QByteArray bytes = encodings::encode(text, 2, Unmappable::NumericReference, &lost);
        QCOMPARE(lost, 0);
        // For valid text the output must match Qt's own UTF-8 encoder byte for byte, and nothing
        // may be counted as lost.
        QCOMPARE(bytes, text.toUtf8());
        QCOMPARE(encodings::decode(bytes, 2), text);
    }
}

// The character a stray byte is read as when the file uses no private-use character.
QString stray(int byte) {
    // Maps byte 0x80 to U+F780 and byte 0xFF to U+F7FF; for example stray(0xC0) is 0xF780 + 0x40 =
    // U+F7C0. Only bytes 0x80 to 0xFF are passed in, so the result stays in that 128-character
    // private-use run.
    return QString(QChar(char16_t(0xF780 + byte - 0x80)));
}

void TestEncodings::invalidUtf8_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    // firstOffset is the byte offset of the first stray byte in the input, or -1 when there is
    // none.
    QTest::addColumn<int>("firstOffset");
    // Valid runs are UTF-8; each stray byte is a private-use character of its own.
    QTest::newRow("stray byte") << QByteArray("\xD0\x9F\xFF\xD0\xB0")
                                << u"П"_s + stray(0xFF) + u"а"_s << 1 << 2;
    QTest::newRow("byte-order mark of UTF-16")
        << QByteArray("\xFF\xFEx") << stray(0xFF) + stray(0xFE) + u"x"_s << 2 << 0;
    QTest::newRow("lone continuation")
        << QByteArray("a\x80z") << u"a"_s + stray(0x80) + u"z"_s << 1 << 1;
    QTest::newRow("continuations after a full sequence")
        << QByteArray("\xD0\x90\xBF\xBF") << u"А"_s + stray(0xBF) + stray(0xBF) << 2 << 2;
    QTest::newRow("overlong of two bytes")
        << QByteArray("\xC0\xAF") << stray(0xC0) + stray(0xAF) << 2 << 0;
    QTest::newRow("overlong C1") << QByteArray("\xC1\xBF") << stray(0xC1) + stray(0xBF) << 2 << 0;
    QTest::newRow("overlong of three bytes")
        << QByteArray("\xE0\x80\xAF") << stray(0xE0) + stray(0x80) + stray(0xAF) << 3 << 0;
    QTest::newRow("overlong of four bytes")
        << QByteArray("\xF0\x80\x80\xAF") << stray(0xF0) + stray(0x80) + stray(0x80) + stray(0xAF)
        << 4 << 0;
    QTest::newRow("encoded high surrogate")
        << QByteArray("\xED\xA0\x80") << stray(0xED) + stray(0xA0) + stray(0x80) << 3 << 0;
    QTest::newRow("encoded low surrogate")
        << QByteArray("x\xED\xBF\xBF") << u"x"_s + stray(0xED) + stray(0xBF) + stray(0xBF) << 3
        << 1;
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80") << stray(0xF4) + stray(0x90) + stray(0x80) + stray(0x80)
        << 4 << 0;
    QTest::newRow("lead byte F5") << QByteArray("\xF5\x80\x80\x80")
                                  << stray(0xF5) + stray(0x80) + stray(0x80) + stray(0x80) << 4
                                  << 0;
    QTest::newRow("five-byte form")
        << QByteArray("\xF8\x88\x80\x80\x80")
        << stray(0xF8) + stray(0x88) + stray(0x80) + stray(0x80) + stray(0x80) << 5 << 0;
    QTest::newRow("two bytes cut at the end")
        << QByteArray("ok\xD0") << u"ok"_s + stray(0xD0) << 1 << 2;
    QTest::newRow("three bytes cut at the end")
        << QByteArray("ok\xE2\x82") << u"ok"_s + stray(0xE2) + stray(0x82) << 2 << 2;
    QTest::newRow("four bytes cut at the end")
        << QByteArray("ok\xF0\x9F\x98") << u"ok"_s + stray(0xF0) + stray(0x9F) + stray(0x98) << 3
        << 2;
    QTest::newRow("sequence cut by ASCII")
        << QByteArray("\xE2\x82x") << stray(0xE2) + stray(0x82) + u"x"_s << 2 << 0;
    QTest::newRow("Windows-1251 text")
        << QByteArray("\xCF\xF0\xE8") << stray(0xCF) + stray(0xF0) + stray(0xE8) << 3 << 0;
    // A valid four-byte sequence becomes a surrogate pair with no stray bytes, so count is 0 and
    // firstOffset -1.
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80!") << u"😀!"_s << 0 << -1;
    // The file's own private-use characters keep their meaning: the stray bytes move to a
    // block the file does not use.
    QTest::newRow("file uses the first block")
        << QByteArray("\xEF\x9F\x80\xC0") << u"\uF7C0\uF740"_s << 1 << 3;
}

void TestEncodings::invalidUtf8() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, firstOffset);
    encodings::StrayBytes found;
    // Passing a StrayBytes pointer asks decode to report the count, the first offset and the base
    // of the private-use run it used.
    const QString decoded = encodings::decode(bytes, 2, &found);
    QCOMPARE(decoded, text);
    QCOMPARE(found.count, count);
    QCOMPARE(found.firstOffset, firstOffset);
    // A base is reported exactly when there were stray bytes; it stays 0 for clean input.
    QCOMPARE(found.base != 0, count > 0);
    // countStrayBytes, given the same base, must find in the decoded text as many stray characters
    // as decode reported.
    QCOMPARE(encodings::countStrayBytes(decoded, found.base), count);
    // Written back byte for byte, also after an edit elsewhere in the text.
    qsizetype lost = -1;
    QCOMPARE(encodings::encode(decoded, 2, Unmappable::NumericReference, &lost, found.base), bytes);
    QCOMPARE(lost, 0);
    // Text added before and after changes nothing in how the stray characters encode, so edits
    // elsewhere in a file do not disturb them.
    QCOMPARE(encodings::encode(u"Ж"_s + decoded + u"ё"_s, 2, Unmappable::NumericReference, nullptr,
                               found.base),
             "\xD0\x96" + bytes + "\xD1\x91");
    // Without the base the private-use characters are only characters.
    if (count > 0)
        QCOMPARE(encodings::encode(decoded, 2, Unmappable::NumericReference), decoded.toUtf8());
}

// Decoding random bytes never drops one: with the base it reported, encoding gives the same
// bytes back, whatever they were.
void TestEncodings::invalidUtf8KeepsEveryByte() {
    QRandomGenerator rng(7);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        // Lengths 0 to 63 with any byte values, so the input ranges from empty to heavily broken
        // UTF-8 and sometimes happens to be valid.
        const int length = int(rng.bounded(0, 64));
        for (int i = 0; i < length; ++i)
            bytes.append(char(rng.bounded(256)));
        encodings::StrayBytes found;
        const QString text = encodings::decode(bytes, 2, &found);
        // Only the whole round trip is checked; no expected text is listed, so any input bytes can
        // be used.
        QCOMPARE(encodings::encode(text, 2, Unmappable::NumericReference, nullptr, found.base),
                 bytes);
    }
}

// Converting to another encoding: the stray bytes either stay as they are or become their
// Windows-1251 letters.
void TestEncodings::strayBytesInOtherEncodings() {
    encodings::StrayBytes found;
    // D0 96 is a valid Ж and the space is ASCII; 0xC0 has no continuation after it and 0xFF is
    // never valid, so both are stray.
    const QString text = encodings::decode(QByteArray("\xD0\x96 \xC0\xFF"), 2, &found);
    QCOMPARE(found.count, 2);
    // With the base the two stray characters count as their raw bytes and fit into Windows-1251;
    // without it they are two unmappable private-use characters.
    QCOMPARE(encodings::countUnmappable(text, 1, found.base), 0);
    QCOMPARE(encodings::countUnmappable(text, 1), 2);
    qsizetype lost = -1;
    // Ж is re-encoded as Windows-1251 0xC6, while the stray bytes 0xC0 and 0xFF are written back
    // unchanged.
    QCOMPARE(encodings::encode(text, 1, Unmappable::QuestionMark, &lost, found.base),
             QByteArray("\xC6 \xC0\xFF"));
    QCOMPARE(lost, 0);
    // Into KOI8-R, Ж becomes 0xF6 but the stray bytes again pass through as they are, which is why
    // lost stays 0.
    QCOMPARE(encodings::encode(text, 3, Unmappable::QuestionMark, &lost, found.base),
             QByteArray("\xF6 \xC0\xFF"));
    // strayBytesAsWindows1251 replaces each stray character by the Windows-1251 letter of its
    // byte, after which none remain to be counted.
    const QString letters = encodings::strayBytesAsWindows1251(text, found.base);
    QCOMPARE(letters, u"Ж Ая"_s);
    QCOMPARE(encodings::countStrayBytes(letters, found.base), 0);
}

void TestEncodings::unmappable_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    // references holds the output with NumericReference, questionMarks the output with
    // QuestionMark; lost is the count both modes must report.
    QTest::addColumn<QByteArray>("references");
    QTest::addColumn<QByteArray>("questionMarks");
    QTest::addColumn<int>("lost");
    QTest::newRow("check mark in KOI8")
        << 3 << u"Да ✓"_s << QByteArray("\xE4\xC1 &#10003;") << QByteArray("\xE4\xC1 ?") << 1;
    QTest::newRow("emoji in KOI8")
        << 4 << u"a😀b"_s << QByteArray("a&#128512;b") << QByteArray("a?b") << 1;
    QTest::newRow("em dash in KOI8")
        << 3 << u"—"_s << QByteArray("&#8212;") << QByteArray("?") << 1;
    QTest::newRow("Windows-1251") << 1 << u"Ё€✓😀"_s << QByteArray("\xA8\x88&#10003;&#128512;")
                                  << QByteArray("\xA8\x88??") << 2;
    QTest::newRow("lone surrogate in UTF-8") << 2 << u"a"_s + QChar(0xD800) + u"b"_s
                                             << QByteArray("a&#65533;b") << QByteArray("a?b") << 1;
    QTest::newRow("nothing missing")
        << 3 << u"Ёж"_s << QByteArray("\xB3\xD6") << QByteArray("\xB3\xD6") << 0;
}

void TestEncodings::unmappable() {
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QFETCH(QByteArray, references);
    QFETCH(QByteArray, questionMarks);
    QFETCH(int, lost);
    // countUnmappable must agree with the count encode reports in both modes, so callers can check
    // before saving.
    QCOMPARE(encodings::countUnmappable(text, encoding), lost);
    // Reset to -1 before each call so that a value left over from the other mode cannot pass the
    // check.
    qsizetype counted = -1;
    QCOMPARE(encodings::encode(text, encoding, Unmappable::NumericReference, &counted), references);
    QCOMPARE(counted, lost);
    counted = -1;
    QCOMPARE(encodings::encode(text, encoding, Unmappable::QuestionMark, &counted), questionMarks);
    QCOMPARE(counted, lost);
}

void TestEncodings::utf8Test_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    // Plain ASCII is not taken as UTF-8, so detection treats such a file as Windows-1251 (see
    // "Latin only" in detection_data).
    QTest::newRow("Latin only") << QByteArray("<p>Hello, world</p>") << false;
    QTest::newRow("UTF-8 Cyrillic") << utf8(u"Привет, мир"_s) << true;
    QTest::newRow("one capital") << utf8(u"П"_s) << true;
    // 0xD0 0xA0 ("Р") is not among the counted pairs.
    QTest::newRow("only Р") << utf8(u"Р"_s) << false;
    QTest::newRow("ё counts") << utf8(u"ё"_s) << true;
    // Windows-1251 text has lead-like bytes without matching second bytes, so it fails the test.
    QTest::newRow("Windows-1251 Cyrillic") << cp1251::encode(u"Привет, мир"_s) << false;
    // 0xD0 and 0xD1 as Windows-1251 "Р" and "С" before ordinary letters.
    QTest::newRow("1251 Р and С") << cp1251::encode(u"РСРС Привет"_s) << false;
    // 4 good of 6 lead bytes: (4+1+1)/(6+2) = 0.75.
    QTest::newRow("ratio 0.75") << QByteArray("\xD0\x9F\xD0\x9F\xD0\x9F\xD0\x9F\xD0\x20\xD0\x20")
                                << false;
    // 5 good of 6: (5+2)/(6+2) = 0.875.
    QTest::newRow("ratio 0.875") << QByteArray("\xD0\x9F\xD0\x9F\xD0\x9F\xD0\x9F\xD0\x9F\xD0\x20")
                                 << true;
    // A lead byte at the very end has no second byte to check and does not make the input UTF-8.
    QTest::newRow("lead byte last") << QByteArray("\xD1") << false;
    // Long runs, counted many bytes at a time: the verdict turns at a ratio of exactly 0.8.
    const auto run = [](const char *prefix, int good, const char *goodPair, int bad) {
        QByteArray bytes(prefix);
        for (int i = 0; i < good; ++i)
            bytes += goodPair;
        for (int i = 0; i < bad; ++i)
            bytes += "\xD0 ";
        return bytes;
    };
    // (4000 + 2) / (5000 + 2) is above 0.8; (3999 + 2) / (5000 + 2) is not.
    QTest::newRow("4000 good of 5000") << run("", 4000, "\xD0\x9F", 1000) << true;
    QTest::newRow("3999 good of 5000") << run("", 3999, "\xD0\x9F", 1001) << false;
    // Shifted by one byte, a pair may straddle two blocks of the count.
    QTest::newRow("4000 good of 5000, odd start") << run("a", 4000, "\xD0\x9F", 1000) << true;
    QTest::newRow("3999 good of 5000, odd start") << run("a", 3999, "\xD0\x9F", 1001) << false;
    QTest::newRow("3999 good D1 of 5000, odd start") << run("a", 3999, "\xD1\x91", 1001) << false;
    QTest::newRow("4000 good D1 of 5000, odd start") << run("a", 4000, "\xD1\x80", 1000) << true;
    // Pairs 11 bytes apart sit at every place of a block of 16.
    QByteArray spaced("a");
    // Each piece is 11 bytes; of 600 pieces every fifth (i % 5 == 4) is a bad pair, giving 120 bad
    // and 480 good.
    for (int i = 0; i < 600; ++i)
        spaced += i % 5 == 4 ? "\xD1\x20"
                               "abcdefghi"
                             : "\xD0\xA1"
                               "abcdefghi";
    // 480 good of 600 lead bytes: (480 + 2) / (600 + 2) is above 0.8.
    QTest::newRow("spaced pairs") << spaced << true;
    // One more bad lead byte at the end tips the ratio below 0.8.
    spaced += "\xD0\x20";
    // (480 + 2) / (601 + 2) is not.
    QTest::newRow("spaced pairs and one more bad") << spaced << false;
}

void TestEncodings::utf8Test() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QCOMPARE(encodings::looksLikeUtf8(bytes), utf8);
}

void TestEncodings::detection_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("hadBom");
    QTest::addColumn<QString>("text");

    // Ё in the body makes the page both declare and contain UTF-8.
    const QString utfPage = u"<html><head><meta charset=\"utf-8\"></head><body>Ёлка</body>"_s;
    QTest::newRow("META utf-8") << utf8(utfPage) << 2 << false << utfPage;
    const QString plain = u"<p>Привет</p>"_s;
    // A UTF-8 byte-order mark alone selects encoding 2, sets hadBom and is not part of the decoded
    // text.
    QTest::newRow("BOM, no META") << "\xEF\xBB\xBF" + utf8(plain) << 2 << true << plain;
    // The BOM decides even when the text before the multi-byte dash has no Cyrillic at all.
    QTest::newRow("BOM, Latin only")
        << QByteArray("\xEF\xBB\xBFhi \xE2\x80\x94") << 2 << true << u"hi —"_s;
    QTest::newRow("BOM and META utf-8") << "\xEF\xBB\xBF" + utf8(utfPage) << 2 << true << utfPage;
    const QString latin = u"<p>Hello</p>"_s;
    // Text with no declaration and no Cyrillic falls back to Windows-1251 (1).
    QTest::newRow("Latin only") << latin.toLatin1() << 1 << false << latin;
    const QString page1251 = QString::fromLatin1(kHead1251) + u"Ёлка</body>"_s;
    QTest::newRow("Windows-1251") << cp1251::encode(page1251) << 1 << false << page1251;
    // The declared windows-1251 loses to content that looks like UTF-8, so 2 is detected.
    QTest::newRow("windows-1251 declared, UTF-8 inside")
        << utf8(page1251) << 2 << false << page1251;
    const QString koi = u"<meta http-equiv=Content-Type content=\"text/html; charset=koi8-r\">Ёж"_s;
    // The KOI8-R input is built with encode itself, since cp1251 cannot produce it.
    QTest::newRow("META koi8-r") << encodings::encode(koi, 3, Unmappable::QuestionMark) << 3
                                 << false << koi;
    const QString other = u"<meta content=\"text/html; charset=iso-8859-1\">Привет"_s;
    QTest::newRow("other charset, UTF-8 inside") << utf8(other) << 2 << false << other;
    // An unsupported charset name is ignored and the bytes decide: UTF-8 in the row above,
    // Windows-1251 here.
    QTest::newRow("other charset, 1251 inside") << cp1251::encode(other) << 1 << false << other;
    const QString late = u"<head></head><meta charset=koi8-r>Ёж"_s;
    // A META after the end of the head is ignored, so the file falls back to Windows-1251.
    QTest::newRow("META after </head>") << cp1251::encode(late) << 1 << false << late;
    // Empty input detects as Windows-1251 and decodes to an empty string.
    QTest::newRow("empty") << QByteArray() << 1 << false << QString();
}

void TestEncodings::detection() {
    QFETCH(QByteArray, raw);
    QFETCH(int, encoding);
    QFETCH(bool, hadBom);
    QFETCH(QString, text);
    const encodings::Detected d = encodings::detectDocument(raw);
    QCOMPARE(d.encoding, encoding);
    QCOMPARE(d.hadBom, hadBom);
    // detect must agree with detectDocument, and decodeDocument must report the same encoding
    // through its out parameter and return the text without the BOM.
    QCOMPARE(encodings::detect(raw), encoding);
    int found = 0;
    QCOMPARE(encodings::decodeDocument(raw, &found), text);
    QCOMPARE(found, encoding);
}

void TestEncodings::utf8FileSavesWithoutBom() {
    const QByteArray body = utf8(u"<meta charset=utf-8><p>Съешь ещё</p>"_s);
    // The same body is checked with and without a leading BOM: either way the decoded text holds
    // no U+FEFF, so saving writes the body alone.
    for (const QByteArray &raw : {body, "\xEF\xBB\xBF" + body}) {
        int encoding = 0;
        const QString text = encodings::decodeDocument(raw, &encoding);
        QCOMPARE(encoding, 2);
        QVERIFY(!text.contains(QChar(0xFEFF)));
        QCOMPARE(encodings::encode(text, encoding, Unmappable::NumericReference), body);
    }
}

void TestEncodings::switchingToKoi8R() {
    const QString page = QString::fromLatin1(kHead1251) + u"Ёлка №1</body></html>"_s;
    int encoding = 0;
    const QString opened = encodings::decodeDocument(cp1251::encode(page), &encoding);
    QCOMPARE(encoding, 1);

    bool changed = false;
    // writeCharset rewrites the existing windows-1251 declaration and sets changed; the value
    // keeps the double quotes it had.
    const QString rewritten = encodings::writeCharset(opened, u"KOI8-R"_s, &changed);
    QVERIFY(changed);
    QCOMPARE(encodings::readCharset(rewritten), u"KOI8-R"_s);
    QVERIFY(rewritten.contains(u"charset=KOI8-R\">"_s));

    const QByteArray saved = encodings::encode(rewritten, 3, Unmappable::NumericReference);
    // <body> is 6 characters long; the next 7 bytes are "Ёлка №1", one byte each in KOI8-R.
    const QByteArray bodyBytes = saved.mid(saved.indexOf("<body>") + 6, 7);
    // Ё is 0xB3 and № is 0x97, matching koi8Letters; the expected bytes are split into two
    // literals so that "1" is not read as part of the \x97 escape.
    QCOMPARE(bodyBytes, QByteArray("\xB3\xCC\xCB\xC1 \x97"
                                   "1"));

    // Reopening the saved bytes finds the new META, detects KOI8-R and gives back the rewritten
    // text unchanged.
    QCOMPARE(encodings::decodeDocument(saved, &encoding), rewritten);
    QCOMPARE(encoding, 3);
}

// Ukrainian letters are not part of the table: their KOI8-U bytes stay as they are.
void TestEncodings::koi8uFile() {
    const QByteArray raw = QByteArray("<meta charset=\"koi8-u\">") +
                           "\xF0\xD2\xC9\xD7\xA6\xD4 \xA4\xA7\xA6\xAD\xB4\xB6\xB7\xBD";
    int encoding = 0;
    // The META selects KOI8-U (4), but the text must equal the KOI8-R decoding of the same bytes,
    // so the two differ only in name.
    const QString text = encodings::decodeDocument(raw, &encoding);
    QCOMPARE(encoding, 4);
    QCOMPARE(text, u"<meta charset=\"koi8-u\">Прив¦т ¤§¦\u00ADґ¶·Ѕ"_s);
    QCOMPARE(text, encodings::decode(raw, 3));
    // Encoding back with KOI8-U reproduces every byte, because the bytes outside the table map one
    // to one as tested in koi8OtherBytes.
    QCOMPARE(encodings::encode(text, 4, Unmappable::QuestionMark), raw);
}

void TestEncodings::readCharset_data() {
    QTest::addColumn<QString>("text");
    // value is the declared name in capitals, or empty when no usable declaration exists.
    QTest::addColumn<QString>("value");
    // quoted tells whether the value is enclosed in quotes; writable tells whether writeCharset
    // may replace it.
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<bool>("writable");

    // Inside a content attribute the charset comes after "text/html;" and is read up to the
    // closing quote, yet quoted is false because the quote belongs to the attribute.
    QTest::newRow("content attribute")
        << u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">"_s
        << u"WINDOWS-1251"_s << false << true;
    QTest::newRow("quoted double") << u"<meta charset=\"utf-8\">"_s << u"UTF-8"_s << true << true;
    QTest::newRow("quoted single") << u"<meta charset='koi8-r'>"_s << u"KOI8-R"_s << true << true;
    QTest::newRow("unquoted") << u"<meta charset=koi8-u>"_s << u"KOI8-U"_s << false << true;
    QTest::newRow("ends at blank") << u"<meta charset=utf-8 />"_s << u"UTF-8"_s << false << true;
    // A META without charset is skipped and the search goes on to the next one.
    QTest::newRow("first META without charset")
        << u"<meta name=x><meta charset=utf-8>"_s << u"UTF-8"_s << false << true;
    QTest::newRow("charset outside the tag")
        << u"<meta name=x>charset=utf-8<p>"_s << QString() << false << false;
    QTest::newRow("after </head>")
        << u"<head></HEAD><meta charset=utf-8>"_s << QString() << false << false;
    QTest::newRow("after </body>")
        << u"<p></body><meta charset=utf-8>"_s << QString() << false << false;
    QTest::newRow("none") << u"<p>charset=utf-8</p>"_s << QString() << false << false;
    // A 22-character value is still writable while 23 is not, and a 30-character value is read
    // only as its first 23 characters.
    QTest::newRow("22 characters") << u"<meta charset=abcdefghijklmnopqrstuv>"_s
                                   << u"ABCDEFGHIJKLMNOPQRSTUV"_s << false << true;
    QTest::newRow("23 characters") << u"<meta charset=abcdefghijklmnopqrstuvw>"_s
                                   << u"ABCDEFGHIJKLMNOPQRSTUVW"_s << false << false;
    QTest::newRow("30 characters") << u"<meta charset=abcdefghijklmnopqrstuvwxyz1234>"_s
                                   << u"ABCDEFGHIJKLMNOPQRSTUVW"_s << false << false;
    // An open quote that is never closed, or closed by the other kind of quote, still gives a
    // value but one that cannot be rewritten.
    QTest::newRow("quote not closed")
        << u"<meta charset=\"utf-8 >"_s << u"UTF-8"_s << true << false;
    QTest::newRow("other quote closes")
        << u"<meta charset=\"utf-8'>"_s << u"UTF-8"_s << true << false;
    // A value cut off by the end of the text is read as far as it goes but is not writable.
    QTest::newRow("text ends in the value") << u"<meta charset=utf"_s << u"UTF"_s << false << false;
    // Long pages, looked at many bytes at a time: tags that begin like the names looked for.
    const QString tags = u"<p>x</p>"_s.repeated(7);
    QTest::newRow("long page, META after like tags")
        << tags + u"<main><mark><meter></b></br></hr><MeTa charset=koi8-r>"_s << u"KOI8-R"_s
        << false << true;
    QTest::newRow("long page, META after </head>")
        << tags + u"<p></hEaD><meta charset=utf-8>"_s << QString() << false << false;
    QTest::newRow("long page, META after </body>")
        << tags + u"<p>a</BoDy><meta charset=utf-8>"_s << QString() << false << false;
    // 0x0F differs from "/" in bit 0x20 only.
    QTest::newRow("long page, a control before head")
        << tags + u"<\x0Fhead><meta charset=utf-8>"_s << u"UTF-8"_s << false << true;
}

void TestEncodings::readCharset() {
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, quoted);
    QFETCH(bool, writable);
    QCOMPARE(encodings::readCharset(text), value);
    // The byte version must give the same result on the Latin-1 form of the text.
    QCOMPARE(encodings::readCharsetBytes(text.toLatin1()), value);
    const encodings::CharsetSpot spot = encodings::findCharset(text);
    QCOMPARE(spot.found, !value.isEmpty());
    QCOMPARE(spot.quoted, quoted);
    QCOMPARE(spot.writable, writable);
    // When found, start and length must point at the value inside the original text, in its
    // original case.
    if (spot.found)
        QCOMPARE(text.mid(spot.start, spot.length).toUpper(), value);
}

void TestEncodings::writeCharset_data() {
    QTest::addColumn<QString>("text");
    // name is the charset to write and result the expected text afterwards, which equals the input
    // when nothing should change.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");

    QTest::newRow("content attribute")
        << u"<meta content=\"text/html; charset=windows-1251\">"_s << u"UTF-8"_s
        << u"<meta content=\"text/html; charset=UTF-8\">"_s;
    QTest::newRow("quoted double") << u"<meta charset=\"utf-8\"><p>x</p>"_s << u"KOI8-R"_s
                                   << u"<meta charset=\"KOI8-R\"><p>x</p>"_s;
    QTest::newRow("quoted single") << u"<meta charset='koi8-r' />"_s << u"Windows-1251"_s
                                   << u"<meta charset='Windows-1251' />"_s;
    // An empty quoted value is still a place to write into.
    QTest::newRow("quoted empty") << u"<meta charset=\"\">"_s << u"UTF-8"_s
                                  << u"<meta charset=\"UTF-8\">"_s;
    QTest::newRow("unquoted") << u"<meta charset=koi8-u>"_s << u"KOI8-R"_s
                              << u"<meta charset=KOI8-R>"_s;
    // A name that matches the present one regardless of case leaves the text and its letter case
    // as they are, with changed false.
    QTest::newRow("same name, other case")
        << u"<meta charset=utf-8>"_s << u"UTF-8"_s << u"<meta charset=utf-8>"_s;
    QTest::newRow("no declaration") << u"<p>Привет</p>"_s << u"UTF-8"_s << u"<p>Привет</p>"_s;
    QTest::newRow("22 characters replaced")
        << u"<meta charset=abcdefghijklmnopqrstuv>"_s << u"UTF-8"_s << u"<meta charset=UTF-8>"_s;
    // A 23-character value is not writable, so the text stays unchanged.
    QTest::newRow("23 characters kept") << u"<meta charset=abcdefghijklmnopqrstuvw>"_s << u"UTF-8"_s
                                        << u"<meta charset=abcdefghijklmnopqrstuvw>"_s;
    QTest::newRow("unclosed quote kept")
        << u"<meta charset=\"utf-8 >"_s << u"KOI8-R"_s << u"<meta charset=\"utf-8 >"_s;
}

void TestEncodings::writeCharset() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, result);
    // Starting changed at the wrong value proves writeCharset sets it both when it rewrites and
    // when it does not.
    bool changed = text == result; // the opposite of what is expected
    QCOMPARE(encodings::writeCharset(text, name, &changed), result);
    QCOMPARE(changed, text != result);
}

// The editor replaces only the value, so text around it keeps its offsets.
void TestEncodings::rewriteSpot() {
    // The value begins after "<head>" (6), "<meta charset=" (14) and the opening quote, at 21, and
    // "windows-1251" is 12 characters.
    const QString text = u"<head><meta charset=\"windows-1251\"></head>"_s;
    const auto spot = encodings::charsetToRewrite(text, u"UTF-8");
    QVERIFY(spot.has_value());
    QCOMPARE(spot->start, 21);
    QCOMPARE(spot->length, 12);
    QVERIFY(spot->quoted);
    QCOMPARE(spot->value, u"windows-1251"_s);
    // Asking for the name already present, in any case, gives no spot to rewrite.
    QVERIFY(!encodings::charsetToRewrite(text, u"WINDOWS-1251").has_value());
}

// Runs the tests without creating a GUI application; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestEncodings)
#include "tst_encodings.moc"
