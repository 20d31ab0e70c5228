#pragma once

#include "tools/core/tablegrid.h"

#include <QWidget>

// Draws a TableGrid as 10 by 10 squares of 30 pixels that share their borders and feeds it
// the mouse: moves, and presses of any button.
class TableGridWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCell = 30;
    static constexpr int kPitch = 29;

    explicit TableGridWidget(QWidget *parent = nullptr);

    TableGrid &grid() { return m_grid; }
    const TableGrid &grid() const { return m_grid; }

    // The grid cell under a point of the widget, clamped to the grid.
    static QPoint cellAt(const QPoint &position);
    // The middle of a cell, for tests and for the keyboard.
    static QPoint centreOf(int column, int row);

    QSize sizeHint() const override;

signals:
    // After a move changed what the grid shows.
    void gridChanged();
    // A press; message is empty unless the grid refused it.
    void pressed(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TableGrid m_grid;
};
