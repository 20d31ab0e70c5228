#pragma once

#include "foundation/textutil.h"

#include <QtGlobal>

// The pictures the colour tools draw: the hue bar and the square of brightness against
// whiteness for one hue, as pixel formulas and as 24-bit rows (red, green, blue bytes) that
// the windows hand to their images unchanged.
namespace colourgrid {

using textutil::ColourValue;

// What the square's pixels may be.
enum class Limit {
    None,
    WebSafe, // each component 0, 51, 102, 153, 204 or 255
    Short    // each component a multiple of 17, so every code can be written with three digits
};

int limitComponent(int component, Limit limit);
ColourValue limitColour(ColourValue colour, Limit limit);

// The colour of the hue bar at step i (0 … 360): red at 0, through yellow, green, cyan, blue
// and magenta, back to red at 360. Integer formulas, each component capped at 255.
ColourValue hueBarColour(int i);

// The square's colour for a hue at brightness step i and whiteness step j (0 … 255):
// with v = 255 − i and w = 255 − j, each component C of the hue becomes
// v × (C + (255 − C) × w ÷ 255) ÷ 255 rounded to nearest, halves to even. (0, 0) is white,
// (0, 255) the hue, row 255 black.
ColourValue squareColour(ColourValue hue, int i, int j);

// ---- The colour panel of the main window ----
constexpr int kPanelSquareSize = 141;
constexpr int kPanelBarWidth = 22;
constexpr int kPanelBarHeight = 141;

// The steps a row (or column) of the panel's 141-pixel square shows: of the steps 0 … 255
// that fall on it (step × 140 div 255) the last, except row 0, which keeps step 0.
int panelSquareStep(int row);
// The 141 × 141 square, written into 24-bit rows.
void drawPanelSquare(ColourValue hue, Limit limit, uchar *bits, qsizetype bytesPerLine);
// The step i whose colour the panel's bar shows on a row (0 … 140): of the steps drawn on
// the row (141 − i × 141 div 360) the last.
int panelBarStep(int row);
// The 22 × 141 bar, written into 24-bit rows.
void drawPanelBar(uchar *bits, qsizetype bytesPerLine);

// ---- The palette window ----
constexpr int kPaletteSquareSize = 256;
constexpr int kPaletteBarWidth = 29;
constexpr int kPaletteBarHeight = 361;

// The palette window's 256 × 256 square: row r, column c is squareColour(hue, r, c), limited.
void drawPaletteSquare(ColourValue hue, Limit limit, uchar *bits, qsizetype bytesPerLine);
// The palette window's 29 × 361 bar: row 360 − i shows step i.
void drawPaletteBar(uchar *bits, qsizetype bytesPerLine);

} // namespace colourgrid
