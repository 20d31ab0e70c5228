#include "foundation/editorlook.h"

#include "foundation/textutil.h"

std::optional<quint32> EditorLook::parseColour(const QString &text) {
    // System colour names stand for no fixed colour: only plain RGB values are usable here.
    const auto value = textutil::parseColour(text);
    if (!value || *value > 0x00FFFFFF)
        return std::nullopt;
    return *value;
}
