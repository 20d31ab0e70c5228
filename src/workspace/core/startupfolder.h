#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Makes folder the program folder, filled with the default settings files when it is new. A
// folder that cannot be written gives way, for this session, to a temporary one on the
// default settings, which lives as long as the returned object; what the user must be told
// is added to *problems.
std::unique_ptr<QTemporaryDir> settleProgramFolder(const QString &folder, QStringList *problems);
