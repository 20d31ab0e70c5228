#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// The open documents in tab order, with what the program must know of each file.
class DocumentList {
public:
    // Length and digest of a text: what the changed test compares.
    struct TextPrint {
        qsizetype length = -1;
        QByteArray digest;
        bool operator==(const TextPrint &o) const = default;
    };
    // The print of a text with both ends stripped of characters below code 33.
    static TextPrint printOf(QStringView text);

    // How a file's text breaks its lines. Every break is CR LF in the editor; uniform breaks
    // go back on saving. A file of mixed breaks keeps each break as it was while it is not
    // edited, and takes its most frequent break once it is.
    enum class Breaks { None, CrLf, Lf, Cr, Mixed };

    struct Record {
        QString path;
        int encoding = 1;
        QString highlightType = QStringLiteral("auto");
        // The file's line breaks, written again on saving; new documents use LF.
        Breaks breaks = Breaks::Lf;
        // For Mixed: each break of the file in order, as breakPattern() gives it.
        QByteArray breakPattern;
        // The program made the placeholder file of this document in this run.
        bool createdNew = false;
        // Fingerprint of the file's text as last read or written (line breaks as CR LF, both
        // ends stripped), for the changed test; valid while the file's modification time is
        // fileTime. A fingerprint instead of a copy keeps a 100 MB document from holding a
        // second 200 MB text.
        TextPrint saved;
        QDateTime fileTime;
    };

    int count() const { return int(m_records.size()); }
    Record &at(int index) { return m_records.at(index); }
    const Record &at(int index) const { return m_records.at(index); }
    void append(const Record &record) { m_records.push_back(record); }
    void remove(int index);
    void move(int from, int to);

    // Index of the document whose file is path (compared by canonical path, exactly), -1.
    int indexOf(const QString &path) const;
    QStringList paths() const;

    // The record text of the original design: path*encoding*type.
    QString recordText(int index) const;

    // Name of the n-th new document of a run (n from 1).
    static QString newDocumentName(int n);
    // The name as shown in "already open": long names keep 23 characters at each end.
    static QString shortenedName(const QString &name);

    static Breaks analyseBreaks(QStringView text);
    // Every LF or CR alone becomes CR LF (for Lf, Cr and Mixed texts).
    static QString toCrLf(const QString &text, Breaks breaks);
    // CR LF back to the file's own break.
    static QString fromCrLf(const QString &text, Breaks breaks);
    // One letter per line break of text, in order: 'c' CR LF, 'n' LF, 'r' CR.
    static QByteArray breakPattern(QStringView text);
    // A CR LF text with its breaks put back as pattern lists them; an empty string when the
    // number of breaks differs.
    static QString withBreakPattern(const QString &text, const QByteArray &pattern);
    // The break used most often in pattern (CrLf, then Lf, then Cr on a tie).
    static Breaks mostFrequentBreak(const QByteArray &pattern);

    // Both ends stripped of characters below code 33, as the changed test compares.
    static QString stripped(const QString &text);
    static QStringView strippedView(QStringView text);

private:
    std::vector<Record> m_records;
};
