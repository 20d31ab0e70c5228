#include "installer/core/desktopplaces.h"

#include <QDir>
#include <QStandardPaths>

DesktopPlaces DesktopPlaces::forCurrentUser() {
    DesktopPlaces places;
    places.desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Without a desktop folder of its own Qt answers the home folder, which is no desktop.
    if (QDir(places.desktop) == QDir::home())
        places.desktop.clear();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    places.applications = dataHome + QStringLiteral("/applications");
    places.commands = QDir::homePath() + QStringLiteral("/.local/bin");
    return places;
}
