#pragma once

#include <QString>
#include <QStringList>

// The external browsers: the user's own list kept in "BROWSERS" and the three the view menu
// names, found on PATH.
namespace browserlist {

enum class Browser { Chromium, Opera, Firefox };

// The paths of a "BROWSERS" value, split at "¤¬", in order, without empty entries.
QStringList parse(const QString &value);
// A path as a menu caption: every "&" doubled, so none becomes an accelerator.
QString menuCaption(const QString &path);

// The executable names tried for a browser, in order.
QStringList executableNames(Browser browser);
// The name shown to the user ("Chromium", "Opera", "Mozilla Firefox").
QString displayName(Browser browser);
// The full path of the first of its names found on the search path (PATH when empty);
// empty when none is installed.
QString find(Browser browser, const QStringList &searchPaths = {});
// The message for a browser that is not installed.
QString notFoundMessage(Browser browser);

} // namespace browserlist
