/*
 * Shows a fixed-size RGB picture, white at first and drawn straight onto the widget, and turns
 * left-button input into signals; m_held links a press to the moves and the release that follow
 * it.
 */
#include "colour/colourimageview.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

ColourImageView::ColourImageView(int width, int height, QWidget *parent)
    : QWidget(parent), m_image(width, height, QImage::Format_RGB888) {
    m_image.fill(Qt::white);
    setFixedSize(width, height);
    // The picture covers the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRgb ColourImageView::pixelAt(QPoint point) const {
    return m_image.pixel(std::clamp(point.x(), 0, m_image.width() - 1),
                         std::clamp(point.y(), 0, m_image.height() - 1));
}

void ColourImageView::setTrackAll(bool on) {
    setMouseTracking(on);
}

void ColourImageView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void ColourImageView::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_held = true;
    emit pressed(event->position().toPoint());
}

void ColourImageView::mouseMoveEvent(QMouseEvent *event) {
    if (m_held || hasMouseTracking())
        emit moved(event->position().toPoint(), m_held);
}

void ColourImageView::mouseReleaseEvent(QMouseEvent *event) {
    // A release is reported only after a press seen here, and other buttons are ignored.
    if (event->button() != Qt::LeftButton || !m_held)
        return;
    m_held = false;
    emit released(event->position().toPoint());
}

void ColourImageView::leaveEvent(QEvent *) {
    emit left();
}
