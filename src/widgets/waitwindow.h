#pragma once

#include <QWidget>

class QProgressBar;

// The small borderless "please wait" window: with its progress bar while the program
// starts, without it during long operations.
class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget *parent = nullptr);

    QProgressBar *progress() const { return m_progress; }
    void showProgress();
    void setPosition(int percent);
    // Hides the window, the bar with it, and sets the bar back to 0.
    void closeWait();
    // Shows the window for a long operation and paints it at once.
    void showWait(const QString &text = QString());
    void setText(const QString &text);

private:
    QProgressBar *m_progress;
    class QLabel *m_label;
};
