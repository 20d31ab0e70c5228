/*
 * Draws one user link as a fixed 300 x 40 menu row, filled as selected while the owning menu's
 * active action is this row's action, and repaints whenever the menu reports a hover so the
 * highlight follows the mouse.
 */
#include "tools/userlinkitemwidget.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QTimer>

UserLinkItemWidget::UserLinkItemWidget(const QString &name, const QString &address, bool deleteMode,
                                       QAction *action, QMenu *menu)
    : QWidget(nullptr), m_name(name), m_address(address), m_deleteMode(deleteMode),
      m_action(action), m_menu(menu) {
    // The fixed size matches sizeHint, so every row in the menu has the same height whatever the
    // text.
    setFixedSize(300, 40);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(address);
    // The menu changes its active action on hover without telling the row, so each hover forces a
    // repaint that re-reads isSelected.
    connect(menu, &QMenu::hovered, this, [this] { update(); });
}

bool UserLinkItemWidget::isSelected() const {
    // A row without a menu is never drawn as selected.
    return m_menu && m_menu->activeAction() == m_action;
}

void UserLinkItemWidget::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    // The repaint is queued to the event loop rather than done now, so isSelected reads the menu's
    // active action once the events in hand are handled.
    QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
}

void UserLinkItemWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QRect r = rect();
    const bool selected = isSelected();
    QColor fill = Qt::white;
    if (selected)
        fill = m_deleteMode ? QColor(0xFF, 0xE0, 0xE0) : QColor(0xE4, 0xEE, 0xFA);
    p.fillRect(r, fill);

    // Text starts 22 pixels in and leaves 34 pixels for the cross in delete mode (6 otherwise):
    // 300 - 22 - 34 = 244 pixels for each line.
    const int room = r.width() - 22 - (m_deleteMode ? 34 : 6);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(22, 3, room, 17), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(bold).elidedText(m_name, Qt::ElideRight, room));
    QFont link = font();
    link.setUnderline(true);
    p.setFont(link);
    p.setPen(QColor(0x00, 0x33, 0xCC));
    // The address is elided in the middle, so both its start and its file or page name stay
    // visible.
    p.drawText(QRect(22, 20, room, 17), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(link).elidedText(m_address, Qt::ElideMiddle, room));

    if (m_deleteMode && selected) {
        QPen pen(QColor(0xD0, 0x10, 0x10), 3);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setRenderHint(QPainter::Antialiasing);
        // The cross sits 8 pixels from the right edge, from y 10 to 30, inside the 40-pixel row.
        const QRect cross(r.width() - 28, 10, 20, 20);
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
    }
}
