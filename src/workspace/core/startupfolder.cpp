/*
 * Points the program folder at the given folder and fills in its default settings files, then
 * probes whether a file can be created there. When the probe fails, a new temporary directory
 * becomes the program folder for this session, and a notice is added to the problems list.
 */
#include "workspace/core/startupfolder.h"

#include "foundation/programfolder.h"

#include <QTemporaryFile>

namespace {

bool isWritableFolder(const QString &folder) {
    // The probe's file name gets a random suffix in place of the X characters. The file is removed
    // again when the probe goes out of scope.
    QTemporaryFile probe(folder + QStringLiteral("probe_XXXXXX"));
    return probe.open();
}

} // namespace

std::unique_ptr<QTemporaryDir> settleProgramFolder(const QString &folder, QStringList *problems) {
    programfolder::setPath(folder);
    *problems << programfolder::fillDefaults(folder);
    // Running on rather than failing at the first setting that cannot be written.
    if (isWritableFolder(programfolder::path()))
        return nullptr;
    // The caller keeps the returned directory alive, and with it the session's settings.
    auto session = std::make_unique<QTemporaryDir>();
    programfolder::setPath(session->path());
    programfolder::fillDefaults(session->path());
    *problems << QStringLiteral("Папка программы %1 недоступна для записи: настройки этого "
                                "сеанса не будут сохранены.")
                     .arg(folder);
    return session;
}
