#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small HTML helpers and process-wide values shared by many windows.
namespace htmlhelpers {

// The 103 tag names the markup checker knows, upper case, in their fixed order.
const QStringList &knownTags();

// Whether name is one of knownTags(), ignoring case.
bool isKnownTag(QStringView name);

// XHTML mode: generated empty elements end with " />" instead of ">".
void setXhtml(bool on);
bool isXhtml();

// " />" in XHTML mode, ">" otherwise.
QString tagEnd();

// How many characters tagEnd() adds to a plain ">": 2 in XHTML mode, 0 otherwise. Tools use
// it to put the caret inside the tags they generate.
int extraTagEndLength();

// A class name: Latin letters, digits, "-" and "_", beginning and ending with a Latin letter
// or "_".
bool isClassName(QStringView name);

// Plain text as HTML: "&", "<" and ">" become entities and every CR LF gets "<br" + tagEnd()
// in front of it.
QString escapeHtml(QStringView text);

// The application title: text itself, or when it is empty the document's file name
// + " - JorvHTML" (just "JorvHTML" without a document).
QString applicationTitle(const QString &text, const QString &currentFileName);
// The title that message boxes titled "[progtitle]" show; "JorvHTML" until one is set. Kept
// here rather than as Qt's application display name, which the platform would append to the
// caption of every window.
void setCurrentApplicationTitle(const QString &title);
QString currentApplicationTitle();

// The program folder + "Backup/".
QString backupFolder();

// Creates or replaces the file with exactly these bytes. The old file stays whole until the
// new one is complete. On failure returns false and, when error is not null, a message for
// the user.
bool writeTextFile(const QString &path, QByteArrayView bytes, QString *error = nullptr);

} // namespace htmlhelpers
