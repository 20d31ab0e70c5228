/*
 * Tests PaletteModel, the state behind the palette window. That state is a hue clamped to 0-360, a
 * point (x, y) clamped to 0-255 in a square where y counts up from the bottom, the chosen colour,
 * and its code in one of five notations. Each test builds a new model, drives it with
 * importColour, setHue, setPoint, setLimit, setNotation or takeCode, and reads back the
 * coordinates, colour and code. importColour keeps the exact colour even when the nearest point of
 * the square shows a different pixel, whereas setPoint takes the pixel under the point. The static
 * checkRgb validates the three typed RGB fields and returns either a colour or a message.
 */
#include "colour/core/palettemodel.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using textutil::ColourNotation;
using textutil::ColourValue;
using textutil::rgb;

// The palette window's coordinates, readouts and input rules.
class TestPaletteModel : public QObject {
    Q_OBJECT

private slots:
    void startsWhite();
    void importPlaces_data();
    void importPlaces();
    void importKeepsTheColour_data();
    void importKeepsTheColour();
    void movesTakeThePixel();
    void limits();
    void indicators();
    void codes_data();
    void codes();
    void typedCode_data();
    void typedCode();
    void rgbFields_data();
    void rgbFields();
};

// A new model is at x 0 (no saturation) and y 255 (full brightness), which is white. The default
// notation writes white in the short form.
void TestPaletteModel::startsWhite() {
    PaletteModel model;
    QCOMPARE(model.hue(), 360);
    QCOMPARE(model.x(), 0);
    QCOMPARE(model.y(), 255);
    QCOMPARE(model.colour(), rgb(255, 255, 255));
    QCOMPARE(model.code(), u"#FFF"_s);
}

// x follows saturation and y follows brightness on a 0-255 scale. Grey 128 gives 50% brightness
// and y 127, not 128. Colours with no hue, such as grey and black, land on hue 300 rather than 0.
void TestPaletteModel::importPlaces_data() {
    QTest::addColumn<ColourValue>("colour");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("red: top right") << rgb(255, 0, 0) << 0 << 100 << 100 << 255 << 255;
    QTest::newRow("grey: hue 300") << rgb(128, 128, 128) << 300 << 0 << 50 << 0 << 127;
    QTest::newRow("black") << rgb(0, 0, 0) << 300 << 0 << 0 << 0 << 0;
    QTest::newRow("blue") << rgb(0, 0, 255) << 240 << 100 << 100 << 255 << 255;
}

// Besides the place in the square, the colour read back must equal the imported one exactly, with
// no rounding through the square.
void TestPaletteModel::importPlaces() {
    QFETCH(ColourValue, colour);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(int, brightness);
    QFETCH(int, x);
    QFETCH(int, y);
    PaletteModel model;
    model.importColour(colour);
    QCOMPARE(model.hue(), hue);
    QCOMPARE(model.x(), x);
    QCOMPARE(model.y(), y);
    QCOMPARE(model.saturationPercent(), saturation);
    QCOMPARE(model.brightnessPercent(), brightness);
    QCOMPARE(model.colour(), colour);
}

void TestPaletteModel::importKeepsTheColour_data() {
    QTest::addColumn<ColourValue>("colour");
    // Each lies between the square's pixels: the point under the selector is a neighbour.
    QTest::newRow("#808080") << rgb(0x80, 0x80, 0x80);
    QTest::newRow("#C0C0C0") << rgb(0xC0, 0xC0, 0xC0);
    QTest::newRow("#FF8000") << rgb(0xFF, 0x80, 0x00);
    QTest::newRow("#ABCDEF") << rgb(0xAB, 0xCD, 0xEF);
}

// The square's row is 255 - y because y counts from the bottom. The pixel there differs from the
// imported colour, yet colour() and code() still give the imported colour, the code as
// webColour(colour, true) writes it.
void TestPaletteModel::importKeepsTheColour() {
    QFETCH(ColourValue, colour);
    PaletteModel model;
    model.importColour(colour);
    QVERIFY(model.pixel(model.x(), 255 - model.y()) != colour);
    QCOMPARE(model.colour(), colour);
    QCOMPARE(model.code(), textutil::webColour(colour, true));
    // Changing only how the code is written keeps it too.
    model.setNotation(ColourNotation::Hex);
    QCOMPARE(model.colour(), colour);
}

// setPoint drops the exact imported colour, even at the very point importColour chose, and takes
// the square's pixel, so grey #808080 becomes #7F7F7F. Out-of-range points clamp: (300, -4)
// becomes (255, 0), which is the bottom right and black. Hue clamps to 0-360 in the same way.
void TestPaletteModel::movesTakeThePixel() {
    PaletteModel model;
    model.importColour(rgb(0x80, 0x80, 0x80));
    model.setPoint(model.x(), model.y());
    QCOMPARE(model.colour(), rgb(0x7F, 0x7F, 0x7F));
    model.setHue(0);
    model.setPoint(255, 255);
    QCOMPARE(model.colour(), rgb(255, 0, 0));
    model.setPoint(300, -4);
    QCOMPARE(model.x(), 255);
    QCOMPARE(model.y(), 0);
    QCOMPARE(model.colour(), rgb(0, 0, 0));
    model.setHue(400);
    QCOMPARE(model.hue(), 360);
    model.setHue(-1);
    QCOMPARE(model.hue(), 0);
}

// The limit rounds the free colour as colourgrid::limitColour does. Because setting None brings
// back the unrounded colour, the model keeps the free colour beneath any limit.
void TestPaletteModel::limits() {
    PaletteModel model;
    model.setHue(30);
    model.setPoint(200, 200);
    const ColourValue free = model.colour();
    model.setLimit(colourgrid::Limit::WebSafe);
    QCOMPARE(model.colour(), colourgrid::limitColour(free, colourgrid::Limit::WebSafe));
    model.setLimit(colourgrid::Limit::Short);
    QCOMPARE(model.colour(), colourgrid::limitColour(free, colourgrid::Limit::Short));
    model.setLimit(colourgrid::Limit::None);
    QCOMPARE(model.colour(), free);
}

// At hue 120 and point (100, 128): maximumColour is the pure hue and desaturatedColour is the grey
// at the point's brightness, 128. saturatedColour is the full-saturation colour at that
// brightness, and hueColour is again the pure hue.
void TestPaletteModel::indicators() {
    PaletteModel model;
    model.setHue(120);
    model.setPoint(100, 128);
    QCOMPARE(model.maximumColour(), rgb(0, 255, 0));
    QCOMPARE(model.desaturatedColour(), rgb(128, 128, 128));
    QCOMPARE(model.saturatedColour(), rgb(0, 128, 0));
    QCOMPARE(model.hueColour(), rgb(0, 255, 0));
}

// Each row holds a notation index, its entry in notationNames, and the codes for red and for
// orange #FF8000. The short and name notations fall back to the full form because orange has no
// short code or name. The system notation writes the bytes blue, green, red after '$00', so orange
// is $000080ff.
void TestPaletteModel::codes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("orange");
    QTest::newRow("web") << 0 << u"WEB"_s << u"#FF0000"_s << u"#FF8000"_s;
    QTest::newRow("web short") << 1 << u"WEBSHORTSUPPORT"_s << u"#F00"_s << u"#FF8000"_s;
    QTest::newRow("hex") << 2 << u"HEX"_s << u"0xFF0000"_s << u"0xFF8000"_s;
    QTest::newRow("system") << 3 << u"SYS"_s << u"$000000ff"_s << u"$000080ff"_s;
    QTest::newRow("system names") << 4 << u"SYSIDENTSUPPORT"_s << u"clRed"_s << u"$000080ff"_s;
}

// The notation is set before importing, so each code() call reflects the notation directly.
void TestPaletteModel::codes() {
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, red);
    QFETCH(QString, orange);
    PaletteModel model;
    QCOMPARE(PaletteModel::notationNames().at(mode), name);
    model.setNotation(PaletteModel::notationAt(mode));
    model.importColour(rgb(255, 0, 0));
    QCOMPARE(model.code(), red);
    model.importColour(rgb(255, 128, 0));
    QCOMPARE(model.code(), orange);
}

// Each row holds a notation, the typed text, whether takeCode accepts it, and the colour
// afterwards. Refused text leaves the start colour rgb(1, 2, 3). The short web form accepts lower
// case, and hex needs all six digits, so "0x12" is refused.
void TestPaletteModel::typedCode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<ColourValue>("colour");
    const ColourValue start = rgb(1, 2, 3);
    QTest::newRow("web") << 0 << u"#ABCDEF"_s << true << rgb(0xAB, 0xCD, 0xEF);
    QTest::newRow("web, short") << 1 << u"#0f0"_s << true << rgb(0, 255, 0);
    QTest::newRow("web, invalid") << 1 << u"#GGG"_s << false << start;
    QTest::newRow("hex") << 2 << u"0x102030"_s << true << rgb(0x10, 0x20, 0x30);
    QTest::newRow("hex, letters") << 2 << u"0xZZ"_s << false << start;
    QTest::newRow("hex, short") << 2 << u"0x12"_s << false << start;
    // This is the same byte order as in codes_data: $00 then 30, 20, 10 as blue, green, red.
    QTest::newRow("system") << 3 << u"$00302010"_s << true << rgb(0x10, 0x20, 0x30);
    QTest::newRow("system, name") << 4 << u"clNavy"_s << true << rgb(0, 0, 128);
    QTest::newRow("system, unknown") << 3 << u"пусто"_s << false << start;
    // A desktop colour is what the desktop shows, here the fake answer below.
    QTest::newRow("desktop colour by reference") << 3 << u"$FF00000F"_s << true << rgb(9, 8, 7);
    QTest::newRow("desktop colour by name") << 4 << u"clBtnFace"_s << true << rgb(9, 8, 7);
    QTest::newRow("unknown reference") << 3 << u"$FF0000FF"_s << false << start;
    QTest::newRow("no colour marker") << 4 << u"clNone"_s << false << start;
}

// desktop is the resolver takeCode calls for a desktop-colour reference. It knows only 0xFF00000F
// and returns nullopt for any other reference, which takeCode reports as refused. clBtnFace
// reaches the same answer as that reference, so the name is resolved through it.
void TestPaletteModel::typedCode() {
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(ColourValue, colour);
    PaletteModel model;
    model.importColour(rgb(1, 2, 3));
    model.setNotation(PaletteModel::notationAt(mode));
    const auto desktop = [](ColourValue reference) -> std::optional<ColourValue> {
        if (reference == 0xFF00000F)
            return rgb(9, 8, 7);
        return std::nullopt;
    };
    QCOMPARE(model.takeCode(text, desktop), taken);
    QCOMPARE(model.colour(), colour);
}

// A field must be one to three decimal digits within 0-255, and leading zeros pass. An empty field
// or a fourth digit gets the range message, while a letter or minus sign gets the digits message.
// Red is checked first and its fault decides, so '1x' wins over green '999'.
void TestPaletteModel::rgbFields_data() {
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("blue");
    QTest::addColumn<QString>("message"); // empty: accepted
    const QString range = PaletteModel::rgbRangeMessage();
    const QString digits = PaletteModel::rgbDigitsMessage();
    QTest::newRow("valid") << u"255"_s << u"0"_s << u"128"_s << QString();
    QTest::newRow("leading zeros") << u"007"_s << u"00"_s << u"0"_s << QString();
    QTest::newRow("256") << u"256"_s << u"0"_s << u"0"_s << range;
    QTest::newRow("four digits") << u"1234"_s << u"0"_s << u"0"_s << range;
    QTest::newRow("1a") << u"1a"_s << u"0"_s << u"0"_s << digits;
    QTest::newRow("minus") << u"0"_s << u"-1"_s << u"0"_s << digits;
    QTest::newRow("empty blue") << u"0"_s << u"0"_s << QString() << range;
    QTest::newRow("first fault counts") << u"1x"_s << u"999"_s << u"0"_s << digits;
}

// An accepted check carries a colour and an empty message, and a refused one carries only the
// message. Valid rows compare against toInt of each field, so "007" gives 7. Each message begins
// with a fixed line ending in CRLF.
void TestPaletteModel::rgbFields() {
    QFETCH(QString, red);
    QFETCH(QString, green);
    QFETCH(QString, blue);
    QFETCH(QString, message);
    const PaletteModel::RgbCheck check = PaletteModel::checkRgb(red, green, blue);
    QCOMPARE(check.message, message);
    QCOMPARE(check.colour.has_value(), message.isEmpty());
    if (check.colour)
        QCOMPARE(*check.colour, rgb(red.toInt(), green.toInt(), blue.toInt()));
    QVERIFY(PaletteModel::rgbRangeMessage().startsWith(
        u"Значения RGB должны быть в промежутке 0-255.\r\n"_s));
    QVERIFY(
        PaletteModel::rgbDigitsMessage().startsWith(u"Цвета записываются только цифрами.\r\n"_s));
}

QTEST_GUILESS_MAIN(TestPaletteModel)
#include "tst_palettemodel.moc"
