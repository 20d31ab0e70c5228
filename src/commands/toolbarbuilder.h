#pragma once

#include "commands/core/buttonlocation.h"
#include "commands/core/toolbarmodel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class ButtonEditDialog;
class CommandPanel;
class QAction;
class QKeyEvent;
class QMenu;
class QStatusBar;
class QTabWidget;
class StyledButton;
class FeatureContext;
class QMainWindow;

// Builds the main window's toolbar from Interface.ZKV: the tabs of the toolbar, the quick
// panel, their clicks, hotkeys, button states and right-click menu, and the run-a-command
// panel above the status bar. Commands go to the runner; until one is set nothing runs.
class ToolbarBuilder : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<void(const QString &commandLine)>;

    // tabs and quickPanel are the window's (empty) toolbar tab widget and quick panel; the
    // window's status bar opens the run-a-command panel.
    ToolbarBuilder(FeatureContext &context, QMainWindow *window, QTabWidget *tabs,
                   QWidget *quickPanel);

    // Wires the toolbar into the window (once) and builds it.
    void build();
    void buildFromFile();
    // Throws the controls away and builds them again from the file, keeping the active tab.
    void rebuild();

    void setRunner(Runner runner);

    // For every button whose action has a line with this command: enabled 1 / -1 enables /
    // disables, pressed 1 / -1 presses / releases; 0 leaves the state as it is.
    void setButtonState(const QString &command, int enabled, int pressed);
    void refreshButtonStates();

    // Runs a button's action lines in order, as a click or its hotkey does.
    void runButton(int number);

    StyledButton *buttonByNumber(int number) const;
    QWidget *controlByNumber(int number) const;
    const ToolbarModel &model() const { return m_model; }

    // Right-click menu and the operations behind it.
    QMenu *buttonMenu() const { return m_popup; }
    int rememberedId() const { return m_rememberedId; }
    void deleteOrMoveButton(int id, int direction);
    ButtonLocation findButtonLocation(int id) const;
    // Opens the edit window for a button; saving it rewrites the definition and rebuilds.
    void editButton(int id);
    ButtonEditDialog *editDialog() const;

    CommandPanel *commandPanel() const { return m_commandPanel; }

signals:
    void rebuilt();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wire();
    void clearControls();
    StyledButton *makeButton(const ToolbarModel::Item &item, QWidget *parent);
    void showPopup(int id, bool separator, bool onEntry, const QPoint &globalPos);
    bool handleKey(QKeyEvent *event, bool shortcutOverride);
    void relayQuickPanel();
    // Every line of the button's action has a handler.
    bool buttonWorks(const ToolbarModel::Item &item) const;
    void scheduleRefresh() { m_refresh.start(); }

    FeatureContext &m_context;
    QMainWindow *m_window;
    QPointer<QTabWidget> m_toolbar;
    QPointer<QWidget> m_quickPanel;
    QPointer<QStatusBar> m_statusBar;
    ToolbarModel m_model;
    Runner m_runner;
    QList<QPointer<QWidget>> m_controls;
    bool m_hasHotkeys = false;
    QMenu *m_popup = nullptr;
    QAction *m_editAction = nullptr;
    QAction *m_leftAction = nullptr;
    QAction *m_rightAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_configAction = nullptr;
    int m_rememberedId = 0;
    CommandPanel *m_commandPanel = nullptr;
    QPointer<ButtonEditDialog> m_editDialog;
    QTimer m_refresh;
    bool m_wired = false;
};
