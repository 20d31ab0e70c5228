/*
 * Checks filereplace, which finds and replaces text straight in a file's raw bytes. It must keep
 * the file's encoding (UTF-8 with or without a byte-order mark, Windows-1251, or KOI8-R named by a
 * meta tag) and its line breaks. In a search, "[/]" stands for the file's own line break and "[-]"
 * for a tab. countInBytes and containsInBytes work on bytes, countByDecoding decodes first, and
 * findInBytes requires all three to agree with each other and with rewrite's count. rewrite
 * returns the new bytes, match count, encoding and a changed flag. replaceInFile runs the same
 * work on a file on disk and reports Written, Unchanged or Failed with a reason; the last slots
 * check that a file without a change keeps its date and mode.
 */
#include "files/core/filereplace.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// "Привет" and "Мир" in the three 8-bit forms, written out so that no codec of the program
// checks itself.
const QByteArray kHelloUtf8 = u"Привет"_s.toUtf8();
const QByteArray kWorldUtf8 = u"Мир"_s.toUtf8();
const QByteArray kHello1251("\xCF\xF0\xE8\xE2\xE5\xF2");
const QByteArray kWorld1251("\xCC\xE8\xF0");
const QByteArray kHelloKoi8("\xF0\xD2\xC9\xD7\xC5\xD4");
const QByteArray kWorldKoi8("\xED\xC9\xD2");
// The rows with a byte-order mark expect it to stay in front of the rewritten bytes.
const QByteArray kBom("\xEF\xBB\xBF");

// Gives an empty array when the file cannot be opened, so a file that should not exist compares as
// empty content.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed check here returns only from this helper; the calling test is already marked failed.
void writeAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestFileReplace : public QObject {
    Q_OBJECT

private slots:
    void rewrite_data();
    void rewrite();
    void lineBreakOf_data();
    void lineBreakOf();
    void findInBytes_data();
    void findInBytes();
    void findInPieces_data();
    void findInPieces();
    void findAcrossCuts_data();
    void findAcrossCuts();
    void runSkipsFilesWithoutMatch();
    void folderOfEncodings();
    void unchangedFileKeepsItsDate();
    void modeKept();
    void failures();
};

void TestFileReplace::rewrite_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("encoding");

    // rewrite is called with exact case off, so both the capitalised and the lower-case word are
    // replaced: count 2. The missing final break stays missing.
    QTest::newRow("UTF-8, LF, no final break")
        << kHelloUtf8 + "\n" + u"привет"_s.toUtf8() << u"привет"_s << u"Мир"_s << false
        << kWorldUtf8 + "\n" + kWorldUtf8 << 2 << 2;
    QTest::newRow("UTF-8 with a byte-order mark, CR LF")
        << kBom + "a\r\n" + kHelloUtf8 + "\r\n"
        << u"привет"_s << u"Мир"_s << false << kBom + "a\r\n" + kWorldUtf8 + "\r\n"
        << 1 << 2;
    QTest::newRow("Windows-1251, CR LF")
        << "x\r\n" + kHello1251 + "\r\n"
        << u"привет"_s << u"Мир"_s << false << "x\r\n" + kWorld1251 + "\r\n"
        << 1 << 1;
    // With html on, the meta tag chooses KOI8-R, and the replacement is written back in KOI8-R.
    QTest::newRow("KOI8-R by its META")
        << "<meta charset=koi8-r>\n" + kHelloKoi8 << u"привет"_s << u"Мир"_s << true
        << "<meta charset=koi8-r>\n" + kWorldKoi8 << 1 << 3;
    // Read as Windows-1251, the lead byte D0 of UTF-8 letters is "Р": no such byte may change.
    QTest::newRow("UTF-8 lead bytes are no letters")
        << kHelloUtf8 << u"р"_s << u"p"_s << false << u"Пpивет"_s.toUtf8() << 1 << 2;
    // "[/]" matches the LF and is written back as LF, and "[-]" in the replacement becomes a tab.
    // "a\nb\n" turns into "c\nd\t\n", keeping the last break.
    QTest::newRow("marker in an LF file") << QByteArray("a\nb\n") << u"a[/]b"_s << u"c[/]d[-]"_s
                                          << false << QByteArray("c\nd\t\n") << 1 << 1;
    QTest::newRow("marker in a CR LF file") << QByteArray("a\r\nb") << u"a[/]b"_s << u"c[/]d"_s
                                            << false << QByteArray("c\r\nd") << 1 << 1;
    // In a CR file the break is CR: "a\rb" becomes "c" and the final "\r" stays.
    QTest::newRow("marker in a CR file")
        << QByteArray("a\rb\r") << u"a[/]b"_s << u"c"_s << false << QByteArray("c\r") << 1 << 1;
    // With html on, a character the encoding lacks is written as a decimal reference: U+65E5 is
    // 26085.
    QTest::newRow("HTML lacks a character in Windows-1251")
        << QByteArray("<p>x</p>") << u"x"_s << u"日"_s << true << QByteArray("<p>&#26085;</p>") << 1
        << 1;
    // The invalid byte keeps its place; only the two matches around it change.
    QTest::newRow("stray UTF-8 byte kept")
        << kHelloUtf8 + "\xFF" + kHelloUtf8 << u"привет"_s << u"Мир"_s << false
        << kWorldUtf8 + "\xFF" + kWorldUtf8 << 2 << 2;
    // With no match, the bytes come back as given, count is 0 and changed is false.
    QTest::newRow("nothing matches")
        << QByteArray("abc\r\n") << u"x"_s << u"y"_s << false << QByteArray("abc\r\n") << 0 << 1;
}

void TestFileReplace::rewrite() {
    QFETCH(QByteArray, raw);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(bool, html);
    QFETCH(QByteArray, expected);
    QFETCH(int, count);
    QFETCH(int, encoding);
    // The fourth argument is exact case and the fifth marks the text as HTML.
    const filereplace::Rewrite result = filereplace::rewrite(raw, search, replacement, false, html);
    QCOMPARE(result.bytes, expected);
    QCOMPARE(result.count, qsizetype(count));
    QCOMPARE(result.encoding, encoding);
    // changed must be true exactly when the bytes differ from the input.
    QCOMPARE(result.changed, expected != raw);
}

void TestFileReplace::lineBreakOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lineBreak");
    // The first break in the text decides, even if others follow.
    QTest::newRow("CR LF first") << u"a\r\nb\nc"_s << u"\r\n"_s;
    QTest::newRow("LF first") << u"a\nb\r\nc"_s << u"\n"_s;
    QTest::newRow("CR") << u"a\rb"_s << u"\r"_s;
    // A lone CR at the very end still counts as the break.
    QTest::newRow("CR at the end") << u"a\r"_s << u"\r"_s;
    // With no break at all, LF is the default.
    QTest::newRow("none") << u"ab"_s << u"\n"_s;
}

void TestFileReplace::lineBreakOf() {
    QFETCH(QString, text);
    QFETCH(QString, lineBreak);
    QCOMPARE(filereplace::lineBreakOf(text), lineBreak);
}

void TestFileReplace::findInBytes_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("exactCase");
    QTest::addColumn<int>("count");

    const QByteArray helloLowUtf8 = u"привет"_s.toUtf8();
    const QByteArray helloLow1251("\xEF\xF0\xE8\xE2\xE5\xF2");
    const QByteArray helloLowKoi8("\xD0\xD2\xC9\xD7\xC5\xD4");
    const QByteArray koiMeta("<meta charset=koi8-r>\n");

    // Holds two capitalised words and one lower-case word, plus "abc" and "Abc". Exact case finds
    // 2 of each kind, and ignoring case finds 3 and 2.
    const QByteArray utf8 = kHelloUtf8 + " " + helloLowUtf8 + " " + kHelloUtf8 + " abc Abc";
    QTest::newRow("UTF-8, Cyrillic, exact case") << utf8 << u"Привет"_s << true << 2;
    QTest::newRow("UTF-8, Cyrillic, case ignored") << utf8 << u"ПРИВЕТ"_s << false << 3;
    QTest::newRow("UTF-8, Latin, exact case") << utf8 << u"abc"_s << true << 1;
    QTest::newRow("UTF-8, Latin, case ignored") << utf8 << u"ABC"_s << false << 2;
    QTest::newRow("UTF-8, absent") << utf8 << u"Мир"_s << true << 0;
    // "Р" is D0 A0: the lead byte D0 of "П" alone is no match.
    QTest::newRow("UTF-8, lead byte is no letter") << kHelloUtf8 << u"Р"_s << true << 0;
    // Ignoring case, "Р" matches the lower-case letter inside the word.
    QTest::newRow("UTF-8, lead byte, case ignored") << kHelloUtf8 << u"Р"_s << false << 1;
    const QByteArray bom = kBom + "abc " + kHelloUtf8 + " " + helloLowUtf8;
    QTest::newRow("UTF-8 with BOM, exact case") << bom << u"Привет"_s << true << 1;
    QTest::newRow("UTF-8 with BOM, case ignored") << bom << u"привет"_s << false << 2;
    // The byte-order mark is not text, so "abc " right after it is found.
    QTest::newRow("UTF-8 with BOM, Latin") << bom << u"abc "_s << true << 1;

    const QByteArray cp = kHello1251 + " " + helloLow1251 + " " + kHello1251 + " abc ABC";
    QTest::newRow("Windows-1251, Cyrillic, exact case") << cp << u"Привет"_s << true << 2;
    QTest::newRow("Windows-1251, Cyrillic, case ignored") << cp << u"ПРИВЕТ"_s << false << 3;
    QTest::newRow("Windows-1251, Latin, exact case") << cp << u"ABC"_s << true << 1;
    QTest::newRow("Windows-1251, Latin, case ignored") << cp << u"abc"_s << false << 2;
    // A search with a character the encoding cannot hold can never be in the file, so the count is
    // 0 rather than a false match.
    QTest::newRow("Windows-1251, a letter it lacks") << cp << u"Привет\u03A9"_s << false << 0;
    // "Ё" A8 and "ё" B8 are no neighbours of the other letters.
    QTest::newRow("Windows-1251, Ё ignoring case")
        << QByteArray("\xA8\xC6\xC8\xCA hedgehog") << u"ёжик HEDGEHOG"_s << false << 1;
    QTest::newRow("Windows-1251, Ё exact case")
        << QByteArray("\xA8\xC6\xC8\xCA hedgehog") << u"ёжик hedgehog"_s << true << 0;
    // Matches do not overlap: counted left to right.
    QTest::newRow("Windows-1251, no overlaps")
        << QByteArray("\xC0\xE0\xC0\xE0\xC0") << u"аа"_s << false << 2;
    const QByteArray filler(1000, 'x');
    // Three matches sit between long runs of filler, one shifted by an extra byte, and all of them
    // are found.
    QTest::newRow("Windows-1251, long page")
        << filler + kHello1251 + filler + helloLow1251 + filler + "x" + kHello1251 + filler
        << u"привет"_s << false << 3;

    const QByteArray koi = koiMeta + kHelloKoi8 + " " + helloLowKoi8;
    QTest::newRow("KOI8-R by META, exact case") << koi << u"Привет"_s << true << 1;
    QTest::newRow("KOI8-R by META, case ignored") << koi << u"привет"_s << false << 2;
    // A Latin search in a KOI8-R file also matches the meta tag's own "meta".
    QTest::newRow("KOI8-R by META, Latin") << koi << u"META"_s << false << 1;
    // In KOI8-R the byte of Windows-1251 "П" (CF) is "Ъ".
    QTest::newRow("KOI8-R by META, not Windows-1251")
        << koiMeta + kHello1251 << u"Привет"_s << false << 0;

    // "a[/]b" is found twice in "a\nb\na\nb"; matches do not overlap.
    QTest::newRow("marker, LF file") << QByteArray("a\nb\na\nb") << u"a[/]b"_s << true << 2;
    QTest::newRow("marker, CR LF file") << QByteArray("a\r\nb\r\na") << u"b[/]a"_s << true << 1;
    // The first line break decides: an LF file's CR LF is no match.
    QTest::newRow("marker, first break LF") << QByteArray("a\nb a\r\nb") << u"a[/]b"_s << true << 1;
    QTest::newRow("marker, CR file") << QByteArray("a\rb") << u"a[/]b"_s << false << 1;
    QTest::newRow("tab marker") << QByteArray("a\tb") << u"A[-]B"_s << false << 1;
    QTest::newRow("marker and Cyrillic, Windows-1251")
        << kHello1251 + "\r\n" + kWorld1251 << u"привет[/]мир"_s << false << 1;
    // The same row with exact case fails, because the search is lower case and the file's words
    // are capitalised.
    QTest::newRow("marker and Cyrillic, Windows-1251, exact case")
        << kHello1251 + "\r\n" + kWorld1251 << u"привет[/]мир"_s << true << 0;
    QTest::newRow("marker and Cyrillic, UTF-8")
        << kHelloUtf8 + "\r\n" + kWorldUtf8 << u"Привет[/]Мир"_s << true << 1;
    QTest::newRow("marker and Cyrillic, KOI8-R")
        << koiMeta + kHelloKoi8 + "\n" + kWorldKoi8 << u"привет[/]мир"_s << false << 1;

    // A stray byte of invalid UTF-8 reads as a private-use character (FF as U+F7FF).
    const QByteArray stray = kHelloUtf8 + "\xFF" + kHelloUtf8 + " abc";
    QTest::newRow("stray byte, Cyrillic") << stray << u"Привет"_s << true << 2;
    QTest::newRow("stray byte, Latin") << stray << u"abc"_s << true << 1;
    QTest::newRow("stray byte, absent") << stray << u"Мир"_s << true << 0;
    // FF reads as U+F7FF, so this search spans the first word's last letter, the stray byte and
    // the next word's first letter.
    QTest::newRow("stray byte, its character") << stray << u"т\uF7FFП"_s << true << 1;
    // "ÿ" is U+00FF, not U+F7FF, so it finds nothing even with case ignored.
    QTest::newRow("stray byte is no Latin-1 letter") << stray << u"ТÿП"_s << false << 0;
    // Half of a surrogate pair has no UTF-8 form, yet the text holds it.
    QTest::newRow("lone surrogate") << kHelloUtf8 + u"😀"_s.toUtf8() << u"😀"_s.left(1) << true << 1;
    // A search made of the whole pair finds it after the word's last letter.
    QTest::newRow("whole pair") << kHelloUtf8 + u"😀"_s.toUtf8() << u"т😀"_s << true << 1;
    // Ignoring case, the Kelvin sign is a "k".
    QTest::newRow("Kelvin sign") << kHelloUtf8 + u"\u212A"_s.toUtf8() << u"k"_s << false << 1;
    // Each byte of an invalid sequence reads as a private-use character of its own.
    QTest::newRow("encoded surrogate") << kHelloUtf8 + "\xED\xA0\x80" << u"\uF7ED"_s << true << 1;
    // Following the same rule as FF and ED, each invalid lead byte reads as U+F700 plus the byte:
    // C0 gives U+F7C0, F4 gives U+F7F4 and D0 gives U+F7D0.
    QTest::newRow("overlong form") << kHelloUtf8 + "\xC0\x80" << u"\uF7C0"_s << true << 1;
    QTest::newRow("beyond U+10FFFF") << kHelloUtf8 + "\xF4\x90\x80\x80" << u"\uF7F4"_s << true << 1;
    QTest::newRow("sequence cut short") << kHelloUtf8 + "\xD0" << u"\uF7D0"_s << true << 1;
    // An empty search counts 0 in every function here, not a match at each position.
    QTest::newRow("empty search") << kHelloUtf8 << QString() << true << 0;
}

// The search in the bytes gives what decoding the file and searching the text gives.
void TestFileReplace::findInBytes() {
    QFETCH(QByteArray, raw);
    QFETCH(QString, search);
    QFETCH(bool, exactCase);
    QFETCH(int, count);
    // The fourth argument caps the count: 1 stops after the first match, and 0 counts nothing.
    QCOMPARE(filereplace::countByDecoding(raw, search, exactCase), qsizetype(count));
    QCOMPARE(filereplace::countInBytes(raw, search, exactCase), qsizetype(count));
    QCOMPARE(filereplace::countInBytes(raw, search, exactCase, 1), qsizetype(qMin(count, 1)));
    QCOMPARE(filereplace::countByDecoding(raw, search, exactCase, 1), qsizetype(qMin(count, 1)));
    QCOMPARE(filereplace::containsInBytes(raw, search, exactCase), count > 0);
    QCOMPARE(filereplace::countInBytes(raw, search, exactCase, 0), qsizetype(0));
    // Replacing counts the same occurrences.
    QCOMPARE(filereplace::rewrite(raw, search, u"z"_s, exactCase, true).count, qsizetype(count));
}

void TestFileReplace::findInPieces_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("found");
    // Ignoring case, valid UTF-8 is decoded in pieces of up to 64 KiB, cut between characters.
    const QByteArray hello = u"ПРИВЕТ"_s.toUtf8();
    const QByteArray cyrillic = u"абв"_s.toUtf8().repeated(20000); // 120 000 bytes
    // Offsets cluster round 65536, so the match starts before, on and after the first 64 KiB cut.
    // 119990 lies near the end of the Cyrillic filler, and the 70000 bytes after a Latin match
    // keep data past every cut.
    for (int at : {0, 65520, 65530, 65531, 65535, 65536, 65537, 119990}) {
        QTest::addRow("match at byte %d of Latin", at)
            << QByteArray(at, 'x') + hello + QByteArray(70000, 'y') << u"привет"_s << true;
        // Cut at an odd byte: one letter of the filler is split there.
        QTest::addRow("match at byte %d of Cyrillic", at)
            << cyrillic.left(at) + (at % 2 ? "z" : "") + hello + cyrillic << u"привет"_s << true;
    }
    // Two runs of filler and no target: the answer is no.
    QTest::newRow("no match in Cyrillic") << cyrillic + cyrillic << u"привет"_s << false;
    QTest::newRow("match at the very end")
        << cyrillic + cyrillic + u"Привет"_s.toUtf8() << u"привет"_s << true;
    // A surrogate pair across a cut, then a letter of another case.
    const QByteArray emoji = u"😀К"_s.toUtf8();
    // From 65530 to 65534 the emoji's four bytes end before, end at or straddle the 65536 cut.
    for (int at : {65530, 65532, 65533, 65534})
        QTest::addRow("pair at byte %d", at)
            << QByteArray(at, 'x') + emoji + QByteArray(70000, 'y') << u"😀к"_s << true;
    // Ignoring case, the text search matches no half of a pair: neither way does.
    QTest::newRow("half a pair") << QByteArray(65533, 'x') + emoji + QByteArray(70000, 'y')
                                 << u"😀к"_s.right(2) << false;
    // Longer than a piece: the pieces grow to hold it.
    const QString longSearch = u"ж"_s.repeated(40000);
    QTest::newRow("search longer than a piece")
        << "x" + u"Ж"_s.repeated(40000).toUtf8() + "y" << longSearch << true;
    // One letter fewer in the file than in the search leaves nothing to find.
    QTest::newRow("search longer than a piece, absent")
        << "x" + u"Ж"_s.repeated(39999).toUtf8() + "y" << longSearch << false;
}

// The first match of a case-ignoring search in UTF-8, found piece by piece.
void TestFileReplace::findInPieces() {
    QFETCH(QByteArray, raw);
    QFETCH(QString, search);
    QFETCH(bool, found);
    // Only the first match is sought, with the count capped at 1.
    QCOMPARE(filereplace::countByDecoding(raw, search, false, 1) > 0, found);
    QCOMPARE(filereplace::containsInBytes(raw, search, false), found);
}

void TestFileReplace::findAcrossCuts_data() {
    QTest::addColumn<QByteArray>("filler");
    QTest::addColumn<QByteArray>("insert");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("found");
    const QByteArray latin(70000, 'x');
    // 36000 two-byte letters, 72000 bytes.
    const QByteArray cyrillic = u"абв"_s.toUtf8().repeated(12000);
    QTest::newRow("Cyrillic in Latin") << latin << u"ПРИВЕТ"_s.toUtf8() << u"привет"_s << true;
    QTest::newRow("Cyrillic in Cyrillic")
        << cyrillic << u"ПРИВЕТ"_s.toUtf8() << u"привет"_s << true;
    QTest::newRow("near miss in Cyrillic")
        << cyrillic << u"ПРИВЕД"_s.toUtf8() << u"привет"_s << false;
    QTest::newRow("Latin in Cyrillic") << cyrillic << QByteArray("Hello") << u"hELLO"_s << true;
    QTest::newRow("surrogate pair in Latin") << latin << u"😀К"_s.toUtf8() << u"😀к"_s << true;
}

// A match placed at every byte around the first cuts between the pieces is found.
void TestFileReplace::findAcrossCuts() {
    QFETCH(QByteArray, filler);
    QFETCH(QByteArray, insert);
    QFETCH(QString, search);
    QFETCH(bool, found);
    // The cuts for these searches lie in these ranges (the first at 4096).
    const QByteArray tail = filler.left(20000);
    for (int from : {4030, 12200, 28560, 61300}) {
        // 120 starting points after each origin, one byte apart.
        for (int at = from; at < from + 120; ++at) {
            int cut = at;
            // Steps back over UTF-8 continuation bytes (10xxxxxx), so the insert starts on a
            // character boundary and the filler stays valid UTF-8.
            while (cut > 0 && (static_cast<unsigned char>(filler[cut]) & 0xC0) == 0x80)
                --cut;
            const QByteArray raw = filler.left(cut) + insert + tail;
            // Both the decoding search and the byte search must give the same answer at every
            // position.
            QCOMPARE(filereplace::countByDecoding(raw, search, false, 1) > 0, found);
            QVERIFY2(filereplace::containsInBytes(raw, search, false) == found,
                     qPrintable(QStringLiteral("at byte %1").arg(cut)));
        }
    }
}

// A file without a match is left as it is, whatever its encoding; one with a match is written.
void TestFileReplace::runSkipsFilesWithoutMatch() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString absent = dir.filePath(u"absent.html"_s);
    const QString present = dir.filePath(u"present.html"_s);
    // Holds only the replacement word, so the search finds nothing.
    writeAll(absent, "<p>" + kWorld1251 + "</p>");
    writeAll(present, "<p>" + kHello1251 + "</p>");
    const filereplace::Outcome none =
        filereplace::replaceInFile(absent, u"привет"_s, u"Мир"_s, false);
    QCOMPARE(none.status, filereplace::Outcome::Unchanged);
    QCOMPARE(none.count, qsizetype(0));
    // The bytes on disk are still what was written.
    QCOMPARE(readAll(absent), "<p>" + kWorld1251 + "</p>");
    const filereplace::Outcome one =
        filereplace::replaceInFile(present, u"привет"_s, u"Мир"_s, false);
    // The one match is replaced and written back in Windows-1251, so the file now holds the same
    // bytes as the other one.
    QCOMPARE(one.status, filereplace::Outcome::Written);
    QCOMPARE(one.count, qsizetype(1));
    QCOMPARE(readAll(present), "<p>" + kWorld1251 + "</p>");
}

// One run over a folder of files in every encoding: each keeps its encoding, mark and breaks.
void TestFileReplace::folderOfEncodings() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    struct Case {
        const char *name;
        QByteArray before;
        QByteArray after;
    };
    // Each file holds its word once or twice in its own encoding; the KOI8-R file names it in an
    // http-equiv meta tag.
    const QList<Case> cases = {
        {"utf8.html", "<p>" + kHelloUtf8 + "</p>\n", "<p>" + kWorldUtf8 + "</p>\n"},
        {"bom.css", kBom + "/* " + kHelloUtf8 + " */", kBom + "/* " + kWorldUtf8 + " */"},
        {"cp1251.htm", kHello1251 + "\r\n" + kHello1251 + "\r\n",
         kWorld1251 + "\r\n" + kWorld1251 + "\r\n"},
        {"koi8.html",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=KOI8-R\">\r\n" +
             kHelloKoi8,
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=KOI8-R\">\r\n" +
             kWorldKoi8},
    };
    for (const Case &c : cases)
        writeAll(dir.filePath(QString::fromLatin1(c.name)), c.before);
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        const filereplace::Outcome outcome =
            filereplace::replaceInFile(path, u"ПРИВЕТ"_s, u"Мир"_s, false);
        QVERIFY2(outcome.status == filereplace::Outcome::Written, c.name);
        QCOMPARE(readAll(path), c.after);
        // outcome.text holds the new content as decoded text, not as bytes.
        QVERIFY(outcome.text.contains(u"Мир"_s));
    }
}

void TestFileReplace::unchangedFileKeepsItsDate() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.html"_s);
    writeAll(path, "<p>abc</p>");
    // Three days back, so any rewrite would move the date visibly. The check compares whole
    // seconds only.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    for (const QString &search : {u"zzz"_s, u"abc"_s}) {
        // "abc" by "abc" finds a match but changes no byte.
        const filereplace::Outcome outcome = filereplace::replaceInFile(path, search, search, true);
        QCOMPARE(outcome.status, filereplace::Outcome::Unchanged);
        QCOMPARE(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    }
}

void TestFileReplace::modeKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"run.php"_s);
    writeAll(path, "a");
    // The owner may execute; the check later shows that writing keeps this.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(path, mode));
    QCOMPARE(filereplace::replaceInFile(path, u"a"_s, u"b"_s, true).status,
             filereplace::Outcome::Written);
    QCOMPARE(readAll(path), QByteArray("b"));
    // Owner, group and others; the "user" bits only echo whoever runs the test.
    const auto kept = QFileDevice::Permissions(0x7077);
    // Only the masked bits are compared, so the result does not depend on who runs the test.
    QCOMPARE(QFile::permissions(path) & kept, mode & kept);
}

void TestFileReplace::failures() {
    QTemporaryDir dir;
    // Gone since it was listed.
    filereplace::Outcome outcome =
        filereplace::replaceInFile(dir.filePath(u"gone.html"_s), u"a"_s, u"b"_s, false);
    QCOMPARE(outcome.status, filereplace::Outcome::Failed);
    // A failure always carries a reason to show.
    QVERIFY(!outcome.reason.isEmpty());
    // A folder is no file to rewrite.
    outcome = filereplace::replaceInFile(dir.path(), u"a"_s, u"b"_s, false);
    QCOMPARE(outcome.status, filereplace::Outcome::Failed);
    // A text file would get "?" for a character Windows-1251 lacks: left alone.
    const QString text = dir.filePath(u"notes.txt"_s);
    writeAll(text, "a b");
    outcome = filereplace::replaceInFile(text, u"b"_s, u"日"_s, false);
    QCOMPARE(outcome.status, filereplace::Outcome::Failed);
    // The reason names the encoding that lacks the character.
    QVERIFY(outcome.reason.contains(u"Windows-1251"_s));
    QCOMPARE(readAll(text), QByteArray("a b"));
    // A folder that cannot be written to keeps the file whole.
    if (::geteuid() != 0) {
        // A root user can write into a read-only folder, hence the euid check. The folder keeps
        // read and search rights and loses only write.
        QDir().mkpath(dir.filePath(u"ro"_s));
        const QString locked = dir.filePath(u"ro/a.html"_s);
        writeAll(locked, "a");
        QVERIFY(QFile::setPermissions(dir.filePath(u"ro"_s),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        outcome = filereplace::replaceInFile(locked, u"a"_s, u"b"_s, false);
        // Write rights come back before the checks, so the temporary folder can still be removed
        // if a check fails and returns early.
        QFile::setPermissions(dir.filePath(u"ro"_s), QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner);
        QCOMPARE(outcome.status, filereplace::Outcome::Failed);
        QCOMPARE(readAll(locked), QByteArray("a"));
    }
}

// No widget is used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
