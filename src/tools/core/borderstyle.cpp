/*
 * Turns the five border rows into a CSS declaration string, lays it out for table use when asked,
 * and wraps it in a small preview page. build walks the rows in the order of kProperties, so row 0
 * writes border and rows 1 to 4 write the single sides.
 */
#include "tools/core/borderstyle.h"

using namespace Qt::StringLiterals;

namespace borderstyle {

namespace {
// Indexed by row position, so this list must follow the Rows order: all sides, left, right, top,
// bottom.
const char *const kProperties[] = {"border", "border-left", "border-right", "border-top",
                                   "border-bottom"};
QString lineName(Line line) {
    switch (line) {
    case Line::Solid:
        return u"solid"_s;
    case Line::Dashed:
        return u"dashed"_s;
    case Line::Dotted:
        return u"dotted"_s;
    }
    // Reached only for a value outside the enum, which falls back to solid.
    return u"solid"_s;
}
} // namespace

Result build(const Rows &rows) {
    Result result;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        if (!row.used)
            continue;
        // A used row 1 with width "2" and Dashed gives "border-left:2px dashed", then a space, the
        // colour from webColour and ';'.
        result.style += QLatin1String(kProperties[i]) + u':' + row.width + u"px "_s +
                        lineName(row.line) + u' ' + textutil::webColour(row.colour, true) + u';';
        // The note is raised only when the width text is exactly "1"; " 1" or "1.0" do not match.
        if (row.line == Line::Dotted && row.width == u"1"_s)
            result.dottedNote = true;
    }
    return result;
}

QString arranged(const QString &style, bool forTable) {
    if (!forTable)
        return style;
    QString text = style;
    // Every ';' gets CR LF after it, and the trailing blanks are then cut, so "a;b;" becomes
    // "a;\r\nb;".
    text.replace(u';', u";\r\n"_s);
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString previewPage(textutil::ColourValue pageBackground, textutil::ColourValue boxBackground,
                    const QString &style) {
    return u"<html><body style=\"margin:20px;background:"_s + textutil::webColour(pageBackground) +
           u";\"><div style=\"width:80px;height:90px;background:"_s +
           textutil::webColour(boxBackground) + u';' + style + u"\"></body></html>"_s;
}

QString dottedNoteText() {
    return u"* Просмотр и IE могут не\r\nподдерж. точечный стиль"_s;
}

} // namespace borderstyle
