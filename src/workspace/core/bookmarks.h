#pragma once

#include <QString>
#include <array>

// The ten bookmarks of an editor and their file beside the document between sessions.
namespace bookmarks {

constexpr int kCount = 10;

// Line of each bookmark (0-based), -1 where unset.
using Marks = std::array<int, kCount>;

Marks none();
bool anySet(const Marks &marks);

// Choosing bookmark n on a line: every bookmark on that line is cleared; n is then set there
// unless it was among them.
Marks toggle(const Marks &marks, int n, int line);

// The document's folder + "JorvHTML_Data/Bookmarks_" + its file name + ".ZKV".
QString fileFor(const QString &documentPath);

// One line per set bookmark, in bookmark order: the number, a blank, the 1-based line.
QString format(const Marks &marks);

// Reads a saved file's text for a document of lineCount lines. A line that is not two
// integers, names no bookmark 0..9 or a line outside the document is skipped; *skipped,
// when not null, receives how many were.
Marks parse(const QString &text, int lineCount, int *skipped = nullptr);

// Writes the file beside the document (creating "JorvHTML_Data"); nothing is written when no
// bookmark is set. False with a message for the user in *error when it failed.
bool save(const QString &documentPath, const Marks &marks, QString *error = nullptr);

// Reads and deletes the document's file; none() when there is none. The folder stays.
Marks load(const QString &documentPath, int lineCount, int *skipped = nullptr);

// The setting "SAVEBOOKMARKS".
bool savingOn();

} // namespace bookmarks
