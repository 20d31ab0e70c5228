/*
 * Installs and uninstalls the editor in a folder and records everything it makes in a manifest in
 * that folder. install copies the payload and the installer, writes desktop entries and a command
 * link outside the folder, and saves the manifest even when it stops early. uninstall then removes
 * only what the manifest lists and what still belongs to this folder. It leaves the manifest and
 * the installer copy, which finishUninstall removes afterwards. Entries outside the folder carry
 * folderKey, so another installation's files under the same names stay.
 */
#include "installer/core/installation.h"

#include "foundation/atomicwrite.h"
#include "installer/core/desktopentry.h"
#include "installer/core/installmanifest.h"
#include "installer/core/installnames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace installation {

namespace {

using Kind = InstallManifest::Kind;

// Written into every entry, so removeEntry can tell an entry of this folder from one of another
// installation.
const QString folderKey = QStringLiteral("X-JorvHTML-Folder");
// rwxr-xr-x, for the editor, the installer copy and desktop entries.
const QFileDevice::Permissions executableMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
// rw-r--r--, for the remaining payload files and the manifest.
const QFileDevice::Permissions fileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Desktop tools are helpers: a machine without them, or one where they fail, still gets its
// entries.
void runTool(const QString &name, const QStringList &arguments) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return;
    QProcess process;
    process.start(program, arguments);
    // After ten seconds the tool is killed and reaped; its exit status is never checked.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

bool writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions mode,
               QString *reason = nullptr) {
    const atomicwrite::Result result = atomicwrite::writeFile(path, bytes);
    if (!result.ok) {
        if (reason)
            *reason = result.reason;
        return false;
    }
    // Permissions are set only after a successful write, and a failure to set them does not change
    // the result.
    QFile::setPermissions(path, mode);
    return true;
}

bool isInside(const QString &path, const QString &folder) {
    // The trailing "/" means "/opt/j2/x" is not inside "/opt/j", and the folder itself is not
    // inside itself; any path containing "/../" is refused.
    return path.startsWith(folder + u'/') && !path.contains(QStringLiteral("/../"));
}

QString canonicalFolder(const QString &folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; then the cleaned absolute path is
    // used.
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

DesktopEntry programEntry(const QString &name, const QString &folder) {
    DesktopEntry entry;
    entry.set(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.set(QStringLiteral("Version"), QStringLiteral("1.0"));
    entry.set(QStringLiteral("Name"), name);
    entry.set(QStringLiteral("GenericName"), QStringLiteral("Редактор HTML"));
    entry.set(QStringLiteral("Comment"), QStringLiteral("Редактор исходного кода веб-страниц"));
    // The quoted editor path plus " %f", so the file being opened is passed as its one argument.
    entry.set(QStringLiteral("Exec"),
              DesktopEntry::execValue(folder + u'/' + installnames::editor) +
                  QStringLiteral(" %f"));
    entry.set(QStringLiteral("Path"), folder);
    entry.set(QStringLiteral("Icon"), folder + u'/' + installnames::icon);
    entry.set(QStringLiteral("Terminal"), QStringLiteral("false"));
    entry.set(QStringLiteral("Categories"),
              QStringLiteral("Development;WebDevelopment;TextEditor;"));
    entry.set(QStringLiteral("StartupWMClass"), QStringLiteral("jorvhtml"));
    entry.set(folderKey, folder);
    return entry;
}

DesktopEntry uninstallEntry(const QString &folder) {
    DesktopEntry entry;
    entry.set(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.set(QStringLiteral("Version"), QStringLiteral("1.0"));
    entry.set(QStringLiteral("Name"), QStringLiteral("Удаление ") + installnames::product);
    // Runs the copied installer with the single argument "uninstall".
    entry.set(QStringLiteral("Exec"),
              DesktopEntry::execValue(folder + u'/' + installnames::installerCopy,
                                      {QStringLiteral("uninstall")}));
    entry.set(QStringLiteral("Path"), folder);
    entry.set(QStringLiteral("Icon"), folder + u'/' + installnames::icon);
    entry.set(QStringLiteral("Terminal"), QStringLiteral("false"));
    entry.set(QStringLiteral("Categories"), QStringLiteral("Development;"));
    entry.set(folderKey, folder);
    return entry;
}

DesktopEntry siteEntry(const QString &folder) {
    DesktopEntry entry;
    entry.set(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.set(QStringLiteral("Version"), QStringLiteral("1.0"));
    entry.set(QStringLiteral("Name"), QStringLiteral("Сайт редактора"));
    // xdg-open is given by bare name, so it is found through PATH when the entry runs.
    entry.set(QStringLiteral("Exec"),
              DesktopEntry::execValue(QStringLiteral("xdg-open"), {installnames::siteAddress}));
    entry.set(QStringLiteral("Icon"), folder + u'/' + installnames::icon);
    entry.set(QStringLiteral("Terminal"), QStringLiteral("false"));
    entry.set(QStringLiteral("Categories"), QStringLiteral("Development;"));
    entry.set(folderKey, folder);
    return entry;
}

// An entry outside the folder under a fixed name: rewritten in place, so installing again
// never leaves a second copy.
void writeEntry(const QString &path, const DesktopEntry &entry, InstallManifest &manifest) {
    // Only a successful write is listed, so uninstall never touches a file this run did not write.
    if (writeFile(path, entry.toUtf8(), executableMode))
        manifest.add(Kind::Entry, path);
}

// The command link is made only where the name is free or already leads to an editor
// installed by this installer; someone else's jorvhtml there stays.
void linkCommand(const QString &linkPath, const QString &target, InstallManifest &manifest) {
    const QFileInfo link(linkPath);
    if (link.isSymLink()) {
        // A link into a folder deleted by hand leads nowhere and is anyone's to replace.
        const QFileInfo old(link.symLinkTarget());
        // Ours when the old target no longer exists, or when it is the editor in a folder that
        // still holds a manifest.
        const bool ours =
            !old.exists() || (old.fileName() == installnames::editor &&
                              QFileInfo::exists(old.path() + u'/' + installnames::manifest));
        // A link that cannot be removed is left, and no new one is made.
        if (!ours || !QFile::remove(linkPath))
            return;
    } else if (link.exists()) {
        return;
    }
    if (QFile::link(target, linkPath))
        manifest.add(Kind::Entry, linkPath);
}

void removeEntry(const QString &path, const QString &folder) {
    const QFileInfo info(path);
    // The link itself is checked before isFile, which would follow it; a link is removed only when
    // it leads into the folder.
    if (info.isSymLink()) {
        if (isInside(info.symLinkTarget(), folder))
            QFile::remove(path);
        return;
    }
    // Another installation may have taken the fixed name since; its entry stays.
    if (info.isFile() && DesktopEntry::read(path).value(folderKey) == folder)
        QFile::remove(path);
}

void removeBackupFolder(const QString &path) {
    QDir backup(path);
    const QStringList files =
        backup.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : files)
        backup.remove(name);
    QDir().rmdir(path);
}

QString manifestPath(const QString &folder) {
    return folder + u'/' + installnames::manifest;
}

// A typed "~/…" means the home folder, as in the shell.
QString expandHome(const QString &path) {
    // "~user" forms are left as they are.
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

InstallOutcome install(const InstallRequest &request, const DesktopPlaces &places) {
    InstallOutcome outcome;
    const QString wanted = expandHome(request.folder.trimmed());
    // mkpath makes the folder first, so a new path is created before its type and writability are
    // checked.
    if (wanted.isEmpty() || !QDir().mkpath(wanted) || !QFileInfo(wanted).isDir() ||
        !QFileInfo(wanted).isWritable()) {
        outcome.ok = false;
        outcome.message = QStringLiteral("Выберите другой путь установки");
        return outcome;
    }
    // The canonical form is used for every recorded path, so uninstall, which canonicalizes the
    // same way, compares equal.
    const QString folder = canonicalFolder(wanted);
    outcome.folder = folder;
    const QDir dir(folder);

    // Items of an earlier installation stay listed: the Backup folder it made is still its own.
    InstallManifest manifest;
    // A missing or unreadable manifest leaves it empty, which counts as a fresh installation.
    manifest.read(manifestPath(folder));
    // A failure to write the manifest is not reported.
    auto saveManifest = [&] { writeFile(manifestPath(folder), manifest.toUtf8(), fileMode); };

    const QString installerCopy = dir.filePath(installnames::installerCopy);
    if (!request.installerExecutable.isEmpty()) {
        const QFileInfo running(request.installerExecutable);
        // Repairing from the installed copy itself: it is already in place.
        if (running.canonicalFilePath() == QFileInfo(installerCopy).canonicalFilePath()) {
            manifest.add(Kind::File, installerCopy);
        } else {
            QFile source(request.installerExecutable);
            // A failed copy of the installer is skipped without failing the installation.
            if (source.open(QIODevice::ReadOnly) &&
                writeFile(installerCopy, source.readAll(), executableMode))
                manifest.add(Kind::File, installerCopy);
        }
    }
    const QString uninstallShortcut = dir.filePath(installnames::uninstallEntry);
    if (writeFile(uninstallShortcut, uninstallEntry(folder).toUtf8(), executableMode))
        manifest.add(Kind::File, uninstallShortcut);

    const QDir payload(request.payload);
    // Only plain files at the payload's top level, sorted by name.
    const QStringList names = payload.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (name == installnames::runtimePackages)
            continue;
        const QString target = dir.filePath(name);
        // Listed before writing, so a kept settings file and a file whose write failed are listed
        // too.
        manifest.add(Kind::File, target);
        // A settings file the user already has is kept.
        if (installnames::isUserSettingsFile(name) && QFileInfo::exists(target))
            continue;
        QFile source(payload.filePath(name));
        QString reason;
        if (!source.open(QIODevice::ReadOnly)) {
            reason = source.errorString();
        } else if (writeFile(target, source.readAll(),
                             name == installnames::editor ? executableMode : fileMode, &reason)) {
            continue;
        }
        // The first failure stops the installation, but the manifest is still saved so uninstall
        // can remove what was written.
        outcome.ok = false;
        outcome.message = QStringLiteral("Не удалось записать файл %1\n%2").arg(target, reason);
        saveManifest();
        return outcome;
    }

    const QString backup = dir.filePath(installnames::backupFolder);
    // Listed only when this run made it; an existing backup folder keeps whatever listing the
    // earlier manifest has.
    if (!QFileInfo::exists(backup) && dir.mkdir(installnames::backupFolder))
        manifest.add(Kind::Folder, backup);

    // Just extracting leaves everything outside the folder untouched.
    if (!request.justExtract) {
        bool entriesWritten = false;
        if (!places.applications.isEmpty() && QDir().mkpath(places.applications)) {
            const QDir applications(places.applications);
            // The uninstall menu entry is always written; the program and site entries only on
            // request.
            writeEntry(applications.filePath(installnames::menuUninstallEntry),
                       uninstallEntry(folder), manifest);
            if (request.menuEntries) {
                writeEntry(applications.filePath(installnames::menuEntry),
                           programEntry(QStringLiteral("JorvHTML"), folder), manifest);
                writeEntry(applications.filePath(installnames::menuSiteEntry), siteEntry(folder),
                           manifest);
            }
            // Set once the folder exists, even when a single entry failed to write.
            entriesWritten = true;
        }
        if (request.desktopShortcut && !places.desktop.isEmpty() &&
            QFileInfo(places.desktop).isDir()) {
            const QString shortcut = QDir(places.desktop).filePath(installnames::desktopShortcut);
            writeEntry(shortcut, programEntry(installnames::product, folder), manifest);
            // Desktops that ask before starting an entry accept one marked as trusted.
            if (places.runDesktopTools)
                runTool(QStringLiteral("gio"),
                        {QStringLiteral("set"), shortcut, QStringLiteral("metadata::trusted"),
                         QStringLiteral("true")});
        }
        // The link leads to the editor inside the install folder.
        if (request.command && !places.commands.isEmpty() && QDir().mkpath(places.commands))
            linkCommand(QDir(places.commands).filePath(installnames::command),
                        dir.filePath(installnames::editor), manifest);
        if (entriesWritten && places.runDesktopTools)
            runTool(QStringLiteral("update-desktop-database"), {places.applications});
    }
    saveManifest();
    return outcome;
}

bool hasManifest(const QString &folder) {
    InstallManifest manifest;
    return manifest.read(manifestPath(canonicalFolder(folder)));
}

InstallOutcome uninstall(const QString &folderPath, const DesktopPlaces &places) {
    InstallOutcome outcome;
    // Canonicalized exactly as in install, so the manifest's paths compare equal.
    const QString folder = canonicalFolder(folderPath);
    outcome.folder = folder;
    InstallManifest manifest;
    // Without a readable manifest nothing is removed.
    if (!manifest.read(manifestPath(folder))) {
        outcome.ok = false;
        outcome.message = QStringLiteral("В этой папке нет установленного JorvHTML");
        return outcome;
    }
    const QString installerCopy = folder + u'/' + installnames::installerCopy;
    const QString backup = folder + u'/' + installnames::backupFolder;
    // Files and entries go first; folders are handled in a second pass, once they have a chance of
    // being empty.
    for (const auto &item : manifest.items()) {
        switch (item.kind) {
        case Kind::File:
            // The manifest and the running installer go last, in finishUninstall().
            if (isInside(item.path, folder) && item.path != installerCopy &&
                item.path != manifestPath(folder))
                QFile::remove(item.path);
            break;
        case Kind::Entry:
            removeEntry(item.path, folder);
            break;
        case Kind::Folder:
            break;
        }
    }
    // These names are removed whether or not the manifest lists them.
    for (const QString &name : installnames::fixedFiles)
        QFile::remove(folder + u'/' + name);
    // Removal uses rmdir, so a folder that still holds anything stays, except the backup folder,
    // whose files are removed first.
    for (const auto &item : manifest.items()) {
        if (item.kind != Kind::Folder || !isInside(item.path, folder))
            continue;
        if (item.path == backup)
            removeBackupFolder(item.path);
        else
            QDir().rmdir(item.path);
    }
    if (places.runDesktopTools && !places.applications.isEmpty() &&
        QFileInfo(places.applications).isDir())
        runTool(QStringLiteral("update-desktop-database"), {places.applications});
    return outcome;
}

void finishUninstall(const QString &folderPath) {
    const QString folder = canonicalFolder(folderPath);
    // Run after uninstall; without a manifest the folder is left alone.
    if (!hasManifest(folder))
        return;
    QFile::remove(manifestPath(folder));
    QFile::remove(folder + u'/' + installnames::installerCopy);
    // Removed only when empty, so anything left in it keeps the folder.
    QDir().rmdir(folder);
}

} // namespace installation
