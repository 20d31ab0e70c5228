#pragma once

#include <QByteArray>
#include <QString>

// The file side of "Экспорт ..." and "Импорт ...", without windows.
namespace documentexchange {

// The editor's text as a list of lines gives it: a final CR LF unless it ends with a line
// break already; an empty text stays empty.
QString asLines(const QString &crlfText);

// The bytes of an export: the compressed text with its line breaks (CR LF, inside kept
// element contents) as lineBreak, then one final lineBreak, in the document's encoding; an
// empty text gives an empty file.
// Characters the encoding lacks become numeric references in HTML, "?" in CSS; lost, when
// not null, receives their number.
QByteArray exportBytes(const QString &compressed, int encoding, const QString &lineBreak, bool html,
                       qsizetype *lost = nullptr);

// How many characters of text the encoding lacks.
qsizetype unmappableCount(const QString &text, int encoding);

// The largest text file the import reads.
constexpr qint64 kImportLimit = 4 * 1024 * 1024;

// A text file's bytes: UTF-8 when they begin with its byte-order mark or are valid UTF-8
// (most text files on Linux), else Windows-1251. Line breaks of every kind become CR LF.
QString decodeTextFile(const QByteArray &bytes);

// The page made of a text: runs of blanks as one, white space trimmed from both ends, every
// line starting with "<p>", in an HTML 4.01 page titled title. Line breaks are CR LF.
QString importedPage(const QString &text, const QString &title);

} // namespace documentexchange
