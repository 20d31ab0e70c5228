#pragma once

#include <QFrame>
#include <functional>

class FeatureContext;
class QCompleter;
class QLineEdit;
class QStandardItemModel;
class StyledButton;

// The run-a-command panel: a box for one command string and its ">>" button. It shows
// just above the status bar of its window and hides as soon as the focus leaves it. The box
// completes the names of the commands that work, and a name that does nothing is reported in
// the message log rather than dropped without a word.
class CommandPanel : public QFrame {
    Q_OBJECT
public:
    CommandPanel(QWidget *window, FeatureContext &context);
    ~CommandPanel() override;

    QLineEdit *commandEdit() const { return m_actions; }
    StyledButton *runButton() const { return m_doBut; }
    QCompleter *completer() const { return m_completer; }

    void setRunner(std::function<void(const QString &)> runner) { m_runner = std::move(runner); }

    // Shows the panel with its bottom-left corner at the given point of the window and puts
    // the focus into the box.
    void popUp(const QPoint &bottomLeft);
    // Runs the box's text as one command string, then clears the box.
    void runTyped();

private:
    void focusChanged(QWidget *old, QWidget *now);
    // The completion list: the catalogue's working commands, with their captions as tips.
    void refreshCompletion();

    FeatureContext &m_context;
    QLineEdit *m_actions;
    StyledButton *m_doBut;
    QCompleter *m_completer;
    QStandardItemModel *m_names;
    std::function<void(const QString &)> m_runner;
};
