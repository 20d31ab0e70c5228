#pragma once

#include <QString>

// What a search engine reads of a page: its title, its description and keywords meta tags
// and the indexable text of its body.
namespace seo {

// A span of the document's text as 0-based offsets, end exclusive; both -1 when the page has
// no such part. start == end is an empty span that still marks where text goes.
struct TextRange {
    qsizetype start = -1;
    qsizetype end = -1;
    bool found() const { return start >= 0; }
};

struct PageAnalysis {
    QString title;
    QString description;
    QString keywords;
    TextRange titleRange;
    TextRange descriptionRange;
    TextRange keywordsRange;
    // " " + each run of text of the body, line breaks made blanks.
    QString bodyText;
};

enum class PageField { Title, Description, Keywords };

// Reads the page on the markup tokenizer. Only the head counts for the title and the meta
// tags (the first of each, before <body>); a meta tag is recognised only when it is written
// name="description" (or "keywords", in lower case) directly followed by its content.
PageAnalysis analysePage(const QString &text);

const TextRange &rangeOf(const PageAnalysis &page, PageField field);

// Why a field cannot be written back into the page; empty when it can.
QString applyProblem(const PageAnalysis &page, PageField field, const QString &value);
// The text that replaces the field's range.
QString fieldReplacement(const QString &value);
// The page with the field's range replaced.
QString applyField(const QString &text, const PageAnalysis &page, PageField field,
                   const QString &value);

// The two lines of the simulated search answer: the title cut to 60 characters and the
// description to 128 (" ..." marks the cut), "?" for an empty one.
QString answerTitle(const QString &title);
QString answerDescription(const QString &description);

} // namespace seo
