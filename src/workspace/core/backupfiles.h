#pragma once

#include "workspace/core/documentlist.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// Backup copies of documents: the backup folder of the editor and time-stamped copies
// beside a document.
namespace backupfiles {

// The most files the backup folder holds before the start-up question offers to empty it.
constexpr int kCleanupThreshold = 50;

// folder + "(" + stamp + ")_" + the file name of documentPath.
QString backupName(const QString &folder, const QString &documentPath, const QDateTime &time);

// The document's folder + stamp + "___" + its file name.
QString besideName(const QString &documentPath, const QDateTime &time);

// The name nameAt gives for time, or for the first later millisecond whose name is not
// taken: two copies made within one millisecond must not overwrite each other.
QString freeName(const std::function<QString(const QDateTime &)> &nameAt, QDateTime time,
                 const std::function<bool(const QString &)> &taken);

// The bytes of a document as saving writes them: the file's own line breaks and encoding,
// characters the encoding lacks as numeric references. The text itself (and so its META
// charset) is taken as it is.
QByteArray documentBytes(const QString &crlfText, int encoding, DocumentList::Breaks breaks);

// The setting "RESERVE" of Program.ZKV (on when missing or unreadable).
bool reserveOn();

// Writes bytes under the backup name of documentPath in the backup folder, creating the
// folder when missing. The written path goes to *written; false and a message for the user
// in *error when it failed.
bool writeBackup(const QString &documentPath, const QByteArray &bytes, QString *written = nullptr,
                 QString *error = nullptr);

// Writes bytes beside the document under besideName().
bool writeBeside(const QString &documentPath, const QByteArray &bytes, QString *written = nullptr,
                 QString *error = nullptr);

// Copies an existing file's bytes into the backup folder (under the file's own name).
bool backupExistingFile(const QString &path, QString *written = nullptr, QString *error = nullptr);

// The plain files (no folders) in the backup folder.
int fileCount();

// Whether the start-up question is due: more than kCleanupThreshold files.
bool cleanupDue();

// Deletes every file in the backup folder (sub-folders stay); false when one could not go.
bool clear();

} // namespace backupfiles
