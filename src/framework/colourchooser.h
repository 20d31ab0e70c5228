#pragma once

#include "foundation/textutil.h"

#include <QPoint>
#include <functional>

class HoverShape;

// The program's colour choice, for features that cannot see the colour tools themselves (the
// style tools, the settings window, the editor's keys). The colour tools provide the one
// implementation when they are installed; until then instance() is nullptr.
class ColourChooser {
public:
    using ColourValue = textutil::ColourValue;

    struct Choice {
        ColourValue colour = 0; // the colour the palette window showed when it closed
        bool accepted = false;  // closed with "OK"
    };

    virtual ~ColourChooser();

    static ColourChooser *instance();

    // Shows the palette window modally with the colour handed in.
    virtual Choice choose(ColourValue colour) = 0;
    // A left click on a style swatch: the swatch takes the palette window's colour however the
    // window was closed.
    virtual void editSwatch(HoverShape *swatch) = 0;
    // A right click on a style swatch: the copy and paste menu at a global position.
    virtual void popUpSwatchMenu(HoverShape *swatch, const QPoint &globalPosition) = 0;
    // While set, every change of the palette window's colour made by dragging or by the arrow
    // buttons is handed to onColour, and onRefresh runs 100 ms after the last of them. Empty
    // functions end the link.
    virtual void setLiveLink(std::function<void(ColourValue)> onColour,
                             std::function<void()> onRefresh) = 0;

    // Whether the caret of the current document is on a colour code (which then becomes the
    // current colour); with select, the whole code is selected.
    virtual bool colourAtCaret(bool select = false) = 0;
    // Edits the code at the caret in the palette window.
    virtual void changeColourAtCaret() = 0;
    // Shows the sample of the current colour just below the caret for a second.
    virtual void showCaretSample() = 0;

protected:
    ColourChooser();
    ColourChooser(const ColourChooser &) = delete;
    ColourChooser &operator=(const ColourChooser &) = delete;
};
