#pragma once

#include <QString>

// The user's places the installer writes entries into. A place that is empty or missing on
// disk is skipped, as a machine without a desktop folder simply gets no desktop shortcut.
struct DesktopPlaces {
    QString desktop;      // the desktop folder (xdg-user-dirs, e.g. "~/Рабочий стол")
    QString applications; // $XDG_DATA_HOME/applications, made when missing
    QString commands;     // ~/.local/bin, made when missing
    // Runs update-desktop-database and gio after writing entries; tests leave them alone.
    bool runDesktopTools = true;

    static DesktopPlaces forCurrentUser();
};
