#pragma once

#include <QString>
#include <functional>

// What the file windows ask of the desktop: opening a file or an address with its handler,
// showing a file in the file manager and moving one to the trash. Tests put their own
// functions here so that they never touch the desktop.
struct DesktopActions {
    using Action = std::function<bool(const QString &)>;
    Action open;
    Action showInFolder;
    Action moveToTrash;
    // The file manager's properties window of a file; false when no file manager shows it.
    Action showProperties;

    // The program's actions, the desktop's own until replaced.
    static DesktopActions &instance();
};
