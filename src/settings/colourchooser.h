#pragma once

#include "foundation/textutil.h"

#include <functional>
#include <optional>

class QWidget;

// How the settings window asks for a colour: a chooser set here, else the program's palette
// window (ColourChooser) when the colour tools are installed, else Qt's colour dialog.
namespace colourchooser {

using Chooser = std::function<std::optional<textutil::ColourValue>(textutil::ColourValue current,
                                                                   QWidget *parent)>;

void setChooser(Chooser chooser);
// The chosen colour, nothing when the user cancelled.
std::optional<textutil::ColourValue> choose(textutil::ColourValue current, QWidget *parent);

} // namespace colourchooser
