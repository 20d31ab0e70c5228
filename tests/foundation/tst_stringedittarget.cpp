/*
 * Checks how texts are made storable, with no editor window. EditTarget::storableText swaps
 * Unicode noncharacters and lone surrogates for U+FFFD one code unit at a time, so the length
 * never changes, and a text with nothing to swap shares its data with the input. StringEditTarget
 * must store both its initial text and each replacement this way, and its begin and end update
 * calls nest.
 */
#include "foundation/stringedittarget.h"

#include <QTest>

// The plain-string target is checked against the editor in the editor's tests; here only
// what needs no window: the storable form of texts.
class TstStringEditTarget : public QObject {
    Q_OBJECT

private slots:
    void storableText_data();
    void storableText();
    void textsAreStoredThatWay();
};

void TstStringEditTarget::storableText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QChar r = QChar::ReplacementCharacter;
    const auto ucs4 = [](char32_t code) { return QString::fromUcs4(&code, 1); };
    QTest::newRow("plain") << QStringLiteral("Ёлка <b>") << QStringLiteral("Ёлка <b>");
    QTest::newRow("pair kept") << ucs4(0x1F600) << ucs4(0x1F600);
    QTest::newRow("U+FFFD kept") << QString(r) << QString(r);
    QTest::newRow("U+FDCF kept") << QStringLiteral("\uFDCF") << QStringLiteral("\uFDCF");
    // U+FDD0 to U+FDEF and the code points ending in FFFE or FFFF are replaced, while the
    // neighbours U+FDCF, U+FDF0 and U+1F3FF stay.
    QTest::newRow("U+FDD0") << QStringLiteral("a\uFDD0b") << QStringLiteral("a") + r + "b";
    QTest::newRow("U+FDEF") << QStringLiteral("\uFDEF") << QString(r);
    QTest::newRow("U+FDF0 kept") << QStringLiteral("\uFDF0") << QStringLiteral("\uFDF0");
    QTest::newRow("U+FFFE") << QStringLiteral("\uFFFE") << QString(r);
    QTest::newRow("U+FFFF") << QStringLiteral("\uFFFF") << QString(r);
    // A replaced code point outside the basic plane becomes two U+FFFD, one per code unit, so the
    // length is kept.
    QTest::newRow("U+1FFFE") << ucs4(0x1FFFE) << QString(2, r);
    QTest::newRow("U+10FFFF") << ucs4(0x10FFFF) << QString(2, r);
    QTest::newRow("U+1F3FF kept") << ucs4(0x1F3FF) << ucs4(0x1F3FF);
    QTest::newRow("lone high last")
        << QStringLiteral("x") + QChar(0xD800) << QStringLiteral("x") + r;
    QTest::newRow("lone low first") << QString(QChar(0xDC00)) + "x" << QString(r) + "x";
    // The first high surrogate has no low surrogate after it and is replaced; the second pairs
    // with the low one and is kept.
    QTest::newRow("two highs then low")
        << QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00) << QString(r) + ucs4(0x1F600);
}

void TstStringEditTarget::storableText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString result = EditTarget::storableText(text);
    QCOMPARE(result, expected);
    QCOMPARE(result.size(), text.size());
    if (text == expected)
        QVERIFY2(result.constData() == text.constData(), "an unchanged text is not copied");
}

void TstStringEditTarget::textsAreStoredThatWay() {
    StringEditTarget target(QStringLiteral("a\uFFFFb"));
    QCOMPARE(target.text(), QStringLiteral("a\uFFFDb"));
    // The text grows by one, so the selection covers the single character at index 1, and the
    // caret ends after the two inserted characters.
    target.setSelection(1, 1);
    target.replaceSelection(QStringLiteral("\uFDD0\uFDD0"));
    QCOMPARE(target.text(), QStringLiteral("a\uFFFD\uFFFDb"));
    QCOMPARE(target.caret(), 3);

    QCOMPARE(target.updateDepth(), 0);
    // Depth counts begin calls not yet ended, and the extra endUpdate leaves it at 0 rather than
    // below.
    target.beginUpdate();
    target.beginUpdate();
    target.endUpdate();
    QCOMPARE(target.updateDepth(), 1);
    target.endUpdate();
    target.endUpdate();
    QCOMPARE(target.updateDepth(), 0);
}

QTEST_GUILESS_MAIN(TstStringEditTarget)
#include "tst_stringedittarget.moc"
