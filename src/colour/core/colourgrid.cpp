/*
 * Computes the hue bar and the square of brightness against whiteness pixel by pixel and writes
 * them as red, green and blue bytes into caller-owned rows spaced bytesPerLine apart. The colour
 * formulas are pure functions, and the draw functions only map rows and columns to steps. The
 * panel and the palette window therefore share one colour model and differ only in size and in
 * that mapping.
 */
#include "colour/core/colourgrid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace colourgrid {

namespace {

void put(uchar *row, int column, ColourValue colour) {
    uchar *p = row + 3 * column;
    p[0] = uchar(textutil::redOf(colour));
    p[1] = uchar(textutil::greenOf(colour));
    p[2] = uchar(textutil::blueOf(colour));
}

int cap(int v) {
    return std::min(v, 255);
}

} // namespace

int limitComponent(int component, Limit limit) {
    switch (limit) {
    case Limit::None:
        return component;
    case Limit::WebSafe:
        // Nearest multiple of 51: 25 gives 0, 26 gives 51, 76 gives 51, 77 gives 102.
        return component <= 25 ? 0 : 51 * ((component - 26) / 51 + 1);
    case Limit::Short:
        // Steps of 17: 9 gives 0, 10 and 26 both give 17, 27 gives 34, and 254 gives 15 × 17 =
        // 255.
        return component <= 9 ? 0 : cap(17 * ((component - 10) / 17 + 1));
    }
    return component;
}

ColourValue limitColour(ColourValue colour, Limit limit) {
    if (limit == Limit::None)
        return colour;
    return textutil::rgb(limitComponent(textutil::redOf(colour), limit),
                         limitComponent(textutil::greenOf(colour), limit),
                         limitComponent(textutil::blueOf(colour), limit));
}

ColourValue hueBarColour(int i) {
    i = std::clamp(i, 0, 360);
    if (i < 120)
        return textutil::rgb(cap(2 * (255 - i * 765 / 360)), cap(i * 1530 / 360), 0);
    if (i == 120)
        return textutil::rgb(0, cap((240 - i) * 1530 / 360), 0);
    if (i < 240)
        return textutil::rgb(0, cap((240 - i) * 1530 / 360), cap((i - 120) * 1530 / 360));
    if (i < 360)
        return textutil::rgb(cap((i - 240) * 1530 / 360), 0, cap((360 - i) * 1530 / 360));
    return textutil::rgb(cap((i - 240) * 1530 / 360), 0, 0);
}

ColourValue squareColour(ColourValue hue, int i, int j) {
    const double v = 255 - i;
    const double w = 255 - j;
    // Red (255, 0, 0) at i = 0, j = 128 gives v = 255 and w = 127, so green and blue both become
    // 127.
    const auto component = [v, w](int c) {
        // nearbyint under the default rounding mode rounds halves to even.
        return int(std::nearbyint(v * (c + (255.0 - c) * w / 255.0) / 255.0));
    };
    return textutil::rgb(component(textutil::redOf(hue)), component(textutil::greenOf(hue)),
                         component(textutil::blueOf(hue)));
}

// Row 1 gives 509 div 140 = 3, since 3 × 140 div 255 = 1 while 4 gives 2; row 140 gives 256, which
// is held to 255.
int panelSquareStep(int row) {
    if (row <= 0)
        return 0;
    // The last step whose row is this one: the largest s with s × 140 div 255 = row.
    return std::min(255, ((row + 1) * 255 - 1) / 140);
}

void drawPanelSquare(ColourValue hue, Limit limit, uchar *bits, qsizetype bytesPerLine) {
    std::array<int, kPanelSquareSize> steps{};
    for (int k = 0; k < kPanelSquareSize; ++k)
        steps[k] = panelSquareStep(k);
    for (int row = 0; row < kPanelSquareSize; ++row) {
        uchar *line = bits + row * bytesPerLine;
        for (int column = 0; column < kPanelSquareSize; ++column)
            put(line, column, limitColour(squareColour(hue, steps[row], steps[column]), limit));
    }
}

int panelBarStep(int row) {
    // Rows fall as i grows, so the last i drawn on a row is the largest that maps to it.
    int found = -1;
    // Row 140 is hit by i = 3, 4 and 5, so 5 is returned; a row that no i reaches gives −1.
    for (int i = 0; i <= 360; ++i) {
        if (kPanelBarHeight - i * kPanelBarHeight / 360 == row)
            found = i;
    }
    return found;
}

void drawPanelBar(uchar *bits, qsizetype bytesPerLine) {
    for (int i = 0; i <= 360; ++i) {
        // i = 0 lands on row 141, off the bar; a later i overwrites an earlier one on the same
        // row, as panelBarStep assumes.
        const int row = kPanelBarHeight - i * kPanelBarHeight / 360;
        if (row < 0 || row >= kPanelBarHeight)
            continue;
        uchar *line = bits + row * bytesPerLine;
        const ColourValue colour = hueBarColour(i);
        for (int x = 0; x < kPanelBarWidth; ++x)
            put(line, x, colour);
    }
}

void drawPaletteSquare(ColourValue hue, Limit limit, uchar *bits, qsizetype bytesPerLine) {
    for (int row = 0; row < kPaletteSquareSize; ++row) {
        uchar *line = bits + row * bytesPerLine;
        for (int column = 0; column < kPaletteSquareSize; ++column)
            put(line, column, limitColour(squareColour(hue, row, column), limit));
    }
}

void drawPaletteBar(uchar *bits, qsizetype bytesPerLine) {
    for (int i = 0; i <= 360; ++i) {
        // Step 0 goes to the bottom row 360, so the buffer needs 361 rows.
        uchar *line = bits + (360 - i) * bytesPerLine;
        const ColourValue colour = hueBarColour(i);
        for (int x = 0; x < kPaletteBarWidth; ++x)
            put(line, x, colour);
    }
}

} // namespace colourgrid
