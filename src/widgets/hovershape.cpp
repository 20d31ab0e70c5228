/*
 * Draws a filled and outlined shape that swaps to the mouse-over pen while the mouse is over it.
 * Every setter repaints; only the brush and pen setters emit changed, while the shape and
 * mouse-over mode setters repaint silently. Enter and leave events keep the mouse-over flag and
 * emit their own signals, and painting asks currentPen for the pen.
 */
#include "widgets/hovershape.h"

#include <QEnterEvent>
#include <QPainter>

HoverShape::HoverShape(QWidget *parent) : QWidget(parent) {
    // Starts at the 65 x 65 size hint until a layout sizes it.
    resize(sizeHint());
}

void HoverShape::setShape(ShapeKind shape) {
    m_shape = shape;
    update();
}

void HoverShape::setBrush(const QBrush &brush) {
    m_brush = brush;
    update();
    emit changed();
}

void HoverShape::setPen(const QPen &pen) {
    m_pen = pen;
    update();
    emit changed();
}

void HoverShape::setMouseOverPen(const QPen &pen) {
    m_overPen = pen;
    update();
    emit changed();
}

void HoverShape::setMouseOverMode(bool on) {
    m_overMode = on;
    update();
}

QRectF HoverShape::shapeRect() const {
    QRectF r = rect();
    if (m_shape == ShapeKind::Square || m_shape == ShapeKind::RoundSquare ||
        m_shape == ShapeKind::Circle) {
        // An 80 x 50 widget with a square kind gives a 50 x 50 square at x 15, centred across the
        // width.
        const qreal side = qMin(r.width(), r.height());
        r = QRectF(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    }
    return r;
}

void HoverShape::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen pen = currentPen();
    p.setPen(pen);
    p.setBrush(m_brush);
    // The outline stays inside the control.
    const qreal inset = qMax<qreal>(pen.widthF(), 1) / 2;
    const QRectF r = shapeRect().adjusted(inset, inset, -inset, -inset);
    // The corner radius comes from the uninset area: a 65 x 65 square gets 16.25.
    const qreal radius = qMin(shapeRect().width(), shapeRect().height()) / 4;
    switch (m_shape) {
    case ShapeKind::Rectangle:
    case ShapeKind::Square:
        p.drawRect(r);
        break;
    case ShapeKind::RoundRect:
    case ShapeKind::RoundSquare:
        p.drawRoundedRect(r, radius, radius);
        break;
    case ShapeKind::Ellipse:
    case ShapeKind::Circle:
        p.drawEllipse(r);
        break;
    }
}

void HoverShape::enterEvent(QEnterEvent *event) {
    QWidget::enterEvent(event);
    m_mouseOver = true;
    update();
    emit mouseEntered();
}

void HoverShape::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    m_mouseOver = false;
    update();
    emit mouseLeft();
}
