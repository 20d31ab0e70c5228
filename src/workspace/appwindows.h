#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class MainWindow;
class WaitWindow;

// The program's windows, created once at start-up in a fixed order behind the start-up
// window and kept until exit. Windows that do not exist yet keep their place in the order,
// so the progress bar always counts to the same total.
class AppWindows {
public:
    struct Entry {
        const char *className;
        int step; // 0: no progress step after this window
        std::function<QWidget *(MainWindow *)> create;
    };

    static constexpr int kProgressTotal = 32;

    static AppWindows &instance();

    // Creates the main window and every other window in order, advancing the progress of
    // the start-up window. Returns the main window.
    MainWindow *createAll(WaitWindow *wait);

    MainWindow *mainWindow() const { return m_main; }
    // The wait window; made on first use when the start-up did not make it.
    WaitWindow *waitWindow();
    void setWaitWindow(WaitWindow *wait) { m_wait = wait; }
    QWidget *window(const QString &className) const;
    int stepCounter() const { return m_steps; }
    // Frees every window; the main window last.
    void destroyAll();

private:
    std::vector<Entry> table() const;

    MainWindow *m_main = nullptr;
    WaitWindow *m_wait = nullptr;
    std::vector<std::pair<QString, QWidget *>> m_windows;
    int m_steps = 0;
};
