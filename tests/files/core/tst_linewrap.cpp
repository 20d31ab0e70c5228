/*
 * Table-driven check of linewrap::wrap. wrap_data builds rows of an input block, Options, the
 * expected text and the expected count of wrapped lines, and wrap runs each row and compares both
 * fields of the returned Result. Together the rows fix how blank and comment lines are passed
 * over, how breaks come out as CR LF, how the [n] counter advances, and how the skip and apply
 * tests pick lines by case-insensitive begins, ends or contains checks joined by all or any.
 */
#include "files/core/linewrap.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Registering Options as a metatype is what lets addColumn and QFETCH carry it as a column value.
Q_DECLARE_METATYPE(linewrap::Options)

class TestLineWrap : public QObject {
    Q_OBJECT

private slots:
    void wrap_data();
    void wrap();
};

void TestLineWrap::wrap_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<linewrap::Options>("options");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("wrapped");

    linewrap::Options li;
    li.before = u"<li>"_s;
    li.after = u"</li>"_s;
    QTest::newRow("blank line skipped")
        << u"a\r\n\r\nb"_s << li << u"<li>a</li>\r\n\r\n<li>b</li>"_s << 2;
    // Whole lines chosen with Shift+Down: the next line must not be glued on.
    QTest::newRow("final break kept")
        << u"a\r\nb\r\n"_s << li << u"<li>a</li>\r\n<li>b</li>\r\n"_s << 2;
    // With skipBlank off, an empty line between breaks becomes "<li></li>", but a trailing break
    // still adds no empty line.
    linewrap::Options all = li;
    all.skipBlank = false;
    QTest::newRow("final break is no empty line") << u"a\r\n"_s << all << u"<li>a</li>\r\n"_s << 1;
    QTest::newRow("blank kept as a line when asked")
        << u"a\r\n\r\nb"_s << all << u"<li>a</li>\r\n<li></li>\r\n<li>b</li>"_s << 3;
    // Whitespace-only lines count as blank and are copied unchanged.
    QTest::newRow("spaces are blank") << u" \t\r\nx"_s << li << u" \t\r\n<li>x</li>"_s << 1;
    QTest::newRow("LF block joined with CR LF")
        << u"a\nb"_s << li << u"<li>a</li>\r\n<li>b</li>"_s << 2;
    QTest::newRow("comment skipped")
        << u"  <!-- x -->\r\ny"_s << li << u"  <!-- x -->\r\n<li>y</li>"_s << 1;

    linewrap::Options rows;
    rows.before = u"<tr><td>[n]</td><td>"_s;
    rows.after = u"</td></tr>"_s;
    // Each wrapped line gets the next number from start: 5, 6 and 7 for three lines.
    rows.start = 5;
    QTest::newRow("counter")
        << u"a\r\nb\r\nc"_s << rows
        << u"<tr><td>5</td><td>a</td></tr>\r\n<tr><td>6</td><td>b</td></tr>\r\n"
           "<tr><td>7</td><td>c</td></tr>"_s
        << 3;
    linewrap::Options negative;
    negative.before = u"[n]/[n] "_s;
    // Every [n] in one line gets the same number, and the skipped blank line uses none, so a, b
    // and c get -1, 0 and 1.
    negative.start = -1;
    QTest::newRow("negative start, every [n]")
        << u"a\r\n\r\nb\r\nc"_s << negative << u"-1/-1 a\r\n\r\n0/0 b\r\n1/1 c"_s << 3;
    linewrap::Options breaks;
    breaks.before = u"<p>\n"_s;
    breaks.after = u"\n</p>"_s;
    QTest::newRow("typed breaks become CR LF") << u"a"_s << breaks << u"<p>\r\na\r\n</p>"_s << 1;

    linewrap::Options skipLi = li;
    skipLi.skip.begins = u"<li"_s;
    QTest::newRow("skip test ignores case")
        << u"<LI>x</LI>\r\ny"_s << skipLi << u"<LI>x</LI>\r\n<li>y</li>"_s << 1;
    // Tests run on the untrimmed line.
    QTest::newRow("indented line does not begin with it")
        << u"  <li>x"_s << skipLi << u"<li>  <li>x</li>"_s << 1;
    // With all at its default, a line is skipped only if every set test matches: "aq" fails ends
    // and is wrapped.
    linewrap::Options skipAnd = li;
    skipAnd.skip.begins = u"a"_s;
    skipAnd.skip.ends = u"z"_s;
    QTest::newRow("skip, all tests") << u"az\r\naq"_s << skipAnd << u"az\r\n<li>aq</li>"_s << 1;
    linewrap::Options skipOr = skipAnd;
    skipOr.skip.all = false;
    // In any mode one match is enough, so both lines beginning with "a" are skipped.
    QTest::newRow("skip, any test")
        << u"az\r\naq\r\nqq"_s << skipOr << u"az\r\naq\r\n<li>qq</li>"_s << 1;
    linewrap::Options skipOrNone = li;
    skipOrNone.skip.all = false;
    QTest::newRow("skip, any test, none used") << u"a"_s << skipOrNone << u"<li>a</li>"_s << 1;

    linewrap::Options applyAnd = li;
    // Contains "ж" matches "ЖУК!" too; in all mode "жук" lacks "!" and "ок!" lacks "ж".
    applyAnd.apply.contains = u"ж"_s;
    applyAnd.apply.ends = u"!"_s;
    QTest::newRow("apply, all tests, Cyrillic case")
        << u"ЖУК!\r\nжук\r\nок!"_s << applyAnd << u"<li>ЖУК!</li>\r\nжук\r\nок!"_s << 1;
    linewrap::Options applyOr = applyAnd;
    applyOr.apply.all = false;
    QTest::newRow("apply, any test")
        << u"ЖУК!\r\nжук\r\nок"_s << applyOr << u"<li>ЖУК!</li>\r\n<li>жук</li>\r\nок"_s << 2;
    linewrap::Options applyOrNone = li;
    applyOrNone.apply.all = false;
    // In any mode with no apply test set, no line is wrapped, unlike skip, where the same case
    // skips nothing.
    QTest::newRow("apply, any test, none used") << u"a\r\nb"_s << applyOrNone << u"a\r\nb"_s << 0;
    QTest::newRow("empty block") << QString() << li << QString() << 0;
}

void TestLineWrap::wrap() {
    QFETCH(QString, block);
    QFETCH(linewrap::Options, options);
    QFETCH(QString, result);
    QFETCH(int, wrapped);
    const linewrap::Result got = linewrap::wrap(block, options);
    QCOMPARE(got.text, result);
    // The int column is cast because QCOMPARE needs both sides of one type.
    QCOMPARE(got.wrapped, qsizetype(wrapped));
}

QTEST_GUILESS_MAIN(TestLineWrap)
#include "tst_linewrap.moc"
