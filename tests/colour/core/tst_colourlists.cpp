/*
 * Tests two colour lists: the codes that documentcolours::collect finds in a text, and the
 * recent-colours list that recentcolours keeps in RColors.ZKV in the program folder. init gives
 * each test function a new temporary directory and points programfolder at it, so every test reads
 * and writes an empty folder. recentCodes reads the live list back as web codes so results compare
 * as strings. recentFile returns the raw file bytes so tests can check the exact on-disk layout.
 * The document-colour rows cover which characters may open a code, how short and long hex runs are
 * read, and how duplicates collapse to their first appearance.
 */
#include "colour/core/documentcolours.h"
#include "colour/core/recentcolours.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using textutil::ColourValue;

// The document's colours and the recent colours of the colour menu.
class TestColourLists : public QObject {
    Q_OBJECT

private slots:
    void init();
    void documentColours_data();
    void documentColours();
    void manyDocumentColours();
    void recentOrder();
    void recentLimit();
    void escapedCodes();
    void handEditedFile();

private:
    QStringList recentCodes() const;
    QByteArray recentFile() const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before each test and each data row. Replacing m_dir destroys the previous QTemporaryDir,
// which removes its folder, so a file written by one test is gone before the next test starts.
void TestColourLists::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
}

// Goes through recentcolours::colours rather than the file, in list order, which recentOrder shows
// is newest first.
QStringList TestColourLists::recentCodes() const {
    QStringList codes;
    for (ColourValue c : recentcolours::colours())
        codes << textutil::webColour(c);
    return codes;
}

// Yields an empty array when the file does not exist, so a missing store and an empty store
// compare the same; CRLF line ends stay as written.
QByteArray TestColourLists::recentFile() const {
    QFile file(m_dir->filePath(u"RColors.ZKV"_s));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every expected code is six upper-case digits. The first row shows that a code counts after ':'
// but not after a letter, as in 'a#123456'. The second row shows that '(' is not an opening
// character, so #000007 is missing. A code at the very start of the text is not taken at all.
void TestColourLists::documentColours_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("short after a colon, not in a word")
        << u"p{color:#ABC} a#123456"_s << QStringList{u"#AABBCC"_s};
    QTest::newRow("each opening character")
        << u"\t#000001 #000002\"#000003'#000004:#000005=#000006(#000007"_s
        << QStringList{u"#000001"_s, u"#000002"_s, u"#000003"_s,
                       u"#000004"_s, u"#000005"_s, u"#000006"_s};
    QTest::newRow("start of text") << u"#ABCDEF"_s << QStringList();
    QTest::newRow("duplicates in any form")
        << u"a=#aabbcc b=#ABC c=#AaBbCc"_s << QStringList{u"#AABBCC"_s};
    QTest::newRow("first appearance order")
        << u" #222 #111 #222"_s << QStringList{u"#222222"_s, u"#111111"_s};
    // Eight hex digits are read as their first six, and four as their first three, which are
    // widened: #ABC becomes #AABBCC.
    QTest::newRow("longer run: first six") << u" #ABCDEF12"_s << QStringList{u"#ABCDEF"_s};
    QTest::newRow("four digits: first three") << u" #ABCD"_s << QStringList{u"#AABBCC"_s};
    QTest::newRow("not hex after three") << u" #ABCDEG"_s << QStringList{u"#AABBCC"_s};
    // Two hex digits are fewer than the three a short code needs, so nothing is found.
    QTest::newRow("too short") << u" #AB"_s << QStringList();
    // '&' is not an opening character, so the numeric character reference is skipped.
    QTest::newRow("character reference") << u" &#123;"_s << QStringList();
    QTest::newRow("Cyrillic text") << u"цвет: #ЖЖЖ"_s << QStringList();
}

void TestColourLists::documentColours() {
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    QStringList found;
    for (ColourValue c : documentcolours::collect(text))
        found << textutil::webColour(c);
    QCOMPARE(found, codes);
}

// Builds 5000 rules, each separated by CRLF, with the code after ': '. Since i × 3 differs for
// every i, no code collapses as a duplicate and all 5000 must come back in order.
void TestColourLists::manyDocumentColours() {
    QString sheet;
    for (int i = 0; i < 5000; ++i)
        sheet += u".c%1 { color: #%2; }\r\n"_s.arg(i).arg(qlonglong(i) * 3, 6, 16, QChar(u'0'));
    const QList<ColourValue> found = documentcolours::collect(sheet);
    QCOMPARE(found.size(), 5000);
    QCOMPARE(found.first(), textutil::colourFromWeb(u"#000000"_s));
    QCOMPARE(found.last(), textutil::rgb(0x00, 0x3A, 0x95)); // 4999 × 3 = 0x3A95
    // The list is the whole answer: nothing is written beside the program.
    QVERIFY(!QFile::exists(m_dir->filePath(u"DocColors.ZKV"_s)));
}

// Each add puts its colour first. The file mirrors the list, with one bracketed code per
// CRLF-ended line.
void TestColourLists::recentOrder() {
    recentcolours::add(textutil::rgb(255, 0, 0));
    recentcolours::add(textutil::rgb(0, 255, 0));
    recentcolours::add(textutil::rgb(0, 0, 255));
    QCOMPARE(recentCodes(), (QStringList{u"#0000FF"_s, u"#00FF00"_s, u"#FF0000"_s}));
    // An existing colour only moves to the top.
    recentcolours::add(textutil::rgb(255, 0, 0));
    QCOMPARE(recentCodes(), (QStringList{u"#FF0000"_s, u"#0000FF"_s, u"#00FF00"_s}));
    QCOMPARE(recentFile(), QByteArray("[#FF0000]\r\n[#0000FF]\r\n[#00FF00]\r\n"));
    recentcolours::clear();
    QVERIFY(recentCodes().isEmpty());
}

// Adds reds 0 to kLimit-1, so the newest is at the head and #000000 is the oldest, at the tail.
void TestColourLists::recentLimit() {
    for (int i = 0; i < recentcolours::kLimit; ++i)
        recentcolours::add(textutil::rgb(i, 0, 0));
    QCOMPARE(recentCodes().size(), recentcolours::kLimit);
    recentcolours::add(textutil::rgb(5, 0, 0)); // present: moves
    QCOMPARE(recentCodes().size(), recentcolours::kLimit);
    QCOMPARE(recentCodes().first(), u"#050000"_s);
    QVERIFY(recentCodes().contains(u"#000000"_s));
    // After #050000 moved up, the tail still ends with #010000 then #000000. A new colour pushes
    // out #000000 and leaves #010000 last.
    recentcolours::add(textutil::rgb(0, 0, 99)); // new: the oldest goes
    const QStringList codes = recentCodes();
    QCOMPARE(codes.size(), recentcolours::kLimit);
    QCOMPARE(codes.first(), u"#000063"_s);
    QVERIFY(!codes.contains(u"#000000"_s));
    QCOMPARE(codes.last(), u"#010000"_s);
}

void TestColourLists::escapedCodes() {
    // The store writes "#13" and "#10" in keys escaped; they must come back as the colour.
    recentcolours::add(textutil::colourFromWeb(u"#13ABCD"_s));
    recentcolours::add(textutil::colourFromWeb(u"#10FFFF"_s));
    // Adding #13ABCD again finds it already present and only moves it to the top, so the escaped
    // key and the colour are matched as one entry.
    recentcolours::add(textutil::colourFromWeb(u"#13ABCD"_s));
    QCOMPARE(recentCodes(), (QStringList{u"#13ABCD"_s, u"#10FFFF"_s}));
    QCOMPARE(recentFile(), QByteArray("[#13tsnwstngABCD]\r\n[#10tsnwstngFFFF]\r\n"));
}

// The file is written by hand before any add. The escaped key reads as #102030, the line that is
// not a colour is dropped, and lower-case short #abc reads as #AABBCC.
void TestColourLists::handEditedFile() {
    QFile file(m_dir->filePath(u"RColors.ZKV"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[#10tsnwstng2030]\r\n[not a colour]\r\n[#abc]\r\n");
    file.close();
    QCOMPARE(recentCodes(), (QStringList{u"#102030"_s, u"#AABBCC"_s}));
}

QTEST_GUILESS_MAIN(TestColourLists)
#include "tst_colourlists.moc"
