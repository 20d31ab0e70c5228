#include "colour/systemcolours.h"

#include <QApplication>
#include <QPalette>

namespace systemcolours {

namespace {

struct Role {
    textutil::ColourValue reference;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr Role kRoles[] = {
    {0xFF000000, QPalette::Active, QPalette::Button},          // scroll bar
    {0xFF000001, QPalette::Active, QPalette::Window},          // desktop background
    {0xFF000002, QPalette::Active, QPalette::Highlight},       // active caption
    {0xFF000003, QPalette::Inactive, QPalette::Window},        // inactive caption
    {0xFF000004, QPalette::Active, QPalette::Window},          // menu
    {0xFF000005, QPalette::Active, QPalette::Base},            // window
    {0xFF000006, QPalette::Active, QPalette::Shadow},          // window frame
    {0xFF000007, QPalette::Active, QPalette::WindowText},      // menu text
    {0xFF000008, QPalette::Active, QPalette::Text},            // window text
    {0xFF000009, QPalette::Active, QPalette::HighlightedText}, // caption text
    {0xFF00000A, QPalette::Active, QPalette::Window},          // active border
    {0xFF00000B, QPalette::Inactive, QPalette::Window},        // inactive border
    {0xFF00000C, QPalette::Active, QPalette::Mid},             // application work space
    {0xFF00000D, QPalette::Active, QPalette::Highlight},       // highlight
    {0xFF00000E, QPalette::Active, QPalette::HighlightedText}, // highlight text
    {0xFF00000F, QPalette::Active, QPalette::Button},          // button face
    {0xFF000010, QPalette::Active, QPalette::Dark},            // button shadow
    {0xFF000011, QPalette::Disabled, QPalette::Text},          // grey text
    {0xFF000012, QPalette::Active, QPalette::ButtonText},      // button text
    {0xFF000013, QPalette::Inactive, QPalette::WindowText},    // inactive caption text
    {0xFF000014, QPalette::Active, QPalette::Light},           // button highlight
    {0xFF000015, QPalette::Active, QPalette::Shadow},          // dark 3D shadow
    {0xFF000016, QPalette::Active, QPalette::Midlight},        // 3D light
    {0xFF000017, QPalette::Active, QPalette::ToolTipText},     // info text
    {0xFF000018, QPalette::Active, QPalette::ToolTipBase},     // info background
    {0xFF00001A, QPalette::Active, QPalette::Link},            // hot light
    {0xFF00001B, QPalette::Active, QPalette::Highlight},       // gradient active caption
    {0xFF00001C, QPalette::Inactive, QPalette::Window},        // gradient inactive caption
    {0xFF00001D, QPalette::Active, QPalette::Highlight},       // menu highlight
    {0xFF00001E, QPalette::Active, QPalette::Window},          // menu bar
};

} // namespace

std::optional<textutil::ColourValue> resolve(textutil::ColourValue reference) {
    for (const Role &role : kRoles) {
        if (role.reference != reference)
            continue;
        const QColor c = QApplication::palette().color(role.group, role.role);
        return textutil::rgb(c.red(), c.green(), c.blue());
    }
    return std::nullopt;
}

} // namespace systemcolours
