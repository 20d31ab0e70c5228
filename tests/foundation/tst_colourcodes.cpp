/*
 * Table-driven tests of textutil colour codes in the five ColourNotation forms. written turns a
 * ColourValue into text for a notation, and read parses text back into an optional value that is
 * empty when the text is refused. roundTrip ties the two together for a handful of colours in
 * every notation. systemColours checks the list of named system colours against the predicates
 * that tell system references from RGB values.
 */
#include "foundation/textutil.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using textutil::ColourNotation;
using textutil::ColourValue;

// Registers the enum so it can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(textutil::ColourNotation)

// The five notations of a colour code: writing and reading each, and what each refuses.
class TestColourCodes : public QObject {
    Q_OBJECT

private slots:
    void written_data();
    void written();
    void read_data();
    void read();
    void roundTrip();
    void systemColours();
};

void TestColourCodes::written_data() {
    QTest::addColumn<ColourValue>("colour");
    QTest::addColumn<ColourNotation>("notation");
    QTest::addColumn<QString>("code");
    const ColourValue orange = textutil::rgb(255, 128, 0);
    const ColourValue red = textutil::rgb(255, 0, 0);
    QTest::newRow("web, long") << red << ColourNotation::Web << u"#FF0000"_s;
    QTest::newRow("web short, possible") << red << ColourNotation::WebShort << u"#F00"_s;
    // 0x80 is not one digit doubled, so the short form falls back to six digits.
    QTest::newRow("web short, not possible") << orange << ColourNotation::WebShort << u"#FF8000"_s;
    QTest::newRow("hex") << orange << ColourNotation::Hex << u"0xFF8000"_s;
    // The system form writes the blue byte first and uses lower-case digits: orange (255, 128, 0)
    // gives 00, 80, ff after the leading 00.
    QTest::newRow("system: blue byte first") << orange << ColourNotation::System << u"$000080ff"_s;
    QTest::newRow("system name") << red << ColourNotation::SystemName << u"clRed"_s;
    // With no name for the colour, the name form falls back to the system digits.
    QTest::newRow("system name, none exists")
        << orange << ColourNotation::SystemName << u"$000080ff"_s;
}

void TestColourCodes::written() {
    QFETCH(ColourValue, colour);
    QFETCH(ColourNotation, notation);
    QFETCH(QString, code);
    QCOMPARE(textutil::colourCode(colour, notation), code);
}

void TestColourCodes::read_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<ColourNotation>("notation");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<ColourValue>("colour");
    const ColourValue abcdef = textutil::rgb(0xAB, 0xCD, 0xEF);
    QTest::newRow("web") << u"#ABCDEF"_s << ColourNotation::Web << true << abcdef;
    QTest::newRow("web, lower case, blanks")
        << u" #abcdef "_s << ColourNotation::Web << true << abcdef;
    QTest::newRow("web, three digits")
        << u"#ABC"_s << ColourNotation::WebShort << true << textutil::rgb(0xAA, 0xBB, 0xCC);
    QTest::newRow("web, not hex") << u"#ABCDEG"_s << ColourNotation::Web << false << 0u;
    // Without "#", a code is refused even under the short notation.
    QTest::newRow("web, no #") << u"ABCDEF"_s << ColourNotation::WebShort << false << 0u;
    QTest::newRow("web, five digits") << u"#ABCDE"_s << ColourNotation::Web << false << 0u;
    QTest::newRow("hex") << u"0xABCDEF"_s << ColourNotation::Hex << true << abcdef;
    QTest::newRow("hex, capital X") << u"0XABCDEF"_s << ColourNotation::Hex << true << abcdef;
    // These were read as a code from their third character on and gave black or the marker.
    QTest::newRow("hex, letters") << u"0xZZ"_s << ColourNotation::Hex << false << 0u;
    QTest::newRow("hex, too short") << u"0x12"_s << ColourNotation::Hex << false << 0u;
    QTest::newRow("hex, not hex") << u"0x12345G"_s << ColourNotation::Hex << false << 0u;
    // The hex notation refuses the web form.
    QTest::newRow("hex, web code") << u"#ABCDEF"_s << ColourNotation::Hex << false << 0u;
    QTest::newRow("system") << u"$00EFCDAB"_s << ColourNotation::System << true << abcdef;
    QTest::newRow("system, name") << u"clYellow"_s << ColourNotation::System << true
                                  << textutil::rgb(255, 255, 0);
    // Under the name notation, a known name gives its system reference value, which is not an RGB
    // colour.
    QTest::newRow("system name, reference")
        << u"clBtnFace"_s << ColourNotation::SystemName << true << ColourValue(0xFF00000F);
    // The same reference value is also accepted when written as digits.
    QTest::newRow("system, reference in digits")
        << u"$FF00000F"_s << ColourNotation::System << true << ColourValue(0xFF00000F);
    QTest::newRow("system, unknown text")
        << u"clNothing"_s << ColourNotation::System << false << 0u;
    QTest::newRow("system, empty") << QString() << ColourNotation::SystemName << false << 0u;
}

void TestColourCodes::read() {
    QFETCH(QString, text);
    QFETCH(ColourNotation, notation);
    QFETCH(bool, valid);
    QFETCH(ColourValue, colour);
    const std::optional<ColourValue> value = textutil::parseColourCode(text, notation);
    QCOMPARE(value.has_value(), valid);
    // The colour column is only compared when the row is valid.
    if (valid)
        QCOMPARE(*value, colour);
}

// Every colour written in a notation reads back as itself.
void TestColourCodes::roundTrip() {
    const ColourNotation notations[] = {ColourNotation::Web, ColourNotation::WebShort,
                                        ColourNotation::Hex, ColourNotation::System,
                                        ColourNotation::SystemName};
    for (ColourValue colour : {0x000000u, 0xFFFFFFu, 0x0000FFu, 0x123456u, 0x80FF00u, 0x808080u}) {
        for (ColourNotation notation : notations) {
            const QString code = textutil::colourCode(colour, notation);
            // The fallback lies outside every tested colour, so a refused code cannot pass as a
            // match.
            QCOMPARE(textutil::parseColourCode(code, notation).value_or(0x1FFFFFFF), colour);
        }
    }
}

void TestColourCodes::systemColours() {
    const QList<textutil::SystemColour> &list = textutil::systemColours();
    QVERIFY(!list.isEmpty());
    // The list starts with clScrollBar.
    QCOMPARE(list.first().name, u"clScrollBar"_s);
    for (const textutil::SystemColour &colour : list) {
        QVERIFY2(textutil::isSystemColour(colour.reference), qPrintable(colour.name));
        QVERIFY(!textutil::isRgbColour(colour.reference));
        // Looking up a list entry by its name gives back that entry's reference value.
        QCOMPARE(textutil::parseColour(colour.name).value_or(0), colour.reference);
    }
    QVERIFY(!textutil::isSystemColour(0x1FFFFFFF));
    // White is an RGB colour and not a system reference.
    QVERIFY(!textutil::isSystemColour(0xFFFFFF));
    QVERIFY(textutil::isRgbColour(0xFFFFFF));
}

QTEST_GUILESS_MAIN(TestColourCodes)
#include "tst_colourcodes.moc"
