/*
 * Checks seo::computeWordStatistics, seo::percentage and seo::phraseFrequency.
 * computeWordStatistics counts words made of Cyrillic letters with ё, Latin letters, digits and
 * inner hyphens, in lower case. It lists them by falling count; when counts tie, a word first met
 * later comes before one met earlier. It keeps two totals: wordCount, the words on the page, and
 * total, the blank-separated pieces that percentages are taken of. A WordFilter drops stop words
 * and short words from the list only.
 */
#include "seo/core/wordstatistics.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// "word:count" of the report, in report order.
QString listed(const seo::WordStatistics &s) {
    QStringList parts;
    for (const seo::WordCount &w : s.words)
        parts << w.word + u':' + QString::number(w.count);
    return parts.join(u' ');
}

} // namespace

class TestWordStatistics : public QObject {
    Q_OBJECT

private slots:
    void counting_data();
    void counting();
    void filters_data();
    void filters();
    void total_data();
    void total();
    void percentages_data();
    void percentages();
    void report();
    void manyRepeats();
    void phrase_data();
    void phrase();
};

void TestWordStatistics::counting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wordCount");
    QTest::addColumn<QString>("words");
    // "ё" is a letter: пёс is one word.
    QTest::newRow("ё inside a word") << u" Кот и кот, и пёс."_s << 5 << u"и:2 кот:2 пёс:1"_s;
    QTest::newRow("Ё upper case") << u"ЁЖ ёж"_s << 2 << u"ёж:2"_s;
    // Trace: b, a and c each occur twice and were first met in that order, so the list runs c, a,
    // b.
    QTest::newRow("equal counts: last seen first")
        << u"b a c a b c d"_s << 7 << u"c:2 a:2 b:2 d:1"_s;
    QTest::newRow("hyphen words and digits")
        << u"web-страница 2026 - web-страница"_s << 4 << u"web-страница:2 2026:1"_s;
    // Every hyphen run counts as a word, but a single hyphen is never listed.
    QTest::newRow("lone hyphen counted in total, never listed") << u"- -- -"_s << 3 << u"--:1"_s;
    QTest::newRow("punctuation separates")
        << u"a,b.c!d?e(f)"_s << 6 << u"f:1 e:1 d:1 c:1 b:1 a:1"_s;
    // Letters of other scripts separate words like punctuation does, so neither piece gives a
    // word.
    QTest::newRow("other scripts separate") << u"αβγ 漢字"_s << 0 << QString();
    QTest::newRow("empty") << QString() << 0 << QString();
}

void TestWordStatistics::counting() {
    QFETCH(QString, text);
    QFETCH(int, wordCount);
    QFETCH(QString, words);
    // An empty filter lists every word.
    const seo::WordStatistics s = seo::computeWordStatistics(text, {});
    QCOMPARE(s.wordCount, qsizetype(wordCount));
    QCOMPARE(listed(s), words);
}

void TestWordStatistics::filters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stopWords");
    QTest::addColumn<int>("minLength"); // 0: no length filter
    QTest::addColumn<QString>("words");
    // Against the stop list below, "наш" and "зо" only overlap the entries "на" and "безо", so
    // they remain.
    const QString text = u"и в the наш зо или thease на дом"_s;
    QTest::newRow("stop words are whole entries") << text << true << 0 << u"дом:1 зо:1 наш:1"_s;
    // minLength is inclusive: "the" and "дом", with three letters each, stay while "зо", "на", "и"
    // and "в" go.
    QTest::newRow("length below 3") << text << false << 3 << u"дом:1 thease:1 или:1 наш:1 the:1"_s;
    QTest::newRow("both") << text << true << 3 << u"дом:1 наш:1"_s;
    // Passed as -1, the length becomes 0 with the filter on, which must keep even one-letter
    // words.
    QTest::newRow("length 0 keeps all") << u"я ты"_s << false << -1 << u"ты:1 я:1"_s;
}

void TestWordStatistics::filters() {
    QFETCH(QString, text);
    QFETCH(bool, stopWords);
    QFETCH(int, minLength);
    QFETCH(QString, words);
    // Entries such as " The " match trimmed and regardless of case, as the "the" in the text
    // shows.
    seo::WordFilter filter;
    filter.excludeStopWords = stopWords;
    // A stop list as stored: no blank after the commas, none after the last entry.
    filter.stopWords = seo::parseStopList(u"безо,в,и,или,на, The ,thease"_s);
    filter.excludeShort = minLength != 0;
    filter.minLength = qMax(0, minLength);
    const seo::WordStatistics s = seo::computeWordStatistics(text, filter);
    QCOMPARE(listed(s), words);
    // Filtered words still count on the page.
    QCOMPARE(s.wordCount, seo::computeWordStatistics(text, {}).wordCount);
}

void TestWordStatistics::total_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("total");
    // Trace: a leading blank makes an empty first piece, so " a b" has "", "a" and "b".
    QTest::newRow("as the body text starts") << u" a b"_s << 3;
    QTest::newRow("double blank counts an empty piece") << u"a  b"_s << 3;
    // A single empty piece at the very end is dropped, so "a b " counts 2.
    QTest::newRow("one final empty piece not counted") << u"a b "_s << 2;
    QTest::newRow("empty") << QString() << 0;
    // A lone blank gives two empty pieces; the last is dropped, leaving 1.
    QTest::newRow("blank") << u" "_s << 1;
    QTest::newRow("line of punctuation") << u", ."_s << 2;
}

void TestWordStatistics::total() {
    QFETCH(QString, text);
    QFETCH(int, total);
    QCOMPARE(seo::computeWordStatistics(text, {}).total, qsizetype(total));
}

void TestWordStatistics::percentages_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("percent");
    QTest::newRow("exact") << 1 << 4 << 25;
    QTest::newRow("down") << 1 << 3 << 33;
    QTest::newRow("up") << 2 << 3 << 67;
    // Rounds half to even: 12.5 goes to 12, 37.5 to 38 and 0.5 to 0.
    QTest::newRow("half to even, down") << 1 << 8 << 12; // 12.5
    QTest::newRow("half to even, up") << 3 << 8 << 38;   // 37.5
    QTest::newRow("half to even at 0") << 1 << 200 << 0; // 0.5
    QTest::newRow("all") << 7 << 7 << 100;
    // A zero total yields 0 instead of dividing by zero.
    QTest::newRow("no total") << 0 << 0 << 0;
}

void TestWordStatistics::percentages() {
    QFETCH(int, count);
    QFETCH(int, total);
    QFETCH(int, percent);
    QCOMPARE(seo::percentage(count, total), qsizetype(percent));
}

void TestWordStatistics::report() {
    const seo::WordStatistics s = seo::computeWordStatistics(u" Кот и кот, и пёс."_s, {});
    // Total: "", "Кот", "и", "кот,", "и", "пёс." = 6.
    QCOMPARE(s.total, qsizetype(6));
    // A header, a rule of 68 dashes, then percent, count and word on each row, with CRLF endings.
    // 2 of 6 is 33.3 and shows as 33; 1 of 6 is 16.7 and shows as 17.
    QCOMPARE(s.reportText(), u"%\tКол-во:\tСлово:\r\n"_s + QString(68, u'-') +
                                 u"\r\n33\t2\tи\r\n33\t2\tкот\r\n17\t1\tпёс\r\n"_s);
}

void TestWordStatistics::manyRepeats() {
    // Counts far above ten thousand keep their word, at the top of the report.
    QString text;
    for (int i = 0; i < 12000; ++i)
        text += u"часто "_s;
    text += u"редко"_s;
    const seo::WordStatistics s = seo::computeWordStatistics(text, {});
    QCOMPARE(listed(s), u"часто:12000 редко:1"_s);
}

void TestWordStatistics::phrase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("count");
    // Punctuation counts as a blank around the phrase, so all three occurrences match.
    QTest::newRow("punctuation is a blank") << u"кот, кот. кот"_s << u"кот"_s << 3;
    // A blank between two occurrences serves both, so three single letters give 3.
    QTest::newRow("neighbours share a blank") << u"а а а"_s << u"а"_s << 3;
    // The phrase is trimmed and matched regardless of case, but blanks in the text are not merged,
    // so the double-blank "белый  кот" does not match.
    QTest::newRow("two words") << u"Белый кот и белый  кот"_s << u" БЕЛЫЙ КОТ "_s << 1;
    QTest::newRow("whole words only") << u"котик кот"_s << u"кот"_s << 1;
    QTest::newRow("quotes and brackets") << u"«кот» (кот) [кот]"_s << u"кот"_s << 3;
    // A hyphen joins words, so "кот-пёс" holds no "кот".
    QTest::newRow("hyphen is part of a word") << u"кот-пёс кот"_s << u"кот"_s << 1;
    // A phrase of blanks only counts 0.
    QTest::newRow("empty phrase") << u"кот"_s << u"  "_s << 0;
}

void TestWordStatistics::phrase() {
    QFETCH(QString, text);
    QFETCH(QString, phrase);
    QFETCH(int, count);
    QCOMPARE(seo::phraseFrequency(text, phrase), qsizetype(count));
}

QTEST_GUILESS_MAIN(TestWordStatistics)
#include "tst_wordstatistics.moc"
