#pragma once

#include <QFrame>

// A small handle that is dragged with the left button: it reports the press and then how far
// the mouse has moved since, so a coordinate can follow the hand from where it started.
class DragHandle : public QFrame {
    Q_OBJECT
public:
    explicit DragHandle(QWidget *parent = nullptr);

signals:
    void grabbed();
    void draggedBy(QPoint distance);
    void dropped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointF m_start;
    bool m_held = false;
};
