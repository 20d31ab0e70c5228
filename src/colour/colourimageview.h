#pragma once

#include <QImage>
#include <QWidget>

// A 24-bit picture of the colour tools (a square or a hue bar) that reports the left button
// pressed, dragged and released on it, in its own pixel coordinates.
class ColourImageView : public QWidget {
    Q_OBJECT
public:
    ColourImageView(int width, int height, QWidget *parent = nullptr);

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    // The pixel at a point, clamped to the picture.
    QRgb pixelAt(QPoint point) const;

    // Report moves with the button up too.
    void setTrackAll(bool on);

    QSize sizeHint() const override { return m_image.size(); }

signals:
    void pressed(QPoint point);
    // While the left button is held, or on every move with trackAll.
    void moved(QPoint point, bool buttonHeld);
    void released(QPoint point);
    void left();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage m_image;
    bool m_held = false;
};
