#pragma once

#include <QList>
#include <QString>

// The browser panel's zoom and pixel rulers.
namespace rulermarks {

// The track bar's position after a move: down to a multiple of 10.
int snapZoom(int position);
// "Масштаб: 70 %, Разр: 1829": the zoom and the screen width it emulates.
QString zoomInfo(int position, int screenWidth);
// The body zoom that shows a page of width pixels across the screen.
double resolutionFactor(int screenWidth, int width);

struct Tick {
    int pixel = 0; // screen pixel along the ruler
    int value = 0; // page coordinate there
    bool major = false;
};
// The ticks of a ruler length screen pixels long at zoom factor (0 counts as 1): a major
// tick with its number every 100 page pixels when a screen pixel spans 2 or more page pixels,
// else every 50; a minor tick every 10. Zoomed in, neighbouring pixels that round to the same
// coordinate are all marked, so ticks grow with the zoom. Halves round to even.
QList<Tick> ticks(double factor, int length);

} // namespace rulermarks
