#pragma once

#include "foundation/textutil.h"

#include <optional>

// What the desktop's named colours (clBtnFace and the rest) look like now: each is mapped to
// the colour role of the running style that plays its part.
namespace systemcolours {

// Nothing for a value that is no desktop colour reference.
std::optional<textutil::ColourValue> resolve(textutil::ColourValue reference);

} // namespace systemcolours
