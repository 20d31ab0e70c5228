#pragma once

#include <QBrush>
#include <QPen>
#include <QWidget>

// A colour swatch: a shape filled with its brush, outlined with its pen, and with the
// mouse-over pen while the mouse is over it (when mouse-over mode is on).
class HoverShape : public QWidget {
    Q_OBJECT
public:
    enum class ShapeKind { Rectangle, Square, RoundRect, RoundSquare, Ellipse, Circle };

    explicit HoverShape(QWidget *parent = nullptr);

    ShapeKind shape() const { return m_shape; }
    void setShape(ShapeKind shape);
    QBrush brush() const { return m_brush; }
    void setBrush(const QBrush &brush);
    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen);
    QPen mouseOverPen() const { return m_overPen; }
    void setMouseOverPen(const QPen &pen);
    bool mouseOverMode() const { return m_overMode; }
    void setMouseOverMode(bool on);
    bool isMouseOver() const { return m_mouseOver; }

    // The pen the shape is drawn with now.
    QPen currentPen() const { return m_overMode && m_mouseOver ? m_overPen : m_pen; }
    // The area the shape covers: the square kinds use the shorter side, centred.
    QRectF shapeRect() const;

    QSize sizeHint() const override { return QSize(65, 65); }

signals:
    void mouseEntered();
    void mouseLeft();
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ShapeKind m_shape = ShapeKind::Rectangle;
    QBrush m_brush = QBrush(Qt::white);
    QPen m_pen = QPen(Qt::black, 1);
    QPen m_overPen = QPen(QColor(0x00, 0x66, 0xCC), 2);
    bool m_overMode = true;
    bool m_mouseOver = false;
};
