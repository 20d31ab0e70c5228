/*
 * Checks how a web colour code such as "#A0B0C0" or "#ABC" is found around the caret and
 * rewritten. unmark turns each case string into plain text and a selection. The scan rows call
 * codeBeforeCaret on that line alone. They then call codeAt on a StringEditTarget with one line
 * added before and after, and the same code must come back shifted by the added prefix. Selection
 * rows go through targetFor and codeAt, and replace rows pass codeAt's result to replaceCode and
 * compare the text and selection with a second marked string.
 */
#include "codeproc/colourundercaret.h"
#include "foundation/stringedittarget.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Cases mark the caret with "|", and a selection with "[" and "]" (the caret at "]").
class TestColourUnderCaret : public QObject {
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    void selection_data();
    void selection();
    void replace_data();
    void replace();
    void onlyTheCaretLineCounts();
};

namespace {

// Text without the marks, selection start and length (caret at the end of the selection).
struct Marked {
    QString text;
    qsizetype start;
    qsizetype length;
};

// A "[" takes precedence, so any "|" in a selection case stays in the text. Example: "x[ABC]"
// loses "[" and becomes "xABC]", where "]" now sits at 4, so the result is text "xABC", start 1,
// length 3.
Marked unmark(const QString &marked) {
    QString text = marked;
    if (const qsizetype open = text.indexOf(u'['); open >= 0) {
        text.remove(open, 1);
        const qsizetype close = text.indexOf(u']');
        text.remove(close, 1);
        return {text, open, close - open};
    }
    // Without a selection the caret is where "|" stood and the length is zero.
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    return {text, caret, 0};
}

// The caret ends at start + length, which is where "]" or "|" stood.
StringEditTarget targetFor(const QString &marked) {
    const Marked m = unmark(marked);
    StringEditTarget target(m.text);
    target.setSelection(m.start, m.length);
    return target;
}

} // namespace

void TestColourUnderCaret::scan_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("code"); // empty: none found
    QTest::newRow("just after #") << u"color:#|A0B0C0;"_s << u"#A0B0C0"_s;
    QTest::newRow("before the last digit") << u"color:#A0B0C|0;"_s << u"#A0B0C0"_s;
    QTest::newRow("after the last digit") << u"color:#A0B0C0|;"_s << QString();
    QTest::newRow("before the #") << u"color:|#A0B0C0;"_s << QString();
    QTest::newRow("lower case") << u"color:#ff0|000"_s << u"#ff0000"_s;
    QTest::newRow("short, inside") << u"color:#A|BC;"_s << u"#ABC"_s;
    QTest::newRow("short, before the last digit") << u"color:#AB|C;"_s << u"#ABC"_s;
    QTest::newRow("short, after the last digit") << u"color:#ABC|;"_s << QString();
    QTest::newRow("short, text ends") << u"#a|bc"_s << u"#abc"_s;
    QTest::newRow("character reference") << u"&#1|23;"_s << QString();
    QTest::newRow("character reference, hex digits") << u"&#AB|CDEF;"_s << QString();
    // Only four hex digits follow "#", too few for six, so the first three form a short code, and
    // that code still covers the caret.
    QTest::newRow("code cut by the end") << u"#AB|CD"_s << u"#ABC"_s;
    // The caret is past the third digit, so the short code ends before it, and four digits make no
    // long code.
    QTest::newRow("four digits, too far for short") << u"#ABC|D"_s << QString();
    // Of the two "#" before the caret, the later one is taken.
    QTest::newRow("nearest # wins") << u"#A#B|CDEF0"_s << u"#BCDEF0"_s;
    QTest::newRow("a nearer # that fails") << u"#ABCDE#|x"_s << QString();
    QTest::newRow("nearest qualifying #") << u"#123456#ABC|DEF"_s << u"#ABCDEF"_s;
    // Five digits after the later "#" are too few for six, so it yields the short "#234".
    QTest::newRow("nearer # as a short code") << u"#1#2|3456"_s << u"#234"_s;
    QTest::newRow("seven digits: the first six") << u"#ABC|DEF0"_s << u"#ABCDEF"_s;
    QTest::newRow("start of text") << u"|#ABCDEF"_s << QString();
    QTest::newRow("empty") << u"|"_s << QString();
    QTest::newRow("Cyrillic around") << u"цвет #ЖЖ|Ж"_s << QString();
}

void TestColourUnderCaret::scan() {
    QFETCH(QString, marked);
    QFETCH(QString, code);
    const Marked m = unmark(marked);
    const auto found = colourundercaret::codeBeforeCaret(m.text, m.start);
    QCOMPARE(found.has_value(), !code.isEmpty());
    if (!found)
        return;
    QCOMPARE(m.text.mid(found->start, found->length), code);
    QCOMPARE(found->colour, textutil::colourFromWeb(code));
    // The same through a document, with lines before and after.
    StringEditTarget target(u"line one\r\n"_s + m.text + u"\r\nline three"_s);
    target.setCaret(10 + m.start);
    const auto onTarget = colourundercaret::codeAt(target);
    QVERIFY(onTarget);
    QCOMPARE(onTarget->start, found->start + 10);
    QCOMPARE(onTarget->length, found->length);
    QVERIFY(!onTarget->selected);
}

void TestColourUnderCaret::selection_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("code");
    QTest::newRow("long") << u"a [#A0B0C0] b"_s << u"#A0B0C0"_s;
    QTest::newRow("short") << u"[#F00]"_s << u"#F00"_s;
    // Only upper-case digits count in a selection, and a failing selection stops the look.
    QTest::newRow("lower case") << u"[#ff0000]"_s << QString();
    QTest::newRow("seven characters, no code") << u"x[ABCDEF0]"_s << QString();
    // The four selected characters are judged as a code and fail, so no scan is tried, even though
    // a scan at this caret would meet "#ABCDEF".
    QTest::newRow("failing selection stops the look") << u"#[ABCD]EF"_s << QString();
    // A two-character selection is not judged by itself; the scan at its caret end, inside
    // "#ABCDEF", finds the code.
    QTest::newRow("other length: the scan decides") << u"#AB[CD]EF"_s << u"#ABCDEF"_s;
    QTest::newRow("other length, no code") << u"[#ABCDEF0]"_s << QString();
}

void TestColourUnderCaret::selection() {
    QFETCH(QString, marked);
    QFETCH(QString, code);
    StringEditTarget target = targetFor(marked);
    const auto found = colourundercaret::codeAt(target);
    QCOMPARE(found.has_value(), !code.isEmpty());
    if (!found)
        return;
    QCOMPARE(target.text().mid(found->start, found->length), code);
    QCOMPARE(found->colour, textutil::colourFromWeb(code));
}

void TestColourUnderCaret::replace_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("shorten");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("result"); // selection marked as in the cases
    QTest::newRow("long, kept long") << u"c:#1|23456;"_s << false << true << u"c:[#FF0000];"_s;
    QTest::newRow("long, shortened") << u"c:#1|23456;"_s << true << true << u"c:[#F00];"_s;
    // A short code found at the caret is written short even without shorten, while the selected
    // "#123" in the next row follows the flag.
    QTest::newRow("short code written short") << u"c:#1|23;"_s << false << true << u"c:[#F00];"_s;
    QTest::newRow("selection, long") << u"c:[#123];"_s << false << true << u"c:[#FF0000];"_s;
    QTest::newRow("without select: caret after")
        << u"c:#1|23456;"_s << false << false << u"c:#FF0000|;"_s;
}

void TestColourUnderCaret::replace() {
    QFETCH(QString, marked);
    QFETCH(bool, shorten);
    QFETCH(bool, select);
    QFETCH(QString, result);
    StringEditTarget target = targetFor(marked);
    const auto found = colourundercaret::codeAt(target);
    QVERIFY(found);
    const auto written =
        colourundercaret::replaceCode(target, *found, textutil::rgb(255, 0, 0), shorten, select);
    const Marked expected = unmark(result);
    QCOMPARE(target.text(), expected.text);
    QCOMPARE(target.selStart(), expected.start);
    QCOMPARE(target.selLength(), expected.length);
    // Whatever its length, the written code starts where the found one did.
    QCOMPARE(written.start, found->start);
}

void TestColourUnderCaret::onlyTheCaretLineCounts() {
    // A code that ends the previous line is not taken from the start of the next.
    StringEditTarget target(u"a:#ABCDEF\r\nb"_s);
    // In "a:#ABCDEF\r\nb" the code spans 2 to 8 and the line break 9 and 10, so 11 is the start of
    // "b" and 5 lies inside the code.
    target.setCaret(11);
    QVERIFY(!colourundercaret::codeAt(target));
    target.setCaret(5);
    QVERIFY(colourundercaret::codeAt(target));
    // A long selection: the scan at its caret end decides.
    target.setText(QString(100000, u'x') + u"#ABC"_s);
    // The selection ends at 100002, between the "A" and "B" of "#ABC"; the selection itself is no
    // code, so the scan there finds the short code.
    target.setSelection(0, 100002);
    QVERIFY(colourundercaret::codeAt(target));
}

QTEST_GUILESS_MAIN(TestColourUnderCaret)
#include "tst_colourundercaret.moc"
