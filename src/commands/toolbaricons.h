#pragma once

#include <QIcon>
#include <QString>

// The pictures of toolbar buttons and log lines, in one style: monochrome symbolic icons. A
// numbered image field names, through one table, either a freedesktop theme icon (names of
// the Adwaita theme, which the set-up installs) or, for the HTML-specific buttons the theme
// has nothing fitting for, one of the program's own icons drawn in the same style
// (data/icons/toolbar, built in). A theme icon that is missing gets a drawn picture: a
// rounded square with a short text.
//
// Without a desktop (a bare X server, the offscreen platform) Qt's icon theme is "hicolor"
// or none at all, which has none of these names; the Adwaita folders are then read directly,
// so the toolbar looks the same everywhere and the program's global theme is left alone.
namespace toolbaricons {

struct Row {
    int image;
    const char *themeName; // may be empty
    const char *ownName;   // the program's own icon, used before the theme; may be empty
    const char *glyph;     // the drawn picture's text when the theme has no icon
};

// The row of an image number, nullptr when the table has none.
const Row *find(int image);
const Row *begin();
const Row *end();

// A theme icon by name: from the desktop's icon theme when it has the name, else from the
// Adwaita theme's folders; a null icon when neither has it.
QIcon themed(const QString &name);

// One of the program's own icons by name ("tags" is :/icons/toolbar/tags.svg).
QIcon own(const QString &name);

// The icon of a button's image field: a number, "F" + a picture file (absolute, or relative
// to the program folder), or empty for none. A field that is neither, or a file that cannot
// be loaded, gives a drawn picture from fallbackText (the caption or the hint).
QIcon icon(const QString &imageField, const QString &fallbackText);

// The drawn picture: up to two letters of text in a rounded square.
QIcon drawn(const QString &text);

// The first letters of a caption or hint: "Вариант текста" gives "ВТ", "<style>" gives "st".
QString initials(const QString &text);

} // namespace toolbaricons
