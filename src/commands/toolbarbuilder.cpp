/*
 * Turns a ToolbarModel into widgets: buttons and separators placed by hand on one page per tab,
 * plus a laid-out quick panel. build() wires the window once, then rebuild() clears the old
 * controls, reloads the model from the file, creates controls, restores the active tab, refreshes
 * the button states and emits rebuilt. A control's index in m_controls is treated as its item
 * number by runButton, the state updates and the event filter alike. Popup menu actions act on
 * m_rememberedId, which showPopup sets just before the menu opens. Every edit goes through the
 * model to the file and is followed by a full rebuild.
 */
#include "commands/toolbarbuilder.h"

#include "commands/buttoneditdialog.h"
#include "commands/commandpanel.h"
#include "commands/toolbaricons.h"
#include "commands/toolbarseparator.h"
#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "foundation/jorverror.h"
#include "framework/featurecontext.h"
#include "widgets/messagebox.h"
#include "widgets/styledbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Height of every button, and also the width of a button whose caption is blank.
constexpr int kButtonHeight = 22;
// Top offset of tab buttons; separators sit one pixel lower.
constexpr int kTabTop = 3;

} // namespace

ToolbarBuilder::ToolbarBuilder(FeatureContext &context, QMainWindow *window, QTabWidget *tabs,
                               QWidget *quickPanel)
    : QObject(window), m_context(context), m_window(window), m_toolbar(tabs),
      m_quickPanel(quickPanel) {
    setObjectName(QStringLiteral("TOOLBARBUILDER"));
    // A single-shot timer with zero interval fires once, when control returns to the event loop,
    // so several requests made in one pass end in a single refreshButtonStates.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &ToolbarBuilder::refreshButtonStates);
}

// If wire() has not run yet, it hands the runner to the command panel when it creates it.
void ToolbarBuilder::setRunner(Runner runner) {
    m_runner = std::move(runner);
    if (m_commandPanel)
        m_commandPanel->setRunner(m_runner);
}

void ToolbarBuilder::build() {
    if (!m_wired)
        wire();
    rebuild();
}

// Runs once; build() and rebuild() both call it when m_wired is false.
void ToolbarBuilder::wire() {
    m_wired = true;
    m_statusBar = m_window->statusBar();

    m_popup = new QMenu(m_window);
    m_popup->setObjectName(QStringLiteral("BUTPOPUP"));
    m_editAction = m_popup->addAction(QStringLiteral("Редактировать кнопку"));
    m_leftAction = m_popup->addAction(QStringLiteral("Влево (вверх)"));
    m_rightAction = m_popup->addAction(QStringLiteral("Вправо (вниз)"));
    m_deleteAction = m_popup->addAction(QStringLiteral("Удалить кнопку"));
    m_popup->addSeparator();
    m_configAction = m_popup->addAction(QStringLiteral("Редактировать интерфейс"));
    // The configuration window does not exist yet.
    m_configAction->setEnabled(false);
    // The lambdas read m_rememberedId when triggered, so they act on the entry last right-clicked.
    connect(m_editAction, &QAction::triggered, this, [this] { editButton(m_rememberedId); });
    // Direction 0 moves the entry towards the start of its list, 1 towards the end and -1 deletes
    // it.
    connect(m_leftAction, &QAction::triggered, this,
            [this] { deleteOrMoveButton(m_rememberedId, 0); });
    connect(m_rightAction, &QAction::triggered, this,
            [this] { deleteOrMoveButton(m_rememberedId, 1); });
    connect(m_deleteAction, &QAction::triggered, this,
            [this] { deleteOrMoveButton(m_rememberedId, -1); });

    m_commandPanel = new CommandPanel(m_window, m_context);
    m_commandPanel->setRunner(m_runner);

    if (auto *layout = qobject_cast<QBoxLayout *>(m_quickPanel->layout()))
        layout->setSpacing(2);
    // One filter on the application sees the keys of the whole window, clicks on the status
    // bar and right-clicks on the toolbar, also those that reach it from a child.
    qApp->installEventFilter(this);
    // Text edits, document switches and saves all ask for one deferred refresh.
    connect(&m_context, &FeatureContext::currentTextChanged, this,
            &ToolbarBuilder::scheduleRefresh);
    connect(&m_context, &FeatureContext::currentDocumentChanged, this,
            &ToolbarBuilder::scheduleRefresh);
    connect(&m_context, &FeatureContext::documentSaved, this, &ToolbarBuilder::scheduleRefresh);
}

void ToolbarBuilder::buildFromFile() {
    // A load error is only logged; the build then goes on with whatever the model holds after
    // load.
    try {
        m_model.load();
    } catch (const JorvError &e) {
        m_context.log(e.message());
    }
    m_controls.clear();
    m_hasHotkeys = false;
    // One page and one running x position per tab. Tab controls are placed with move() from left
    // to right, not through a layout.
    QList<QWidget *> pages;
    QList<int> x;
    for (int t = 0; t < m_model.tabs().size(); ++t) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("TOOLTAB%1").arg(t));
        pages << page;
        x << 0;
    }
    auto *barLayout = qobject_cast<QBoxLayout *>(m_quickPanel->layout());
    for (const ToolbarModel::Item &item : m_model.items()) {
        const bool onTab = item.tab >= 0;
        QWidget *parent = onTab ? pages[item.tab] : m_quickPanel.data();
        QWidget *control = nullptr;
        if (item.separator) {
            // Separators are vertical between tab buttons and horizontal in the quick panel.
            control = new ToolbarSeparator(onTab ? Qt::Vertical : Qt::Horizontal, parent);
            control->setObjectName(QStringLiteral("TOOLBUT%1_S%2").arg(item.number).arg(item.id));
            if (onTab) {
                control->move(x[item.tab], kTabTop + 1);
                // A separator advances x by 13 and a button by its width plus 2. Example: a
                // 60-wide button at 0 puts the next control at 62; a separator there puts the one
                // after it at 75.
                x[item.tab] += 13;
            }
        } else {
            StyledButton *button = makeButton(item, parent);
            control = button;
            if (onTab) {
                button->move(x[item.tab], kTabTop);
                x[item.tab] += button->width() + 2;
            }
            // Lets handleKey give up at once on every key when no button has a hotkey.
            m_hasHotkeys = m_hasHotkeys || item.hotkey.has_value();
        }
        // Quick panel controls go into its layout, centred horizontally. Without a box layout they
        // are created and shown but not laid out.
        if (!onTab && barLayout)
            barLayout->addWidget(control, 0, Qt::AlignHCenter);
        // At once, not when the event loop gets to it: the quick panel's size counts them.
        control->show();
        m_controls << control;
    }
    // The stretch after the last control keeps the controls packed at the start of the panel.
    if (barLayout)
        barLayout->addStretch(1);
    for (int t = 0; t < pages.size(); ++t)
        m_toolbar->addTab(pages[t], m_model.tabs()[t].caption);
}

// Only tab buttons show a caption, with a trailing blank added; quick panel buttons show the icon
// alone. The width is the caption's advance plus 26 with an image or plus 8 without, and a blank
// caption gives a 22x22 square. Example: a 40-pixel caption with an image gives a 66x22 button.
StyledButton *ToolbarBuilder::makeButton(const ToolbarModel::Item &item, QWidget *parent) {
    const ToolbarModel::Button &def = item.button;
    const bool onTab = item.tab >= 0;
    QString caption = onTab ? def.caption : QString();
    if (!caption.trimmed().isEmpty())
        caption += QLatin1Char(' ');
    auto *button = new StyledButton(caption, parent);
    button->setObjectName(QStringLiteral("TOOLBUT%1_%2").arg(item.number).arg(item.id));
    button->setCaptionAlignment(Qt::AlignLeft);
    button->setEnterClicks(true);
    // Reachable by Tab, but a click leaves the focus in the editor.
    button->setFocusPolicy(Qt::TabFocus);
    if (!def.hint.isEmpty()) {
        button->setToolTip(def.hint);
        button->setStatusTip(def.hint);
    }
    const bool hasImage = !def.image.trimmed().isEmpty();
    if (hasImage)
        button->setIcon(toolbaricons::icon(
            def.image, def.caption.trimmed().isEmpty() ? def.hint : def.caption));
    int width = kButtonHeight;
    if (!caption.trimmed().isEmpty())
        width = parent->fontMetrics().horizontalAdvance(caption) + (hasImage ? 26 : 8);
    button->setFixedSize(width, kButtonHeight);
    const int number = item.number;
    // Captures the number rather than the item, since load() replaces the model's items; runButton
    // looks the item up again when clicked.
    connect(button, &StyledButton::clicked, this, [this, number] { runButton(number); });
    return button;
}

void ToolbarBuilder::clearControls() {
    // Controls are only detached here and freed later: a click handler may still be on the
    // stack of the button that asked for the rebuild.
    while (m_toolbar->count() > 0) {
        QWidget *page = m_toolbar->widget(0);
        m_toolbar->removeTab(0);
        page->hide();
        page->setParent(nullptr);
        page->deleteLater();
    }
    if (QLayout *layout = m_quickPanel->layout()) {
        // takeAt also removes the stretch item, which has no widget and is simply deleted.
        while (QLayoutItem *item = layout->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->setParent(nullptr);
                w->deleteLater();
            }
            delete item;
        }
    }
    m_controls.clear();
}

// Painting is off while the old controls go and the new ones are made. The active tab index is
// restored only while it is still in range: with tab 3 active and two tabs left, the widget keeps
// its own choice.
void ToolbarBuilder::rebuild() {
    if (!m_wired)
        wire();
    m_toolbar->setUpdatesEnabled(false);
    m_quickPanel->setUpdatesEnabled(false);
    const int active = m_toolbar->currentIndex();
    clearControls();
    buildFromFile();
    if (active >= 0 && active < m_toolbar->count())
        m_toolbar->setCurrentIndex(active);
    m_toolbar->setUpdatesEnabled(true);
    m_quickPanel->setUpdatesEnabled(true);
    // Runs after updates are enabled again and before rebuilt() is emitted.
    relayQuickPanel();
    refreshButtonStates();
    emit rebuilt();
}

// The window shows the quick panel's arrows on rebuilt(); the layout must be current first.
void ToolbarBuilder::relayQuickPanel() {
    if (QLayout *layout = m_quickPanel->layout())
        layout->activate();
}

void ToolbarBuilder::runButton(int number) {
    const ToolbarModel::Item *item = m_model.item(number);
    if (!item || item->separator)
        return;
    // Copies: a command may rebuild the toolbar while the lines run.
    const QStringList lines = item->lines;
    const Runner runner = m_runner;
    // Without a runner a click does nothing, and no refresh follows.
    if (!runner)
        return;
    QPointer<ToolbarBuilder> self(this);
    for (const QString &line : lines) {
        runner(line);
        // The builder was destroyed by the command: stop, without touching members.
        if (!self)
            return;
    }
    refreshButtonStates();
}

// Any number outside m_controls gives nullptr.
QWidget *ToolbarBuilder::controlByNumber(int number) const {
    return number >= 0 && number < m_controls.size() ? m_controls[number].data() : nullptr;
}

// Separators are not StyledButtons, so their numbers also give nullptr.
StyledButton *ToolbarBuilder::buttonByNumber(int number) const {
    return qobject_cast<StyledButton *>(controlByNumber(number));
}

// Empty command names are skipped, and every other command must be available. Example:
// {"doc_save", ""} works when doc_save is available, while {""} never works.
bool ToolbarBuilder::buttonWorks(const ToolbarModel::Item &item) const {
    // Half an action is no better than none: every line needs a handler.
    bool any = false;
    for (const QString &command : item.commands) {
        if (command.isEmpty())
            continue;
        if (!m_context.commandAvailable(command))
            return false;
        any = true;
    }
    return any;
}

// enabled and pressed are tri-state: above 0 sets on, below 0 sets off and 0 leaves that property
// alone. Enabling still needs buttonWorks, so a dead button stays disabled even when asked to be
// on.
void ToolbarBuilder::setButtonState(const QString &command, int enabled, int pressed) {
    for (const int number : m_model.numbersWithCommand(command)) {
        StyledButton *button = buttonByNumber(number);
        if (!button)
            continue;
        const ToolbarModel::Item *item = m_model.item(number);
        const bool enable = enabled > 0 && item && buttonWorks(*item);
        if (enabled != 0 && button->isEnabled() != enable)
            button->setEnabled(enable);
        if (pressed != 0 && button->isDown() != (pressed > 0))
            button->setDown(pressed > 0);
    }
}

// The jorvDead property records which buttons this pass disabled, so only those are enabled again
// here. Other buttons keep the enabled state that setButtonState gives them below.
void ToolbarBuilder::refreshButtonStates() {
    // A button whose feature is not in the program yet shows disabled, not dead.
    for (const ToolbarModel::Item &item : m_model.items()) {
        StyledButton *button = item.separator ? nullptr : buttonByNumber(item.number);
        if (!button)
            continue;
        const bool works = buttonWorks(item);
        // Buttons with a state of their own (Save, Undo…) are set below; a button is
        // enabled here only when it comes back from being dead.
        const char *const deadMark = "jorvDead";
        if (!works && button->isEnabled())
            button->setEnabled(false);
        else if (works && button->property(deadMark).toBool())
            button->setEnabled(true);
        button->setProperty(deadMark, !works);
        // A working button shows its hint as the tooltip, even an empty one; a dead one shows the
        // hint, or the caption when the hint is empty, followed by the note.
        const QString hint = item.button.hint.isEmpty() ? item.button.caption : item.button.hint;
        const QString tip =
            works ? item.button.hint : hint + QStringLiteral(" (пока недоступно в этой версии)");
        if (button->toolTip() != tip)
            button->setToolTip(tip);
    }
    // Turns a flag into 1 or -1 so that setButtonState always sets the state explicitly.
    const auto state = [](bool on) { return on ? 1 : -1; };
    CodeEditor *editor = m_context.editor();
    const bool isNew = editor && m_context.documentIsNew();
    // The same answer as the Save menu item: the text differs from the file.
    setButtonState(QStringLiteral("doc_save"), state(editor && m_context.documentChanged()), 0);
    setButtonState(QStringLiteral("m_specialsymbols"), 0,
                   state(editor && editor->specialCharsVisible()));
    setButtonState(QStringLiteral("m_wrap"), 0, state(editor && editor->wordWrap()));
    // The document folder button needs an editor and a document that is not new.
    setButtonState(QStringLiteral("windows_docdir"), state(editor && !isNew), 0);
    setButtonState(QStringLiteral("m_undo"), state(editor && editor->isUndoAvailable()), 0);
    setButtonState(QStringLiteral("m_redo"), state(editor && editor->isRedoAvailable()), 0);
    // The pressed state follows htmlhelpers alone, with or without an editor.
    setButtonState(QStringLiteral("settings_xhtml"), 0, state(htmlhelpers::isXhtml()));
}

// On a file error the message is shown and a default ButtonLocation is returned.
ButtonLocation ToolbarBuilder::findButtonLocation(int id) const {
    try {
        return m_model.findLocation(id);
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), m_window);
        return ButtonLocation();
    }
}

void ToolbarBuilder::deleteOrMoveButton(int id, int direction) {
    try {
        m_model.deleteMove(id, direction);
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), m_window);
    }
    // Rebuilds even after a failure, so the toolbar shows what the file now holds.
    rebuild();
}

// One edit dialog at a time: an open one is closed first. open() returns at once, and acceptance
// saves the button to the file and then rebuilds.
void ToolbarBuilder::editButton(int id) {
    std::optional<ButtonInfo> info;
    try {
        info = m_model.buttonInfo(id);
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), m_window);
        return;
    }
    if (!info)
        return;
    if (m_editDialog)
        m_editDialog->close();
    auto *dialog = new ButtonEditDialog(*info, findButtonLocation(id), m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        try {
            m_model.saveButton(dialog->info());
        } catch (const JorvError &e) {
            showMessage(e.message(), QStringLiteral("[progtitle]"), m_window);
        }
        rebuild();
    });
    m_editDialog = dialog;
    dialog->open();
}

ButtonEditDialog *ToolbarBuilder::editDialog() const {
    return m_editDialog;
}

// onEntry false is a click on empty space: the entry actions are hidden and only the interface
// item remains. On a separator everything but Edit shows.
void ToolbarBuilder::showPopup(int id, bool separator, bool onEntry, const QPoint &globalPos) {
    m_rememberedId = id;
    m_editAction->setVisible(onEntry && !separator);
    m_leftAction->setVisible(onEntry);
    m_rightAction->setVisible(onEntry);
    m_deleteAction->setVisible(onEntry);
    m_popup->popup(globalPos);
}

// A matched hotkey is claimed on both ShortcutOverride and KeyPress, and returning true stops the
// event. The button runs only on a press that is not auto-repeated.
bool ToolbarBuilder::handleKey(QKeyEvent *event, bool shortcutOverride) {
    if (!m_hasHotkeys)
        return false;
    const auto hotkey =
        Hotkey::fromEvent(event->key(), event->nativeScanCode(), event->modifiers());
    if (!hotkey)
        return false;
    const int number = m_model.numberForHotkey(*hotkey);
    if (number < 0)
        return false;
    event->accept();
    // Claiming the override keeps menu shortcuts from taking the key; the press runs it,
    // once however long the key is held.
    if (!shortcutOverride && !event->isAutoRepeat())
        runButton(number);
    return true;
}

// Keys count only for widgets inside the main window, so dialogs with windows of their own keep
// their keys. Mouse actions fire on release: a left click on the status bar's free space or text
// opens the command panel at the bar's top-left corner, and a right click opens the button popup.
bool ToolbarBuilder::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == m_window)
            return handleKey(static_cast<QKeyEvent *>(event), type == QEvent::ShortcutOverride);
        return false;
    }
    if (type == QEvent::WindowActivate && watched == m_window) {
        scheduleRefresh();
        return false;
    }
    if (type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    // Only the bar and its text panels: a control on the bar (the encoding panel) has a click
    // of its own, also when the release it did not take reaches the bar.
    const auto onStatusText = [this, mouse] {
        const QWidget *hit =
            m_statusBar->childAt(m_statusBar->mapFromGlobal(mouse->globalPosition().toPoint()));
        return !hit || qobject_cast<const QLabel *>(hit);
    };
    if (mouse->button() == Qt::LeftButton && m_statusBar &&
        (widget == m_statusBar ||
         (qobject_cast<QLabel *>(widget) && widget->parentWidget() == m_statusBar.data())) &&
        onStatusText()) {
        mouse->accept();
        m_commandPanel->popUp(m_statusBar->mapTo(m_window, QPoint(0, 0)));
        return true;
    }
    if (mouse->button() != Qt::RightButton)
        return false;
    // The control's index is its item number.
    const int number = m_controls.indexOf(widget);
    if (number >= 0) {
        const ToolbarModel::Item *item = m_model.item(number);
        mouse->accept();
        showPopup(item->id, item->separator, true, mouse->globalPosition().toPoint());
        if (auto *button = qobject_cast<StyledButton *>(widget))
            button->releaseLook();
        return true;
    }
    // A right click on empty toolbar or quick panel space gives the popup without entry actions;
    // id 0 is stored.
    if (widget == m_toolbar || widget == m_quickPanel) {
        mouse->accept();
        showPopup(0, false, false, mouse->globalPosition().toPoint());
        return true;
    }
    return false;
}
