#pragma once

#include <QFrame>
#include <QTimer>
#include <functional>

// The small swatch shown under the caret when the user clicks on a colour code; it hides
// itself after a second, and a click on it edits the colour.
class ColourSample : public QFrame {
    Q_OBJECT
public:
    static constexpr int kSize = 50;
    static constexpr int kShownMs = 1000;

    explicit ColourSample(QWidget *parent);

    // Shows the colour with its top left at point (in the parent), restarting the timer.
    void showAt(const QPoint &point, const QColor &colour);
    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }
    QColor colour() const { return m_colour; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QTimer m_timer;
    QColor m_colour;
    std::function<void()> m_onClick;
};
