/*
 * Keeps window factories by object name and the windows made from them, in creation order, as
 * QPointers. The registry owns the windows it makes and the wait window, and destroyAll frees
 * both. runStartup walks the fixed start-up order, makes only the main window, and advances the
 * wait window's bar.
 */
#include "framework/windowregistry.h"

#include "widgets/waitwindow.h"

WindowRegistry &WindowRegistry::instance() {
    // Made on the first call and lasts until the process ends.
    static WindowRegistry registry;
    return registry;
}

const std::vector<WindowRegistry::Slot> &WindowRegistry::startOrder() {
    // 33 slots, 12 of them with a nonzero step.
    static const std::vector<Slot> order = {
        {"TForm1", 0},       {"TFERRORS", 0},     {"TFPROFILE", 0},   {"TFPRODVIG", 0},
        {"TFHELP", 1},       {"TFINTERFACE", 0},  {"TFOBRAM", 0},     {"TFBUTTONS", 2},
        {"TFBORDERS", 0},    {"TFADDLINK", 0},    {"TFLISTS", 3},     {"TWELCOM", 0},
        {"TFFORMS", 4},      {"TFTEXTRED", 5},    {"TFIMG", 0},       {"TFCSSFAST", 0},
        {"TTABLE", 6},       {"TSWFFORM", 0},     {"TMRED", 0},       {"TMACROSFORM", 0},
        {"TSETTINGS", 0},    {"TFINDREPLACE", 7}, {"TURL_ASSIGN", 0}, {"TDOCUMENT_PROPERTIES", 8},
        {"TBROWSFORM", 0},   {"TRESVIEWER", 9},   {"TABOUTFORM", 10}, {"TNUM_INSERT", 0},
        {"TCOMMENTFORM", 0}, {"TIMGDROP", 0},     {"TNEWPAGE", 11},   {"TCLASSNAME", 0},
        {"TFONTRED", 12},
    };
    return order;
}

QWidget *WindowRegistry::runStartup(WaitWindow *wait, const Factory &makeMain) {
    m_wait = wait;
    m_steps = 0;
    QWidget *main = nullptr;
    for (const Slot &slot : startOrder()) {
        // The main window is made only once, at its own slot; with no "TForm1" slot, runStartup
        // returns nullptr.
        if (!main && QLatin1String(slot.objectName) == QLatin1String("TForm1")) {
            main = makeMain();
            // Recorded so existing("TForm1") finds it and destroyAll frees it.
            m_made.emplace_back(QString::fromLatin1(slot.objectName), main);
        }
        if (slot.step > 0) {
            // Each slot with a nonzero step adds one, whatever its value; the first such slot sets
            // the bar to 1 * 100 / 32 = 3 by integer division.
            ++m_steps;
            if (wait)
                wait->setPosition(m_steps * 100 / kProgressTotal);
        }
    }
    return main;
}

void WindowRegistry::registerWindow(const QString &objectName, Factory factory) {
    m_factories.insert(objectName, std::move(factory));
}

bool WindowRegistry::isRegistered(const QString &objectName) const {
    return m_factories.contains(objectName);
}

QWidget *WindowRegistry::existing(const QString &objectName) const {
    // A QPointer becomes null once its widget is deleted elsewhere, so such entries are passed
    // over, though they stay in m_made.
    for (const auto &[name, w] : m_made)
        if (name == objectName && w)
            return w;
    return nullptr;
}

QWidget *WindowRegistry::window(const QString &objectName) {
    if (QWidget *w = existing(objectName))
        return w;
    const auto it = m_factories.constFind(objectName);
    // A registered but empty factory is treated like a missing one.
    if (it == m_factories.constEnd() || !*it)
        return nullptr;
    QWidget *w = (*it)();
    if (w) {
        // A name the factory set itself is kept.
        if (w->objectName().isEmpty())
            w->setObjectName(objectName);
        // When the factory returns nullptr nothing is recorded, so the next call tries the factory
        // again.
        m_made.emplace_back(objectName, w);
    }
    return w;
}

WaitWindow *WindowRegistry::waitWindow() {
    if (!m_wait)
        m_wait = new WaitWindow;
    return m_wait;
}

void WindowRegistry::destroyAll() {
    // Windows parented to another are freed by it; QPointer tells which are left.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
        delete it->second.data();
    m_made.clear();
    // Whatever window was given through runStartup or setWaitWindow is deleted here, so the
    // registry owns it.
    delete m_wait;
    m_wait = nullptr;
}
