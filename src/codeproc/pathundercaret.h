#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class EditTarget;

// A file path written at the caret: a document ("about.html", "css/site.css") or a picture
// ("img/logo.png"). Only the caret's own line is looked at, and no more than kSpan
// characters of it on either side of the caret, so a click costs the same in any document.
// Paths are returned exactly as written: letter case and "/" kept.
namespace pathundercaret {

constexpr qsizetype kSpan = 2048;

struct Found {
    qsizetype start = 0;  // offset of the path's first character in the text
    qsizetype length = 0; // through the end of its extension
    QString path;         // the text itself
};

// Extensions recognised, upper case, in the order they are tried.
const QStringList &documentExtensions(); // HTML, HTM, CSS, JS, textEdit
const QStringList &imageExtensions();    // BMP, ICO, JPG, GIF, PNG, SWF

// Reading forwards from the character just before the caret, the first "." followed by one
// of the extensions (in any case, and not followed by a letter or digit, so "a.json" is not
// "a.js") ends the path; it begins after the nearest double quote, apostrophe, "(" or "="
// before it. A blank, quote, bracket, ";", "<", "=", ">", line break or tab met first means
// there is none, and so does a path without such an opening character on its line.
std::optional<Found> pathAt(QStringView text, qsizetype caret, const QStringList &extensions);

std::optional<Found> documentPathAt(QStringView text, qsizetype caret);
std::optional<Found> imagePathAt(QStringView text, qsizetype caret);

// The same on an edit target, reading only the line that holds caret.
std::optional<Found> documentPathAt(const EditTarget &target, qsizetype caret);
std::optional<Found> imagePathAt(const EditTarget &target, qsizetype caret);

// The 0-based line that holds offset (a line break belongs to the line it ends).
int lineOfOffset(const EditTarget &target, qsizetype offset);

} // namespace pathundercaret
