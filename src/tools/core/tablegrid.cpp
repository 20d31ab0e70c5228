/*
 * Keeps the model behind a kSize by kSize table picker: the chosen column and row counts, the list
 * of merged rectangles and a shade per cell that a view can draw. Mouse input arrives through move
 * and press. move tracks either the table size or the end of a selection, depending on the mode.
 * press first fixes the size, then alternates between taking a start cell and an end cell, and
 * appends a group when the finished rectangle is valid. repaintTable derives every shade from the
 * size and the groups, and paintSelection lays the current selection over that result, so most
 * shade changes start from a full recompute.
 */
#include "tools/core/tablegrid.h"

#include <algorithm>

namespace {
// Forces a coordinate into 1..kSize, so 0 becomes 1 and 15 becomes 10; callers can then pass the
// result to at(), which does no range check of its own.
int clampCell(int value) {
    return std::clamp(value, 1, TableGrid::kSize);
}
} // namespace

void TableGrid::reset() {
    m_mode = Mode::ChoosingSize;
    m_columns = 1;
    m_rows = 1;
    m_startColumn = m_startRow = m_endColumn = m_endRow = 1;
    m_groups.clear();
    // Every cell is cleared before the single cell (1, 1) is marked Inside, which matches the 1 by
    // 1 size set above.
    std::fill(std::begin(m_shades), std::end(m_shades), Shade::Outside);
    at(1, 1) = Shade::Inside;
}

TableGrid::Shade TableGrid::shade(int column, int row) const {
    // Coordinates outside the grid answer Outside instead of reaching at(), whose index arithmetic
    // would run past m_shades.
    if (column < 1 || row < 1 || column > kSize || row > kSize)
        return Shade::Outside;
    return at(column, row);
}

std::optional<TableGrid::Group> TableGrid::groupAt(int column, int row) const {
    // Scans the groups in the order they were appended; if two groups covered one cell, the
    // earlier one would be returned.
    for (const Group &group : m_groups) {
        if (group.contains(column, row))
            return group;
    }
    return std::nullopt;
}

void TableGrid::repaintTable() {
    for (int r = 1; r <= kSize; ++r) {
        for (int c = 1; c <= kSize; ++c) {
            // Cells past the chosen column or row count are Outside. Inside the table, a cell
            // covered by any group is Merged and every other cell is Inside.
            if (c > m_columns || r > m_rows)
                at(c, r) = Shade::Outside;
            else
                at(c, r) = groupAt(c, r) ? Shade::Merged : Shade::Inside;
        }
    }
}

void TableGrid::paintSelection() {
    repaintTable();
    // A one-cell selection keeps the plain table shading, so the Selecting shade that press gave
    // the start cell is cleared by the repaintTable call above.
    if (m_endColumn == m_startColumn && m_endRow == m_startRow)
        return;
    // The first pass only finds out whether the rectangle from start to end holds any Merged cell.
    // The second pass then shades all its non-merged cells alike, as Overlapping or as Selecting.
    bool touchesGroup = false;
    for (int r = m_startRow; r <= m_endRow; ++r) {
        for (int c = m_startColumn; c <= m_endColumn; ++c) {
            if (at(c, r) == Shade::Merged)
                touchesGroup = true;
        }
    }
    for (int r = m_startRow; r <= m_endRow; ++r) {
        for (int c = m_startColumn; c <= m_endColumn; ++c) {
            if (at(c, r) != Shade::Merged)
                at(c, r) = touchesGroup ? Shade::Overlapping : Shade::Selecting;
        }
    }
}

void TableGrid::move(int column, int row) {
    column = clampCell(column);
    row = clampCell(row);
    switch (m_mode) {
    case Mode::ChoosingSize:
        m_columns = column;
        m_rows = row;
        repaintTable();
        break;
    case Mode::WaitingForStart:
        // Until a start cell has been pressed, hovering over cells changes nothing.
        break;
    case Mode::WaitingForEnd:
        // The end is held inside the chosen size. For example, a move to (8, 5) on a 4 by 3 table
        // puts the end at (4, 3).
        m_endColumn = std::min(column, m_columns);
        m_endRow = std::min(row, m_rows);
        paintSelection();
        break;
    }
}

std::optional<QString> TableGrid::press(int column, int row) {
    column = clampCell(column);
    row = clampCell(row);
    switch (m_mode) {
    case Mode::ChoosingSize:
        // The first press keeps the size the mouse last chose and switches to merging.
        m_mode = Mode::WaitingForStart;
        return std::nullopt;
    case Mode::WaitingForStart: {
        const Shade s = at(column, row);
        // A start on a Merged or Outside cell is refused with a message, and the mode stays
        // WaitingForStart.
        if (s == Shade::Merged || s == Shade::Outside)
            return QStringLiteral("Выберите другую начальную ячейку");
        m_startColumn = m_endColumn = column;
        m_startRow = m_endRow = row;
        m_mode = Mode::WaitingForEnd;
        // Only the start cell is shaded here; the full selection is painted by later moves.
        at(column, row) = Shade::Selecting;
        return std::nullopt;
    }
    case Mode::WaitingForEnd:
        break;
    }

    // The press itself names the end cell: a double click with no move between the two
    // presses must not close on an end cell left from an earlier merge.
    move(column, row);
    // The mode goes back to WaitingForStart whatever the outcome, so a refused merge simply starts
    // over from a new start cell.
    m_mode = Mode::WaitingForStart;
    bool overlapping = false;
    // Only paintSelection sets Overlapping, and only when the rectangle touches a group, so one
    // Overlapping cell anywhere means this selection overlaps a merge.
    for (const Shade s : m_shades) {
        if (s == Shade::Overlapping)
            overlapping = true;
    }
    std::optional<QString> message;
    if (overlapping) {
        message = QStringLiteral("Невозможно объединить выбранные ячейки");
    } else {
        const int width = m_endColumn - m_startColumn + 1;
        const int height = m_endRow - m_startRow + 1;
        // A width or height below 1 means the end lies left of or above the start, so nothing is
        // merged; a 1 by 1 rectangle is no merge either. For example, start (2, 1) and end (3, 2)
        // give width 2 and height 2, so a four-cell group is added.
        if (width >= 1 && height >= 1 && width * height > 1)
            m_groups.append(Group{m_startColumn, m_startRow, width, height});
    }
    // Recomputes the shades so that a new group shows as Merged and any cells left Selecting or
    // Overlapping are cleared.
    repaintTable();
    return message;
}

QString TableGrid::sizeText() const {
    return QString::number(m_columns) + QStringLiteral(" x ") + QString::number(m_rows);
}

QString TableGrid::instruction() const {
    switch (m_mode) {
    case Mode::ChoosingSize:
        return QStringLiteral("Количество ячеек, после выбора кликните мышью");
    case Mode::WaitingForStart:
        return QStringLiteral("Объединение ячеек (если нужно), кликните на начальную");
    case Mode::WaitingForEnd:
        return QStringLiteral("Объединение ячеек, выберите конечную");
    }
    // Reached only if m_mode held a value outside the three listed modes.
    return {};
}
