#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The files a document refers to: the texts after "=" or "(" (quoted or not) that look like
// file names. References keep their letter case and their "/" separators exactly as written.
namespace documentresources {

// Extensions (upper case) of the files a page loads itself: style sheets, scripts, pictures.
const QStringList &pageResourceExtensions();
// Extensions (upper case) of the files a page links to: pages, documents, archives, sounds.
const QStringList &linkedFileExtensions();

// The distinct references in the text, in the order found. With all, every reference that
// holds a "." counts; otherwise pageResources chooses between page resources and linked
// files. Entries are compared exactly (letter case included).
QStringList documentResources(QStringView text, bool pageResources, bool all);

// A reference names a file elsewhere ("https://…", "//host/…", "data:…"): it has no local
// file and is never fetched.
bool isRemote(const QString &reference);

// The local file a reference of the document at documentPath names: the document's folder
// followed by the reference, letter case and "/" kept. When that does not exist and the
// reference holds percent escapes ("%20" for blanks, as the program writes them), the
// unescaped form is tried too. Empty when neither is an existing file, for a remote reference
// and for a document without a path.
QString localFile(const QString &documentPath, const QString &reference);

} // namespace documentresources
