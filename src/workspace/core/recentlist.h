#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The recently opened documents in Recent.ZKV, most recent first: each entry's key is the
// time it was first added, its value the document's full path. Settings-file errors throw
// JorvError.
namespace recentlist {

// "dd.mm.yy h:nn:ss.zzz" (hours without a leading zero).
QString keyFor(const QDateTime &time);

// Paths name the same document when they are equal, or when both exist and resolve to the
// same file. Letter case counts: Linux names are case-sensitive.
bool samePath(const QString &a, const QString &b);

// Records an opened or saved document: it moves to the top, a new one is added there, and
// when the list is now longer than length the entry at index length goes.
void add(const QString &path, int length, const QDateTime &now = QDateTime::currentDateTime());
// The same with the length of the setting "RECENTLEN".
void add(const QString &path);

// Every path in order, as stored.
QStringList paths();

// Removes the entries whose value is empty or whose file no longer exists and returns the
// remaining paths in order.
QStringList prune();

int count();

// Empties Recent.ZKV.
void clear();

} // namespace recentlist
