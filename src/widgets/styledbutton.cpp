/*
 * Paints its own button and keeps press state apart from mouse hover and focus. m_pressed is the
 * look drawn; m_down is the resting look set through setDown, and m_allowUp decides whether a
 * click lets the look come back up. m_leftHeld and m_enterHeld record whether the left mouse
 * button or Enter started the press, so only the matching release ends it. A release with the
 * mouse inside, or an Enter release, leads to clicked. Painting picks one of four looks, in the
 * order disabled, pressed, mouse over, normal.
 */
#include "widgets/styledbutton.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

struct Look {
    QColor fill;
    QColor border;
};

const Look kNormal{Qt::white, QColor(0xC0, 0xC0, 0xC0)};
const Look kOver{QColor(0xFF, 0xF8, 0xDD), QColor(0x00, 0xCC, 0xFF)};
const Look kPressed{QColor(0xC7, 0xD6, 0xE2), QColor(0x3F, 0x64, 0x7B)};
const Look kDisabled{QColor(0xE2, 0xE2, 0xE2), QColor(0xC0, 0xC0, 0xC0)};
const QColor kFocusFrame(0x66, 0xC1, 0xFF);
const QColor kDisabledText(0xC0, 0xC0, 0xC0);

} // namespace

StyledButton::StyledButton(QWidget *parent) : StyledButton(QString(), parent) {}

StyledButton::StyledButton(const QString &text, QWidget *parent) : QWidget(parent), m_text(text) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(2 * kBorderWidth, 2 * kBorderWidth);
    // Mouse-over is tracked by the enter and leave handlers below, not by Qt's hover events.
    setAttribute(Qt::WA_Hover, false);
    resize(sizeHint());
}

void StyledButton::setText(const QString &text) {
    m_text = text;
    update();
}

void StyledButton::setIcon(const QIcon &icon) {
    m_icon = icon;
    update();
}

void StyledButton::setCaptionAlignment(Qt::Alignment alignment) {
    // Only horizontal bits are kept; painting always adds vertical centring.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void StyledButton::setDown(bool down) {
    m_down = down;
    // Repaints only when the drawn state changes.
    if (m_pressed != down) {
        m_pressed = down;
        update();
    }
}

void StyledButton::click() {
    // A disabled button ignores click, so no signal is sent.
    if (!isEnabled())
        return;
    // Without m_allowUp a pressed look stays pressed after the click.
    if (m_allowUp)
        m_pressed = false;
    // Painted at once: the action behind the click may take a while.
    repaint();
    emit clicked();
}

void StyledButton::releaseLook() {
    m_leftHeld = false;
    m_enterHeld = false;
    // Drops both holds and returns the look to the resting state.
    if (m_pressed != m_down) {
        m_pressed = m_down;
        update();
    }
}

void StyledButton::enterEvent(QEnterEvent *event) {
    QWidget::enterEvent(event);
    m_mouseOver = true;
    update();
}

void StyledButton::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    m_mouseOver = false;
    update();
}

void StyledButton::mousePressEvent(QMouseEvent *event) {
    // Ignored presses go on to the parent widget.
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    // A button that takes no focus by clicking (the toolbar's) leaves it with the editor.
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    // A button that took no focus keeps its focus frame off.
    m_focused = hasFocus();
    m_pressed = true;
    m_leftHeld = true;
    update();
    emit mouseDown(event->button());
}

void StyledButton::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !m_leftHeld) {
        event->ignore();
        return;
    }
    m_leftHeld = false;
    // The look stays pressed only for a down button that may not come up.
    if (!(m_down && !m_allowUp))
        m_pressed = false;
    update();
    // Releasing outside the button sends mouseUp but no click, so dragging off cancels.
    const bool inside = rect().contains(event->position().toPoint());
    emit mouseUp(event->button());
    if (inside)
        click();
}

void StyledButton::keyPressEvent(QKeyEvent *event) {
    if (m_enterIsClick && isEnter(event->key()) && isEnabled()) {
        // Auto-repeated Enter presses are swallowed without changing the look.
        if (!event->isAutoRepeat()) {
            m_pressed = true;
            m_enterHeld = true;
            update();
        }
        // Returning without the base handler keeps Enter from reaching the dialog's default
        // button.
        return;
    }
    QWidget::keyPressEvent(event);
}

void StyledButton::keyReleaseEvent(QKeyEvent *event) {
    // Auto-repeat releases are ignored so a held key ends with one release.
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    if (m_enterHeld && isEnter(event->key())) {
        m_enterHeld = false;
        // Emits clicked itself rather than through click(), with the same rule for the look as a
        // mouse release.
        m_pressed = m_down && !m_allowUp;
        repaint();
        emit clicked();
        return;
    }
    update();
    // Other keys report their release and go on to the base handler.
    emit keyUp(event->key());
    QWidget::keyReleaseEvent(event);
}

void StyledButton::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    m_focused = true;
    update();
}

void StyledButton::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    m_focused = false;
    // Losing focus while Enter is held cancels that press.
    m_enterHeld = false;
    update();
}

void StyledButton::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled()) {
            m_leftHeld = false;
            m_enterHeld = false;
            // Disabling drops any held press and returns to the resting look.
            m_pressed = m_down;
        }
        update();
    }
}

void StyledButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const bool enabled = isEnabled();
    // A pressed button shows pressed even with the mouse over it; a disabled one shows only the
    // disabled look.
    const Look &look = !enabled ? kDisabled : m_pressed ? kPressed : m_mouseOver ? kOver : kNormal;
    const QRect r = rect();
    p.fillRect(r, look.fill);
    p.setPen(look.border);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (m_focused && enabled) {
        p.setPen(kFocusFrame);
        // The focus frame is a second ring just inside the border.
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }

    int textLeft = kBorderWidth;
    if (!m_icon.isNull()) {
        const int top = (height() - kIconSize) / 2;
        // An icon without text is centred; with text it sits at the left border, and the text
        // starts three pixels after it.
        const int left = m_text.isEmpty() ? (width() - kIconSize) / 2 : kBorderWidth;
        m_icon.paint(&p, QRect(left, top, kIconSize, kIconSize), Qt::AlignCenter,
                     enabled ? QIcon::Normal : QIcon::Disabled);
        textLeft = left + kIconSize + 3;
    }
    if (m_text.isEmpty())
        return;
    p.setFont(font());
    p.setPen(enabled ? palette().color(QPalette::ButtonText) : kDisabledText);
    // Vertically centred, one pixel higher.
    QRect textRect(textLeft, -1, width() - textLeft - kBorderWidth, height());
    if (m_alignment & Qt::AlignRight)
        textRect.setLeft(kBorderWidth);
    p.drawText(textRect, int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, m_text);
}
