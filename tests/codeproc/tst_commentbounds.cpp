// The comment around the caret: found whole however long, HTML before CSS/JavaScript.
#include "codeproc/commentbounds.h"

#include <QtTest>

using commentbounds::Kind;

class TestCommentBounds : public QObject {
    Q_OBJECT
private slots:
    void around_data();
    void around();
    void longCommentIsFoundWhole();
    void editableText_data();
    void editableText();
};

// "|" marks the caret. Expected start and length of the whole comment, or -1 for none.
void TestCommentBounds::around_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    // The kind is stored as an int in the data rows and compared as an int below.
    const int html = int(Kind::Html);
    const int code = int(Kind::Code);
    // Start 2 and length 13 cover "<!-- note -->"; the expected text is the trimmed inside.
    QTest::newRow("inside an HTML comment") << "a <!-- no|te --> b" << 2 << 13 << html << "note";
    QTest::newRow("right after the opening") << "<!--|x-->" << 0 << 8 << html << "x";
    QTest::newRow("just before the closing") << "<!--x|-->" << 0 << 8 << html << "x";
    // A caret within either mark still counts as inside the comment.
    QTest::newRow("inside the closing mark") << "<!--x-|->" << 0 << 8 << html << "x";
    QTest::newRow("inside the opening mark") << "<|!--x-->" << 0 << 8 << html << "x";
    QTest::newRow("before the opening") << "|<!--x-->" << -1 << -1 << html << "";
    QTest::newRow("after the closing") << "<!--x-->|" << -1 << -1 << html << "";
    QTest::newRow("between two comments") << "<!--a--> | <!--b-->" << -1 << -1 << html << "";
    QTest::newRow("in the second of two") << "<!--a--> <!--b|--> " << 9 << 8 << html << "b";
    // Without "-->" there is no comment at all.
    QTest::newRow("unclosed is none") << "<!-- a| " << -1 << -1 << html << "";
    // The inner "a   b" goes through the editable-text rules, so its three blanks become a line
    // break.
    QTest::newRow("css comment") << "p{} /* a   b| */" << 4 << 11 << code << "a\r\nb";
    QTest::newRow("css comment in an html comment's shadow")
        << "<!--x--> <style>/* c| */</style>" << 16 << 7 << code << "c";
    // The outer HTML comment is returned whole, and its text keeps the CSS marks.
    QTest::newRow("html wins over css inside it")
        << "<!-- /* a| */ -->" << 0 << 16 << html << "/* a */";
    QTest::newRow("caret at the start") << "|x" << -1 << -1 << html << "";
    // Inner text of blanks only trims to empty, while the comment is still found.
    QTest::newRow("empty comment text") << "<!--  |  -->" << 0 << 11 << html << "";
}

void TestCommentBounds::around() {
    QFETCH(QString, marked);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const qsizetype caret = marked.indexOf(u'|');
    // The caret index is taken before "|" is removed, so it points at the character that followed
    // the mark.
    const QString document = QString(marked).remove(caret, 1);
    const auto comment = commentbounds::around(document, caret);
    // A negative expected start means no comment is expected.
    if (start < 0) {
        QVERIFY(!comment);
        return;
    }
    QVERIFY(comment);
    QCOMPARE(comment->start, qsizetype(start));
    QCOMPARE(comment->length, qsizetype(length));
    QCOMPARE(int(comment->kind), kind);
    QCOMPARE(comment->text, text);
}

// A comment much longer than any search window, with the caret near its start and far into
// it: the whole comment, closing mark included, is found.
void TestCommentBounds::longCommentIsFoundWhole() {
    const QString body = QString(600, u'a');
    const QString document = QStringLiteral("x <!-- ") + body + QStringLiteral(" --> y");
    // "x <!-- " is seven characters, so the body spans 7 to 606: 10 is near its start and 605 near
    // its end.
    for (qsizetype caret : {qsizetype(10), qsizetype(400), qsizetype(605)}) {
        const auto comment = commentbounds::around(document, caret);
        QVERIFY(comment);
        QCOMPARE(comment->start, qsizetype(2));
        QCOMPARE(document.mid(comment->start, comment->length),
                 QStringLiteral("<!-- ") + body + QStringLiteral(" -->"));
        QCOMPARE(comment->text, body);
    }
}

void TestCommentBounds::editableText_data() {
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trimmed") << "  note "
                             << "note";
    // Each full run of three blanks becomes one CRLF, and the leftover blank of a run of four
    // stays, as the rows below show.
    QTest::newRow("three blanks are a line break") << "a   b"
                                                   << "a\r\nb";
    QTest::newRow("six blanks are two") << "a      b"
                                        << "a\r\n\r\nb";
    QTest::newRow("four blanks leave one") << "a    b"
                                           << "a\r\n b";
    // Six blanks alone give an empty result, not two line breaks.
    QTest::newRow("only blanks") << "      "
                                 << "";
}

void TestCommentBounds::editableText() {
    QFETCH(QString, inner);
    QFETCH(QString, expected);
    QCOMPARE(commentbounds::editableText(inner), expected);
}

QTEST_GUILESS_MAIN(TestCommentBounds)
#include "tst_commentbounds.moc"
