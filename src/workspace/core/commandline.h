#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The options every Linux program answers without starting: "--help" (or "-h") and
// "--version". Anything else on the command line is the file to open.
namespace commandline {

// The text to print and exit with for these arguments (argv, program name first); nothing
// when the program is to start. Only the first argument is looked at, so "./--help" still
// opens a file of that name.
std::optional<QString> immediateReply(const QStringList &arguments, const QString &version);

} // namespace commandline
