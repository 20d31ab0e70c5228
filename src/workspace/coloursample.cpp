/*
 * Shows a colour swatch at a point in its parent and hides it after kShownMs through a single-shot
 * timer. A left click hides the swatch and then runs the click callback.
 */
#include "workspace/coloursample.h"

#include <QMouseEvent>

ColourSample::ColourSample(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("COLORDISP"));
    setFrameShape(QFrame::Box);
    setFixedSize(kSize, kSize);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    hide();
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShownMs);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void ColourSample::showAt(const QPoint &point, const QColor &colour) {
    m_colour = colour;
    QPalette look = palette();
    look.setColor(QPalette::Window, colour);
    setPalette(look);
    // Kept inside the editor, so that a caret near the right or bottom edge still shows it.
    const QWidget *area = parentWidget();
    // For example, in a 300-wide parent a point at x=280 lands at 250, and at y=480 in a 500-high
    // parent the swatch flips above the point to 430.
    const int x = area ? std::clamp(point.x(), 0, std::max(0, area->width() - kSize)) : point.x();
    const int y =
        area && point.y() + kSize > area->height() ? std::max(0, point.y() - kSize) : point.y();
    move(x, y);
    show();
    raise();
    m_timer.start();
}

void ColourSample::mouseReleaseEvent(QMouseEvent *event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    hide();
    if (m_onClick)
        m_onClick();
}
