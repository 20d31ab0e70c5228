/*
 * Tests colourgrid's pixel formulas: the hue bar, the square that blends a hue toward white and
 * black, and the limits that round components to fixed steps. Square colours are checked against
 * an exact integer reference over every position. Drawn buffers are packed 3-byte RGB pixels read
 * through pixelAt with a given bytes-per-line. Panel tests also check which step each drawn row or
 * column ends up showing.
 */
#include "colour/core/colourgrid.h"

#include <QtTest>
#include <vector>

using textutil::ColourValue;
using textutil::rgb;

// The pixel formulas of the colour panel and the palette window.
class TestColourGrid : public QObject {
    Q_OBJECT

private slots:
    void hueBar_data();
    void hueBar();
    void squareMatchesExactRounding();
    void squareCorners();
    void limits_data();
    void limits();
    void limitedSquareValues();
    void panelSteps();
    void panelSquarePixels();
    void panelBar();
    void paletteBar();
};

namespace {

// Nearest integer of v × (255·C + (255 − C)·w) / 255², in whole numbers: the reference the
// floating-point formula must agree with.
int exactComponent(int c, int v, int w) {
    // For example, c = 255, v = 127 and w = 0 give 127·255·255 / 255², which is exactly 127.
    const long long numerator = (long long)v * (255LL * c + (255LL - c) * w);
    const long long denominator = 255LL * 255LL;
    long long q = numerator / denominator;
    const long long r = numerator % denominator;
    if (2 * r > denominator || (2 * r == denominator && (q & 1)))
        ++q;
    return int(q);
}

// Reads the bytes in R, G, B order, starting y rows of bytesPerLine bytes in and 3·x bytes along.
ColourValue pixelAt(const std::vector<uchar> &bits, int bytesPerLine, int x, int y) {
    const uchar *p = bits.data() + y * bytesPerLine + 3 * x;
    return rgb(p[0], p[1], p[2]);
}

} // namespace

void TestColourGrid::hueBar_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<ColourValue>("colour");
    // Steps run from 0 to 360, and 360 gives red again, like 0. For example, step 200 gives green
    // 255·40/60 = 170.
    QTest::newRow("0 red") << 0 << rgb(255, 0, 0);
    QTest::newRow("30") << 30 << rgb(255, 127, 0);
    QTest::newRow("60 yellow") << 60 << rgb(255, 255, 0);
    QTest::newRow("119") << 119 << rgb(6, 255, 0);
    QTest::newRow("120 green") << 120 << rgb(0, 255, 0);
    QTest::newRow("180 cyan") << 180 << rgb(0, 255, 255);
    QTest::newRow("200") << 200 << rgb(0, 170, 255);
    QTest::newRow("240 blue") << 240 << rgb(0, 0, 255);
    QTest::newRow("300 magenta") << 300 << rgb(255, 0, 255);
    QTest::newRow("359") << 359 << rgb(255, 0, 4);
    QTest::newRow("360 red") << 360 << rgb(255, 0, 0);
}

void TestColourGrid::hueBar() {
    QFETCH(int, step);
    QFETCH(ColourValue, colour);
    QCOMPARE(colourgrid::hueBarColour(step), colour);
}

void TestColourGrid::squareMatchesExactRounding() {
    const ColourValue hues[] = {rgb(255, 0, 0), rgb(255, 128, 0), rgb(12, 200, 255),
                                rgb(128, 128, 128), rgb(0, 0, 0)};
    for (ColourValue hue : hues) {
        // i and j each take all 256 values, and i and j are given to exactComponent as v = 255 − i
        // and w = 255 − j.
        for (int i = 0; i < 256; ++i) {
            for (int j = 0; j < 256; ++j) {
                const ColourValue got = colourgrid::squareColour(hue, i, j);
                const ColourValue want =
                    rgb(exactComponent(textutil::redOf(hue), 255 - i, 255 - j),
                        exactComponent(textutil::greenOf(hue), 255 - i, 255 - j),
                        exactComponent(textutil::blueOf(hue), 255 - i, 255 - j));
                if (got != want)
                    QFAIL(qPrintable(QStringLiteral("hue %1, i %2, j %3: %4 instead of %5")
                                         .arg(hue, 0, 16)
                                         .arg(i)
                                         .arg(j)
                                         .arg(got, 0, 16)
                                         .arg(want, 0, 16)));
            }
        }
    }
}

void TestColourGrid::squareCorners() {
    const ColourValue orange = rgb(255, 128, 0);
    // i = 0 and j = 0 give white. j = 255 gives the hue itself, and i = 255 gives black whatever j
    // is.
    QCOMPARE(colourgrid::squareColour(orange, 0, 0), rgb(255, 255, 255));
    QCOMPARE(colourgrid::squareColour(orange, 0, 255), orange);
    QCOMPARE(colourgrid::squareColour(orange, 255, 0), rgb(0, 0, 0));
    QCOMPARE(colourgrid::squareColour(orange, 255, 255), rgb(0, 0, 0));
    // Half way down the hue's column: each component halved.
    QCOMPARE(colourgrid::squareColour(rgb(255, 0, 0), 128, 255), rgb(127, 0, 0));
}

// WebSafe gives the nearest multiple of 51, with 25 going down and 26 going up. Short gives
// multiples of 17 at the boundaries listed, and None keeps the component.
void TestColourGrid::limits_data() {
    QTest::addColumn<int>("component");
    QTest::addColumn<int>("webSafe");
    QTest::addColumn<int>("shortened");
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("9") << 9 << 0 << 0;
    QTest::newRow("10") << 10 << 0 << 17;
    QTest::newRow("25") << 25 << 0 << 17;
    QTest::newRow("26") << 26 << 51 << 17;
    QTest::newRow("27") << 27 << 51 << 34;
    QTest::newRow("76") << 76 << 51 << 68;
    QTest::newRow("77") << 77 << 102 << 68;
    QTest::newRow("128") << 128 << 153 << 119;
    QTest::newRow("247") << 247 << 255 << 238;
    QTest::newRow("248") << 248 << 255 << 255;
    QTest::newRow("255") << 255 << 255 << 255;
}

void TestColourGrid::limits() {
    QFETCH(int, component);
    QFETCH(int, webSafe);
    QFETCH(int, shortened);
    QCOMPARE(colourgrid::limitComponent(component, colourgrid::Limit::None), component);
    QCOMPARE(colourgrid::limitComponent(component, colourgrid::Limit::WebSafe), webSafe);
    QCOMPARE(colourgrid::limitComponent(component, colourgrid::Limit::Short), shortened);
}

void TestColourGrid::limitedSquareValues() {
    const int size = colourgrid::kPaletteSquareSize;
    std::vector<uchar> bits(size * size * 3);
    colourgrid::drawPaletteSquare(rgb(255, 128, 0), colourgrid::Limit::WebSafe, bits.data(),
                                  size * 3);
    for (uchar c : bits)
        QVERIFY(c % 51 == 0);
    // Reuses the buffer with 141-pixel rows. Every byte in them must be a multiple of 17.
    colourgrid::drawPanelSquare(rgb(12, 200, 255), colourgrid::Limit::Short, bits.data(), 141 * 3);
    for (int y = 0; y < 141; ++y) {
        for (int x = 0; x < 141 * 3; ++x)
            QVERIFY(bits[y * 141 * 3 + x] % 17 == 0);
    }
}

void TestColourGrid::panelSteps() {
    // Step s lands on row s × 140 div 255; the last one drawn on a row wins, row 0 keeps 0.
    int last[141];
    for (int s = 0; s <= 255; ++s)
        last[s * 140 / 255] = s;
    last[0] = 0;
    for (int row = 0; row < 141; ++row)
        QCOMPARE(colourgrid::panelSquareStep(row), last[row]);
    // The last row shows the final step, 255.
    QCOMPARE(colourgrid::panelSquareStep(140), 255);
}

void TestColourGrid::panelSquarePixels() {
    const int size = colourgrid::kPanelSquareSize;
    const int stride = size * 3 + 1; // rows with padding, as images have them
    std::vector<uchar> bits(size * stride);
    const ColourValue hue = rgb(0, 128, 255);
    colourgrid::drawPanelSquare(hue, colourgrid::Limit::None, bits.data(), stride);
    // The top-left pixel is white, the top-right is the hue, and the bottom row is black.
    QCOMPARE(pixelAt(bits, stride, 0, 0), rgb(255, 255, 255));
    QCOMPARE(pixelAt(bits, stride, size - 1, 0), hue);
    QCOMPARE(pixelAt(bits, stride, 70, size - 1), rgb(0, 0, 0));
    // Samples every 7th row and every 3rd column. The row's step is passed as i and the column's
    // step as j.
    for (int y = 0; y < size; y += 7) {
        for (int x = 0; x < size; x += 3)
            QCOMPARE(pixelAt(bits, stride, x, y),
                     colourgrid::squareColour(hue, colourgrid::panelSquareStep(y),
                                              colourgrid::panelSquareStep(x)));
    }
}

void TestColourGrid::panelBar() {
    const int w = colourgrid::kPanelBarWidth;
    const int h = colourgrid::kPanelBarHeight;
    // Filled with 0x11 first so that any row left undrawn would fail the colour checks.
    std::vector<uchar> bits(w * h * 3, 0x11);
    colourgrid::drawPanelBar(bits.data(), w * 3);
    for (int row = 0; row < h; ++row) {
        const int step = colourgrid::panelBarStep(row);
        QVERIFY(step >= 0);
        QCOMPARE(pixelAt(bits, w * 3, 0, row), colourgrid::hueBarColour(step));
        QCOMPARE(pixelAt(bits, w * 3, w - 1, row), colourgrid::hueBarColour(step));
    }
    // Red at both ends; the rows hold the last of the steps drawn on them.
    QCOMPARE(colourgrid::panelBarStep(0), 360);
    QCOMPARE(pixelAt(bits, w * 3, 0, 0), rgb(255, 0, 0));
    QCOMPARE(colourgrid::panelBarStep(h - 1), 5);
    // Step 5 gives green 255·5/60, which is 21.
    QCOMPARE(pixelAt(bits, w * 3, 0, h - 1), rgb(255, 21, 0));
    QCOMPARE(colourgrid::panelBarStep(47), 242);
}

void TestColourGrid::paletteBar() {
    const int w = colourgrid::kPaletteBarWidth;
    std::vector<uchar> bits(w * 361 * 3);
    // One row per step from 0 to 360, with step 0 on the bottom row and 360 on the top. Each row
    // is checked at column i mod w.
    colourgrid::drawPaletteBar(bits.data(), w * 3);
    for (int i = 0; i <= 360; ++i)
        QCOMPARE(pixelAt(bits, w * 3, i % w, 360 - i), colourgrid::hueBarColour(i));
}

QTEST_GUILESS_MAIN(TestColourGrid)
#include "tst_colourgrid.moc"
