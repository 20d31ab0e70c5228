/*
 * Tests the functions that find a linked file's path around a caret offset: documentPathAt for
 * documents and scripts, and imagePathAt for images. Each returns an optional result holding the
 * path and the offset and length of that path in the text. Both functions take either a plain
 * string or a StringEditTarget and must agree. With a target, only the caret's line is read.
 * lineOfOffset maps offsets to 0-based line numbers, and kSpan bounds how far from the caret the
 * opening quote or bracket is looked for.
 */
#include "codeproc/pathundercaret.h"
#include "foundation/stringedittarget.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Cases mark the caret with "|"; an empty path means none is found.
class TestPathUnderCaret : public QObject {
    Q_OBJECT

private slots:
    void documentPath_data();
    void documentPath();
    void imagePath_data();
    void imagePath();
    void editTargetMatchesText();
    void onlyTheCaretLineIsRead();
    void longLineIsBounded();
    void lineOfOffset();
};

namespace {

// The caret is the offset of the first "|", and that bar is removed. Each marked case must hold
// exactly one "|".
std::pair<QString, qsizetype> split(const QString &marked) {
    const qsizetype caret = marked.indexOf(u'|');
    QString text = marked;
    text.remove(caret, 1);
    return {text, caret};
}

} // namespace

// The caret must lie inside the path, after its first character and before the end of its
// extension. The opener must be on the caret's line and not beyond a tag boundary.
void TestPathUnderCaret::documentPath_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("path");
    QTest::newRow("inside apostrophes")
        << u"<a href='pages/Ab|out.html'>"_s << u"pages/About.html"_s;
    QTest::newRow("after the closing quote") << u"<a href='pages/about.html'|>"_s << QString();
    QTest::newRow("on the dot") << u"<a href=\"a/b.|HTM\">"_s << u"a/b.HTM"_s;
    QTest::newRow("just after the opening quote") << u"<a href=\"|a.html\">"_s << QString();
    QTest::newRow("second character") << u"<a href=\"a|b.html\">"_s << u"ab.html"_s;
    QTest::newRow("unquoted value") << u"<a href=Site/In|dex.html>"_s << u"Site/Index.html"_s;
    QTest::newRow("blank in quotes") << u"<a href=\"my fi|les/x.txt\">"_s << u"my files/x.txt"_s;
    QTest::newRow("blank before the extension stops")
        << u"<a href=\"my| files.html\">"_s << QString();
    QTest::newRow("css url") << u"@import url(st|yle/Main.CSS);"_s << u"style/Main.CSS"_s;
    QTest::newRow("script") << u"<script src='j|s/App.js'></script>"_s << u"js/App.js"_s;
    QTest::newRow("json is not js") << u"<a href='d|ata.json'>"_s << QString();
    // ".jsp" is passed over as an extension, and the search goes on to ".html".
    QTest::newRow("jsp is not js, html found later")
        << u"<a href='a.jsp|.html'>"_s << u"a.jsp.html"_s;
    QTest::newRow("query after extension") << u"<a href=\"p|age.html?x=1\">"_s << u"page.html"_s;
    QTest::newRow("fragment after extension") << u"<a href=\"p|age.htm#top\">"_s << u"page.htm"_s;
    // The path is returned as written, with no percent-decoding.
    QTest::newRow("percent escapes kept") << u"<a href='my%20p|age.html'>"_s << u"my%20page.html"_s;
    QTest::newRow("parent folder") << u"<a href=\"../Up/p|.html\">"_s << u"../Up/p.html"_s;
    QTest::newRow("plain text has no opener") << u"see ab|out.html here"_s << QString();
    QTest::newRow("opener beyond a tag boundary")
        << u"<a href=x>see ab|out.html</a>"_s << QString();
    QTest::newRow("image is not a document") << u"<img src='lo|go.png'>"_s << QString();
    QTest::newRow("caret at start of text") << u"|a.html"_s << QString();
    QTest::newRow("caret at start of a line") << u"<a href='x\r\n|y.html'>"_s << QString();
    QTest::newRow("opener on another line") << u"<a href='x\r\ny|.html'>"_s << QString();
    QTest::newRow("caret at end of text") << u"href='a.html|"_s << QString();
}

void TestPathUnderCaret::documentPath() {
    QFETCH(QString, marked);
    QFETCH(QString, path);
    const auto [text, caret] = split(marked);
    const auto found = pathundercaret::documentPathAt(text, caret);
    // The result's start and length must cut exactly the path out of the text.
    QCOMPARE(found ? found->path : QString(), path);
    if (found)
        QCOMPARE(text.mid(found->start, found->length), path);
}

// Image cases: png, gif, ico, swf and bmp are found in any case; "jpeg" is not.
void TestPathUnderCaret::imagePath_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("path");
    QTest::newRow("src") << u"<img src=\"Img/Lo|go.PNG\" alt=''>"_s << u"Img/Logo.PNG"_s;
    QTest::newRow("background") << u"background:url(i|mg/bg.gif) repeat-x;"_s << u"img/bg.gif"_s;
    QTest::newRow("apostrophes and icon")
        << u"<link rel=icon href='fav|icon.ico'>"_s << u"favicon.ico"_s;
    QTest::newRow("flash") << u"<embed src=\"m|ovie.swf\">"_s << u"movie.swf"_s;
    QTest::newRow("jpeg is not jpg") << u"<img src='p|hoto.jpeg'>"_s << QString();
    QTest::newRow("bmp upper case") << u"<img src=P|IC.BMP>"_s << u"PIC.BMP"_s;
    QTest::newRow("after the value") << u"<img src='a.png' |alt=''>"_s << QString();
    QTest::newRow("document is not an image") << u"<a href='p|age.html'>"_s << QString();
}

void TestPathUnderCaret::imagePath() {
    QFETCH(QString, marked);
    QFETCH(QString, path);
    const auto [text, caret] = split(marked);
    const auto found = pathundercaret::imagePathAt(text, caret);
    QCOMPARE(found ? found->path : QString(), path);
}

// Every caret from 0 to text.size() inclusive is tried, so that line starts, CR LF pairs and the
// end of the text are all compared between the two overloads.
void TestPathUnderCaret::editTargetMatchesText() {
    const QString text = u"<html>\r\n<a href='Pages/About.html'>a</a>\r\n"
                         u"<img src=\"Img/Logo.png\">\r\n\r\n@import url(css/A.css);\r\n"
                         u"<a href=x.htm>"_s;
    const StringEditTarget target(text);
    for (qsizetype caret = 0; caret <= text.size(); ++caret) {
        const auto inText = pathundercaret::documentPathAt(text, caret);
        const auto inTarget = pathundercaret::documentPathAt(target, caret);
        QCOMPARE(bool(inTarget), bool(inText));
        if (inText) {
            QCOMPARE(inTarget->path, inText->path);
            QCOMPARE(inTarget->start, inText->start);
        }
        const auto image = pathundercaret::imagePathAt(target, caret);
        const auto imageText = pathundercaret::imagePathAt(text, caret);
        QCOMPARE(image ? image->path : QString(), imageText ? imageText->path : QString());
    }
    // Each caret lands on the first letter of a name, inside its path.
    QCOMPARE(pathundercaret::documentPathAt(target, text.indexOf(u"About"_s))->path,
             u"Pages/About.html"_s);
    QCOMPARE(pathundercaret::imagePathAt(target, text.indexOf(u"Logo"_s))->path, u"Img/Logo.png"_s);
}

namespace {

// Answers every question but counts what it was asked to read.
class CountingTarget : public StringEditTarget {
public:
    using StringEditTarget::StringEditTarget;
    // Counts reads of the whole text, which must stay at zero when only one line is needed.
    QString text() const override {
        ++textReads;
        return StringEditTarget::text();
    }
    // Records each line number asked for, in order.
    QString lineText(int line) const override {
        linesRead << line;
        return StringEditTarget::lineText(line);
    }
    // Both counters are mutable because the overrides they count in are const.
    mutable int textReads = 0;
    mutable QList<int> linesRead;
};

} // namespace

void TestPathUnderCaret::onlyTheCaretLineIsRead() {
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += u"<p>line %1</p>\r\n"_s.arg(i);
    const qsizetype line1500 = text.indexOf(u"line 1500"_s) - 3;
    text.insert(line1500, u"<a href='Doc.html'>"_s);
    const CountingTarget target(text);
    const auto found = pathundercaret::documentPathAt(target, line1500 + 11);
    QVERIFY(found);
    QCOMPARE(found->path, u"Doc.html"_s);
    QCOMPARE(found->start, line1500 + 9);
    QCOMPARE(target.textReads, 0);
    QCOMPARE(target.linesRead, QList<int>{1500});
}

// The filler is twice kSpan, so an opener placed before it is out of reach of the caret.
void TestPathUnderCaret::longLineIsBounded() {
    const QString filler(pathundercaret::kSpan * 2, u'x');
    // The opener is farther from the caret than the window reaches.
    const QString far = u"<a href='"_s + filler + u"|.html'>"_s;
    auto [text, caret] = split(far);
    QVERIFY(!pathundercaret::documentPathAt(text, caret));
    // Within reach it is found.
    const QString nearText = filler + u"<a href='ab|c.html'>"_s + filler;
    std::tie(text, caret) = split(nearText);
    QCOMPARE(pathundercaret::documentPathAt(text, caret)->path, u"abc.html"_s);
}

void TestPathUnderCaret::lineOfOffset() {
    const StringEditTarget target(u"ab\r\ncd\r\n\r\nef"_s);
    const QList<int> expected = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3};
    for (int offset = 0; offset < expected.size(); ++offset)
        QCOMPARE(pathundercaret::lineOfOffset(target, offset), expected.at(offset));
}

QTEST_GUILESS_MAIN(TestPathUnderCaret)
#include "tst_pathundercaret.moc"
