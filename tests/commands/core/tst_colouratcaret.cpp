// The colour code the caret stands on.
#include "commands/core/colouratcaret.h"

#include <QtTest>

class TestColourAtCaret : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
};

// "|" marks the caret; expected is the code found, or "-" for none.
void TestColourAtCaret::find_data() {
    // "marked" is the text with "|" standing for the caret; "colour" is the expected value and is
    // only checked when a code is found.
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("colour");

    // The caret finds the code anywhere from just after "#" up to just before its last digit; just
    // after the last digit or before the "#" finds nothing.
    QTest::newRow("just after the #") << "color:#|A0B0C0;"
                                      << ""
                                      << "#A0B0C0" << 0xC0B0A0;
    QTest::newRow("before the last digit") << "color:#A0B0C|0;"
                                           << ""
                                           << "#A0B0C0" << 0xC0B0A0;
    QTest::newRow("after the last digit") << "color:#A0B0C0|;"
                                          << ""
                                          << "-" << 0;
    QTest::newRow("before the #") << "color:|#A0B0C0;"
                                  << ""
                                  << "-" << 0;
    // The expected value holds the code's bytes in reverse order: #ff0000 gives 0x0000FF, and
    // #A0B0C0 gives 0xC0B0A0.
    QTest::newRow("lower case") << "#ff|0000"
                                << ""
                                << "#ff0000" << 0x0000FF;
    // A three-digit code doubles each digit before the reversal, so #abc gives 0xCCBBAA.
    QTest::newRow("short code") << "#a|bc;"
                                << ""
                                << "#abc" << 0xCCBBAA;
    QTest::newRow("short code, after its last digit") << "#abc|;"
                                                      << ""
                                                      << "-" << 0;
    // A "#" right after "&" is not taken as a colour code, even with six digits after it.
    QTest::newRow("character reference") << "&#12|3456;"
                                         << ""
                                         << "-" << 0;
    QTest::newRow("at the text start") << "|#FFFFFF"
                                       << ""
                                       << "-" << 0;
    QTest::newRow("too short") << "#12|"
                               << ""
                               << "-" << 0;
    // A selection counts only as "#" plus six upper-case hex digits; the lower-case one and seven
    // letters without "#" are refused.
    QTest::newRow("selected code") << "|#00FF00"
                                   << "#00FF00"
                                   << "#00FF00" << 0x00FF00;
    QTest::newRow("selected lower case is not one") << "|#00ff00"
                                                    << "#00ff00"
                                                    << "-" << 0;
    QTest::newRow("other selection of 7 is not one") << "|#A|B"
                                                     << "abcdefg"
                                                     << "-" << 0;
}

void TestColourAtCaret::find() {
    QFETCH(QString, marked);
    QFETCH(QString, selection);
    QFETCH(QString, expected);
    QFETCH(int, colour);
    // indexOf finds the first bar only, while remove drops every bar, so "|#A|B" becomes the text
    // "#AB" with the caret at 0.
    const qsizetype caret = marked.indexOf(u'|');
    const QString text = QString(marked).remove(u'|');
    // The same caret index is given in both position arguments.
    const auto found = colouratcaret::find(text, caret, selection, caret);
    if (expected == QLatin1String("-")) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    // With a selection, the found span is not checked against the text, only its length and
    // colour.
    if (selection.isEmpty())
        QCOMPARE(text.mid(found->start, found->length), expected);
    QCOMPARE(found->length, expected.size());
    QCOMPARE(found->colour, textutil::ColourValue(colour));
}

QTEST_GUILESS_MAIN(TestColourAtCaret)
#include "tst_colouratcaret.moc"
