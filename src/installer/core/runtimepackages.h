#pragma once

#include <QString>
#include <QStringList>

// The Debian packages the editor needs at run time (found by the build from the libraries it
// links) and which of them this machine lacks. The installer only reports them; installing
// packages needs the administrator.
namespace runtimepackages {

// The package names of a list with one name per line; blank lines and "#" comments are skipped.
QStringList parseList(const QByteArray &text);

// The packages among wanted that dpkg-query's "${Package} ${db:Status-Status}" lines do not
// show as installed.
QStringList missingFrom(const QStringList &wanted, const QByteArray &statusLines);

// Asks dpkg-query. Empty when every package is there, and also when there is no dpkg-query to
// ask (not a Debian system, where the names would mean nothing).
QStringList missingOnThisMachine(const QStringList &wanted);

// The command that installs them, with sudo unless run as root.
QString installCommand(const QStringList &missing, bool asRoot);

} // namespace runtimepackages
