#pragma once

#include <QList>
#include <QString>

// The snippets in Macros.ZKV, in the order the user arranged them. Entries are addressed by
// their line in the file, never by re-escaping a shown name, so names holding "[", "]", "&"
// or "#13" and hand-edited files work. Nothing is cached: every call reads or writes the file
// through the settings store (and may throw JorvError as the store does).
namespace snippetstore {

struct Entry {
    int line = -1; // the entry's line in the file
    QString name;  // as the user typed it
    QString text;  // line breaks as CR LF
};

// Every entry in file order; lines that hold no entry are skipped but keep their numbers.
QList<Entry> entries();
// The entry on a line; an entry with line -1 when there is none.
Entry entryAt(int line);
// The line of the entry named name other than the line skipped, or -1.
int lineOfName(const QString &name, int skippedLine = -1);

enum class SaveResult {
    Saved,
    Incomplete, // the name or the text is empty
    NameTaken   // another entry has the name; ask, then save again with replace
};

struct SaveRequest {
    QString name;
    QString text;
    // The line of the snippet being edited, -1 when adding one.
    int editedLine = -1;
    // The user agreed to replace the entry that has the name.
    bool replace = false;
};

// Writes a snippet from the snippet editor. A new name goes last; an edited snippet keeps its
// place. Under a name another entry has (after the user agreed): that entry gets the text
// where it stands, the edited one goes, and every other entry stays where it was. Line
// breaks are stored as CR LF, one final line break of the text is dropped.
SaveResult save(const SaveRequest &request);

void remove(int line);
// Moves the entry on line from to line to; the entries between shift by one.
void move(int from, int to);

} // namespace snippetstore
