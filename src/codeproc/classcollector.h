#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

// Gathers the selector texts of a document: those of its style block and those of the local
// style sheets it links. A linked sheet is read from disk only (never fetched from a
// network), and a sheet that cannot be read is reported in the result, not guessed at.
class ClassCollector {
public:
    // Where a selector is defined: the file (the document's, or a sheet's) and the 1-based
    // position of its "{" (or of the "/*" that ends it) in that file's text, line breaks
    // counted as CR LF, as the editor holds them.
    struct Location {
        QString file;
        qsizetype position = 0;
    };

    struct Result {
        QStringList selectors;         // in the order found, sorted when no search was made
        QStringList sheetsRead;        // linked local sheets that were read (full paths)
        QStringList missingSheets;     // linked sheets that do not exist or could not be read
        QStringList remoteSheets;      // linked sheets elsewhere, left alone
        std::optional<Location> found; // the search hit, when a search was made
    };

    // The text of a local file as the editor would show it; nothing when it cannot be read.
    using Reader = std::function<std::optional<QString>(const QString &path)>;
    // A progress message for the status bar.
    using Progress = std::function<void(const QString &message)>;

    ClassCollector(const QString &documentText, const QString &documentPath);

    void setReader(Reader reader) { m_reader = std::move(reader); }
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Without a search name: every selector text, sorted without regard to case (duplicates
    // and empty texts kept). With one: the place of the first selector whose text, trimmed,
    // equals it ignoring case; the search stops there.
    Result classNames(const QString &search = QString()) const;
    // The selector texts of the no-search call, one per line (CR LF between them).
    QString classNamesText() const;

    // Reads a file from disk: decoded by its detected encoding, line breaks made CR LF.
    static std::optional<QString> readDiskFile(const QString &path);

    // The document's style text: from after the ">" of the first "<style" (any case) up to
    // the next "<". Start and length in the text; nothing without a style block.
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    static std::optional<Span> styleBlock(QStringView text);

    // Scans a style text. Without a search name, appends every selector text to selectors
    // and returns nothing; with one, returns the 0-based offset of the "{" (or "/*") that
    // ends the first match.
    static std::optional<qsizetype> scan(QStringView style, const QString &search,
                                         QStringList *selectors);

private:
    void report(const QString &message) const;

    QString m_text;
    QString m_path;
    Reader m_reader;
    Progress m_progress;
};
