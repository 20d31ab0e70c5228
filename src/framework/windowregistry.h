#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class WaitWindow;

// Every window of the program under its object name: the one place that knows how each is
// made. A feature registers its window's factory when it is installed; the window is made
// on first use and kept, hidden between uses, until the program ends.
//
// The start-up order lists every window with the progress step that follows it, so that the
// start-up window's bar always counts to the same total whether or not a window is built yet.
class WindowRegistry {
public:
    using Factory = std::function<QWidget *()>;
    struct Slot {
        const char *objectName;
        int step; // 0: no progress step after this window
    };
    static constexpr int kProgressTotal = 32;

    // The program's registry (there is one window set per process).
    static WindowRegistry &instance();
    static const std::vector<Slot> &startOrder();

    // Walks the start-up order, advancing the wait window's bar; only the main window is
    // made here (through makeMain), the rest on first use.
    QWidget *runStartup(WaitWindow *wait, const Factory &makeMain);
    int stepCounter() const { return m_steps; }

    // Replaces an earlier factory of the same name (tests install features more than once).
    void registerWindow(const QString &objectName, Factory factory);
    bool isRegistered(const QString &objectName) const;
    // The window, made now when it does not exist yet; nullptr for a name nobody registered.
    QWidget *window(const QString &objectName);
    template <class T> T *window(const QString &objectName) {
        return qobject_cast<T *>(window(objectName));
    }
    // The window when it has been made, without making it.
    QWidget *existing(const QString &objectName) const;

    // The wait window; made on first use when the start-up did not make it.
    WaitWindow *waitWindow();
    void setWaitWindow(WaitWindow *wait) { m_wait = wait; }

    // Frees the windows made so far, newest first, then the wait window; factories stay.
    void destroyAll();

private:
    QHash<QString, Factory> m_factories;
    std::vector<std::pair<QString, QPointer<QWidget>>> m_made;
    WaitWindow *m_wait = nullptr;
    int m_steps = 0;
};
