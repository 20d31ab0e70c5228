#pragma once

#include <QList>
#include <QString>
#include <optional>

// The table window's 10 by 10 grid without its drawing: the chosen size, the merged groups
// and the three mouse modes (choosing the size, waiting for a merge's start cell, waiting for
// its end cell). Columns and rows count from 1; a cell is (column, row).
class TableGrid {
public:
    static constexpr int kSize = 10;

    enum class Mode { ChoosingSize, WaitingForStart, WaitingForEnd };
    enum class Shade { Outside, Inside, Selecting, Merged, Overlapping };

    // One merged rectangle; its head is the top-left cell.
    struct Group {
        int column = 1;
        int row = 1;
        int width = 1;
        int height = 1;
        bool contains(int c, int r) const {
            return c >= column && c < column + width && r >= row && r < row + height;
        }
        bool operator==(const Group &) const = default;
    };

    TableGrid() { reset(); }

    // Back to the state of a freshly shown window: size mode, 1 by 1, no groups.
    void reset();

    Mode mode() const { return m_mode; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    const QList<Group> &groups() const { return m_groups; }
    Shade shade(int column, int row) const;

    // The first group holding the cell, as the markup builder asks; nothing for a plain cell.
    std::optional<Group> groupAt(int column, int row) const;

    // The mouse over a cell. Coordinates outside 1..10 are clamped.
    void move(int column, int row);
    // A press on a cell; the message to show when the press is refused, else nothing.
    std::optional<QString> press(int column, int row);

    // The size for the window's size label, "3 x 2".
    QString sizeText() const;
    // The instruction for the current mode.
    QString instruction() const;

private:
    void repaintTable();
    void paintSelection();
    Shade &at(int column, int row) { return m_shades[(row - 1) * kSize + (column - 1)]; }
    Shade at(int column, int row) const { return m_shades[(row - 1) * kSize + (column - 1)]; }

    Mode m_mode = Mode::ChoosingSize;
    int m_columns = 1;
    int m_rows = 1;
    int m_startColumn = 1;
    int m_startRow = 1;
    int m_endColumn = 1;
    int m_endRow = 1;
    QList<Group> m_groups;
    Shade m_shades[kSize * kSize];
};
