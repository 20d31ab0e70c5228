/*
 * Checks and conversions of the settings window that need no widgets: size fields held to a range
 * for live changes, the new page template moved between its stored CR LF form and the memo's LF
 * form, the browser list split and joined on its two-character separator, and the Backup folder's
 * path, creation and removal. Removal refuses any path that is not absolute and does not end in
 * "/Backup".
 */
#include "settings/core/settingsrules.h"

#include "foundation/zkvstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString kSeparator = QStringLiteral("\u00A4\u00AC");

// Only the end is stripped; leading white space stays, so " a b \n" gives " a b".
QString withoutTrailingSpace(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

} // namespace

std::optional<int> settingsrules::liveSize(const QString &text, int fallback, int low, int high) {
    if (text.isEmpty())
        return std::nullopt;
    // The fallback is clamped too: "abc" with fallback 300 and [1, 200] gives 200, "0" gives 1.
    const std::optional<int> n = zkv::toInt(text);
    return std::clamp(n.value_or(fallback), low, high);
}

QString settingsrules::storedTemplate(const QString &edited) {
    QString text = withoutTrailingSpace(edited);
    // Breaks are first made LF so that an existing CR LF is not turned into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString settingsrules::editedTemplate(const QString &stored) {
    QString text = withoutTrailingSpace(stored);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool settingsrules::browserExists(const QString &entry) {
    const QString trimmed = entry.trimmed();
    if (trimmed.isEmpty())
        return false;
    // A slash makes the entry a path checked on disk; anything else is looked up on PATH.
    if (trimmed.contains(QLatin1Char('/'))) {
        const QFileInfo info(trimmed);
        // By its mode bits: for root every file counts as executable.
        return info.isFile() &&
               (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    }
    return !QStandardPaths::findExecutable(trimmed).isEmpty();
}

QStringList settingsrules::splitBrowsers(const QString &value) {
    QStringList out;
    // Entries are kept as written, untrimmed; only blank ones are dropped.
    for (const QString &entry : value.split(kSeparator))
        if (!entry.trimmed().isEmpty())
            out << entry;
    return out;
}

QString settingsrules::joinBrowsers(const QStringList &entries) {
    return entries.join(kSeparator).trimmed();
}

QString settingsrules::backupFolder(const QString &programFolder) {
    if (programFolder.isEmpty())
        return {};
    // The root stays "/" after cleanPath, so plain appending would give "//Backup".
    const QString base = QDir::cleanPath(QDir(programFolder).absolutePath());
    return base == QLatin1String("/") ? QStringLiteral("/Backup")
                                      : base + QStringLiteral("/Backup");
}

bool settingsrules::ensureBackupFolder(const QString &programFolder) {
    const QString folder = backupFolder(programFolder);
    return !folder.isEmpty() && QDir().mkpath(folder);
}

bool settingsrules::removeBackupFolder(const QString &programFolder) {
    const QString folder = backupFolder(programFolder);
    // An empty or relative program folder would name the working folder's tree.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) ||
        !folder.endsWith(QLatin1String("/Backup")))
        return false;
    const QFileInfo info(folder);
    // The link is checked first because exists and isDir look through a link to its target.
    if (info.isSymLink())
        return QFile::remove(folder);
    if (!info.exists())
        return true;
    // A plain file named Backup is left and gives false.
    if (!info.isDir())
        return false;
    return QDir(folder).removeRecursively();
}
