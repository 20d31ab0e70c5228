#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A settings profile (.zpr): one line per settings file, "name^content", where the content is
// the file's text trimmed, its line breaks written as "`z@" and its "^" as "`z#". The profile
// is Windows-1251 when every character fits, else UTF-8 with a byte-order mark.
namespace settingsprofile {

// The files a profile carries, in the order they are saved; loading writes no other name.
const QStringList &fileNames();

struct Entry {
    QString name;
    QString content; // with CR LF line breaks and "^" restored
};

struct Parsed {
    QList<Entry> entries;
    QString error; // empty when the whole profile may be written
};

// The profile of the files in folder (a missing file gives an empty content).
QByteArray build(const QString &folder);
// The profile line of one file's text.
QString line(const QString &name, const QString &text);

// Reads a profile and checks every line before anything is written: a line must name one of
// fileNames() exactly; a profile with any other line, or with none at all, is refused.
Parsed parse(const QByteArray &bytes);

// The bytes a restored file gets: its lines, each ended by CR LF, in the settings files' rule
// (Windows-1251, or UTF-8 with a byte-order mark when a character does not fit).
QByteArray fileBytes(const QString &content);

// Writes every entry into folder, each file atomically. Returns the message of the first
// failure, empty when all were written.
QString write(const QString &folder, const QList<Entry> &entries);

// Reads, checks and writes a profile; the message for the user, empty on success.
QString load(const QString &profilePath, const QString &folder);
// Builds the profile of folder and writes it to profilePath; the message, empty on success.
QString save(const QString &folder, const QString &profilePath);

} // namespace settingsprofile
