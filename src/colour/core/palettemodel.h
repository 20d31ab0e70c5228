#pragma once

#include "colour/core/colourgrid.h"
#include "foundation/textutil.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What the palette window shows and picks, without the window: the hue (a row of the bar,
// counted from its bottom), the point in the square (x: 0 no colour … 255 full hue;
// y: 0 black … 255 full brightness), the limit and the code notation, and the colour being
// picked.
//
// The colour is kept apart from the point: handing in a colour puts the point on the nearest
// whole coordinates, yet the colour stays exactly what was handed in until the user moves
// something. Moves (hue, point, limits) take the square's pixel under the point.
class PaletteModel {
public:
    using ColourValue = textutil::ColourValue;

    PaletteModel();

    int hue() const { return m_hue; }
    int x() const { return m_x; }
    int y() const { return m_y; }
    ColourValue colour() const { return m_colour; }
    colourgrid::Limit limit() const { return m_limit; }
    textutil::ColourNotation notation() const { return m_notation; }

    // Takes a colour: hue, saturation and brightness place the hue and the point; the colour
    // itself is kept exactly.
    void importColour(ColourValue colour);

    // Each clamps to its range (hue 0 … 360, x and y 0 … 255) and takes the pixel under the
    // point as the colour.
    void setHue(int hue);
    void setPoint(int x, int y);
    void setLimit(colourgrid::Limit limit);
    // Changes only how the code is written.
    void setNotation(textutil::ColourNotation notation) { m_notation = notation; }

    // The square's hue: the bar's colour at the hue.
    ColourValue hueColour() const { return colourgrid::hueBarColour(m_hue); }
    // A pixel of the square (column, row from the top), limited.
    ColourValue pixel(int column, int row) const;
    // The indicator squares: the hue at full brightness, and the row of the point with no
    // colour and with the full hue.
    ColourValue maximumColour() const { return pixel(255, 0); }
    ColourValue desaturatedColour() const { return pixel(0, 255 - m_y); }
    ColourValue saturatedColour() const { return pixel(255, 255 - m_y); }

    // The readouts: "H" the hue, "S" and "L" the point in per cent.
    int saturationPercent() const;
    int brightnessPercent() const;
    // The code of the colour in the current notation.
    QString code() const { return textutil::colourCode(m_colour, m_notation); }

    // Enter in the code field. A text that is not a code in the notation is ignored (false).
    // A desktop colour reference is taken as what resolveSystemColour gives for it; one it
    // does not know, and the markers, are ignored.
    bool
    takeCode(const QString &text,
             const std::function<std::optional<ColourValue>(ColourValue)> &resolveSystemColour);

    // Enter in the R, G or B field: each must be one to three digits below 256. The message
    // to show for the first field that is not, or the colour.
    struct RgbCheck {
        std::optional<ColourValue> colour;
        QString message;
    };
    static RgbCheck checkRgb(const QString &red, const QString &green, const QString &blue);
    static QString rgbRangeMessage();
    static QString rgbDigitsMessage();

    // The code notations by their stored names ("WEB", "WEBSHORTSUPPORT", "HEX", "SYS",
    // "SYSIDENTSUPPORT") and the captions of the mode menu, in the same order.
    static QStringList notationNames();
    static QStringList notationCaptions();
    static textutil::ColourNotation notationAt(int index);

private:
    void takePixel();

    int m_hue = 360;
    int m_x = 0;
    int m_y = 255;
    ColourValue m_colour = 0;
    colourgrid::Limit m_limit = colourgrid::Limit::None;
    textutil::ColourNotation m_notation = textutil::ColourNotation::WebShort;
};
