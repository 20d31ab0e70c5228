#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The program's ways into the desktop: opening files and addresses, starting programs, the file
// manager, the trash, file icons, links and the "open with" entry of the file manager.
namespace desktopshell {

// Opens a file, a folder or an address (anything with a scheme such as "https:" or "mailto:")
// with the desktop's handler for it.
bool shellOpen(const QString &pathOrUrl);

// Starts a program directly, never through a shell, so no argument is ever interpreted.
bool startProgram(const QString &program, const QStringList &arguments = {},
                  const QString &workingFolder = {});

// Shows the file manager with the item selected; when no file manager answers on D-Bus, opens
// the folder that holds the item.
bool showInFileManager(const QString &path);

// Moves a file or folder to the trash, from where it can be restored.
bool moveToTrash(const QString &path);

// The desktop's icon for the file (meant to be shown at 16 x 16).
QIcon fileIcon(const QString &path);

// What a link points to: a symbolic link gives its target, a desktop entry of type Link its
// URL. Empty for anything else or when the entry cannot be read.
QString resolveLink(const QString &path);

// The desktop entry that offers "open with JorvHTML" for HTML, CSS and JavaScript files in the
// user's applications folder ($XDG_DATA_HOME/applications). It never changes the default
// application of a file type.
QString openWithEntryPath();
// Writes the entry for the given executable (this program when empty).
bool writeOpenWithEntry(const QString &executable = {});
// Removes the entry; true when it is gone (or was never there).
bool removeOpenWithEntry();

// The Exec value of a desktop entry that runs executable with the file as its one argument.
QString execLine(const QString &executable);

} // namespace desktopshell
