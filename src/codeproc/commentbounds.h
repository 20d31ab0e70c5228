#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The comment around the caret, for editing it in the comment window: an HTML comment
// ("<!--" … "-->") or, when the caret is in none, a CSS or JavaScript comment ("/*" … "*/").
// The whole text is searched, so a comment of any length is found whole.
namespace commentbounds {

enum class Kind { Html, Code };

struct Comment {
    qsizetype start = 0;  // offset of "<!--" or "/*"
    qsizetype length = 0; // through the end of "-->" or "*/"
    Kind kind = Kind::Html;
    QString text; // the comment's text as the comment window takes it
};

// The caret is inside a comment when it stands after the first character of the last
// opening before it and before the end of the closing that follows that opening. An
// opening without a closing is no comment.
std::optional<Comment> around(QStringView text, qsizetype caret);

// The text between the comment marks with each run of three blanks turned into a line break
// (CR LF), trimmed.
QString editableText(QStringView inner);

} // namespace commentbounds
