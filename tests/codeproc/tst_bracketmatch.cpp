// The bracket next to the caret and its match, on whole texts and on texts in pieces.
#include "codeproc/bracketmatch.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Test cases for bracketmatch: find() picks a bracket around a caret and its partner, and
// matchForward/matchBackward search a text given in two pieces, as bytes or as UTF-16.
class TestBracketMatch : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void piecesGiveTheSameAnswer_data();
    void piecesGiveTheSameAnswer();
    void utf8BytesKeepBracketsApart();
};

// "|" marks the caret; the expected offsets are of the text without it.
void TestBracketMatch::find_data() {
    // Both offsets are counted in the text with the "|" removed; -1 means no bracket, or no match
    // for it.
    QTest::addColumn<QString>("marked");
    QTest::addColumn<int>("bracket");
    QTest::addColumn<int>("match");

    QTest::newRow("opening after the caret") << "f|(a(b))" << 1 << 6;
    // Caret 2 sits between "(" at 1 and ")" at 2; the opening one before the caret is picked, and
    // its partner is 2.
    QTest::newRow("opening before the caret wins over closing after") << "f(|)" << 1 << 2;
    // Caret 2 has "(" at 1 before it and "(" at 2 after it; the one after wins, and it closes at
    // 4.
    QTest::newRow("opening after wins over opening before") << "((|(x)))" << 2 << 4;
    QTest::newRow("between ( and a") << "f(|a(b))" << 1 << 6;
    QTest::newRow("closing after the caret") << "f(a(b)|) x" << 6 << 1;
    QTest::newRow("closing before the caret") << "f(a(b))| x" << 6 << 1;
    // Caret 7 is past a ")" with nothing after it, and no bracket is taken; with " x" after it the
    // same ")" is found.
    QTest::newRow("at the very end there is none") << "f(a(b))|" << -1 << -1;
    QTest::newRow("at the start, opening after") << "|(x)" << 0 << 2;
    QTest::newRow("angle brackets") << "<|p>" << 0 << 2;
    QTest::newRow("no bracket around the caret") << "ab|cd" << -1 << -1;
    QTest::newRow("unmatched opening") << "f|(a" << 1 << -1;
    QTest::newRow("unmatched closing") << "a)|b" << 1 << -1;
    // Only "{" and "}" count for a "{": the "[" and "(" between them are skipped, so the match is
    // 3.
    QTest::newRow("other kinds do not count") << "|{[(}" << 0 << 3;
    QTest::newRow("same kind nests") << "|{a{b}c{d}}" << 0 << 9;
    // Quotes get no special treatment: the ")" inside the string closes the "(" at 0.
    QTest::newRow("brackets in strings count") << "|(\")\")" << 0 << 2;
    QTest::newRow("empty text") << "|" << -1 << -1;
}

void TestBracketMatch::find() {
    QFETCH(QString, marked);
    QFETCH(int, bracket);
    QFETCH(int, match);
    // The data hold exactly one "|", so its index is the caret; removing it leaves the text the
    // offsets refer to.
    const qsizetype caret = marked.indexOf(u'|');
    const QString text = QString(marked).remove(caret, 1);
    const bracketmatch::Pair pair = bracketmatch::find(text, caret);
    QCOMPARE(pair.bracket, qsizetype(bracket));
    QCOMPARE(pair.match, qsizetype(match));
}

void TestBracketMatch::piecesGiveTheSameAnswer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("bracket");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("expected");

    // The pieces begin just after an opening bracket, so the search starts one level deep: "{" at
    // 1 and 3 raise it to 3, "}" at 5, 7 and 9 lower it to 0 at 9.
    QTest::newRow("forward nested") << "a{b{c}d}e}" << QChar(u'{') << true << 9;
    QTest::newRow("forward none") << "a{b}" << QChar(u'{') << true << -1;
    QTest::newRow("backward nested") << "(x(y)z" << QChar(u')') << false << 0;
    QTest::newRow("backward none") << "x(y)" << QChar(u')') << false << -1;
    // Long enough for the eight-byte steps, before, between and after the brackets.
    QTest::newRow("forward, long runs") << QString(37, u'x') + u"{"_s + QString(29, u'y') + u"}"_s +
                                               QString(21, u'z') + u"}"_s + QString(9, u'w')
                                        << QChar(u'{') << true << 89;
    // Backward from the end: ")" at 74 raises the depth to 2, "(" at 64 lowers it to 1, and "(" at
    // 13 lowers it to 0, giving 13.
    QTest::newRow("backward, long runs")
        << QString(13, u'p') + u"("_s + QString(50, u'q') + u"("_s + QString(9, u'r') + u")"_s +
               QString(17, u's')
        << QChar(u')') << false << 13;
    // Depth goes to 2 at "<" 2 and to 0 at "<" 0; 0 is a real answer, not the -1 of "none".
    QTest::newRow("backward first character") << "<a<b>" << QChar(u'>') << false << 0;
}

// The editor hands its text over in two pieces split anywhere: every split must agree.
void TestBracketMatch::piecesGiveTheSameAnswer() {
    QFETCH(QString, text);
    QFETCH(QChar, bracket);
    QFETCH(bool, forward);
    QFETCH(int, expected);
    const QByteArray bytes = text.toUtf8();
    // Every byte offset is tried, including 0 and the full size, so one piece may be empty.
    for (qsizetype split = 0; split <= bytes.size(); ++split) {
        const QByteArrayView first(bytes.constData(), split);
        const QByteArrayView second(bytes.constData() + split, bytes.size() - split);
        const qsizetype found =
            forward ? bracketmatch::matchForward({first, second}, bracket.unicode())
                    : bracketmatch::matchBackward({first, second}, bracket.unicode());
        QVERIFY2(found == expected,
                 qPrintable(QStringLiteral("split at %1 gave %2").arg(split).arg(found)));
        // All the data texts are ASCII, so a byte split and a UTF-16 split at the same index cut
        // in the same place and must give the same offset.
        const qsizetype asText = forward
                                     ? bracketmatch::matchForward({QStringView(text).left(split),
                                                                   QStringView(text).mid(split)},
                                                                  bracket.unicode())
                                     : bracketmatch::matchBackward({QStringView(text).left(split),
                                                                    QStringView(text).mid(split)},
                                                                   bracket.unicode());
        QCOMPARE(asText, qsizetype(expected));
    }
}

// Bytes of multi-byte characters are never taken for brackets.
void TestBracketMatch::utf8BytesKeepBracketsApart() {
    // The text holds Cyrillic, CJK and symbol characters, whose UTF-8 bytes are all multi-byte.
    const QByteArray bytes = QStringLiteral("(Привет 日本 ☺)").toUtf8();
    const qsizetype found =
        bracketmatch::matchForward({QByteArrayView(bytes).sliced(1), QByteArrayView()}, u'(');
    // The "(" byte is cut off, so offsets count from byte 1: the final ")" at bytes.size() - 1 is
    // reported as bytes.size() - 2.
    QCOMPARE(found, bytes.size() - 2);
}

QTEST_GUILESS_MAIN(TestBracketMatch)
#include "tst_bracketmatch.moc"
