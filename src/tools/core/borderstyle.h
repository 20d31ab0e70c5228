#pragma once

#include "foundation/textutil.h"

#include <QString>
#include <array>

// The border window's declarations, apart from the window.
namespace borderstyle {

enum class Line { Solid, Dashed, Dotted };

struct Row {
    bool used = false;
    QString width = QStringLiteral("1"); // the width field's text, used as typed
    Line line = Line::Solid;
    textutil::ColourValue colour = textutil::rgb(0x80, 0x80, 0x80);
};

// All sides, left, right, top, bottom: the order the declarations are written in.
using Rows = std::array<Row, 5>;

struct Result {
    QString style;
    bool dottedNote = false; // a one-pixel dotted line, which some browsers draw poorly
};

Result build(const Rows &rows);

// The text the document gets: the style as built, or with forTable one declaration per line
// and no line break after the last.
QString arranged(const QString &style, bool forTable);

// The preview page: a sample box with the style on the chosen backgrounds.
QString previewPage(textutil::ColourValue pageBackground, textutil::ColourValue boxBackground,
                    const QString &style);

// The note shown beside the preview for a one-pixel dotted line.
QString dottedNoteText();

} // namespace borderstyle
