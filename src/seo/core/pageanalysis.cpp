/*
 * Extracts a page's title, description and keywords with their text ranges, plus its body text, in
 * one pass over the markup tokenizer's tokens. An edited field is written back by splicing over
 * its stored range. The ranges are offsets into the exact text analysed, so applyField must
 * receive that same text, and after one replacement the ranges after it no longer match.
 * applyProblem is the check to run before applyField.
 */
#include "seo/core/pageanalysis.h"

#include "foundation/textutil.h"
#include "foundation/tokenizer.h"

namespace seo {

namespace {

// Just after the ">" that closes the tag starting at tagStart; -1 when the tag never closes.
// A ">" inside a quoted attribute value does not close it.
qsizetype tagEnd(const QString &text, qsizetype tagStart) {
    QChar quote;
    for (qsizetype i = tagStart + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return -1;
}

bool isToken(const HtmlTokenizer &tokens, qsizetype index, QChar type, QStringView payload) {
    return tokens.type(index) == type && tokens.payload(index) == payload;
}

// The value token's text as the document has it (the tokenizer's payload is lower case).
QString documentText(const QString &text, const HtmlTokenizer::Token &token) {
    return text.mid(token.position, token.payload.size());
}

// A meta tag at index written name="<which>" content="…": the content's range.
TextRange metaContent(const QString &text, const HtmlTokenizer &tokens, qsizetype index,
                      QStringView which) {
    // Needs four tokens after the meta tag: name, its value, content, its value. E.g. index 10 in
    // a list of 14 tokens is refused, because index 14 would be out of range.
    if (index + 4 >= tokens.count())
        return {};
    const auto &list = tokens.tokens();
    // The name's value is compared as written in the document, so name="Description" does not
    // match, while the attribute names are compared on the tokenizer's lower-cased payload.
    if (!isToken(tokens, index + 1, HtmlTokenizer::AttributeName, u"name") ||
        tokens.type(index + 2) != HtmlTokenizer::Value ||
        documentText(text, list[index + 2]) != which ||
        !isToken(tokens, index + 3, HtmlTokenizer::AttributeName, u"content") ||
        tokens.type(index + 4) != HtmlTokenizer::Value)
        return {};
    const HtmlTokenizer::Token &value = list[index + 4];
    return {value.position, value.position + value.payload.size()};
}

QString cut(const QString &text, qsizetype length) {
    return text.size() > length ? text.left(length) + QStringLiteral(" ...") : text;
}

} // namespace

PageAnalysis analysePage(const QString &text) {
    PageAnalysis page;
    const HtmlTokenizer tokens(text);
    const auto &list = tokens.tokens();
    bool inBody = false;
    bool titleSeen = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const HtmlTokenizer::Token &token = list[i];
        // Once inside the body, only text tokens and the closing body tag matter. Tags nested in
        // the body add nothing to bodyText.
        if (inBody) {
            if (token.type == HtmlTokenizer::Text) {
                page.bodyText += u' ';
                page.bodyText +=
                    QStringView(text).sliced(token.position, token.payload.toLongLong());
            } else if (token.type == HtmlTokenizer::ClosingTag && token.payload == u"body") {
                break;
            }
            continue;
        }
        if (token.type != HtmlTokenizer::OpeningTag)
            continue;
        // A title or meta tag after <body> is never read, since every later token goes through the
        // body branch above.
        if (token.payload == u"body") {
            inBody = true;
        } else if (token.payload == u"title" && !titleSeen) {
            titleSeen = true;
            // The title goes after the tag's ">", whatever attributes the tag carries.
            const qsizetype end = tagEnd(text, token.position);
            if (end < 0)
                continue;
            // An empty span at the ">" is kept when no text follows, so applyField can still
            // insert a title into <title></title>.
            page.titleRange = {end, end};
            // Skips the tokens that lie inside the title tag itself, such as its attribute names
            // and values, to reach the first token after its ">".
            qsizetype next = i + 1;
            while (next < list.size() && list[next].position < end)
                ++next;
            if (next < list.size() && list[next].type == HtmlTokenizer::Text) {
                const qsizetype length = list[next].payload.toLongLong();
                page.titleRange = {list[next].position, list[next].position + length};
                page.title = text.mid(list[next].position, length);
            }
        } else if (token.payload == u"meta") {
            // Only the first matching meta tag of each kind counts. The same meta tag is tried as
            // description and as keywords, and its name value can match at most one of them.
            if (!page.descriptionRange.found()) {
                page.descriptionRange = metaContent(text, tokens, i, u"description");
                if (page.descriptionRange.found())
                    page.description =
                        text.mid(page.descriptionRange.start,
                                 page.descriptionRange.end - page.descriptionRange.start);
            }
            if (!page.keywordsRange.found()) {
                page.keywordsRange = metaContent(text, tokens, i, u"keywords");
                if (page.keywordsRange.found())
                    page.keywords = text.mid(page.keywordsRange.start,
                                             page.keywordsRange.end - page.keywordsRange.start);
            }
        }
    }
    page.bodyText = textutil::lineBreaksToBlanks(page.bodyText);
    return page;
}

const TextRange &rangeOf(const PageAnalysis &page, PageField field) {
    switch (field) {
    case PageField::Title:
        return page.titleRange;
    case PageField::Description:
        return page.descriptionRange;
    case PageField::Keywords:
        break;
    }
    return page.keywordsRange;
}

QString applyProblem(const PageAnalysis &page, PageField field, const QString &value) {
    if (!rangeOf(page, field).found()) {
        switch (field) {
        case PageField::Title:
            return QStringLiteral("Не найден тег заглавия <title></title> !");
        case PageField::Description:
            return QStringLiteral(
                "Не найден метатег описания <meta name=\"description\" content=\"\"> !");
        case PageField::Keywords:
            return QStringLiteral(
                "Не найден метатег ключевых слов <meta name=\"keywords\" content=\"\"> !");
        }
    }
    // Quotes are refused for the meta fields because their value sits inside the content
    // attribute; the title is element text.
    if (field != PageField::Title && (value.contains(u'"') || value.contains(u'\'')))
        return QStringLiteral(
            "Здесь кавычки недопустимы! Если необходимо, впишите их вручную в код.");
    return QString();
}

QString fieldReplacement(const QString &value) {
    return textutil::trimC(value);
}

QString applyField(const QString &text, const PageAnalysis &page, PageField field,
                   const QString &value) {
    const TextRange &range = rangeOf(page, field);
    if (!range.found())
        return text;
    // E.g. a title range 7..12 in "<title>Hello</title>" with value "Hi" gives
    // "<title>Hi</title>".
    return text.left(range.start) + fieldReplacement(value) + text.mid(range.end);
}

QString answerTitle(const QString &title) {
    return title.isEmpty() ? QStringLiteral("?") : cut(title, 60);
}

QString answerDescription(const QString &description) {
    // The emptiness test uses the trimmed description, but the cut applies to the original, so
    // leading blanks count toward the 128.
    return textutil::trimC(description).isEmpty() ? QStringLiteral("?") : cut(description, 128);
}

} // namespace seo
