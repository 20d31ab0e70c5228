/*
 * Paints one ruler strip of fixed thickness along the view. setFactor stores the zoom and
 * schedules a repaint. Each paint asks rulermarks::ticks for the marks across the widget's full
 * length. Minor ticks are short lines at the page-side edge. Major ticks are longer and carry
 * their page coordinate, upright on a horizontal ruler and turned a quarter turn on a vertical
 * one.
 */
#include "preview/pixelruler.h"

#include "preview/core/rulermarks.h"

#include <QPainter>

namespace {

// Fixed across the ruler; the length follows the layout.
constexpr int kThickness = 18;
const QColor kEdge(179, 189, 206);
const QColor kMajor(147, 149, 151);

} // namespace

PixelRuler::PixelRuler(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_orientation(orientation) {
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

void PixelRuler::setFactor(double factor) {
    m_factor = factor;
    // Only schedules a repaint, so several changes before the next paint draw once.
    update();
}

void PixelRuler::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    QFont font = this->font();
    font.setPixelSize(10);
    p.setFont(font);
    // Across the ruler 0 is the outer edge and 17 the edge along the page.
    const auto line = [&](int along, int from, int to) {
        if (horizontal)
            p.drawLine(along, from, along, to);
        else
            p.drawLine(from, along, to, along);
    };
    p.setPen(kEdge);
    // The edge line runs along the page side, at 17.
    if (horizontal)
        p.drawLine(0, kThickness - 1, length, kThickness - 1);
    else
        p.drawLine(kThickness - 1, 0, kThickness - 1, length);
    for (const rulermarks::Tick &tick : rulermarks::ticks(m_factor, length)) {
        if (!tick.major) {
            p.setPen(kEdge);
            // A minor tick spans 15 to 17; a major one below spans 10 to 17.
            line(tick.pixel, 15, kThickness - 1);
            continue;
        }
        p.setPen(kMajor);
        line(tick.pixel, 10, kThickness - 1);
        p.setPen(palette().color(QPalette::ButtonText));
        const QString label = QString::number(tick.value);
        if (horizontal) {
            // The baseline at 10 puts the label above where the major line begins, 2 pixels right
            // of the tick.
            p.drawText(tick.pixel + 2, 10, label);
        } else {
            // The translation and rotation apply to this label only; restoring them keeps the next
            // tick's coordinates unrotated.
            p.save();
            p.translate(2, tick.pixel + 2);
            p.rotate(90);
            p.drawText(0, 0, label);
            p.restore();
        }
    }
}
