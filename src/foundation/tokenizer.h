#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Cuts an HTML text into a flat list of tokens for the page analysis: tags, attribute names
// and values, comments, processing instructions, script and style contents, runs of text.
// One pass over the text; any input is accepted.
//
// Each token is also kept as a line "position type payload": the position zero-padded to as
// many digits as the text's length has, the type character, and for most types a blank and
// the lower-case payload (no blank when the payload is empty).
class HtmlTokenizer {
public:
    struct Token {
        qsizetype position = 0;
        QChar type;
        QString payload;
    };

    // Token types.
    static constexpr char16_t OpeningTag = u'<';
    static constexpr char16_t ClosingTag = u'/';
    static constexpr char16_t SelfClosed = u']'; // at the "/" of "/>"
    static constexpr char16_t AttributeName = u'p';
    static constexpr char16_t Value = u'v';      // written after "="
    static constexpr char16_t QuotedText = u'"'; // quoted text without "=" before it
    static constexpr char16_t Comment = u'!';
    static constexpr char16_t Processing = u'?'; // payload: offset just before "?>"
    static constexpr char16_t ScriptEnd = u'.';  // at the first character of the content
    static constexpr char16_t Text = u't';       // payload: length of the run

    HtmlTokenizer() = default;
    explicit HtmlTokenizer(QStringView text) { tokenize(text); }

    // Replaces the token list with that of text.
    void tokenize(QStringView text);

    const QList<Token> &tokens() const { return m_tokens; }
    const QStringList &lines() const { return m_lines; }
    qsizetype count() const { return m_tokens.size(); }

    // 0 and type 0 outside the list.
    qsizetype position(qsizetype index) const;
    QChar type(qsizetype index) const;

    // Empty outside the list.
    QString payload(qsizetype index) const;

private:
    void add(qsizetype position, char16_t type, const QString &payload = {});

    QList<Token> m_tokens;
    QStringList m_lines;
    int m_width = 1;
};
