#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The colours the user gave the kinds of one highlighter (HTMLSynt.ini, CSSSynt.ini). The file
// is an INI text in Windows-1251 with CR LF after every line, one section per kind with the
// keys Foreground and Background (colour texts) and Style (letters B, I, U, S). It travels in
// settings profiles, so it is written in one stable order. A kind without a section keeps the
// highlighter's built-in look; unknown sections and keys are ignored.
class HighlighterScheme {
public:
    struct Kind {
        QString name; // section name
        QString hint; // what the settings window shows for it
    };

    struct Attribute {
        std::optional<quint32> foreground;
        std::optional<quint32> background;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool operator==(const Attribute &) const = default;
    };

    // The kinds of the "html" and "css" highlighters, in file order; empty for any other.
    static const QList<Kind> &kinds(const QString &highlighter);
    // "HTMLSynt.ini" or "CSSSynt.ini".
    static QString fileName(const QString &highlighter);

    explicit HighlighterScheme(const QString &highlighter = QString());

    QString highlighter() const { return m_highlighter; }
    std::optional<Attribute> attribute(const QString &kind) const;
    void setAttribute(const QString &kind, const Attribute &attribute);
    bool isEmpty() const;

    static HighlighterScheme parse(const QString &highlighter, const QByteArray &bytes);
    QByteArray toBytes() const;

    // The file in folder; a missing or unreadable one gives an empty scheme.
    static HighlighterScheme read(const QString &highlighter, const QString &folder);
    // Written atomically; the message, empty on success.
    QString write(const QString &folder) const;

private:
    QString m_highlighter;
    QList<std::optional<Attribute>> m_attributes; // one per kind
};
