/*
 * Computes the zoom track bar's snapped position and caption, the zoom that fits a chosen width,
 * and the tick marks a PixelRuler paints for a given zoom.
 */
#include "preview/core/rulermarks.h"

#include <cmath>

namespace rulermarks {

int snapZoom(int position) {
    // Truncates toward zero: 67 gives 60, and -7 gives 0.
    return position - position % 10;
}

QString zoomInfo(int position, int screenWidth) {
    // For position 70 and a 1280 screen, 1280 / 0.7 = 1828.57 gives 1829; a position of 0 or less
    // shows 0 instead of dividing by zero.
    const int emulated = position > 0 ? int(std::nearbyint(screenWidth / (position / 100.0))) : 0;
    return QStringLiteral("Масштаб: %1 %, Разр: %2").arg(position).arg(emulated);
}

double resolutionFactor(int screenWidth, int width) {
    return width > 0 ? double(screenWidth) / width : 1.0;
}

QList<Tick> ticks(double factor, int length) {
    // The number of page pixels one screen pixel covers.
    const double a = 1.0 / (factor == 0 ? 1.0 : factor);
    const int majorStep = a >= 2 ? 100 : 50;
    QList<Tick> result;
    for (int n = 0; n < length; ++n) {
        // At factor 2, a is 0.5 and the major step is 50: n = 20 gives c = 10, a minor tick, and n
        // = 100 gives c = 50, a major one.
        const int c = int(std::nearbyint(a * n));
        if (c % majorStep == 0)
            result.append({n, c, true});
        else if (c % 10 == 0)
            result.append({n, c, false});
    }
    return result;
}

} // namespace rulermarks
