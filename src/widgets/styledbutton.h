#pragma once

#include <QIcon>
#include <QWidget>

// The program's push button: caption, icon, and a look of its own for the states normal,
// under the mouse, pressed and disabled. Down shows it pressed (a toggle that is on),
// AllowUp lets a click release that look, EnterIsClick makes Enter click the focused button.
class StyledButton : public QWidget {
    Q_OBJECT
public:
    // Without a style library the frame counts four pixels: the icon starts there and the
    // button is never smaller than twice that.
    static constexpr int kBorderWidth = 4;
    static constexpr int kIconSize = 16;

    explicit StyledButton(QWidget *parent = nullptr);
    explicit StyledButton(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    Qt::Alignment captionAlignment() const { return m_alignment; }
    void setCaptionAlignment(Qt::Alignment alignment);

    bool isDown() const { return m_down; }
    void setDown(bool down);
    bool allowsUp() const { return m_allowUp; }
    void setAllowUp(bool allow) { m_allowUp = allow; }
    bool enterClicks() const { return m_enterIsClick; }
    void setEnterClicks(bool on) { m_enterIsClick = on; }

    bool isMouseOver() const { return m_mouseOver; }
    bool isPressedLook() const { return m_pressed; }
    bool isFocusedLook() const { return m_focused; }

    // A click as if by the mouse.
    void click();
    // Drops the pressed look unless the button is held down (after a right-click menu).
    void releaseLook();

    QSize sizeHint() const override { return QSize(97, 20); }

signals:
    void clicked();
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);
    void keyUp(int key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

    QString m_text;
    QIcon m_icon;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    bool m_down = false;
    bool m_allowUp = false;
    bool m_enterIsClick = true;
    bool m_mouseOver = false;
    bool m_pressed = false;
    bool m_focused = false;
    bool m_leftHeld = false;
    bool m_enterHeld = false;
};
