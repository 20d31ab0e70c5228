/*
 * Drives the in-editor and external previews of the current document. run asks placement::decide
 * what to do with the panel, then picks a source: an assigned address, the document's temp_ copy
 * opened as a file, or HTML text. It then places the panel through applyPlacement and starts the
 * load without waiting for the page. The BrowserPanel is made lazily by ensurePanel, and its
 * signals feed back into rerun, closing and refresh handling. An event filter turns clicks on the
 * strip into commands and saves the panel height after a splitter drag.
 */
#include "preview/previewcontroller.h"

#include "editor/codeeditor.h"
#include "foundation/encodings.h"
#include "foundation/filetypes.h"
#include "foundation/jorverror.h"
#include "foundation/programsettings.h"
#include "framework/commandmenu.h"
#include "framework/desktopshell.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "preview/browserpanel.h"
#include "preview/core/previewrules.h"
#include "preview/core/urlassignments.h"
#include "preview/urlassigndialog.h"
#include "widgets/messagebox.h"
#include "widgets/webview.h"

#include <QAction>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QSplitterHandle>

namespace {

// The height handle cannot go nearer the panel's top than this.
constexpr int kMinPanelHeight = 115;
// Milliseconds between start-up and the first automatic preview.
constexpr int kStartupDelay = 100;

// Settings keys: the panel option, refreshing on document switch, and the saved panel height.
const QString kBrowserPanel = QStringLiteral("BRPANEL");
const QString kRefreshOther = QStringLiteral("REFRESH_OTHERDOC");
const QString kPanelHeight = QStringLiteral("RUNPANELHEIGHT");

} // namespace

PreviewController::PreviewController(FeatureContext &context, const PreviewPlaces &places,
                                     QObject *parent)
    : QObject(parent), m_context(context), m_places(places),
      m_starter([](const QString &program, const QStringList &arguments, const QString &folder) {
          return desktopshell::startProgram(program, arguments, folder);
      }),
      m_opener([](const QString &target) { return desktopshell::shellOpen(target); }) {
    // A single-shot zero-interval timer folds several switch notifications from one event-loop
    // pass into one rerun, which runs after the switch has finished.
    m_switchRerun.setSingleShot(true);
    m_switchRerun.setInterval(0);
    connect(&m_switchRerun, &QTimer::timeout, this, [this] {
        // Checked again when the timer fires, since closing every document may have begun after
        // the timer was started.
        if (!m_context.closingAllDocuments())
            rerun();
    });
    connect(&context, &FeatureContext::currentDocumentChanged, this,
            &PreviewController::onDocumentSwitched);

    m_runAction = new QAction(QStringLiteral("Просмотр в браузере редактора"), this);
    m_runAction->setObjectName(QStringLiteral("MENU_PROGBROWSER_VIEW"));
    m_runAction->setShortcut(QKeySequence(Qt::Key_F9));
    // The key goes through the context's "run" command rather than calling run directly, so it
    // takes the same path as every other caller.
    connect(m_runAction, &QAction::triggered, this,
            [this] { m_context.runCommand(QStringLiteral("run")); });
    m_runOutAction = new QAction(QStringLiteral("Просмотр во внешнем браузере"), this);
    m_runOutAction->setObjectName(QStringLiteral("MENU_SYSBROWSER_VIEW"));
    m_runOutAction->setShortcut(QKeySequence(Qt::Key_F10));
    connect(m_runOutAction, &QAction::triggered, this,
            [this] { m_context.runCommand(QStringLiteral("run_out")); });

    if (QWidget *strip = m_places.strip) {
        // The strip's mouse releases are handled in eventFilter.
        strip->installEventFilter(this);
        strip->setCursor(Qt::PointingHandCursor);
        strip->setToolTip(QStringLiteral("Просмотр в браузере редактора"));
        // The keys work wherever the focus is in the window, as the menu's own items.
        strip->window()->addAction(m_runAction);
        strip->window()->addAction(m_runOutAction);
    }
    // Handle 1 sits between the first two widgets and exists only when there are at least two; it
    // is watched so the height can be saved after a drag.
    if (m_places.splitter && m_places.splitter->count() > 1)
        m_places.splitter->handle(1)->installEventFilter(this);
}

PreviewController::~PreviewController() {
    // The panel is a child of the host, not of this object, so it may outlive the controller;
    // disconnecting stops its signals from reaching a destroyed controller.
    if (m_panel)
        m_panel->disconnect(this);
}

BrowserPanel *PreviewController::panel() const {
    return m_panel;
}

void PreviewController::tell(const QString &text) {
    showMessage(text, QStringLiteral("[progtitle]"), m_context.dialogParent());
}

void PreviewController::run(placement::Placement request, bool rerun) {
    // A request arriving while another waits on a question is dropped, as are requests while
    // every document is being closed.
    if (m_running || m_context.closingAllDocuments())
        return;
    // A QPointer, so the checks after the question notice an editor that has been destroyed.
    const QPointer<CodeEditor> editor = m_context.editor();
    if (!editor)
        return;
    // m_running stays true for the whole call and is restored on every return, including a thrown
    // error.
    const QScopedValueRollback<bool> running(m_running, true);
    ProgramSettings *settings = m_context.settings();
    const bool panelOption = settings && settings->flag(kBrowserPanel);
    // The decision gives the target placement, whether to load, and whether and how to write the
    // panel option.
    const placement::Decision decision = placement::decide(m_current, request, rerun, panelOption);
    if (!decision.load) {
        // Without a load, only the placement changes, for example when the panel is closed.
        if (decision.writePanelFlag)
            writePanelFlag(decision.panelFlag);
        applyPlacement(decision.target);
        return;
    }
    // A closed panel is refreshed only when it has a page to refresh.
    if (decision.target == placement::Closed && !(m_panel && m_panel->existingView()))
        return;

    const QString path = m_context.documentPath();
    const int encoding = m_context.documentEncoding();
    QString assigned;
    try {
        // A store error is reported and the preview is abandoned before anything changes on
        // screen.
        assigned = urlassignments::assigned(path);
    } catch (const JorvError &e) {
        tell(e.message());
        return;
    }
    enum class Source { Address, Text, File } source = Source::Address;
    QString text;
    QString copy;
    if (!assigned.isEmpty()) {
        source = Source::Address;
    } else if (filetypes::isPhp(path)) {
        tell(QStringLiteral("Для просмотра PHP документов нужно назначать им URL просмотра от "
                            "локального сервера."));
        return;
    } else if (!previewrules::isPreviewable(path)) {
        source = Source::Text;
        text = previewrules::unavailablePage(path);
    } else {
        source = Source::File;
        copy = previewrules::previewCopyPath(path);
        // A temp_ file the program did not make is replaced only on Yes; No is the default, so
        // Enter keeps the file and ends the preview.
        if (QFileInfo::exists(copy) && !m_context.isPreviewCopy(copy)) {
            const auto answer = QMessageBox::question(
                m_context.dialogParent(),
                MessageBoxDialog::captionFor(QStringLiteral("[progtitle]")),
                QStringLiteral("Файл %1 уже существует и создан не программой. Заменить его "
                               "копией для просмотра?")
                    .arg(QFileInfo(copy).fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes)
                return;
        }
        // The question (or a message about a failed write) let events run: the document may
        // have been closed or switched meanwhile.
        const auto sameDocument = [&] {
            return editor && m_context.editor() == editor && m_context.documentPath() == path;
        };
        // Checked both before the write, in case the question let the document change, and after
        // it, in case a failure message did.
        if (!sameDocument() || !m_context.writePreviewCopy(copy) || !sameDocument())
            return;
        // Opened as a file, the engine would not take these extensions for a page.
        if (!previewrules::engineKnowsAsHtml(path)) {
            source = Source::Text;
            text = editor->text();
        }
    }

    // The option and the placement are applied only once a source is ready, so an abandoned
    // request leaves the panel as it was.
    if (decision.writePanelFlag)
        writePanelFlag(decision.panelFlag);
    applyPlacement(decision.target);
    BrowserPanel *panel = ensurePanel();
    const QString folder = QFileInfo(path).absolutePath();
    panel->setDocumentFolder(folder);
    panel->startFreshHistory();
    WebView *view = panel->view();
    switch (source) {
    case Source::Address:
        view->openAddress(urlassignments::toUrl(assigned));
        break;
    case Source::Text:
        view->showHtml(text, folder);
        break;
    case Source::File:
        // The copy is opened in the document's own encoding, given as a lower-case charset name.
        view->openFile(copy, encodings::charsetName(encoding).toLower());
        break;
    }
}

void PreviewController::rerun() {
    // A re-run happens only when there is a panel with a page to reload, and it keeps the current
    // placement.
    if (!m_context.editor() || !m_panel || !m_panel->existingView())
        return;
    run(m_current, true);
}

void PreviewController::openAtStartup() {
    // A moment after the window is up, so that it is drawn and ready for typing before the
    // browser engine starts (and a start that ends at once never starts the engine).
    QTimer::singleShot(kStartupDelay, this, [this] {
        ProgramSettings *settings = m_context.settings();
        // Skipped when a preview is already showing by the time the delay ends.
        if (settings && settings->flag(kBrowserPanel) && m_current == placement::Closed)
            run(placement::Panel, false);
    });
}

BrowserPanel *PreviewController::ensurePanel() {
    if (m_panel)
        return m_panel;
    // The panel lives in the host widget and joins the host's layout when it has one.
    m_panel = new BrowserPanel(m_places.host);
    if (QLayout *layout = m_places.host->layout())
        layout->addWidget(m_panel);
    ProgramSettings *settings = m_context.settings();
    // The panel starts with its refresh toggle matching the saved option.
    m_panel->setRefreshOnSwitch(settings && settings->flag(kRefreshOther));
    connect(m_panel, &BrowserPanel::rerunRequested, this, &PreviewController::rerun);
    connect(m_panel, &BrowserPanel::closeRequested, this, &PreviewController::onCloseClicked);
    connect(m_panel, &BrowserPanel::refreshToggled, this, &PreviewController::onRefreshToggled);
    connect(m_panel, &BrowserPanel::navigationRefused, this,
            &PreviewController::tellRefusedNavigation);
    // A crashed renderer is only logged; the next preview starts it again.
    connect(m_panel, &BrowserPanel::renderProcessCrashed, this, [this](const QString &reason) {
        m_context.log(QStringLiteral("Процесс отображения страницы завершился аварийно (%1). "
                                     "Следующий просмотр запустит его заново.")
                          .arg(reason));
    });
    return m_panel;
}

int PreviewController::panelHeight() const {
    // The default 300 is used only without settings; otherwise the saved height is used.
    int height = 300;
    if (ProgramSettings *settings = m_context.settings())
        height = settings->number(kPanelHeight);
    int room = 0;
    if (m_places.splitter) {
        // With the splitter 700 high, a 5-pixel handle and a documents minimum of 200, room is
        // 495. A saved 600 then becomes 495, and a saved 80 becomes 115. When room is 115 or less,
        // the saved height is kept but never goes below 115.
        room = m_places.splitter->height() - m_places.splitter->handleWidth();
        if (m_places.documents)
            room -= m_places.documents->minimumSizeHint().height();
    }
    if (room > kMinPanelHeight)
        height = qMin(height, room);
    return qMax(height, kMinPanelHeight);
}

void PreviewController::applyPlacement(placement::Placement target) {
    QWidget *host = m_places.host;
    QWidget *documents = m_places.documents;
    switch (target) {
    case placement::Closed:
        // Closing only hides the host; the panel and its page stay for a later refresh.
        host->hide();
        documents->show();
        break;
    case placement::Panel: {
        ensurePanel();
        // In the panel placement the host has a minimum height; in the full placement this is
        // cleared, since the documents are hidden.
        host->setMinimumHeight(kMinPanelHeight);
        documents->show();
        host->show();
        const int height = panelHeight();
        QSplitter *splitter = m_places.splitter;
        // The host, first in the splitter, gets the panel height, and the documents get the rest,
        // never below zero.
        splitter->setSizes({height, qMax(0, splitter->height() - height)});
        break;
    }
    case placement::Full:
        ensurePanel();
        host->setMinimumHeight(0);
        host->show();
        documents->hide();
        break;
    }
    // Recorded for every target, so current() and the later decisions see the placement actually
    // applied.
    m_current = target;
}

void PreviewController::writePanelFlag(bool on) {
    try {
        // The option already reads so (possibly as its default, from a file that cannot be
        // read): nothing to write, and nothing to fail.
        ProgramSettings *settings = m_context.settings();
        // Written only when the value differs, so an unchanged option never touches the settings
        // file.
        if (settings && settings->flag(kBrowserPanel) != on)
            settings->setFlag(kBrowserPanel, on);
    } catch (const JorvError &e) {
        tell(e.message());
    }
}

void PreviewController::onCloseClicked() {
    // Closing from the panel placement closes the panel. From any other placement a Full request
    // goes to run and placement::decide, and a hint is logged.
    if (m_current == placement::Panel) {
        run(placement::Closed, false);
        return;
    }
    m_context.log(
        QStringLiteral("Закрывать и открывать внутренний браузер лучше кликом по правой кромке "
                       "редактора"));
    run(placement::Full, false);
}

void PreviewController::onRefreshToggled(bool on) {
    try {
        // A failed save is reported, but turning the option on still reruns the preview.
        if (ProgramSettings *settings = m_context.settings())
            settings->setFlag(kRefreshOther, on);
    } catch (const JorvError &e) {
        tell(e.message());
    }
    if (on)
        rerun();
}

void PreviewController::onDocumentSwitched() {
    ProgramSettings *settings = m_context.settings();
    // A switch reruns only while the panel is visible and the refresh option is on.
    if (m_context.closingAllDocuments() || !m_panel || !m_places.host->isVisible() || !settings ||
        !settings->flag(kRefreshOther))
        return;
    // Restarting a pending timer keeps it to a single rerun.
    m_switchRerun.start();
}

void PreviewController::tellRefusedNavigation() {
    // A chain of redirects is refused once, and the box never opens inside the engine's call.
    if (m_refusalPending)
        return;
    // Further refusals are dropped until the queued message has been shown.
    m_refusalPending = true;
    QTimer::singleShot(0, this, [this] {
        tell(QStringLiteral("Только HTML страницы могут быть отображены."));
        m_refusalPending = false;
    });
}

QString PreviewController::externalTarget() const {
    const QString path = m_context.documentPath();
    try {
        // An assigned address takes the place of the file for external browsers.
        const QString assigned = urlassignments::assigned(path);
        if (!assigned.isEmpty())
            return assigned;
    } catch (const JorvError &) {
        // Unreadable assignments: the file itself is shown.
    }
    return path;
}

void PreviewController::runOut() {
    const QString path = m_context.documentPath();
    if (path.isEmpty())
        return;
    ProgramSettings *settings = m_context.settings();
    const QString browser = settings ? settings->text(QStringLiteral("SYSBROWSPATH")) : QString();
    // With no usable browser path set, the shell opens the document path itself, not an assigned
    // address.
    if (browser.isEmpty() || !QFileInfo(browser).isFile()) {
        m_opener(path);
        return;
    }
    // The configured browser starts in its own folder with the address or the path.
    m_starter(browser, {externalTarget()}, QFileInfo(browser).absolutePath());
}

void PreviewController::runBrowser(browserlist::Browser browser) {
    if (m_context.documentPath().isEmpty())
        return;
    const QString program = browserlist::find(browser, m_searchPaths);
    if (program.isEmpty()) {
        tell(browserlist::notFoundMessage(browser));
        return;
    }
    const QString folder =
        browser == browserlist::Browser::Chromium ? QString() : QFileInfo(program).absolutePath();
    m_starter(program, {externalTarget()}, folder);
}

void PreviewController::runAssignUrl() {
    // The dialog comes from the window registry by name and runs modally; nothing happens without
    // a registry or that window.
    if (WindowRegistry *windows = m_context.windows())
        if (auto *dialog = windows->window<UrlAssignDialog>(QStringLiteral("TURL_ASSIGN")))
            dialog->exec();
}

QMenu *PreviewController::viewMenu() {
    if (m_menu)
        return m_menu;
    // The menu is parented to the strip's window when there is a strip, otherwise to the dialog
    // parent.
    QWidget *parent = m_places.strip ? m_places.strip->window() : m_context.dialogParent();
    m_menu = new QMenu(parent);
    m_menu->setObjectName(QStringLiteral("VIEWPOPUP"));
    // Adds a context command item and names it, so updateMenu can find it by name.
    const auto command = [this](QMenu *menu, const QString &caption, const char *commandString,
                                const char *name) {
        QAction *action =
            commandmenu::addCommand(menu, m_context, caption, QString::fromLatin1(commandString));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    m_menu->addAction(m_runAction);
    command(m_menu, QStringLiteral("Просмотр в панели"), "run_panel", "N176");
    QMenu *functions = m_menu->addMenu(QStringLiteral("Функции внутреннего браузера"));
    functions->menuAction()->setObjectName(QStringLiteral("MENU_BROWSFUNC"));
    functions->addAction(QStringLiteral("Разрешение:"))->setEnabled(false);
    // Each resolution item acts only when the panel exists; width 0 is passed for the monitor's
    // own width.
    const auto resolution = [this, functions](const QString &caption, int width) {
        QAction *action = functions->addAction(caption);
        action->setObjectName(QStringLiteral("RESOLUTION_") + QString::number(width));
        connect(action, &QAction::triggered, this, [this, width] {
            if (m_panel)
                m_panel->emulateResolution(width);
        });
    };
    resolution(QStringLiteral("Мой монитор"), 0);
    for (int width : {1600, 1280, 1024, 800, 640})
        resolution(QString::number(width), width);
    functions->addSeparator();
    QAction *shot = functions->addAction(QStringLiteral("Скриншот"));
    shot->setObjectName(QStringLiteral("SCREENSHOT"));
    connect(shot, &QAction::triggered, this, [this] {
        if (m_panel)
            m_panel->takeScreenshot();
    });
    m_menu->addSeparator();
    m_menu->addAction(m_runOutAction);
    m_menu->addSeparator();
    command(m_menu, QStringLiteral("• Chromium"), "run_ie", "MENU_IEVIEW");
    command(m_menu, QStringLiteral("• Opera"), "run_opera", "MENU_OPERAVIEW");
    command(m_menu, QStringLiteral("• Mozilla Firefox"), "run_firefox", "MENU_FOXVIEW");
    m_menu->addSeparator();
    // The user's browsers are inserted before this separator on each showing, so they sit between
    // the two separators.
    m_userBrowsersEnd = m_menu->addSeparator();
    QAction *assign = command(m_menu, QStringLiteral("Назначить URL для просмотра ..."),
                              "run_assign_url", "MENU_URLASSIGN");
    // Checkable, so updateMenu can show whether the current document has an address.
    assign->setCheckable(true);
    connect(m_menu, &QMenu::aboutToShow, this, &PreviewController::updateMenu);
    return m_menu;
}

void PreviewController::popupMenu(const QPoint &globalPos) {
    viewMenu()->popup(globalPos);
}

void PreviewController::updateMenu() {
    QMenu *menu = viewMenu();
    // The functions submenu is usable only while the panel's page is ready; its menu action is
    // reached both by name and through the submenus.
    if (QAction *functions = menu->findChild<QAction *>(QStringLiteral("MENU_BROWSFUNC")))
        functions->setEnabled(m_panel && m_panel->pageReady());
    for (QMenu *sub : menu->findChildren<QMenu *>())
        if (sub->menuAction()->objectName() == QLatin1String("MENU_BROWSFUNC"))
            sub->menuAction()->setEnabled(m_panel && m_panel->pageReady());

    // The user's browser items are rebuilt from the BROWSERS setting each time the menu opens,
    // replacing the ones from the last showing.
    qDeleteAll(m_userBrowsers);
    m_userBrowsers.clear();
    ProgramSettings *settings = m_context.settings();
    const QStringList paths =
        browserlist::parse(settings ? settings->text(QStringLiteral("BROWSERS")) : QString());
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        auto *action = new QAction(browserlist::menuCaption(path), menu);
        // The index goes into the object name and the path into the data; an icon is set only for
        // a path that exists.
        action->setObjectName(QStringLiteral("USERBROWSER_") + QString::number(i));
        action->setData(path);
        if (QFileInfo::exists(path))
            action->setIcon(desktopshell::fileIcon(path));
        connect(action, &QAction::triggered, this,
                [this, path] { m_context.runCommand(QStringLiteral("run_exe ") + path); });
        menu->insertAction(m_userBrowsersEnd, action);
        m_userBrowsers << action;
    }

    const struct {
        const char *name;
        browserlist::Browser browser;
    } browsers[] = {{"MENU_IEVIEW", browserlist::Browser::Chromium},
                    {"MENU_OPERAVIEW", browserlist::Browser::Opera},
                    {"MENU_FOXVIEW", browserlist::Browser::Firefox}};
    for (const auto &b : browsers) {
        QAction *action = menu->findChild<QAction *>(QString::fromLatin1(b.name));
        if (!action)
            continue;
        // Each built-in browser item is enabled only when that browser is found in the search
        // folders. Its theme icon is named after the program file, falling back to the generic
        // web-browser icon.
        const QString program = browserlist::find(b.browser, m_searchPaths);
        action->setEnabled(!program.isEmpty());
        action->setIcon(program.isEmpty()
                            ? QIcon()
                            : QIcon::fromTheme(QFileInfo(program).fileName(),
                                               QIcon::fromTheme(QStringLiteral("web-browser"))));
    }
    if (QAction *assign = menu->findChild<QAction *>(QStringLiteral("MENU_URLASSIGN"))) {
        bool has = false;
        // Unreadable assignments leave the item unchecked.
        try {
            has = !urlassignments::assigned(m_context.documentPath()).isEmpty();
        } catch (const JorvError &) {
        }
        assign->setChecked(has);
    }
}

bool PreviewController::eventFilter(QObject *watched, QEvent *event) {
    // Only mouse releases are handled; every other event passes through.
    if (event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (watched == m_places.strip) {
        if (mouse->button() == Qt::LeftButton)
            m_context.runCommand(QStringLiteral("run"));
        else if (mouse->button() == Qt::RightButton)
            popupMenu(mouse->globalPosition().toPoint());
        // The strip consumes every release: left runs the preview, right opens the menu, and other
        // buttons do nothing.
        return true;
    }
    // A handle release in the panel placement saves the host's height; the event still passes on,
    // so the splitter finishes its own handling.
    if (m_current == placement::Panel && m_places.splitter &&
        watched == m_places.splitter->handle(1)) {
        // Written once the drag ends, not at every step of it.
        try {
            if (ProgramSettings *settings = m_context.settings())
                settings->setNumber(kPanelHeight, m_places.host->height());
        } catch (const JorvError &e) {
            tell(e.message());
        }
    }
    return QObject::eventFilter(watched, event);
}
