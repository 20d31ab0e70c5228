/*
 * Turns a left-button press, drag and release into the grabbed, draggedBy and dropped signals.
 */
#include "colour/draghandle.h"

#include <QMouseEvent>

DragHandle::DragHandle(QWidget *parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setCursor(Qt::SizeAllCursor);
}

void DragHandle::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_held = true;
    m_start = event->globalPosition();
    emit grabbed();
}

void DragHandle::mouseMoveEvent(QMouseEvent *event) {
    // The distance is measured in screen coordinates from the press, so the handle's own moves
    // under the mouse do not change it.
    if (m_held)
        emit draggedBy((event->globalPosition() - m_start).toPoint());
}

void DragHandle::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !m_held)
        return;
    m_held = false;
    emit dropped();
}
