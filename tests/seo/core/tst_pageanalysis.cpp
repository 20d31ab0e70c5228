/*
 * Data-driven tests for reading a page's title, description and keywords, with the ranges where
 * they sit in the text, and for writing new values into those ranges. The body text, the checks
 * that refuse a write, and the shortened title and description lines for an answer are also
 * covered. The write test reads the written page again, so analysis and writing are checked
 * against each other.
 */
#include "seo/core/pageanalysis.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using seo::PageField;

namespace {

// The text a range covers, or "-" for a range that was not found.
QString covered(const QString &text, const seo::TextRange &range) {
    // Ranges use start and end offsets into the page text, with end exclusive.
    if (!range.found())
        return u"-"_s;
    // In the "plain head" row the title range starts at 19, the length of "<html><head><title>",
    // and ends at 28, so it covers the 9 characters of the title.
    return text.mid(range.start, range.end - range.start);
}

} // namespace

class TestPageAnalysis : public QObject {
    Q_OBJECT

private slots:
    void parts_data();
    void parts();
    void bodyText_data();
    void bodyText();
    void apply_data();
    void apply();
    void refusals_data();
    void refusals();
    void answerLines_data();
    void answerLines();
};

void TestPageAnalysis::parts_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("keywords");
    // Where each range starts ("-" when not found), as the text before it.
    QTest::addColumn<QString>("beforeTitle");

    const QString head = u"<html><head><title>Кот и пёс</title>"
                         "<meta name=\"description\" content=\"Про Кота\">"
                         "<meta name=\"keywords\" content=\"кот, пёс\"></head><body>x</body>"_s;
    QTest::newRow("plain head") << head << u"Кот и пёс"_s << u"Про Кота"_s << u"кот, пёс"_s
                                << u"<html><head><title>"_s;
    // An empty title is still found, as a zero-length range right after the opening tag, so a new
    // title can be inserted there later.
    QTest::newRow("empty title") << u"<title></title>"_s << QString() << u"-"_s << u"-"_s
                                 << u"<title>"_s;
    QTest::newRow("title with attributes") << u"<title lang=\"ru\">Old</title>"_s << u"Old"_s
                                           << u"-"_s << u"-"_s << u"<title lang=\"ru\">"_s;
    // A '>' inside a quoted attribute value does not close the tag; the range starts only after
    // the real closing '>'.
    QTest::newRow("empty title with attributes, a > in a value")
        << u"<TITLE data-x=\"a>b\" ></TITLE>"_s << QString() << u"-"_s << u"-"_s
        << u"<TITLE data-x=\"a>b\" >"_s;
    // The title comes back exactly as written, with line breaks and surrounding blanks kept.
    QTest::newRow("title kept as written, blanks included")
        << u"<title> Два\r\nслова </title>"_s << u" Два\r\nслова "_s << u"-"_s << u"-"_s
        << u"<title>"_s;
    QTest::newRow("first title only")
        << u"<title>A</title><title>B</title>"_s << u"A"_s << u"-"_s << u"-"_s << u"<title>"_s;
    // Only a title that comes before the body belongs to the page.
    QTest::newRow("title after body is not the page's")
        << u"<body><title>A</title>"_s << QString() << u"-"_s << u"-"_s << u"-"_s;
    QTest::newRow("unclosed title tag")
        << u"<title lang=\"x"_s << QString() << u"-"_s << u"-"_s << u"-"_s;
    // A meta tag counts only when its name attribute comes before its content attribute.
    QTest::newRow("content before name is not recognised")
        << u"<meta content=\"d\" name=\"description\">"_s << QString() << u"-"_s << u"-"_s
        << u"-"_s;
    // The name value must be written in lower case, while attribute names may be in any case, as
    // the next row shows.
    QTest::newRow("upper-case value is not recognised")
        << u"<meta name=\"Description\" content=\"d\">"_s << QString() << u"-"_s << u"-"_s
        << u"-"_s;
    QTest::newRow("attribute names in any case, value case kept")
        << u"<META NAME=\"keywords\" CONTENT=\"Один, Два\">"_s << QString() << u"-"_s
        << u"Один, Два"_s << u"-"_s;
    // Empty content is found as a zero-length range, unlike a missing tag.
    QTest::newRow("empty content") << u"<meta name=\"description\" content=\"\">"_s << QString()
                                   << QString() << u"-"_s << u"-"_s;
    QTest::newRow("first meta of each kind")
        << u"<meta name=\"description\" content=\"1\"><meta name=\"description\" content=\"2\">"_s
        << QString() << u"1"_s << u"-"_s << u"-"_s;
    QTest::newRow("meta in the body is ignored")
        << u"<body><meta name=\"description\" content=\"1\">"_s << QString() << u"-"_s << u"-"_s
        << u"-"_s;
}

void TestPageAnalysis::parts() {
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, keywords);
    QFETCH(QString, beforeTitle);
    // The expected "-" marks a range that was not found, so it is compared only through covered(),
    // never against the text fields themselves.
    const seo::PageAnalysis a = seo::analysePage(page);
    QCOMPARE(a.title, title);
    QCOMPARE(covered(page, a.descriptionRange), description);
    QCOMPARE(covered(page, a.keywordsRange), keywords);
    // The description and keywords strings are compared only when their ranges were found, because
    // "-" is a marker and not a value.
    if (description != u"-")
        QCOMPARE(a.description, description);
    if (keywords != u"-")
        QCOMPARE(a.keywords, keywords);
    // With no title range the expected start text is "-"; otherwise the range must start just past
    // that text and cover exactly the title.
    if (beforeTitle == u"-") {
        QVERIFY(!a.titleRange.found());
    } else {
        QCOMPARE(page.left(a.titleRange.start), beforeTitle);
        QCOMPARE(covered(page, a.titleRange), title);
    }
}

void TestPageAnalysis::bodyText_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("body");
    // Each run of text between tags gets a blank in front of it, so "Кот", " и " and "пёс" give "
    // Кот  и  пёс".
    QTest::newRow("runs of text")
        << u"<head><title>T</title></head><body><p>Кот</p> и <b>пёс</b></body>"_s
        << u" Кот  и  пёс"_s;
    // The CRLF inside "a\r\nb" becomes two blanks, while the run holding only a line break adds
    // nothing to the result.
    QTest::newRow("line breaks become blanks")
        << u"<body><p>a\r\nb</p>\r\n<p>c</p></body>"_s << u" a  b c"_s;
    // Comments, scripts, styles and processing instructions add no text; only "x" remains.
    QTest::newRow("comments, scripts and styles give no text")
        << u"<body><!-- note --><script>var a = 1;</script><style>p{}</style>x<?php echo 1 ?></body>"_s
        << u" x"_s;
    QTest::newRow("text after the body's end is left out")
        << u"<body>in</body>out<p>more</p>"_s << u" in"_s;
    // Without a body tag the body text is empty.
    QTest::newRow("no body, no text") << u"<p>text</p>"_s << QString();
}

void TestPageAnalysis::bodyText() {
    QFETCH(QString, page);
    QFETCH(QString, body);
    QCOMPARE(seo::analysePage(page).bodyText, body);
}

void TestPageAnalysis::apply_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");
    // The value is trimmed before it is written, and for an empty title it goes right after the
    // opening tag.
    QTest::newRow("empty title: right after <title>")
        << u"<title></title>"_s << int(PageField::Title) << u" Новое "_s
        << u"<title>Новое</title>"_s;
    QTest::newRow("title tag with attributes: after its >")
        << u"<title lang=\"ru\"></title>"_s << int(PageField::Title) << u"New"_s
        << u"<title lang=\"ru\">New</title>"_s;
    QTest::newRow("old title with attributes is replaced")
        << u"<TITLE id=\"t\">Old</TITLE>"_s << int(PageField::Title) << u"New"_s
        << u"<TITLE id=\"t\">New</TITLE>"_s;
    // The trailing line break in the value is not written into the content attribute.
    QTest::newRow("description") << u"<meta name=\"description\" content=\"old\">"_s
                                 << int(PageField::Description) << u"new\r\n"_s
                                 << u"<meta name=\"description\" content=\"new\">"_s;
    QTest::newRow("empty keywords")
        << u"<meta name=\"keywords\" content=\"\" />"_s << int(PageField::Keywords) << u"a, b"_s
        << u"<meta name=\"keywords\" content=\"a, b\" />"_s;
}

void TestPageAnalysis::apply() {
    QFETCH(QString, page);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, result);
    const seo::PageAnalysis a = seo::analysePage(page);
    // A write is made only after the checks find no problem with it.
    QVERIFY(seo::applyProblem(a, PageField(field), value).isEmpty());
    const QString written = seo::applyField(page, a, PageField(field), value);
    QCOMPARE(written, result);
    // Read again, the page gives back what was written.
    const seo::PageAnalysis again = seo::analysePage(written);
    // The field that was written is read back from the new page and must equal the cleaned value
    // that fieldReplacement gives.
    const QString back = field == int(PageField::Title)         ? again.title
                         : field == int(PageField::Description) ? again.description
                                                                : again.keywords;
    QCOMPARE(back, seo::fieldReplacement(value));
}

void TestPageAnalysis::refusals_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const QString full = u"<title></title><meta name=\"description\" content=\"\">"
                         "<meta name=\"keywords\" content=\"\">"_s;
    const QString quotes =
        u"Здесь кавычки недопустимы! Если необходимо, впишите их вручную в код."_s;
    QTest::newRow("no title") << u"<p>x</p>"_s << int(PageField::Title) << u"x"_s
                              << u"Не найден тег заглавия <title></title> !"_s;
    // The content attribute comes before name here, so the tag is not recognised and the
    // description counts as missing.
    QTest::newRow("no description")
        << u"<meta content=\"\" name=\"description\">"_s << int(PageField::Description) << u"x"_s
        << u"Не найден метатег описания <meta name=\"description\" content=\"\"> !"_s;
    QTest::newRow("no keywords")
        << u"<title></title>"_s << int(PageField::Keywords) << u"x"_s
        << u"Не найден метатег ключевых слов <meta name=\"keywords\" content=\"\"> !"_s;
    // Double quotes and apostrophes are refused in the description and keywords, but the title
    // accepts them, as the last row shows.
    QTest::newRow("double quote in description")
        << full << int(PageField::Description) << u"a \"b\""_s << quotes;
    QTest::newRow("apostrophe in keywords")
        << full << int(PageField::Keywords) << u"it's"_s << quotes;
    QTest::newRow("quotes allowed in the title")
        << full << int(PageField::Title) << u"\"a\""_s << QString();
}

void TestPageAnalysis::refusals() {
    QFETCH(QString, page);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const seo::PageAnalysis a = seo::analysePage(page);
    QCOMPARE(seo::applyProblem(a, PageField(field), value), message);
    // When a write is refused because the field's range was not found, applyField must return the
    // page unchanged; quote refusals are not checked here.
    if (!message.isEmpty() && !seo::rangeOf(a, PageField(field)).found())
        QCOMPARE(seo::applyField(page, a, PageField(field), value), page);
}

void TestPageAnalysis::answerLines_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("titleLine");
    QTest::addColumn<QString>("descriptionLine");
    // A value that is empty or holds only blanks shows as "?".
    QTest::newRow("empty") << QString() << u"  "_s << u"?"_s << u"?"_s;
    // The limits are 60 characters for the title and 128 for the description; a longer value, such
    // as a 61-character title, is cut to the limit and followed by " ...".
    QTest::newRow("at the limits")
        << QString(60, u'т') << QString(128, u'о') << QString(60, u'т') << QString(128, u'о');
    QTest::newRow("over the limits")
        << QString(61, u'т') << QString(200, u'о') << QString(60, u'т') + u" ..."_s
        << QString(128, u'о') + u" ..."_s;
}

void TestPageAnalysis::answerLines() {
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, titleLine);
    QFETCH(QString, descriptionLine);
    QCOMPARE(seo::answerTitle(title), titleLine);
    QCOMPARE(seo::answerDescription(description), descriptionLine);
}

QTEST_GUILESS_MAIN(TestPageAnalysis)
#include "tst_pageanalysis.moc"
