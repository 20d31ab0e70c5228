#pragma once

#include <QString>

class TableGrid;

// What the table window adds to the grid when it builds the markup.
struct TableOptions {
    bool centred = false;     // align="center"
    bool indentCells = true;  // a tab before every cell line
    bool cellComments = true; // " <!-- row - column -->" after every opening cell tag
    int spacing = 0;
    int padding = 0;
    QString className; // as the class drop-down shows it; its placeholder or "Нет класса" add none
    QString style;
    QString indent; // the caret line's indentation, written after every line break
};

namespace tablemarkup {

// The table element for the grid's size and groups, CR LF line breaks, ending in a line
// break followed by the indentation.
QString build(const TableGrid &grid, const TableOptions &options);

} // namespace tablemarkup
