#pragma once

#include <QFrame>
#include <functional>

class QLineEdit;
class StyledButton;

// The run-a-command panel: a box for one command string and its ">>" button. It shows
// just above the status bar of its window and hides as soon as the focus leaves it.
class CommandPanel : public QFrame {
    Q_OBJECT
public:
    explicit CommandPanel(QWidget *window);

    QLineEdit *commandEdit() const { return m_actions; }
    StyledButton *runButton() const { return m_doBut; }

    void setRunner(std::function<void(const QString &)> runner) { m_runner = std::move(runner); }

    // Shows the panel with its bottom-left corner at the given point of the window and puts
    // the focus into the box.
    void popUp(const QPoint &bottomLeft);
    // Runs the box's text as one command string, then clears the box.
    void runTyped();

private:
    void focusChanged(QWidget *old, QWidget *now);

    QLineEdit *m_actions;
    StyledButton *m_doBut;
    std::function<void(const QString &)> m_runner;
};
