#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The rules of the settings window that need no window.
namespace settingsrules {

// The ranges of the editor's font size and tab width fields; values outside them would stall
// the editor, so live changes are held to them.
constexpr int kFontMin = 1;
constexpr int kFontMax = 200;
constexpr int kTabMin = 1;
constexpr int kTabMax = 64;

// What a live change of a size field applies: nothing for an empty field, the fallback for a
// text that is no whole number, otherwise the number held to [low, high].
std::optional<int> liveSize(const QString &text, int fallback, int low, int high);

// The new page template as stored: every line break CR LF, trailing white space removed.
QString storedTemplate(const QString &edited);
// The stored template as the memo shows it: LF line breaks, trailing white space removed.
QString editedTemplate(const QString &stored);

// A browser entry names an executable file, or a command found on PATH.
bool browserExists(const QString &entry);
// The entries of BROWSERS ("¤¬" between them; empty ones left out) and back.
QStringList splitBrowsers(const QString &value);
QString joinBrowsers(const QStringList &entries);

// The backup folder of a program folder: its own "Backup", absolute.
QString backupFolder(const QString &programFolder);
// Creates it when missing; false when that failed.
bool ensureBackupFolder(const QString &programFolder);
// Removes it and what it holds. A symbolic link named Backup is removed itself, never what it
// points to; a missing folder is left alone. False when something could not be removed.
bool removeBackupFolder(const QString &programFolder);

} // namespace settingsrules
