#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Replacing in files on disk. Each file is decoded the way opening a document decodes it
// (byte-order mark, META charset, the UTF-8 test) and written back in the same encoding,
// with its byte-order mark, its own line breaks and its final line break as they were; only
// the bytes of the replaced text change. "[/]" in the search and replacement texts stands for
// the file's line break (its first one decides).
namespace filereplace {

struct Rewrite {
    bool changed = false;     // bytes differ from the ones given
    QByteArray bytes;         // the file's new content (the old one when nothing changed)
    QString text;             // the new text as decoded, line breaks as in the file
    qsizetype count = 0;      // occurrences replaced
    qsizetype unmappable = 0; // characters the encoding lacks (written as "?" unless html)
    int encoding = 1;
};

// The file's line break: that of its first line break, LF for a text without any.
QString lineBreakOf(QStringView text);

// Finding in a file's bytes without replacing: the number of occurrences of search (markers
// standing for the file's line break), not overlapping and counted left to right, in the text
// the file decodes to, counting no further than limit (none when negative). The file's
// encoding is detected as opening a document detects it; the search text is then encoded into
// it and compared with the bytes, so that the file is decoded only where that comparison could
// differ from one on the text (ignoring case in UTF-8, a search text with lone surrogates,
// invalid UTF-8 when a non-ASCII search text was not found). Ignoring case in valid UTF-8, a
// search for the first occurrence (limit 1) decodes a piece at a time and stops at it. The
// result is always that of countByDecoding.
qsizetype countInBytes(QByteArrayView raw, const QString &search, bool exactCase,
                       qsizetype limit = -1);
// The same by decoding the whole file first, as replacing does.
qsizetype countByDecoding(QByteArrayView raw, const QString &search, bool exactCase,
                          qsizetype limit = -1);
inline bool containsInBytes(QByteArrayView raw, const QString &search, bool exactCase) {
    return countInBytes(raw, search, exactCase, 1) > 0;
}

// The content of a file with every occurrence of search (markers kept) replaced. html writes
// characters the file's encoding lacks as numeric character references.
Rewrite rewrite(QByteArrayView raw, const QString &search, const QString &replacement,
                bool exactCase, bool html);

struct Outcome {
    enum Status {
        Unchanged, // nothing matched, or the result is the same bytes: the file was not written
        Written,
        Failed // reason says why; the file is as it was
    };
    Status status = Unchanged;
    qsizetype count = 0;
    QString reason;
    QString text; // the new text, when written
};

// Reads, rewrites and, when anything changed, replaces the file atomically (its mode kept).
// A file that is not an HTML document and would lose characters its encoding lacks is left
// alone and reported.
Outcome replaceInFile(const QString &path, const QString &search, const QString &replacement,
                      bool exactCase);

} // namespace filereplace
