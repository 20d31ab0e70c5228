/*
 * A fixed-size widget that paints a two-pixel etched line through its middle, along its long side,
 * standing or lying by orientation.
 */
#include "commands/toolbarseparator.h"

#include <QPainter>

ToolbarSeparator::ToolbarSeparator(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_orientation(orientation) {
    if (orientation == Qt::Vertical)
        setFixedSize(11, 20);
    else
        setFixedSize(20, 11);
}

// An etched line: a dark stroke with a light one beside it.
void ToolbarSeparator::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QColor dark(0xA0, 0xA8, 0xB0);
    const QColor light(Qt::white);
    if (m_orientation == Qt::Vertical) {
        // For a width of 11, x = 11 / 2 - 1 = 4, so the strokes take columns 4 and 5. They stop 2
        // pixels short of each end.
        const int x = width() / 2 - 1;
        p.fillRect(QRect(x, 2, 1, height() - 4), dark);
        p.fillRect(QRect(x + 1, 2, 1, height() - 4), light);
    } else {
        const int y = height() / 2 - 1;
        p.fillRect(QRect(2, y, width() - 4, 1), dark);
        p.fillRect(QRect(2, y + 1, width() - 4, 1), light);
    }
}
