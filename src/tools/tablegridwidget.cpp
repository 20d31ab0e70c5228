/*
 * Paints a TableGrid and turns mouse positions into 1-based cell coordinates. Squares are kCell
 * pixels wide but start kPitch pixels apart, one pixel less, so neighbours share a border. A
 * one-pixel margin surrounds the whole grid. Moves go to TableGrid::move and emit gridChanged;
 * presses go to TableGrid::press and emit pressed with its message, or with empty text when there
 * is none.
 */
#include "tools/tablegridwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
QColor fillOf(TableGrid::Shade shade) {
    switch (shade) {
    case TableGrid::Shade::Outside:
        return Qt::white;
    case TableGrid::Shade::Inside:
        return QColor(0xD2, 0xE8, 0xFF);
    case TableGrid::Shade::Selecting:
        return QColor(0xFF, 0xE2, 0xB3);
    case TableGrid::Shade::Merged:
        return QColor(0x84, 0xAF, 0xFF);
    case TableGrid::Shade::Overlapping:
        return QColor(0xFF, 0x00, 0x00);
    }
    return Qt::white;
}
// For a 10-cell side: 9 × 29 + 30 = 291 pixels, and the two margin pixels make the widget 293
// square.
constexpr int kSide = (TableGrid::kSize - 1) * TableGridWidget::kPitch + TableGridWidget::kCell;
} // namespace

TableGridWidget::TableGridWidget(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DRAWPAN"));
    setMouseTracking(true);
    setFixedSize(kSide + 2, kSide + 2);
    setCursor(Qt::PointingHandCursor);
}

QSize TableGridWidget::sizeHint() const {
    return {kSide + 2, kSide + 2};
}

QPoint TableGridWidget::cellAt(const QPoint &position) {
    // The margin pixel is subtracted first. For example, x = 60 gives 59 / 29 = 2, which is cell
    // 3. max(0) maps the margin to cell 1, and the clamp keeps the last edge pixel in cell kSize.
    const auto one = [](int v) { return std::clamp(v / kPitch + 1, 1, TableGrid::kSize); };
    return {one(std::max(0, position.x() - 1)), one(std::max(0, position.y() - 1))};
}

QPoint TableGridWidget::centreOf(int column, int row) {
    // Column 3 gives 1 + 2 × 29 + 15 = 74.
    return {1 + (column - 1) * kPitch + kCell / 2, 1 + (row - 1) * kPitch + kCell / 2};
}

void TableGridWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QColor border(0x80, 0x80, 0x80);
    // Merged groups are drawn as one square over their cells, so the user sees the cell
    // the table will have.
    for (int r = 1; r <= TableGrid::kSize; ++r) {
        for (int c = 1; c <= TableGrid::kSize; ++c) {
            // Width kCell-1 because drawRect with a one-pixel pen covers one pixel more, so each
            // square spans kCell pixels.
            const QRect cell(1 + (c - 1) * kPitch, 1 + (r - 1) * kPitch, kCell - 1, kCell - 1);
            painter.fillRect(cell, fillOf(m_grid.shade(c, r)));
            painter.setPen(border);
            painter.drawRect(cell);
        }
    }
    // Groups are painted after all the cells, so each group's single square covers the inner
    // borders of its cells.
    for (const TableGrid::Group &group : m_grid.groups()) {
        const QRect area(1 + (group.column - 1) * kPitch, 1 + (group.row - 1) * kPitch,
                         (group.width - 1) * kPitch + kCell - 1,
                         (group.height - 1) * kPitch + kCell - 1);
        painter.fillRect(area, fillOf(TableGrid::Shade::Inside));
        painter.setPen(border);
        painter.drawRect(area);
    }
}

void TableGridWidget::mouseMoveEvent(QMouseEvent *event) {
    const QPoint cell = cellAt(event->position().toPoint());
    m_grid.move(cell.x(), cell.y());
    update();
    emit gridChanged();
}

void TableGridWidget::mousePressEvent(QMouseEvent *event) {
    const QPoint cell = cellAt(event->position().toPoint());
    const auto message = m_grid.press(cell.x(), cell.y());
    update();
    emit pressed(message.value_or(QString()));
}
