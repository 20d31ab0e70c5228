/*
 * Tests the HTML and CSS layout functions htmllook::formatted and csslook::formatted. Fixed cases
 * pin line breaks, tag case and kept blocks. Seeded random texts must give exactly what
 * stepwiselayout's stepwiseHtml and stepwiseCss give, and formatting formatted text must change
 * nothing. anyInput runs malformed and very large inputs through both functions: only white space
 * and, for HTML, letter case may change, and the output must stay within eight times the input
 * plus eight. wholeTextChange checks the TextChange that formatHtml and formatCss return.
 */
#include "codeproc/csslook.h"
#include "codeproc/htmllook.h"
#include "codeproc/stepwiselayout.h"
#include "foundation/textutil.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using stepwiselayout::stepwiseCss;
using stepwiselayout::stepwiseHtml;

namespace {

// Between zero and 39 pieces, each chosen uniformly.
QString randomText(QRandomGenerator &rng, const QStringList &pieces) {
    QString t;
    const int count = rng.bounded(40);
    for (int i = 0; i < count; ++i)
        t += pieces.at(rng.bounded(int(pieces.size())));
    return t;
}

// The characters above code 32, ASCII letters in lower case when asked.
QString visibleCharacters(const QString &text, bool lower) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Code 32 and below covers blanks, tabs, line breaks, NUL and the other control
        // characters.
        if (c.unicode() <= 32)
            continue;
        // Adding 32 maps an ASCII capital to its small letter: "B" (66) becomes "b" (98).
        out += lower && c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
    }
    return out;
}

// Malformed inputs: unclosed tags, comments, strings and url(), stray braces, embedded NULs, a
// lone backslash, bare CRs and LFs, and unpaired surrogate halves around a "<".
const QStringList kBadInputs = {
    QString(),
    u"<"_s,
    u"a<"_s,
    u">"_s,
    u"<<<>>>"_s,
    u"<br"_s,
    u"<!--"_s,
    u"<!-"_s,
    u"<!-->"_s,
    u"<script"_s,
    u"<pre><pre></pre>"_s,
    u"<textarea>\r\n"_s,
    u"</script>"_s,
    QString(u"\0<\0>\0{\0:\0;\0}\0"_s),
    u"<a href=\"x>y"_s,
    u"a{b:'c;d}\r\ne{f:g}"_s,
    u"a{b:url(x;y"_s,
    u"/*"_s,
    u"\\"_s,
    u"a\\"_s,
    u"'"_s,
    u"}}}{{{"_s,
    u"\r\r\n\n\r"_s,
    QString(QChar(0xD800)) + u"<"_s + QChar(0xDC00),
};

} // namespace

class TstFormatter : public QObject {
    Q_OBJECT

private slots:
    void html_data();
    void html();
    void htmlMatchesStepwiseRules();
    void htmlKeepsBlocks_data();
    void htmlKeepsBlocks();
    void css_data();
    void css();
    void cssMatchesStepwiseRules();
    void formattedTextStaysAsItIs_data();
    void formattedTextStaysAsItIs();
    void anyInput();
    void wholeTextChange();
};

void TstFormatter::html_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tags on lines")
        << u"<p>Hello <b>world</b></p>"_s << u"<p>\r\nHello \r\n<b>\r\nworld\r\n</b>\r\n</p>"_s;
    QTest::newRow("br ends its line") << u"text<br>more"_s << u"text<br>\r\nmore"_s;
    // The XHTML form is rewritten as "<br />" in lower case.
    QTest::newRow("xhtml br") << u"<BR/>"_s << u"<br />"_s;
    QTest::newRow("br with blank") << u"a<Br />b"_s << u"a<br />\r\nb"_s;
    QTest::newRow("br after tag") << u"<p><br>x"_s << u"<p>\r\n<br>\r\nx"_s;
    QTest::newRow("xhtml br after tag") << u"<p><br/>x"_s << u"<p>\r\n<br />\r\nx"_s;
    QTest::newRow("xhtml br after line break")
        << u"a\r\n<br/><BR/>"_s << u"a\r\n<br />\r\n<br />"_s;
    // A br with attributes gets a line break before it, not after.
    QTest::newRow("other br forms") << u"a<br class=x>"_s << u"a\r\n<br class=x>"_s;
    // An opening table gets an empty line before it unless it starts the text, and its name is
    // written in lower case.
    QTest::newRow("table apart") << u"x<TABLE><tr>"_s << u"x\r\n\r\n<table>\r\n<tr>"_s;
    QTest::newRow("table first") << u"<table border=1><tr>"_s << u"<table border=1>\r\n<tr>"_s;
    // A closing table is followed by an empty line.
    QTest::newRow("closing table") << u"</TABLE>x"_s << u"</table>\r\n\r\nx"_s;
    QTest::newRow("divisions") << u"<div>a</div><p>"_s << u"<div>\r\na\r\n</div>\r\n\r\n<p>"_s;
    // Leading blanks before a tag, trailing blanks and the tab-only line go, while the indentation
    // of "text" stays.
    QTest::newRow("empty lines go, indentation of text stays")
        << u"  <p>  \r\n\t\r\n  text  "_s << u"<p>\r\n  text"_s;
    QTest::newRow("indentation before tags goes")
        << u"<ul>\r\n  <li>a</li>\r\n</ul>"_s << u"<ul>\r\n<li>\r\na\r\n</li>\r\n</ul>"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("white space only") << u" \r\n\t\r\n "_s << QString();
    QTest::newRow("cyrillic text")
        << u"<p>Привет,\r\nмир</p>"_s << u"<p>\r\nПривет,\r\nмир\r\n</p>"_s;
}

void TstFormatter::html() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(htmllook::formatted(text), expected);
}

void TstFormatter::htmlMatchesStepwiseRules() {
    const QStringList pieces = {
        u"<"_s,        u">"_s,    u"<br>"_s,   u"<BR/>"_s, u"<br />"_s, u"<bR"_s, u"<table"_s,
        u"</TABLE>"_s, u"<div"_s, u"</div>"_s, u"<p>"_s,   u"a"_s,      u"x"_s,   u"/"_s,
        u" "_s,        u"\t"_s,   u"\r\n"_s,   u"\r"_s,    u"\n"_s,     u"я"_s,   u"\x01"_s};
    // A fixed seed, so every run checks the same 3000 texts.
    QRandomGenerator rng(20240601);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(rng, pieces);
        const QString once = htmllook::formatted(text);
        QCOMPARE(once, stepwiseHtml(text));
        // Each result is also checked as a fixed point.
        QCOMPARE(htmllook::formatted(once), once);
    }
}

void TstFormatter::htmlKeepsBlocks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The script body keeps its "<", ">", "<br>" and empty line; only the element as a whole gets
    // line breaks around it.
    QTest::newRow("script")
        << u"<p><script>if (a<b && c>d) {\r\n\r\n  x = '<br>';\r\n}</script><p>"_s
        << u"<p>\r\n<script>if (a<b && c>d) {\r\n\r\n  x = '<br>';\r\n}</script>\r\n<p>"_s;
    QTest::newRow("style")
        << u"<head><STYLE type=text/css>\r\n a>b { }\r\n\r\n</Style ></head>"_s
        << u"<head>\r\n<STYLE type=text/css>\r\n a>b { }\r\n\r\n</Style >\r\n</head>"_s;
    QTest::newRow("pre") << u"<div><pre>  a\r\n\r\n  <b>b</b>  </pre></div>"_s
                         << u"<div>\r\n<pre>  a\r\n\r\n  <b>b</b>  </pre>\r\n</div>"_s;
    // Nested pre elements are counted, so the kept block runs to the second "</pre>".
    QTest::newRow("nested pre") << u"<pre><pre>x</pre>\r\n\r\n</pre>y"_s
                                << u"<pre><pre>x</pre>\r\n\r\n</pre>\r\ny"_s;
    // A "</pre>" inside a comment does not end the kept block.
    QTest::newRow("comment holding the pre end")
        << u"<pre><!-- </pre> -->\r\n\r\n</pre>"_s << u"<pre><!-- </pre> -->\r\n\r\n</pre>"_s;
    QTest::newRow("textarea") << u"<form><textarea name=t>\r\n  line</textarea></form>"_s
                              << u"<form>\r\n<textarea name=t>\r\n  line</textarea>\r\n</form>"_s;
    QTest::newRow("comment") << u"a<!-- <table> x\r\n\r\n -->b"_s
                             << u"a\r\n<!-- <table> x\r\n\r\n -->\r\nb"_s;
    // "<!-->" is taken as a whole comment.
    QTest::newRow("empty comment") << u"a<!-->b"_s << u"a\r\n<!-->\r\nb"_s;
    // Without its closing tag, the pre keeps everything to the end, trailing blanks included.
    QTest::newRow("unclosed pre keeps its end")
        << u"<p><pre>  a  \r\n"_s << u"<p>\r\n<pre>  a  \r\n"_s;
    QTest::newRow("unclosed comment") << u"<!-- a<b>  "_s << u"<!-- a<b>  "_s;
    // Names are matched whole, so "scripts" and, in the next row, "prefix" open no kept block.
    QTest::newRow("longer names are ordinary tags")
        << u"<scripts>a<b>"_s << u"<scripts>\r\na\r\n<b>"_s;
    QTest::newRow("prefix") << u"<prefix>a"_s << u"<prefix>\r\na"_s;
    // Cut before its "<", the name would start a kept element on the next run.
    QTest::newRow("name running into a tag")
        << u"x<pre<b>y\r\n\r\n</pre>"_s << u"x\r\n<pre<b>y\r\n\r\n</pre>"_s;
}

void TstFormatter::htmlKeepsBlocks() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(htmllook::formatted(text), expected);
}

void TstFormatter::css_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Each declaration goes on its own tab-indented line with a blank after its colon, and the
    // closing brace is tab-indented too.
    QTest::newRow("compact rule") << u"a{color:red;margin:0}"_s
                                  << u"a {\r\n\tcolor: red;\r\n\tmargin: 0\r\n\t}"_s;
    QTest::newRow("final semicolon") << u"a{color:red;}"_s << u"a {\r\n\tcolor: red;\r\n\t}"_s;
    QTest::newRow("link pseudo-class")
        << u"a:hover{color:red}"_s << u"a:hover {\r\n\tcolor: red\r\n\t}"_s;
    QTest::newRow("focus") << u"a:focus{outline:0}"_s << u"a:focus {\r\n\toutline: 0\r\n\t}"_s;
    // Colons, semicolons and braces inside a string are left alone.
    QTest::newRow("pseudo-element")
        << u"p::before{content:\"a:b;{}\"}"_s << u"p::before {\r\n\tcontent: \"a:b;{}\"\r\n\t}"_s;
    QTest::newRow("url") << u"b{background:url(http://x/a;b.png) no-repeat}"_s
                         << u"b {\r\n\tbackground: url(http://x/a;b.png) no-repeat\r\n\t}"_s;
    // Inside a quoted url(), even the blanks are kept.
    QTest::newRow("quoted url") << u"b{background:URL( 'a)b  c' )}"_s
                                << u"b {\r\n\tbackground: URL( 'a)b  c' )\r\n\t}"_s;
    // Only the first colon of a declaration gets a blank.
    QTest::newRow("second colon of a value")
        << u"a{filter:progid:x}"_s << u"a {\r\n\tfilter: progid:x\r\n\t}"_s;
    // A blank run shrinks to one, tabs stay, and a blank goes before "{".
    QTest::newRow("blanks collapse, tabs stay")
        << u"a  b\t\t{x:1}"_s << u"a b\t\t {\r\n\tx: 1\r\n\t}"_s;
    QTest::newRow("existing blank") << u"a{x:   1}"_s << u"a {\r\n\tx: 1\r\n\t}"_s;
    // The media prelude is left as written, and the inner rule's closing brace and the media
    // closing brace are separated by an empty line.
    QTest::newRow("media") << u"@media (max-width:600px){a:hover{color:red}}"_s
                           << u"@media (max-width:600px) {\r\n\ta:hover {\r\n\tcolor: red\r\n\t}"
                              u"\r\n\r\n\t}"_s;
    QTest::newRow("comment kept") << u"/* a:b;  {c} */a{x:y}"_s
                                  << u"/* a:b;  {c} */a {\r\n\tx: y\r\n\t}"_s;
    // The escaped colon is left as written.
    QTest::newRow("escaped colon")
        << u".hover\\:red:hover{x:y}"_s << u".hover\\:red:hover {\r\n\tx: y\r\n\t}"_s;
    // Three line breaks between rules become one empty line.
    QTest::newRow("rules on lines")
        << u"a{x:1}\r\n\r\n\r\nb{y:2}"_s << u"a {\r\n\tx: 1\r\n\t}\r\n\r\nb {\r\n\ty: 2\r\n\t}"_s;
    // The statement runs on to the next "{", so it is no declaration.
    QTest::newRow("unclosed string ends at its line")
        << u"a{content:'x;y}\r\nb{c:d}"_s << u"a {\r\n\tcontent:'x;y}\r\nb {\r\n\tc: d\r\n\t}"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TstFormatter::css() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(csslook::formatted(text), expected);
}

void TstFormatter::cssMatchesStepwiseRules() {
    const QStringList pieces = {u"a"_s,  u"b"_s,  u":"_s,        u"::"_s, u"{"_s,    u"}"_s,
                                u";"_s,  u" "_s,  u"  "_s,       u"\t"_s, u"\r\n"_s, u"\r\n\t"_s,
                                u"\r"_s, u"\n"_s, u"hover"_s,    u"-"_s,  u"1"_s,    u"@media"_s,
                                u"("_s,  u")"_s,  u"\r\n\r\n"_s, u"я"_s};
    QRandomGenerator rng(424242);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(rng, pieces);
        const QString once = csslook::formatted(text);
        QCOMPARE(once, stepwiseCss(text));
    }
}

void TstFormatter::formattedTextStaysAsItIs_data() {
    QTest::addColumn<bool>("css");
    QTest::addColumn<QString>("text");
    QTest::newRow("html page") << false
                               << u"<html><body><div class=a><table><tr><td>1<br>2</td></tr>"
                                  u"</table></div><pre> x\r\n\r\n</pre><!-- c --></body></html>"_s;
    QTest::newRow("html text") << false << u"  Hello\r\n\r\n<p>world <b>x</b><br/>y</p>"_s;
    QTest::newRow("css sheet") << true
                               << u"body{margin:0;padding:0}\r\na:hover,a:focus{color:#f00;"
                                  u"background:url(http://x/y.png)}\r\n@media print{p{x:y}}"_s;
}

void TstFormatter::formattedTextStaysAsItIs() {
    QFETCH(bool, css);
    QFETCH(QString, text);
    // Both functions share one signature, so either can be picked as a function pointer.
    const auto format = css ? csslook::formatted : htmllook::formatted;
    const QString once = format(text);
    QCOMPARE(format(once), once);
}

void TstFormatter::anyInput() {
    QStringList inputs = kBadInputs;
    // Large inputs: 2 Mi characters ending in "<", then pieces repeated 100000 times.
    inputs << QString(2 * 1024 * 1024, u'x') + u"<"_s;
    inputs << u"<!---->"_s.repeated(100000);
    inputs << u"<pre>"_s.repeated(100000);
    inputs << u"<script"_s.repeated(100000);
    inputs << u"a{b:"_s.repeated(100000);
    inputs << u"url(\""_s.repeated(100000);
    inputs << u"\r\n\r\n"_s.repeated(100000);
    for (const QString &text : std::as_const(inputs)) {
        // Only white space is added or dropped, and only the letter case of the tags the
        // HTML rules rewrite changes.
        const QString html = htmllook::formatted(text);
        // HTML layout may lower-case tag names, so letters are compared in lower case.
        QCOMPARE(visibleCharacters(html, true), visibleCharacters(text, true));
        // The output may grow, but never past eight times the input plus eight.
        QVERIFY(html.size() <= 8 * text.size() + 8);
        const QString css = csslook::formatted(text);
        // CSS layout changes no letter case.
        QCOMPARE(visibleCharacters(css, false), visibleCharacters(text, false));
        QVERIFY(css.size() <= 8 * text.size() + 8);
    }
    // A text ending in a lone "<" keeps it.
    QCOMPARE(htmllook::formatted(u"a<"_s), u"a\r\n<"_s);
    // The NULs are kept as characters, and the lone "<" still moves to a new line.
    QCOMPARE(htmllook::formatted(QString(u"a\0b<\0>"_s)), QString(u"a\0b\r\n<\0>"_s));
}

void TstFormatter::wholeTextChange() {
    const QString text = u"<p>a</p>"_s;
    // Even when called with 1 and 2 after the text, the result replaces the whole text.
    const TextChange html = htmllook::formatHtml(text, 1, 2);
    QVERIFY(html.applies);
    QVERIFY(html.wholeText);
    QCOMPARE(html.text, u"<p>\r\na\r\n</p>"_s);
    // removed covers the whole input.
    QCOMPARE(html.removed, text.size());
    QCOMPARE(html.replacement(), html.text);
    // The selection collapses to the end of the new text.
    QCOMPARE(html.selStart, html.text.size());
    QCOMPARE(html.selLength, 0);
    const TextChange css = csslook::formatCss(u"a{b:c}"_s);
    QVERIFY(css.wholeText);
    // "a{b:c}" is laid out as in css_data.
    QCOMPARE(css.text, u"a {\r\n\tb: c\r\n\t}"_s);
}

QTEST_GUILESS_MAIN(TstFormatter)
#include "tst_formatter.moc"
