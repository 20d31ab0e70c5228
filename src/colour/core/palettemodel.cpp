/*
 * Holds the palette window's state and derives each shown value from it. Moves clamp their input
 * and replace the colour with the square's pixel under the point. importColour and takeCode
 * instead place the point from the colour's hue, saturation and brightness but keep the colour
 * itself. The static helpers check R, G and B input and map notation indexes, names and captions,
 * which share one order.
 */
#include "colour/core/palettemodel.h"

#include <algorithm>
#include <cmath>

using textutil::ColourNotation;

PaletteModel::PaletteModel() {
    // With hue 360, x 0 and y 255, this takes pixel (0, 0) of the red square, so a new model holds
    // white.
    takePixel();
}

void PaletteModel::importColour(ColourValue colour) {
    const textutil::Hsb hsb = textutil::hsb(colour);
    m_hue = std::clamp(hsb.hue, 0, 360);
    // Per cent becomes 0 … 255 by truncating division: 50 % gives 127, which saturationPercent
    // rounds back to 50.
    m_x = std::clamp(hsb.saturation * 255 / 100, 0, 255);
    m_y = std::clamp(hsb.brightness * 255 / 100, 0, 255);
    m_colour = colour & 0xFFFFFF;
}

void PaletteModel::setHue(int hue) {
    m_hue = std::clamp(hue, 0, 360);
    takePixel();
}

void PaletteModel::setPoint(int x, int y) {
    m_x = std::clamp(x, 0, 255);
    m_y = std::clamp(y, 0, 255);
    takePixel();
}

void PaletteModel::setLimit(colourgrid::Limit limit) {
    m_limit = limit;
    takePixel();
}

PaletteModel::ColourValue PaletteModel::pixel(int column, int row) const {
    return colourgrid::limitColour(
        colourgrid::squareColour(hueColour(), std::clamp(row, 0, 255), std::clamp(column, 0, 255)),
        m_limit);
}

int PaletteModel::saturationPercent() const {
    return int(std::nearbyint(m_x * 100.0 / 255.0));
}

int PaletteModel::brightnessPercent() const {
    return int(std::nearbyint(m_y * 100.0 / 255.0));
}

void PaletteModel::takePixel() {
    // y counts from the bottom and rows from the top, so y = 255 is row 0.
    m_colour = pixel(m_x, 255 - m_y);
}

bool PaletteModel::takeCode(
    const QString &text,
    const std::function<std::optional<ColourValue>(ColourValue)> &resolveSystemColour) {
    std::optional<ColourValue> value = textutil::parseColourCode(text, m_notation);
    if (!value)
        return false;
    if (textutil::isSystemColour(*value))
        value = resolveSystemColour ? resolveSystemColour(*value) : std::nullopt;
    // Markers and unresolved references end here; on every false return the model is unchanged.
    if (!value || !textutil::isRgbColour(*value))
        return false;
    importColour(*value);
    return true;
}

QString PaletteModel::rgbRangeMessage() {
    return QStringLiteral("Значения RGB должны быть в промежутке 0-255.\r\nПроверьте поля ввода.");
}

QString PaletteModel::rgbDigitsMessage() {
    return QStringLiteral("Цвета записываются только цифрами.\r\n") + rgbRangeMessage();
}

PaletteModel::RgbCheck PaletteModel::checkRgb(const QString &red, const QString &green,
                                              const QString &blue) {
    int values[3] = {0, 0, 0};
    const QString *fields[3] = {&red, &green, &blue};
    for (int k = 0; k < 3; ++k) {
        const QString &text = *fields[k];
        // Fields are checked R, G, B in turn, and the first failure decides the message. "-5"
        // fails the digit test, "256" the range test, and "" and "1000" the length test.
        if (text.isEmpty() || text.size() > 3)
            return {std::nullopt, rgbRangeMessage()};
        for (QChar c : text) {
            if (c < u'0' || c > u'9')
                return {std::nullopt, rgbDigitsMessage()};
        }
        values[k] = text.toInt();
        if (values[k] > 255)
            return {std::nullopt, rgbRangeMessage()};
    }
    return {textutil::rgb(values[0], values[1], values[2]), QString()};
}

QStringList PaletteModel::notationNames() {
    return {QStringLiteral("WEB"), QStringLiteral("WEBSHORTSUPPORT"), QStringLiteral("HEX"),
            QStringLiteral("SYS"), QStringLiteral("SYSIDENTSUPPORT")};
}

QStringList PaletteModel::notationCaptions() {
    return {QStringLiteral("Web: #000000"), QStringLiteral("Web: #000  (краткий)"),
            QStringLiteral("Hex: 0x000000"), QStringLiteral("System: $00000000"),
            QStringLiteral("System: clRed, clBlue")};
}

ColourNotation PaletteModel::notationAt(int index) {
    static const ColourNotation order[] = {ColourNotation::Web, ColourNotation::WebShort,
                                           ColourNotation::Hex, ColourNotation::System,
                                           ColourNotation::SystemName};
    // Indexes outside 0 … 4 are clamped, so −1 gives Web and 9 gives SystemName.
    return order[std::clamp(index, 0, 4)];
}
