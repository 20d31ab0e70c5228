#pragma once

#include <QByteArrayView>
#include <QList>

// The pieces of a style sheet that the CSS highlighter colours differently, found in the
// UTF-8 bytes of a style element's content or of a style attribute's value. Used to colour
// the CSS embedded in a page, which the page's highlighter leaves plain.
//
// The scan is a single pass with a little state (nesting of blocks, property or value); it
// never fails: text that is not CSS is given some kind all the same.
namespace csstokens {

enum class Kind {
    Selector,          // element names, "*", keyframe selectors ("from", "50%")
    ClassSelector,     // ".name"
    IdSelector,        // "#name"
    PseudoSelector,    // ":hover", "::before"
    AttributeSelector, // "[type=text]", brackets included
    AtRule,            // "@media", "@import"
    Property,          // "color", "--custom"
    Value,             // everything after the colon: words, numbers, colours, functions
    Important,         // "!important"
    String,            // quoted, quotes included
    Comment,           // "/* ... */", marks included
    Punctuation        // "{", "}", ":", ";", ",", combinators
};
constexpr int kKindCount = int(Kind::Punctuation) + 1;

struct Run {
    qsizetype start = 0; // byte offset in the scanned text
    qsizetype length = 0;
    Kind kind = Kind::Selector;
    bool operator==(const Run &other) const = default;
};

enum class Mode {
    StyleSheet,  // a style element: rules, at-rules and comments
    Declarations // a style attribute: "property: value; ..." only
};

// The runs of text in order, without white space between them. Runs that end at or before
// from are left out (the scan still starts at the beginning of text, which holds the state).
QList<Run> scan(QByteArrayView text, Mode mode, qsizetype from = 0);

} // namespace csstokens
