#pragma once

#include "installer/core/desktopplaces.h"

#include <QString>

// What the wizard's "Параметры" page asks for.
struct InstallRequest {
    QString folder;              // the installation folder, made with every missing level
    QString payload;             // the folder with the editor and the default files
    QString installerExecutable; // the running installer, copied into the folder
    bool desktopShortcut = true;
    bool menuEntries = true;
    bool command = true; // the link ~/.local/bin/jorvhtml
    bool justExtract = false;
};

struct InstallOutcome {
    bool ok = true;
    QString message; // why it failed, for the user
    QString folder;  // the installation folder as written into the entries
};

// Installing into a flat folder that then is the editor's program folder, and removing such an
// installation again. Installing again (an upgrade or a repair) replaces the program, the
// installer copy and the texts shipped with it, and never a settings file that is there.
namespace installation {

InstallOutcome install(const InstallRequest &request, const DesktopPlaces &places);

// Removes what the folder's manifest lists and the editor's own files there, and keeps the
// user's colours, profiles and anything else. A folder without a manifest is left alone.
InstallOutcome uninstall(const QString &folder, const DesktopPlaces &places);

// The last step, once the user has seen the result: the manifest and the installer copy go
// (a running program may delete its own file), then the folder when nothing else is left.
void finishUninstall(const QString &folder);

// The folder's manifest, when it has one.
bool hasManifest(const QString &folder);

} // namespace installation
