/*
 * Decides where the settings live and fills that folder with the shipped defaults. path() resolves
 * the folder once and caches it in a function-local string, unless setPath() has already fixed it.
 * resolveFor() tries JORVHTML_HOME, then a writable executable folder that is not an installed
 * bin/, then the XDG data folder. fillDefaultsFrom() copies into the folder only the defaults it
 * lacks, replacing just the default profile, and writes Program.ZKV last.
 */
#include "foundation/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &current() {
    // Empty until path() resolves it or setPath() fixes it.
    static QString folder;
    return folder;
}

QString withSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The executable's folder, also before the application object exists (the single-copy
// check runs before it is made).
QString exeDir() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object, the resolved link to the running executable gives its path;
    // dropping the last section leaves its folder.
    return QFileInfo(QStringLiteral("/proc/self/exe"))
        .canonicalFilePath()
        .section(QLatin1Char('/'), 0, -2);
}

bool sameBytes(const QString &a, const QString &b) {
    QFile fa(a);
    QFile fb(b);
    // Sizes are compared before anything is read, so files of different length are never read
    // whole. A file that cannot be opened counts as different.
    return fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) && fa.size() == fb.size() &&
           fa.readAll() == fb.readAll();
}

} // namespace

namespace programfolder {

QString path() {
    // Resolved on the first call only; later calls reuse the result even if the environment has
    // changed since.
    if (current().isEmpty())
        current() = resolve();
    return current();
}

void setPath(const QString &folder) {
    current() = withSlash(QDir::cleanPath(folder));
}

QString resolve() {
    return resolveFor(exeDir());
}

bool isInstalledPrefix(const QString &executableFolder) {
    // The marker is the shipped Program.ZKV in ../share/jorvhtml beside the executable's folder.
    return !executableFolder.isEmpty() &&
           QFileInfo::exists(executableFolder + QStringLiteral("/../share/jorvhtml/Program.ZKV"));
}

QString resolveFor(const QString &executableFolder) {
    const QString home = qEnvironmentVariable("JORVHTML_HOME");
    // Taken without any check: a relative value is made absolute against the current folder, and
    // the folder need not exist yet.
    if (!home.isEmpty())
        return withSlash(QDir::cleanPath(QDir(home).absolutePath()));
    const QString &dir = executableFolder;
    if (!dir.isEmpty() && QFileInfo(dir).isWritable() && !isInstalledPrefix(dir))
        return withSlash(dir);
    // An unset or empty XDG_DATA_HOME means ~/.local/share.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return withSlash(data + QStringLiteral("/JorvHTML"));
}

QString defaultDataDir() {
    const QString dir = exeDir();
    if (isInstalledPrefix(dir))
        return QDir::cleanPath(dir + QStringLiteral("/../share/jorvhtml"));
    // Outside an installed prefix, the defaults come from the folder compiled in as
    // JORV_SOURCE_DATA_DIR.
    return QStringLiteral(JORV_SOURCE_DATA_DIR);
}

QStringList fillDefaults(const QString &folder) {
    return fillDefaultsFrom(defaultDataDir(), folder);
}

QStringList fillDefaultsFrom(const QString &sourceFolder, const QString &folder) {
    QStringList problems;
    QDir target(folder);
    // Creates the folder and any missing parents. If that fails, no file is tried.
    if (!target.mkpath(QStringLiteral("."))) {
        problems << QStringLiteral("Не удалось создать папку программы %1").arg(folder);
        return problems;
    }
    const QDir source(sourceFolder);
    QStringList names = source.entryList(QDir::Files | QDir::Hidden);
    // Program.ZKV last: a folder is only taken as filled once it is there.
    names.removeAll(QStringLiteral("Program.ZKV"));
    if (source.exists(QStringLiteral("Program.ZKV")))
        names << QStringLiteral("Program.ZKV");
    const QString profile = QStringLiteral("Default.zpr");
    for (const QString &name : names) {
        const QString from = source.filePath(name);
        const QString to = target.filePath(name);
        // The user's settings stay as they are; a file shipped since is added. The default
        // profile is the program's, not the user's: a newer program brings its own.
        if (QFileInfo::exists(to)) {
            if (name != profile || sameBytes(from, to))
                continue;
            QFile::remove(to);
        }
        // A failed copy is reported and the loop goes on, so one bad file does not stop the rest.
        if (!QFile::copy(from, to)) {
            problems << QStringLiteral("Не удалось записать файл настроек %1").arg(to);
            continue;
        }
        // A copy keeps the source file's permissions, which may be read-only; adding owner write
        // lets the user's settings be saved later.
        QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
    }
    return problems;
}

} // namespace programfolder
