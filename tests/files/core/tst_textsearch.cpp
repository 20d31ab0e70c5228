/*
 * Tests of the textsearch helpers: turning line breaks and tabs into the [/] and [-] markers used
 * in history values and back, appending entries to a history string, finding and replacing with or
 * without exact case, and choosing where a search starts. Most slots are table-driven pairs, where
 * the _data slot fills the rows and the other slot fetches them. repeatedFindsMoveOn chains
 * findStart and find as repeated searches from the caret would, feeding each found position back
 * in as the selection.
 */
#include "files/core/textsearch.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestTextSearch : public QObject {
    Q_OBJECT

private slots:
    void toMarkers_data();
    void toMarkers();
    void fromMarkers_data();
    void fromMarkers();
    void history_data();
    void history();
    void find_data();
    void find();
    void replaceAll_data();
    void replaceAll();
    void startPositions_data();
    void startPositions();
    void repeatedFindsMoveOn();
};

void TestTextSearch::toMarkers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marked");
    // Each CR LF, lone LF and lone CR becomes one [/], and each tab becomes [-].
    QTest::newRow("CR LF") << u"a\r\nb"_s << u"a[/]b"_s;
    // The multi-line editor gives LF; a raw LF must never reach the history value.
    QTest::newRow("lone LF") << u"a\nb"_s << u"a[/]b"_s;
    QTest::newRow("lone CR") << u"a\rb"_s << u"a[/]b"_s;
    // LF followed by CR is two breaks, because only CR then LF is read as a pair.
    QTest::newRow("LF CR is two breaks") << u"a\n\rb"_s << u"a[/][/]b"_s;
    QTest::newRow("tab") << u"\tx"_s << u"[-]x"_s;
    QTest::newRow("final break") << u"x\r\n"_s << u"x[/]"_s;
    // Text with no breaks or tabs, non-Latin letters included, passes through unchanged.
    QTest::newRow("plain") << u"Привет"_s << u"Привет"_s;
}

void TestTextSearch::toMarkers() {
    QFETCH(QString, text);
    QFETCH(QString, marked);
    QCOMPARE(textsearch::toMarkers(text), marked);
}

void TestTextSearch::fromMarkers_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("lineBreak");
    QTest::addColumn<QString>("text");
    // fromMarkers puts the given lineBreak in place of [/] and a tab in place of [-]; other
    // bracket text, an unfinished "[/" included, stays as it is.
    QTest::newRow("break and tab") << u"a[/]b[-]c"_s << u"\r\n"_s << u"a\r\nb\tc"_s;
    QTest::newRow("memo form") << u"a[/]b"_s << u"\n"_s << u"a\nb"_s;
    QTest::newRow("other brackets stay") << u"[b][/"_s << u"\r\n"_s << u"[b][/"_s;
    // In "[[/]" the first "[" is plain text and the marker starts at the second, giving "["
    // followed by a break.
    QTest::newRow("bracket before marker") << u"[[/]"_s << u"\r\n"_s << u"[\r\n"_s;
    QTest::newRow("adjacent") << u"[/][/][-][-]"_s << u"\r\n"_s << u"\r\n\r\n\t\t"_s;
    QTest::newRow("empty") << QString() << u"\r\n"_s << QString();
}

void TestTextSearch::fromMarkers() {
    QFETCH(QString, marked);
    QFETCH(QString, lineBreak);
    QFETCH(QString, text);
    QCOMPARE(textsearch::fromMarkers(marked, lineBreak), text);
    // A memo round trip gives the field its text back.
    if (lineBreak == u"\n")
        QCOMPARE(textsearch::toMarkers(text), marked);
}

void TestTextSearch::history_data() {
    // Each entry in a history value is followed by this two-character separator, the last entry
    // included.
    const QString sep = u"\u00A4\u00AC"_s;
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("after");
    QTest::newRow("first") << QString() << u"ab"_s << true << u"ab"_s + sep;
    // addHistoryEntry returns false and leaves the value alone when the entry is empty or is
    // already a whole entry; otherwise it appends the entry and the separator and returns true.
    QTest::newRow("again") << u"ab"_s + sep << u"ab"_s << false << u"ab"_s + sep;
    // A substring test would find "b¤¬" inside "ab¤¬" and never record "b".
    QTest::newRow("tail of an entry")
        << u"ab"_s + sep << u"b"_s << true << u"ab"_s + sep + u"b"_s + sep;
    QTest::newRow("head of an entry")
        << u"ab"_s + sep << u"a"_s << true << u"ab"_s + sep + u"a"_s + sep;
    QTest::newRow("empty text") << QString() << QString() << false << QString();
    // The duplicate check is case-sensitive, so "ab" is added next to "Ab".
    QTest::newRow("case differs") << u"Ab"_s + sep << u"ab"_s << true
                                  << u"Ab"_s + sep + u"ab"_s + sep;
}

void TestTextSearch::history() {
    QFETCH(QString, value);
    QFETCH(QString, entry);
    QFETCH(bool, added);
    QFETCH(QString, after);
    QCOMPARE(textsearch::addHistoryEntry(value, entry), added);
    // The value is changed in place by addHistoryEntry, so the fetched variable itself is compared
    // with after.
    QCOMPARE(value, after);
    // historyEntries splits the value back into entries; an empty entry is never stored, so that
    // row is not checked.
    if (!entry.isEmpty())
        QVERIFY(textsearch::historyEntries(value).contains(entry));
}

void TestTextSearch::find_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<bool>("exactCase");
    QTest::addColumn<qsizetype>("found");
    QTest::newRow("across a line break")
        << u"xa\r\nby"_s << u"a\r\nb"_s << qsizetype(0) << false << qsizetype(1);
    QTest::newRow("ignoring case")
        << u"ПРИВЕТ"_s << u"привет"_s << qsizetype(0) << false << qsizetype(0);
    // With exactCase, "Ёж" at 0 is passed over and the lowercase match at 3 is found; without it,
    // Ё and ё count as equal.
    QTest::newRow("exact case") << u"Ёж ёж"_s << u"ёж"_s << qsizetype(0) << true << qsizetype(3);
    QTest::newRow("ignoring case, ё")
        << u"ЁЖ"_s << u"ёж"_s << qsizetype(0) << false << qsizetype(0);
    QTest::newRow("from after the first")
        << u"xax"_s << u"x"_s << qsizetype(1) << false << qsizetype(2);
    QTest::newRow("from past the end")
        << u"x"_s << u"x"_s << qsizetype(5) << false << qsizetype(-1);
    QTest::newRow("negative from") << u"x"_s << u"x"_s << qsizetype(-3) << false << qsizetype(0);
    QTest::newRow("empty pattern") << u"x"_s << QString() << qsizetype(0) << false << qsizetype(-1);
}

void TestTextSearch::find() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(qsizetype, from);
    QFETCH(bool, exactCase);
    QFETCH(qsizetype, found);
    QCOMPARE(textsearch::find(text, pattern, from, exactCase), found);
}

void TestTextSearch::replaceAll_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("exactCase");
    QTest::addColumn<QString>("result");
    QTest::addColumn<qsizetype>("count");
    QTest::newRow("ignoring case")
        << u"Aa"_s << u"a"_s << u"b"_s << false << u"bb"_s << qsizetype(2);
    QTest::newRow("exact case") << u"Aa"_s << u"a"_s << u"b"_s << true << u"Ab"_s << qsizetype(1);
    QTest::newRow("replacement holds the pattern")
        << u"aa"_s << u"a"_s << u"aa"_s << false << u"aaaa"_s << qsizetype(2);
    QTest::newRow("no overlap") << u"aaa"_s << u"aa"_s << u"b"_s << false << u"ba"_s
                                << qsizetype(1);
    QTest::newRow("removes") << u"a\r\nb"_s << u"\r\n"_s << QString() << false << u"ab"_s
                             << qsizetype(1);
    QTest::newRow("nothing found")
        << u"abc"_s << u"x"_s << u"y"_s << false << u"abc"_s << qsizetype(0);
    QTest::newRow("empty pattern")
        << u"abc"_s << QString() << u"y"_s << false << u"abc"_s << qsizetype(0);
}

void TestTextSearch::replaceAll() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(bool, exactCase);
    QFETCH(QString, result);
    QFETCH(qsizetype, count);
    const textsearch::Replaced replaced =
        textsearch::replaceAll(text, pattern, replacement, exactCase);
    QCOMPARE(replaced.text, result);
    QCOMPARE(replaced.count, count);
    // count is checked against the same column, so it must agree with the number replaceAll
    // reports.
    QCOMPARE(textsearch::count(text, pattern, exactCase), count);
}

void TestTextSearch::startPositions_data() {
    QTest::addColumn<bool>("fromCaret");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<qsizetype>("textLength");
    QTest::addColumn<qsizetype>("find");
    QTest::addColumn<qsizetype>("findNext");
    QTest::newRow("not from the caret")
        << false << qsizetype(4) << qsizetype(2) << qsizetype(10) << qsizetype(0) << qsizetype(5);
    QTest::newRow("caret, nothing selected")
        << true << qsizetype(4) << qsizetype(0) << qsizetype(10) << qsizetype(4) << qsizetype(5);
    QTest::newRow("caret after a match")
        << true << qsizetype(4) << qsizetype(2) << qsizetype(10) << qsizetype(6) << qsizetype(5);
    QTest::newRow("at the end") << true << qsizetype(10) << qsizetype(0) << qsizetype(10)
                                << qsizetype(10) << qsizetype(10);
    // The document may have become shorter since the selection was taken.
    QTest::newRow("beyond a shorter text")
        << true << qsizetype(40) << qsizetype(3) << qsizetype(10) << qsizetype(10) << qsizetype(10);
}

void TestTextSearch::startPositions() {
    QFETCH(bool, fromCaret);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    QFETCH(qsizetype, textLength);
    QFETCH(qsizetype, find);
    QFETCH(qsizetype, findNext);
    QCOMPARE(textsearch::findStart(fromCaret, selStart, selLength, textLength), find);
    QCOMPARE(textsearch::findNextStart(selStart, textLength), findNext);
}

// "Найти" from the caret, run twice, selects the next match, not the same one again.
void TestTextSearch::repeatedFindsMoveOn() {
    // Three x's sit at 0, 3 and 6.
    const QString text = u"x1 x2 x3"_s;
    qsizetype selStart = 0, selLength = 0;
    QList<qsizetype> seen;
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = textsearch::find(
            text, u"x"_s, textsearch::findStart(true, selStart, selLength, text.size()), false);
        // A -1 here would mean a search found nothing before the third x was reached.
        QVERIFY(at >= 0);
        seen << at;
        selStart = at;
        selLength = 1;
    }
    QCOMPARE(seen, (QList<qsizetype>{0, 3, 6}));
}

QTEST_GUILESS_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
