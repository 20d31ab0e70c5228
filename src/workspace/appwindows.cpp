/*
 * Builds the program's windows from a fixed table in one pass and keeps them under their class
 * names for lookup. createAll walks the table, makes the main window for TForm1, passes it to each
 * factory and advances the wait window on each counted step. destroyAll frees the windows in
 * reverse order, with the main window last. The wait window is shared state: createAll or
 * setWaitWindow sets it, and waitWindow makes one if neither did.
 */
#include "workspace/appwindows.h"

#include "tools/classnamedialog.h"
#include "tools/commentdialog.h"
#include "tools/numberinsertdialog.h"
#include "workspace/errorswindow.h"
#include "workspace/mainwindow.h"
#include "widgets/waitwindow.h"

AppWindows &AppWindows::instance() {
    // A single instance for the whole run, made on the first call.
    static AppWindows windows;
    return windows;
}

std::vector<AppWindows::Entry> AppWindows::table() const {
    // Windows without a factory are not built yet; they keep their place and step.
    return {
        {"TForm1", 0, nullptr},
        {"TFERRORS", 0, nullptr},
        {"TFPROFILE", 0, nullptr},
        {"TFPRODVIG", 0, nullptr},
        {"TFHELP", 1, nullptr},
        {"TFINTERFACE", 0, nullptr},
        {"TFOBRAM", 0, nullptr},
        {"TFBUTTONS", 2, nullptr},
        {"TFBORDERS", 0, nullptr},
        {"TFADDLINK", 0, nullptr},
        {"TFLISTS", 3, nullptr},
        {"TWELCOM", 0, nullptr},
        {"TFFORMS", 4, nullptr},
        {"TFTEXTRED", 5, nullptr},
        {"TFIMG", 0, nullptr},
        {"TFCSSFAST", 0, nullptr},
        {"TTABLE", 6, nullptr},
        {"TSWFFORM", 0, nullptr},
        {"TMRED", 0, nullptr},
        {"TMACROSFORM", 0, nullptr},
        {"TSETTINGS", 0, nullptr},
        {"TFINDREPLACE", 7, nullptr},
        {"TURL_ASSIGN", 0, nullptr},
        {"TDOCUMENT_PROPERTIES", 8, nullptr},
        {"TBROWSFORM", 0, nullptr},
        {"TRESVIEWER", 9, nullptr},
        {"TABOUTFORM", 10, nullptr},
        {"TNUM_INSERT", 0, [](MainWindow *f) -> QWidget * { return numInsertWindow(f); }},
        {"TCOMMENTFORM", 0, [](MainWindow *f) -> QWidget * { return commentWindow(f); }},
        {"TIMGDROP", 0, nullptr},
        {"TNEWPAGE", 11, nullptr},
        {"TCLASSNAME", 0, [](MainWindow *f) -> QWidget * { return classNameWindow(f); }},
        {"TFONTRED", 12, nullptr},
    };
}

MainWindow *AppWindows::createAll(WaitWindow *wait) {
    m_wait = wait;
    m_steps = 0;
    for (const Entry &entry : table()) {
        QWidget *w = nullptr;
        // TForm1 stands first in the table, so m_main exists before any factory receives it.
        if (QLatin1String(entry.className) == QLatin1String("TForm1")) {
            m_main = new MainWindow;
            w = m_main;
        } else if (entry.create) {
            w = entry.create(m_main);
        }
        // Only windows that were actually made are recorded; window() gives nullptr for the rest.
        if (w)
            m_windows.emplace_back(QString::fromLatin1(entry.className), w);
        if (entry.step > 0) {
            ++m_steps;
            // Integer division: after the third counted step the bar stands at 3 * 100 / 32 = 9.
            if (wait)
                wait->setPosition(m_steps * 100 / kProgressTotal);
        }
    }
    return m_main;
}

WaitWindow *AppWindows::waitWindow() {
    if (!m_wait)
        m_wait = new WaitWindow;
    return m_wait;
}

QWidget *AppWindows::window(const QString &className) const {
    // The first entry with the name wins.
    for (const auto &[name, w] : m_windows)
        if (name == className)
            return w;
    return nullptr;
}

void AppWindows::destroyAll() {
    // The main window is also in the list; skipping it here and deleting it after the loop frees
    // it once, and last.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (it->second != m_main)
            delete it->second;
    m_windows.clear();
    delete m_main;
    m_main = nullptr;
    // The wait window is freed as well, whichever call set it.
    delete m_wait;
    m_wait = nullptr;
}
