#pragma once

#include <QString>
#include <QStringList>

// The program folder holds every settings file. It is JORVHTML_HOME when set, else the
// executable's folder when writable (a copy unpacked by the installer, or the build tree) and
// not the bin/ of an installed prefix, else $XDG_DATA_HOME/JorvHTML.
namespace programfolder {

// The program folder with a trailing "/".
QString path();

// Fixes the program folder for the rest of the run (tests, and the start-up once resolved).
void setPath(const QString &folder);

// Works the program folder out from the environment, as described above.
QString resolve();
// The same for an executable in the given folder.
QString resolveFor(const QString &executableFolder);

// True when the folder is the bin/ of an installed prefix (its ../share/jorvhtml/ holds the
// shipped defaults): root may write into /usr/bin, but settings never belong there.
bool isInstalledPrefix(const QString &executableFolder);

// The folder of the default settings files shipped with the program.
QString defaultDataDir();

// Copies the default files that the folder lacks into it (all of them into a new folder),
// never overwriting the user's settings; only the default profile Default.zpr is replaced
// when the program ships another. Returns a message for each file that could not be written.
QStringList fillDefaults(const QString &folder);
// The same from another folder of defaults.
QStringList fillDefaultsFrom(const QString &sourceFolder, const QString &folder);

} // namespace programfolder
