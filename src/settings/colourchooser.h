#pragma once

#include "foundation/textutil.h"

#include <functional>
#include <optional>

class QWidget;

// How the settings window asks for a colour. The program's palette window installs itself
// here; until it does, Qt's colour dialog stands in.
namespace colourchooser {

using Chooser = std::function<std::optional<textutil::ColourValue>(textutil::ColourValue current,
                                                                   QWidget *parent)>;

void setChooser(Chooser chooser);
// The chosen colour, nothing when the user cancelled.
std::optional<textutil::ColourValue> choose(textutil::ColourValue current, QWidget *parent);

} // namespace colourchooser
