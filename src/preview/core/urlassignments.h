#pragma once

#include <QString>
#include <QUrl>

// url_assigns.ZKV: the address to preview instead of a document file, for pages a local web
// server must serve. Keyed by the document's full path. Errors throw JorvError.
namespace urlassignments {

QString assigned(const QString &documentPath);
// An empty address writes nothing and keeps an older assignment.
void assign(const QString &documentPath, const QString &address);
void unassign(const QString &documentPath);
void unassignAll();
int count();

// The address to load for a stored value: "localhost/x.php" and "127.0.0.1:8080/x.php"
// become http addresses, as a browser's address bar takes them.
QUrl toUrl(const QString &value);

} // namespace urlassignments
