/*
 * Tests for the text helpers used when inserting comments and numbers. makeComment wraps text as
 * an HTML or code comment, and reduceTyped and acceptTyping filter what is typed into the comment
 * box. numericProblem checks a whole number, numericUnits lists the unit choices, and classRule
 * writes a CSS class rule. acceptTyping takes the text before and after an edit and the cursor by
 * reference, so the typing cases check both the kept text and the cursor it leaves.
 */
#include "tools/core/insertiontexts.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestInsertionTexts : public QObject {
    Q_OBJECT

private slots:
    void comment_data();
    void comment();
    void reduceTyped_data();
    void reduceTyped();
    void typing_data();
    void typing();
    void numeric_data();
    void numeric();
    void units();
    void classRule();
};

void TestInsertionTexts::comment_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("html");
    QTest::addColumn<bool>("singleLine");
    QTest::addColumn<QString>("comment");
    // In single-line mode the CRLF between a and b comes out as three blanks.
    QTest::newRow("two lines, one line kept") << u"a\r\nb"_s << true << true << u"<!-- a   b -->"_s;
    QTest::newRow("two lines kept") << u"a\r\nb"_s << true << false << u"<!-- a\r\nb -->"_s;
    QTest::newRow("code comment") << u"note"_s << false << true << u"/* note */"_s;
    // Leading and trailing breaks and blanks are cut, and the run of blanks typed inside shrinks
    // to one.
    QTest::newRow("trimmed, blanks made one")
        << u"\r\n  a   b  \r\n"_s << true << true << u"<!-- a b -->"_s;
    // Tabs are not merged, even when two stand together.
    QTest::newRow("tabs stay") << u"a\t\tb"_s << false << false << u"/* a\t\tb */"_s;
    // Empty text, or text of blanks and breaks only, gives no comment at all, not an empty one.
    QTest::newRow("empty") << QString() << true << true << QString();
    QTest::newRow("blanks and breaks only") << u" \r\n \t"_s << true << true << QString();
    // makeComment keeps all 300 characters, so the typing limit does not cut text passed to it
    // directly.
    const QString longText = QString(300, u'я');
    QTest::newRow("longer than the typing limit")
        << longText << true << true << u"<!-- "_s + longText + u" -->"_s;
}

void TestInsertionTexts::comment() {
    QFETCH(QString, text);
    QFETCH(bool, html);
    QFETCH(bool, singleLine);
    QFETCH(QString, comment);
    const auto made = insertiontexts::makeComment(
        text, html ? insertiontexts::CommentKind::Html : insertiontexts::CommentKind::Code,
        singleLine);
    QCOMPARE(made.value_or(QString()), comment);
    // An empty expectation therefore means std::nullopt, not a returned empty string.
    QCOMPARE(made.has_value(), !comment.isEmpty());
}

void TestInsertionTexts::reduceTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // reduceTyped merges runs of blanks into one blank and drops leading blanks and line breaks,
    // but keeps line breaks inside the text.
    QTest::newRow("second blank") << u"a  "_s << u"a "_s;
    QTest::newRow("leading blank") << u" a"_s << u"a"_s;
    QTest::newRow("leading line breaks") << u"\n\r\n a"_s << u"a"_s;
    QTest::newRow("inner line breaks stay") << u"a\n\nb"_s << u"a\n\nb"_s;
    QTest::newRow("runs everywhere") << u"a  b   c"_s << u"a b c"_s;
    QTest::newRow("nothing to do") << u"a b"_s << u"a b"_s;
}

void TestInsertionTexts::reduceTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(insertiontexts::reduceTyped(typed), kept);
}

void TestInsertionTexts::typing_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");
    // Limit cases are built from kCommentTypingLimit, so they follow its value.
    const int limit = insertiontexts::kCommentTypingLimit;
    const QString full(limit, u'a');
    const QString over(limit + 50, u'b');
    QTest::newRow("letter accepted") << u"ab"_s << u"abc"_s << 3 << u"abc"_s << 3;
    // A refused character restores the previous text and moves the cursor back one place, from 3
    // to 2.
    QTest::newRow("second blank refused") << u"a "_s << u"a  "_s << 3 << u"a "_s << 2;
    QTest::newRow("second blank in the middle") << u"a b"_s << u"a  b"_s << 2 << u"a b"_s << 2;
    QTest::newRow("leading blank refused") << u"a"_s << u" a"_s << 1 << u"a"_s << 0;
    QTest::newRow("up to the limit") << full.left(limit - 1) << full << limit << full << limit;
    // A character inserted at position 10 into a full text is refused, and the cursor returns to
    // 10, before the refused character.
    QTest::newRow("past the limit refused")
        << full << full.left(10) + u"x"_s + full.mid(10) << 11 << full << 10;
    // Pasting "xyz" with two places left keeps "xy", and the cursor stops at the limit.
    QTest::newRow("pasting is cut to the limit")
        << full.left(limit - 2) << full.left(limit - 2) + u"xyz"_s << limit + 1
        << full.left(limit - 2) + u"xy"_s << limit;
    // A preset longer than the limit is not cut when the user deletes from it; the shortened text
    // stays whole and the cursor is left as passed.
    QTest::newRow("a longer preset stays whole when shortened")
        << over << over.left(over.size() - 1) << limit << over.left(over.size() - 1) << limit;
    // Any growth of an over-long preset is refused, and the cursor goes back by one.
    QTest::newRow("a longer preset takes no more typing")
        << over << over + u"c"_s << int(over.size()) + 1 << over << int(over.size());
}

void TestInsertionTexts::typing() {
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);
    QCOMPARE(insertiontexts::acceptTyping(before, typed, cursor), kept);
    QCOMPARE(cursor, keptCursor);
}

void TestInsertionTexts::numeric_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("problem");
    // Only an optional leading minus followed by digits passes. An empty field gets its own
    // message, and everything else, including a sign alone, a plus, a blank, a unit or a non-ASCII
    // digit, gets the invalid-value message.
    QTest::newRow("whole") << u"100"_s << QString();
    QTest::newRow("negative") << u"-5"_s << QString();
    QTest::newRow("zero") << u"0"_s << QString();
    QTest::newRow("empty") << QString() << u"Введите число"_s;
    QTest::newRow("minus after") << u"5-"_s << u"Неверное численное значение"_s;
    QTest::newRow("decimal") << u"1.5"_s << u"Неверное численное значение"_s;
    QTest::newRow("lone minus") << u"-"_s << u"Неверное численное значение"_s;
    QTest::newRow("plus sign") << u"+5"_s << u"Неверное численное значение"_s;
    QTest::newRow("blank") << u" 5"_s << u"Неверное численное значение"_s;
    QTest::newRow("unit typed in") << u"5px"_s << u"Неверное численное значение"_s;
    QTest::newRow("other digits") << u"٥"_s << u"Неверное численное значение"_s;
}

void TestInsertionTexts::numeric() {
    QFETCH(QString, number);
    QFETCH(QString, problem);
    QCOMPARE(insertiontexts::numericProblem(number).value_or(QString()), problem);
}

void TestInsertionTexts::units() {
    // The list starts with an empty entry before the units.
    QCOMPARE(insertiontexts::numericUnits(),
             (QStringList{QString(), u"px"_s, u"pt"_s, u"mm"_s, u"cm"_s, u"pc"_s, u"in"_s, u"em"_s,
                          u"ex"_s}));
}

void TestInsertionTexts::classRule() {
    // The rule is a dot, the name and the declarations in braces, with no added blanks or
    // semicolon.
    QCOMPARE(insertiontexts::classRule(u"red"_s, u"color:red"_s), u".red{color:red}"_s);
}

QTEST_GUILESS_MAIN(TestInsertionTexts)
#include "tst_insertiontexts.moc"
