#pragma once

#include <QWidget>

// One of the browser panel's pixel rulers: page coordinates along the top or left edge of
// the view at the page's zoom.
class PixelRuler : public QWidget {
    Q_OBJECT
public:
    explicit PixelRuler(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setFactor(double factor);
    double factor() const { return m_factor; }
    Qt::Orientation orientation() const { return m_orientation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
    double m_factor = 1.0;
};
