#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <string>

// The markup checker: one pass over a document, character by character, with a small state
// machine instead of a parser. It collects findings with their character positions and stops
// at the first structural error it cannot get past (a fatal finding).
//
// Positions are 1-based character indexes into the text as the editor holds it (a line break
// counts two, CR LF), so the finding at position p is the character at offset p - 1.
class MarkupChecker {
public:
    enum class Kind { Fatal, Important, Remark, Message };

    struct Finding {
        // 1-based character position; 0 for a message about the whole document.
        qsizetype position = 0;
        // Characters the finding covers: 1, or 0 for a message about the whole document.
        qsizetype length = 0;
        Kind kind = Kind::Message;
        QString message;

        qsizetype offset() const { return position - 1; }
        // The finding as the checker window stores it: kind letter, position, ": ", message.
        QString line() const;
        bool operator==(const Finding &other) const = default;
    };

    struct DocumentType {
        // HTML or PHP; anything else gets a warning that the check may not fit it.
        bool markup = true;
        // The document file's extension without the dot, upper case (for the warning).
        QString extension;

        static DocumentType ofPath(const QString &path);
    };

    // Whether a file (or folder) exists; tests pass their own.
    using FileExists = std::function<bool(const QString &path)>;

    // Checks text. folder is the document's folder, against which relative links are tested.
    // Never fails and never reads outside text, whatever it holds.
    static QList<Finding> check(QStringView text, const DocumentType &type, const QString &folder,
                                const FileExists &exists);

    // The same check without skipping ahead over characters that change nothing: every
    // character goes through every rule. Slower; tests and the fuzzer compare it with check().
    static QList<Finding> checkCharByChar(QStringView text, const DocumentType &type,
                                          const QString &folder, const FileExists &exists);

    // "f", "i", "r" or "m".
    static QChar kindLetter(Kind kind);
    // A tag name the checker accepts: the classic list and the elements of current HTML,
    // ignoring case. name is the bare name, without the slashes of closing or empty tags.
    static bool isKnownTag(QStringView name);

private:
    MarkupChecker(QStringView text, const QString &folder, const FileExists &exists);
    static QList<Finding> run(QStringView text, const DocumentType &type, const QString &folder,
                              const FileExists &exists, bool skipAhead);
    void scan();
    void step(qsizetype i);
    void endTagName(bool toAttributes);
    void endValue(qsizetype p);
    void checkLink(qsizetype p, qsizetype from, qsizetype to);
    bool endsWith(qsizetype i, QStringView what) const;
    void add(Kind kind, qsizetype position, const QString &message);
    void fatal(qsizetype position, const QString &message);

    QStringView m_text;
    const char16_t *m_s = nullptr;
    qsizetype m_n = 0;
    QString m_folder;
    const FileExists &m_exists;
    QHash<QString, bool> m_existing;
    QString m_path;
    QList<Finding> m_findings;
    bool m_stopped = false;
    bool m_skipAhead = true;

    int m_openCount = 0;
    bool m_afterOpen = false;
    bool m_inComment = false;
    bool m_inRawText = false;
    bool m_inProcessing = false;
    bool m_rawTextPending = false;
    // The closing tag that ends the raw text body now pending or open.
    QStringView m_rawTextEnd;
    bool m_inTagName = false;
    std::u16string m_tagName;
    bool m_lastTagIsDoctype = false;
    qsizetype m_tagStart = 0;
    bool m_inAttributes = false;
    bool m_inAttrName = false;
    std::u16string m_attrName;
    bool m_afterEquals = false;
    bool m_inValue = false;
    qsizetype m_valueStart = 0;
    bool m_doubleOpen = false;
    bool m_singleOpen = false;
    char16_t m_opener = 0;
    bool m_inQuotes = false;
};
