#pragma once

#include <QWidget>

// The bar between groups of toolbar buttons: 11 × 20 standing on a tab, 20 × 11 lying on
// the quick panel.
class ToolbarSeparator : public QWidget {
    Q_OBJECT
public:
    ToolbarSeparator(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
};
