#pragma once

#include <QString>
#include <optional>

// How the code editors look and behave, as the program settings describe it. Colours are
// colour values (Windows colour references: red in the low byte, blue in the third).
struct EditorLook {
    quint32 background = 0x00EAEEE8;
    quint32 currentLine = 0x00DBE3D7;
    quint32 selectionBackground = 0x00D0C1AC;
    int fontSize = 10;
    int tabSize = 4;
    bool tabsToSpaces = false;
    // Word wrap with only a vertical scroll bar.
    bool wordWrap = false;
    // The caret never goes past the end of a line.
    bool caretWithinLine = true;

    // A colour text: "$" and up to eight hexadecimal digits of a colour value ("$00EAEEE8"),
    // a decimal colour value, or one of the sixteen standard names ("clYellow"). Names are
    // matched without regard to case. Values above 0x00FFFFFF (system colours) are not
    // colours the editor can show and give nothing.
    static std::optional<quint32> parseColour(const QString &text);

    static int red(quint32 colour) { return int(colour & 0xFF); }
    static int green(quint32 colour) { return int((colour >> 8) & 0xFF); }
    static int blue(quint32 colour) { return int((colour >> 16) & 0xFF); }
};
