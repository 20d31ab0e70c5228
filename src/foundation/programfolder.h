#pragma once

#include <QString>
#include <QStringList>

// The program folder holds every settings file. It is JORVHTML_HOME when set, else the
// executable's folder when writable (an installed copy or the build tree), else
// $XDG_DATA_HOME/JorvHTML.
namespace programfolder {

// The program folder with a trailing "/".
QString path();

// Fixes the program folder for the rest of the run (tests, and the start-up once resolved).
void setPath(const QString &folder);

// Works the program folder out from the environment, as described above.
QString resolve();

// The folder of the default settings files shipped with the program.
QString defaultDataDir();

// A folder without Program.ZKV is new: copy the default files into it, never overwriting
// what is there. Returns a message for each file that could not be written.
QStringList fillDefaults(const QString &folder);

} // namespace programfolder
