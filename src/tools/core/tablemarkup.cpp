/*
 * Turns a TableGrid into the HTML text of a table element. Each grid row becomes a tr, with a td
 * for each plain cell. Each merged group becomes a single td at its head cell, carrying colspan
 * and rowspan, and the group's other cells are left out. The options decide cell indentation, the
 * per-cell position comments, alignment, class, style, and the cellspacing and cellpadding values.
 * Every line break is CR LF, and when an indent is given it follows each break.
 */
#include "tools/core/tablemarkup.h"

#include "foundation/htmlhelpers.h"
#include "tools/core/tablegrid.h"

using namespace Qt::StringLiterals;

namespace tablemarkup {

QString build(const TableGrid &grid, const TableOptions &options) {
    const QString tab = options.indentCells ? u"\t"_s : QString();
    QString rows;
    for (int r = 1; r <= grid.rows(); ++r) {
        QString cells;
        for (int c = 1; c <= grid.columns(); ++c) {
            const QString comment =
                options.cellComments
                    ? u" <!-- "_s + QString::number(r) + u" - "_s + QString::number(c) + u" -->"_s
                    : QString();
            const auto group = grid.groupAt(c, r);
            if (!group) {
                cells += tab + u"<td>"_s + comment + u"\r\n\t\r\n"_s + tab + u"</td>\r\n"_s;
                continue;
            }
            if (group->column != c || group->row != r)
                continue; // covered by the group's head
            QString spans;
            // A span attribute is written only when it exceeds 1. For example, a 2 by 1 group
            // gives colspan="2" and no rowspan.
            if (group->width > 1)
                spans += u" colspan=\""_s + QString::number(group->width) + u'"';
            if (group->height > 1)
                spans += u" rowspan=\""_s + QString::number(group->height) + u'"';
            cells += tab + u"<td"_s + spans + u'>' + comment + u"\r\n\r\n"_s + tab + u"</td>\r\n"_s;
        }
        // A row whose every cell lies under groups headed in earlier rows produces no cells and is
        // skipped, so no empty tr is written.
        if (!cells.isEmpty())
            rows += u"<tr>\r\n"_s + cells + u"</tr>\r\n"_s;
    }

    QString attributes;
    if (options.centred)
        attributes += u" align=\"center\""_s;
    const QString &className = options.className;
    // The class drop-down's placeholder text and its no-class entry are not class names, so they
    // add no attribute, just as an empty name does.
    if (!className.isEmpty() && className != u"Класс таблицы"_s && className != u"Нет класса"_s)
        attributes += u" class=\""_s + htmlhelpers::attributeValue(className) + u'"';
    const QString style = options.style.trimmed();
    if (!style.isEmpty())
        attributes += u" style=\""_s + htmlhelpers::attributeValue(style) + u'"';

    QString text = u"<table cellspacing=\""_s + QString::number(options.spacing) +
                   u"\" cellpadding=\""_s + QString::number(options.padding) + u'"' + attributes +
                   u">\r\n"_s + rows + u"</table>\r\n"_s;
    // The replace runs after assembly, so it reaches every break, including the one after the
    // closing tag; the text therefore ends with the indent.
    if (!options.indent.isEmpty())
        text.replace(u"\r\n"_s, u"\r\n"_s + options.indent);
    return text;
}

} // namespace tablemarkup
