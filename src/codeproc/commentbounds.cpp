/*
 * Finds the comment around a caret by searching the whole text: the last opening before the caret,
 * then the first closing after that opening. HTML comments are tried first.
 */
#include "codeproc/commentbounds.h"

namespace commentbounds {

namespace {

std::optional<Comment> enclosing(QStringView text, qsizetype caret, QStringView open,
                                 QStringView close, Kind kind) {
    if (caret <= 0)
        return std::nullopt;
    // The opening may start at caret - 1 at the latest. In "a<!--x-->b", caret 2 finds the opening
    // at 1 and the closing at 6, giving start 1 and length 8. Caret 9 gives nothing, because 6 + 3
    // <= 9.
    const qsizetype start = text.lastIndexOf(open, caret - 1);
    if (start < 0)
        return std::nullopt;
    const qsizetype end = text.indexOf(close, start + open.size());
    if (end < 0 || end + close.size() <= caret)
        return std::nullopt;
    Comment comment;
    comment.start = start;
    comment.length = end + close.size() - start;
    comment.kind = kind;
    comment.text = editableText(text.mid(start + open.size(), end - start - open.size()));
    return comment;
}

} // namespace

std::optional<Comment> around(QStringView text, qsizetype caret) {
    caret = std::min(caret, text.size());
    if (auto html = enclosing(text, caret, u"<!--", u"-->", Kind::Html))
        return html;
    return enclosing(text, caret, u"/*", u"*/", Kind::Code);
}

QString editableText(QStringView inner) {
    QString text = inner.toString();
    text.replace(QLatin1String("   "), QLatin1String("\r\n"));
    return text.trimmed();
}

} // namespace commentbounds
