#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Settings files the program cannot use (garbage, an empty or cut-off file) are found at
// start-up, kept beside themselves with a ".broken" suffix and replaced by the shipped
// default, so that the next write never overwrites the user's only copy. Files the program
// can read, however odd, stay as they are.
namespace settingsrepair {

enum class Kind { Program, Interface, StyleHelp, Recent, Running };

// The file name of a kind in the program folder ("Interface.ZKV").
QString fileName(Kind kind);

// Why the program cannot use these bytes as a file of this kind, in Russian; empty when it
// can.
QString problemOf(Kind kind, const QByteArray &bytes);

// Checks every settings file of the folder above. Each unusable one is renamed with
// ".broken" (a free name: ".broken", ".2.broken", ...) and replaced by its copy in
// defaultsFolder, or left missing where none is shipped (the program then starts it afresh).
// Returns one message per file met, saying which file and what was done.
QStringList repairFolder(const QString &folder, const QString &defaultsFolder);

} // namespace settingsrepair
