/*
 * Builds time-stamped file names and writes document bytes under them, either in the backup folder
 * given by htmlhelpers or beside the document. writeBackup and writeBeside pass a naming function
 * to writeFree, which starts from the current time and asks freeName for a name that no existing
 * file has before writing. writeBackup creates the backup folder first when it is needed. The
 * count and clear functions look only at the files of that same folder.
 */
#include "workspace/core/backupfiles.h"

#include "foundation/encodings.h"
#include "foundation/htmlhelpers.h"
#include "foundation/programsettings.h"
#include "foundation/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace backupfiles {

namespace {

bool ensureFolder(const QString &folder, QString *error) {
    // mkpath also succeeds when the folder already exists, so only a real failure reaches the
    // message.
    if (QDir().mkpath(folder))
        return true;
    if (error)
        *error = QStringLiteral("Не удалось создать папку \"%1\"").arg(folder);
    return false;
}

bool writeFree(const std::function<QString(const QDateTime &)> &nameAt, const QByteArray &bytes,
               QString *written, QString *error) {
    const QString path = freeName(nameAt, QDateTime::currentDateTime(),
                                  [](const QString &p) { return QFileInfo::exists(p); });
    if (!htmlhelpers::writeTextFile(path, bytes, error))
        return false;
    if (written)
        *written = path;
    return true;
}

} // namespace

QString backupName(const QString &folder, const QString &documentPath, const QDateTime &time) {
    return textutil::withFinalSeparator(folder) + QLatin1Char('(') + textutil::timeStamp(time) +
           QStringLiteral(")_") + QFileInfo(documentPath).fileName();
}

QString besideName(const QString &documentPath, const QDateTime &time) {
    const QFileInfo info(documentPath);
    return textutil::withFinalSeparator(info.absolutePath()) + textutil::timeStamp(time) +
           QStringLiteral("___") + info.fileName();
}

QString freeName(const std::function<QString(const QDateTime &)> &nameAt, QDateTime time,
                 const std::function<bool(const QString &)> &taken) {
    QString name = nameAt(time);
    // A thousand tries cover a second; past that the last name is as good as any.
    for (int i = 0; i < 1000 && taken(name); ++i) {
        time = time.addMSecs(1);
        name = nameAt(time);
    }
    return name;
}

QByteArray documentBytes(const QString &crlfText, int encoding, DocumentList::Breaks breaks) {
    // The text is first turned from CR LF into the document's own line breaks, then encoded in the
    // normalized encoding.
    return encodings::encode(DocumentList::fromCrLf(crlfText, breaks),
                             encodings::normalized(encoding),
                             encodings::Unmappable::NumericReference);
}

bool reserveOn() {
    return ProgramSettings::instance()->flag(QStringLiteral("RESERVE"));
}

bool writeBackup(const QString &documentPath, const QByteArray &bytes, QString *written,
                 QString *error) {
    const QString folder = htmlhelpers::backupFolder();
    if (!ensureFolder(folder, error))
        return false;
    return writeFree([&](const QDateTime &t) { return backupName(folder, documentPath, t); }, bytes,
                     written, error);
}

bool writeBeside(const QString &documentPath, const QByteArray &bytes, QString *written,
                 QString *error) {
    return writeFree([&](const QDateTime &t) { return besideName(documentPath, t); }, bytes,
                     written, error);
}

bool backupExistingFile(const QString &path, QString *written, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                         .arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A read that opened but failed midway is refused as well, so a partial file is never backed
    // up.
    if (file.error() != QFile::NoError) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                         .arg(path, file.errorString());
        return false;
    }
    return writeBackup(path, bytes, written, error);
}

int fileCount() {
    return int(textutil::filesOfFolder(htmlhelpers::backupFolder()).size());
}

bool cleanupDue() {
    return fileCount() > kCleanupThreshold;
}

bool clear() {
    const QString folder = htmlhelpers::backupFolder();
    bool all = true;
    for (const QString &name : textutil::filesOfFolder(folder))
        all = textutil::deleteFile(folder + name) && all;
    return all;
}

} // namespace backupfiles
