#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class TForm1;
class TWAITMESSAGE;

// The program's windows, created once at start-up in a fixed order behind the start-up
// window and kept until exit. Windows that do not exist yet keep their place in the order,
// so the progress bar always counts to the same total.
class AppWindows {
public:
    struct Entry {
        const char *className;
        int step; // 0: no progress step after this window
        std::function<QWidget *(TForm1 *)> create;
    };

    static constexpr int kProgressTotal = 32;

    static AppWindows &instance();

    // Creates the main window and every other window in order, advancing the progress of
    // the start-up window. Returns the main window.
    TForm1 *createAll(TWAITMESSAGE *wait);

    TForm1 *mainWindow() const { return m_main; }
    // The wait window; made on first use when the start-up did not make it.
    TWAITMESSAGE *waitWindow();
    void setWaitWindow(TWAITMESSAGE *wait) { m_wait = wait; }
    QWidget *window(const QString &className) const;
    int stepCounter() const { return m_steps; }
    // Frees every window; the main window last.
    void destroyAll();

private:
    std::vector<Entry> table() const;

    TForm1 *m_main = nullptr;
    TWAITMESSAGE *m_wait = nullptr;
    std::vector<std::pair<QString, QWidget *>> m_windows;
    int m_steps = 0;
};
