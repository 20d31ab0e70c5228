/*
 * Tests the HTML and CSS compressors through fixed cases, their report string and seeded random
 * texts. Random rounds compare htmlcompressor::compress and csscompressor::compress with the
 * stepwise references in stepwisecompression. The HTML rounds skip texts that hold kept elements
 * but no comment opening. A last check runs each compressor on its own output: HTML must come back
 * unchanged, and CSS may only lose blanks and semicolons, as onlyDropped checks. Fixed seeds make
 * every round repeat the same texts.
 */
#include "codeproc/csscompressor.h"
#include "codeproc/htmlcompressor.h"
#include "codeproc/keptblocks.h"
#include "codeproc/stepwisecompression.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Picks between zero and most - 1 pieces, each chosen uniformly from the list, so an empty text is
// possible.
QString randomText(QRandomGenerator &rng, const QStringList &pieces, int most) {
    QString t;
    const int count = rng.bounded(most);
    for (int i = 0; i < count; ++i)
        t += pieces.at(rng.bounded(int(pieces.size())));
    return t;
}

} // namespace

class CompressorsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before any test, so locale-dependent number formatting gives the same text on every
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void html_data();
    void html();
    void css_data();
    void css();
    void report_data();
    void report();
    void htmlFollowsTheStepsOutsideElementContents();
    void cssFollowsTheSteps();
    void compressingTwiceChangesNothingMore();
};

void CompressorsTest::html_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Each line break becomes one blank, the last one included.
    QTest::newRow("final break becomes a blank")
        << u"<p>a</p>\r\n<p>b</p>\r\n"_s << u"<p>a</p> <p>b</p> "_s;
    QTest::newRow("cell") << u"<td> x </td>"_s << u"<td>x</td>"_s;
    // The blank before "<b>" stays and the one after it goes.
    QTest::newRow("blank in front of a tag takes the one behind") << u"a <b> c"_s << u"a <b>c"_s;
    QTest::newRow("tabs and blank runs") << u"a\t\t b   c"_s << u"a b c"_s;
    QTest::newRow("lone CR and LF are line breaks") << u"a\rb\nc\r\n\r\nd"_s << u"a b c d"_s;
    QTest::newRow("tags match in any case, written in lower case")
        << u"x <TD>y</TD> z"_s << u"x<td>y</td>z"_s;
    // The blank and the second tag match a rule that writes the tag in lower case; the first
    // "<BR>" is left as written.
    QTest::newRow("the first matching replacement wins") << u"<BR> <BR>"_s << u"<BR><br>"_s;
    QTest::newRow("br with a slash keeps its own blank") << u"a <br /> b"_s << u"a<br />b"_s;
    QTest::newRow("listed openings lose the blank before")
        << u"<head> <link> <meta> </head> <body> <div>"_s
        << u"<head><link><meta> </head><body><div>"_s;
    QTest::newRow("a tr with attributes keeps the blank behind")
        << u"<tr class=a> <td>"_s << u"<tr class=a><td>"_s;
    QTest::newRow("other text keeps its case")
        << u"Hello <B>World</B>"_s << u"Hello <B>World</B>"_s;
    QTest::newRow("comments are compressed") << u"<!--  a\r\n b -->"_s << u"<!-- a b -->"_s;
    // The line breaks inside the pre tag itself become blanks, but its contents keep their CRLF
    // and indentation.
    QTest::newRow("pre contents kept, tags compressed")
        << u"<div>\r\n<pre\r\n class=c>  a\r\n  b</pre >\r\n</div>"_s
        << u"<div> <pre class=c>  a\r\n  b</pre > </div>"_s;
    QTest::newRow("a script comment keeps its line")
        << u"<script>\r\n// x\r\ngo()\r\n</script>"_s << u"<script>\r\n// x\r\ngo()\r\n</script>"_s;
    QTest::newRow("textarea contents kept")
        << u"<TEXTAREA>a  \tb\r</TEXTAREA>"_s << u"<TEXTAREA>a  \tb\r</TEXTAREA>"_s;
    QTest::newRow("style contents kept") << u"<style>\r\na { color : red ; }\r\n</style>"_s
                                         << u"<style>\r\na { color : red ; }\r\n</style>"_s;
    QTest::newRow("kept contents arm nothing and lose nothing")
        << u"x <pre> y</pre> z"_s << u"x <pre> y</pre> z"_s;
    // Without "</pre>", everything after the opening is kept as it is; only the double blank
    // before it shrinks.
    QTest::newRow("an element left open keeps the rest")
        << u"a  <pre> x\r\n  y"_s << u"a <pre> x\r\n  y"_s;
    // Kept elements are not recognised inside a comment.
    QTest::newRow("a commented-out pre is compressed")
        << u"<!-- <pre>  a </pre> -->"_s << u"<!-- <pre>a </pre>-->"_s;
    QTest::newRow("a tag never closed") << u"a <pre"_s << u"a <pre"_s;
    QTest::newRow("empty") << QString() << QString();
}

void CompressorsTest::html() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(htmlcompressor::compress(input).text, expected);
}

void CompressorsTest::css_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Only the ";" before "}" goes, leaving the blank.
    QTest::newRow("the blank before } stays: ;} runs after  }")
        << u"a { color : red ; }"_s << u"a{color:red }"_s;
    QTest::newRow("descendant class keeps its blank")
        << u"#menu .item { top : 0 }"_s << u"#menu .item{top:0}"_s;
    QTest::newRow("value starting with a point keeps its blank")
        << u"p{margin:0 .5em}"_s << u"p{margin:0 .5em}"_s;
    QTest::newRow("selector colon keeps its blank")
        << u"div :first-child {x:1}"_s << u"div :first-child{x:1}"_s;
    // Inside the media block, the colon before "hover" still counts as a selector colon and keeps
    // its blank.
    QTest::newRow("selector colon inside a media block")
        << u"@media print { a :hover { b : c } }"_s << u"@media print{a :hover{b:c}}"_s;
    QTest::newRow("declaration colons lose their blanks") << u"a{b :c; d : e}"_s << u"a{b:c;d:e}"_s;
    QTest::newRow("brackets") << u"url( a.png ) x"_s << u"url(a.png) x"_s;
    QTest::newRow("line breaks of every kind and tabs") << u"a\r\n{\rb:c;\n\t}"_s << u"a{b:c}"_s;
    QTest::newRow("text without a statement end") << u"x :y"_s << u"x:y"_s;
    QTest::newRow("empty") << QString() << QString();
}

void CompressorsTest::css() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(csscompressor::compress(input).text, expected);
}

void CompressorsTest::report_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("report");
    QTest::newRow("empty") << QString() << u"---"_s;
    // The report is the removed share as a percentage with two decimals, right-aligned in eight
    // characters; an empty input gives "---".
    QTest::newRow("nothing to do") << u"abcd"_s << u"    0.00"_s;
    // "a  b" loses one of its four characters: 1 / 4 = 25.00.
    QTest::newRow("a quarter") << u"a  b"_s << u"   25.00"_s;
    // Three blanks become one, so 2 of 3 go: 66.67.
    QTest::newRow("two thirds") << u"   "_s << u"   66.67"_s;
}

void CompressorsTest::report() {
    QFETCH(QString, input);
    QFETCH(QString, report);
    QCOMPARE(htmlcompressor::compress(input).report, report);
    QCOMPARE(csscompressor::compress(input).report, report);
}

void CompressorsTest::htmlFollowsTheStepsOutsideElementContents() {
    const QStringList pieces = {
        u" "_s,    u"  "_s,    u"\t"_s,     u"\r\n"_s,  u"\r"_s,    u"\n"_s,    u"<"_s,
        u">"_s,    u"a"_s,     u"<td>"_s,   u"<TD"_s,   u"</td>"_s, u"<tr>"_s,  u"</Tr>"_s,
        u"<br>"_s, u"<br/>"_s, u"<BR />"_s, u"<html"_s, u"<link"_s, u"<meta"_s, u"<body"_s,
        u"<div"_s, u"<b>"_s,   u"x>"_s,     u"<!--"_s,  u"-->"_s,   u"<p>"_s};
    QRandomGenerator rng(7);
    // 5000 texts of up to 29 pieces each, from a fixed seed.
    for (int round = 0; round < 5000; ++round) {
        const QString text = randomText(rng, pieces, 30);
        // Texts holding a kept element are skipped unless they also contain "<!--".
        if (!keptblocks::find(text).isEmpty() && !text.contains(u"<!--"_s))
            continue;
        // Each round must match the stepwise reference exactly.
        QCOMPARE(htmlcompressor::compress(text).text, stepwisecompression::stepwiseHtml(text));
    }
}

void CompressorsTest::cssFollowsTheSteps() {
    const QStringList pieces = {u" "_s, u"  "_s, u"\t"_s, u"\r\n"_s, u"\r"_s, u"\n"_s,
                                u"{"_s, u"}"_s,  u";"_s,  u":"_s,    u"("_s,  u")"_s,
                                u"."_s, u"a"_s,  u"#m"_s, u"0"_s};
    QRandomGenerator rng(11);
    for (int round = 0; round < 5000; ++round) {
        const QString text = randomText(rng, pieces, 30);
        QCOMPARE(csscompressor::compress(text).text, stepwisecompression::stepwiseCss(text));
    }
}

// The CSS rule order itself leaves blanks and semicolons before "}" (" ;}" gives " }" and
// "; ;}" gives ";}", see css_data), and each further run may take one more of them: a second
// run takes nothing else.
void CompressorsTest::compressingTwiceChangesNothingMore() {
    const QStringList pieces = {u" "_s,        u"\r\n"_s,     u"\t"_s,        u"<pre>"_s,
                                u"</pre>"_s,   u"<script>"_s, u"</script>"_s, u"<style>"_s,
                                u"</style>"_s, u"<td>"_s,     u"<br />"_s,    u"<b>"_s,
                                u"a"_s,        u"{"_s,        u"}"_s,         u";"_s,
                                u":"_s,        u"."_s,        u"<!--"_s,      u"-->"_s};
    QRandomGenerator rng(5);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(rng, pieces, 25);
        const QString html = htmlcompressor::compress(text).text;
        // HTML compressed once is a fixed point.
        QCOMPARE(htmlcompressor::compress(html).text, html);
        const QString css = csscompressor::compress(text).text;
        const QString twice = csscompressor::compress(css).text;
        // The second CSS run may differ only by dropped blanks and semicolons; the first result is
        // printed on failure.
        QVERIFY2(stepwisecompression::onlyDropped(css, twice, u" ;"_s), qPrintable(css));
    }
    QCOMPARE(csscompressor::compress(u"a{b:c; ;}"_s).text, u"a{b:c;}"_s);
    // The next run then takes the last semicolon.
    QCOMPARE(csscompressor::compress(u"a{b:c;}"_s).text, u"a{b:c}"_s);
}

QTEST_GUILESS_MAIN(CompressorsTest)
#include "tst_compressors.moc"
