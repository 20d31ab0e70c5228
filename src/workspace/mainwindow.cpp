/*
 * Builds the program's main window and runs its life from start to restart or close. The
 * constructor lays out the widgets, starts the timers and settings, then creates the shared
 * context and command interpreter. It builds the menus on top of that, then has each feature
 * install itself into the context. Start-up goes in a fixed order: construction, the first show
 * (placement, backup question, reopened documents), then the first activation (start counter,
 * toolbar states). Flags shared across these steps keep each part to one run and let a quit from
 * the welcome window skip them. Other copies of the program reach it through a hand-over file in
 * the program folder, which a directory watcher picks up. A heartbeat timer keeps the single-copy
 * stamp fresh until close or restart.
 */
#include "workspace/mainwindow.h"

#include "colour/colourinstall.h"
#include "commands/commandinterpreter.h"
#include "commands/toolbarbuilder.h"
#include "editor/codeeditor.h"
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/programsettings.h"
#include "foundation/textutil.h"
#include "foundation/zkvstore.h"
#include "framework/commandmenu.h"
#include "framework/desktopshell.h"
#include "files/filesinstall.h"
#include "framework/windowregistry.h"
#include "seo/seoinstall.h"
#include "settings/settingsinstall.h"
#include "snippets/snippetsinstall.h"
#include "preview/previewcontroller.h"
#include "preview/previewinstall.h"
#include "tools/toolsinstall.h"
#include "widgets/messagebox.h"
#include "widgets/waitwindow.h"
#include "workspace/backupservice.h"
#include "workspace/codeprocactions.h"
#include "workspace/core/singleinstance.h"
#include "workspace/documentmanager.h"
#include "workspace/documentservices.h"
#include "workspace/editorinput.h"
#include "workspace/errorswindow.h"
#include "workspace/mainwindowcontext.h"
#include "workspace/messagelog.h"
#include "workspace/stylestructure.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

ProgramSettings *settings() {
    return ProgramSettings::instance();
}

// Shown in the first status panel while no other hint is: a click there opens the command
// panel, which nothing else tells.
const QString kCommandPanelHint = QStringLiteral("Щелчок здесь открывает панель команд");

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {
    // The object names here and in buildInterface identify the window and its parts to code that
    // looks them up by name.
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("JorvHTML"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/jorvhtml.svg")));
    // buildInterface runs first because buildMenus later needs m_formatPanel. initialise also
    // needs the side panel and log pane to exist before it reads the flags that hide them.
    buildInterface();
    initialise();
    // The context is only created after buildInterface and initialise, so neither of those may use
    // m_context. Everything from here on can use it.
    m_context = new MainWindowContext(this);
    m_context->setWindows(&WindowRegistry::instance());
    m_context->setSettings(ProgramSettings::instance());
    auto *interpreter = new CommandInterpreter(*m_context, this);
    m_context->setInterpreter(interpreter);
    // A non-empty result is a problem text. It joins the start-up problems shown once the window
    // is first shown, and the program carries on.
    const QString xhtmlProblem = CommandInterpreter::loadXhtmlMode();
    if (!xhtmlProblem.isEmpty())
        addStartupProblem(xhtmlProblem);
    installWindowCommands(*interpreter);
    buildMenus();
    // The services receive the caret status panel (index 2) and the File menu, so they can write
    // caret information and extend that menu.
    m_services = new DocumentServices(*m_context, *m_documents, m_log, m_statusPanels[2],
                                      m_fileMenu, menuBar(), this);
    // Commands attached to log lines run through the same interpreter as menu items and toolbar
    // buttons.
    m_services->messageLog()->setCommandRunner(
        [interpreter](const QString &command) { interpreter->execute(command); });

    installCodeProcessing(*m_context);
    installCodeChecker(*m_context);
    installTools(*m_context);
    installColour(*m_context);
    installSnippets(*m_context);
    installEditorInput(*m_context, *m_documents);
    installFiles(*m_context);
    // The preview takes over the hidden browser panel, the vertical editing splitter, the document
    // tabs and the preview strip built in buildInterface.
    PreviewController *preview =
        installPreview(*m_context, {m_browserPanel, m_editSplit, m_documentTabs, m_previewStrip});
    // firstShown is emitted from the deferred step in onFirstShow, so the preview opens only after
    // the previous documents have been reopened.
    connect(this, &MainWindow::firstShown, preview, &PreviewController::openAtStartup);
    installSeo(*m_context);
    // The settings feature gets three callbacks: restart the program, ask whether the log pane is
    // shown, and show or hide it. The third passes remember=false, so these calls never write the
    // HELPLOG flag through setLogVisible.
    installSettings(*m_context, {[this] { restart(); }, [this] { return !m_logPane->isHidden(); },
                                 [this](bool on) { setLogVisible(on, false); }});

    auto *toolbar = new ToolbarBuilder(*m_context, this, m_toolbar, m_quickPanel);
    m_toolbarBuilder = toolbar;
    toolbar->setRunner([interpreter](const QString &line) { interpreter->execute(line); });
    toolbar->build();
    // A toggled command sets its button in column 0 to state 1 when on and -1 when off.
    connect(interpreter, &CommandInterpreter::toggled, toolbar,
            [toolbar](const QString &command, bool on) {
                toolbar->setButtonState(command, 0, on ? 1 : -1);
            });
    // A rebuilt toolbar can change the side bar's height, so the scroll arrows are re-evaluated.
    connect(toolbar, &ToolbarBuilder::rebuilt, this, &MainWindow::updateBarScrollButtons);
    installStyleStructure(*m_context);
}

// Clearing the stamp here tells the next start that no copy runs. After restart() the stamp may
// already belong to the new copy, so it must not be cleared.
MainWindow::~MainWindow() {
    // The heartbeat goes back to "no copy runs"; after a restart it may already be the new
    // copy's.
    if (m_restarting)
        return;
    try {
        SingleInstance::clearStamp();
    } catch (const JorvError &) {
        // Nothing more can be said at this point; the next start will wait out the stamp.
    }
}

FeatureContext &MainWindow::featureContext() const {
    return *m_context;
}

// Duplicates are dropped, so a settings file that fails both readCreateSettings and onFirstShow is
// reported once in the start-up message.
void MainWindow::addStartupProblem(const QString &problem) {
    if (!m_startupProblems.contains(problem))
        m_startupProblems << problem;
}

// Lays out the toolbar tabs above a horizontal splitter holding the side panel, the scrolling side
// bar, the editing column and the message log, then fills the status bar. Only widgets are made
// here; the content comes from features installed later.
void MainWindow::buildInterface() {
    m_toolbarArea = new QWidget(this);
    m_toolbarArea->setObjectName(QStringLiteral("Panel1"));
    setCentralWidget(m_toolbarArea);
    auto *main = new QVBoxLayout(m_toolbarArea);
    main->setContentsMargins(2, 2, 2, 0);
    main->setSpacing(2);

    m_toolbar = new QTabWidget(m_toolbarArea);
    m_toolbar->setObjectName(QStringLiteral("TOOLBAR"));
    m_toolbar->setDocumentMode(true);
    m_toolbar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The top toolbar keeps a fixed 62-pixel height whatever the window size.
    m_toolbar->setFixedHeight(62);
    main->addWidget(m_toolbar);

    m_sideSplitter = new QSplitter(Qt::Horizontal, m_toolbarArea);
    m_sideSplitter->setObjectName(QStringLiteral("SPLIT1"));
    // Neither side of the splitter can be dragged to zero width; the side panel's minimum width
    // holds it at 110 pixels or more.
    m_sideSplitter->setChildrenCollapsible(false);
    main->addWidget(m_sideSplitter, 1);

    // Left: the side panel (files, colours, classes).
    m_sidePanel = new QWidget(m_sideSplitter);
    m_sidePanel->setObjectName(QStringLiteral("FOLDPAN"));
    // The splitter position is held to 100..500 pixels; the panel is 10 pixels wider.
    m_sidePanel->setMinimumWidth(110);
    m_sidePanel->setMaximumWidth(510);
    auto *foldLayout = new QVBoxLayout(m_sidePanel);
    foldLayout->setContentsMargins(0, 0, 0, 0);
    m_sideTabs = new QTabWidget(m_sidePanel);
    m_sideTabs->setObjectName(QStringLiteral("SIDETABS"));
    m_sideTabs->setDocumentMode(true);
    const QStringList sideTabs = {QStringLiteral("Файлы"), QStringLiteral("Цвета"),
                                  QStringLiteral("Классы")};
    const QStringList sideNames = {QStringLiteral("PFILES"), QStringLiteral("PCOLORS"),
                                   QStringLiteral("PCLASS")};
    for (int i = 0; i < sideTabs.size(); ++i) {
        auto *page = new QWidget(m_sideTabs);
        page->setObjectName(sideNames[i]);
        m_sideTabs->addTab(page, sideTabs[i]);
    }
    foldLayout->addWidget(m_sideTabs);

    // Middle: the side toolbar, scrolled by two arrows when taller than its room.
    auto *right = new QWidget(m_sideSplitter);
    auto *rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);
    m_quickPanelParent = new QWidget(right);
    m_quickPanelParent->setObjectName(QStringLiteral("BARPARENT"));
    m_quickPanelParent->setFixedWidth(30);
    auto *barParentLayout = new QVBoxLayout(m_quickPanelParent);
    barParentLayout->setContentsMargins(0, 0, 0, 0);
    barParentLayout->setSpacing(0);
    m_quickPanelUp = new QToolButton(m_quickPanelParent);
    m_quickPanelUp->setObjectName(QStringLiteral("BARUP"));
    m_quickPanelUp->setArrowType(Qt::UpArrow);
    m_quickPanelUp->setAutoRaise(true);
    m_quickPanelUp->setFixedSize(28, 14);
    // The bar is a child of barClip but is not in any layout. It is positioned only by move() in
    // scrollBar, and barClip cuts off whatever extends past it.
    auto *barClip = new QWidget(m_quickPanelParent);
    m_quickPanel = new QWidget(barClip);
    m_quickPanel->setObjectName(QStringLiteral("BAR"));
    m_quickPanelLayout = new QVBoxLayout(m_quickPanel);
    m_quickPanelLayout->setContentsMargins(1, 1, 1, 1);
    m_quickPanelLayout->setSpacing(1);
    m_quickPanelDown = new QToolButton(m_quickPanelParent);
    m_quickPanelDown->setObjectName(QStringLiteral("BARDOWN"));
    m_quickPanelDown->setArrowType(Qt::DownArrow);
    m_quickPanelDown->setAutoRaise(true);
    m_quickPanelDown->setFixedSize(28, 14);
    barParentLayout->addWidget(m_quickPanelUp);
    barParentLayout->addWidget(barClip, 1);
    barParentLayout->addWidget(m_quickPanelDown);
    // The up arrow adds 25 to the offset, moving the bar down toward its resting offset of 0. The
    // down arrow subtracts 25 to reveal buttons further down.
    connect(m_quickPanelUp, &QToolButton::clicked, this, [this] { scrollBar(25); });
    connect(m_quickPanelDown, &QToolButton::clicked, this, [this] { scrollBar(-25); });
    rightLayout->addWidget(m_quickPanelParent);

    // Right: the editing area (preview above the document tabs) with the preview strip.
    m_editArea = new QWidget(right);
    m_editArea->setObjectName(QStringLiteral("REDPAN"));
    auto *redLayout = new QHBoxLayout(m_editArea);
    redLayout->setContentsMargins(0, 0, 0, 0);
    redLayout->setSpacing(2);
    m_editSplit = new QSplitter(Qt::Vertical, m_editArea);
    m_editSplit->setChildrenCollapsible(false);
    m_browserPanel = new QWidget(m_editSplit);
    m_browserPanel->setObjectName(QStringLiteral("BROWSPAN"));
    m_browserPanel->setLayout(new QVBoxLayout);
    m_browserPanel->layout()->setContentsMargins(0, 0, 0, 0);
    // Hidden until a preview needs it.
    m_browserPanel->hide();
    m_documentTabs = new QTabWidget(m_editSplit);
    m_documentTabs->setObjectName(QStringLiteral("MPAGES"));
    m_documentTabs->setDocumentMode(true);
    m_documentTabs->setElideMode(Qt::ElideNone);
    // Tab captions are never shortened; once they don't fit, the tab bar scrolls instead.
    m_documentTabs->setUsesScrollButtons(true);
    m_editSplit->addWidget(m_browserPanel);
    m_editSplit->addWidget(m_documentTabs);
    m_editSplit->setStretchFactor(1, 1);
    redLayout->addWidget(m_editSplit, 1);
    m_previewStrip = new QWidget(m_editArea);
    m_previewStrip->setObjectName(QStringLiteral("RUN_HTML"));
    m_previewStrip->setFixedWidth(26);
    auto *runLayout = new QVBoxLayout(m_previewStrip);
    runLayout->setContentsMargins(0, 0, 0, 0);
    runLayout->setSpacing(1);
    runLayout->addStretch(1);
    redLayout->addWidget(m_previewStrip);

    auto *editColumn = new QWidget(right);
    auto *editColumnLayout = new QVBoxLayout(editColumn);
    editColumnLayout->setContentsMargins(0, 0, 0, 0);
    editColumnLayout->setSpacing(2);
    editColumnLayout->addWidget(m_editArea, 1);

    // The message log under the editing area, with its close button.
    m_logPane = new QWidget(editColumn);
    m_logPane->setObjectName(QStringLiteral("LOGPANE"));
    auto *logLayout = new QHBoxLayout(m_logPane);
    logLayout->setContentsMargins(0, 0, 0, 0);
    logLayout->setSpacing(0);
    m_log = new QListWidget(m_logPane);
    m_log->setObjectName(QStringLiteral("HELPLOG"));
    m_log->setFixedHeight(88);
    m_log->setUniformItemSizes(true);
    m_closeLog = new QToolButton(m_logPane);
    m_closeLog->setObjectName(QStringLiteral("CLOSELOG"));
    m_closeLog->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeLog->setAutoRaise(true);
    m_closeLog->setToolTip(QStringLiteral("Скрыть панель сообщений"));
    m_closeLog->setFixedSize(18, 18);
    auto *closeColumn = new QVBoxLayout;
    closeColumn->addWidget(m_closeLog);
    closeColumn->addStretch(1);
    logLayout->addWidget(m_log, 1);
    logLayout->addLayout(closeColumn);
    editColumnLayout->addWidget(m_logPane);
    connect(m_closeLog, &QToolButton::clicked, this, [this] { setLogVisible(false, true); });

    rightLayout->addWidget(editColumn, 1);
    m_sideSplitter->addWidget(m_sidePanel);
    m_sideSplitter->addWidget(right);
    m_sideSplitter->setStretchFactor(1, 1);
    // Starting sizes only; the stretch factor gives any extra width to the editing side.
    m_sideSplitter->setSizes({210, 900});

    // Status bar: hint, document size, caret information, clock.
    const int widths[4] = {0, 90, 500, 50};
    for (int i = 0; i < 4; ++i) {
        m_statusPanels[i] = new QLabel(this);
        m_statusPanels[i]->setObjectName(QStringLiteral("STATUS%1").arg(i));
        if (i == 0) {
            m_statusPanels[i]->setText(kCommandPanelHint);
            statusBar()->addWidget(m_statusPanels[i], 1);
        } else {
            // The format button is added just before the clock label, so the order is hint | size
            // | caret | format | clock.
            if (i == 3) {
                m_formatPanel = new QToolButton(this);
                m_formatPanel->setObjectName(QStringLiteral("STATUSFORMAT"));
                m_formatPanel->setAutoRaise(true);
                m_formatPanel->setPopupMode(QToolButton::InstantPopup);
                m_formatPanel->setStyleSheet(
                    QStringLiteral("QToolButton::menu-indicator { image: none; }"));
                m_formatPanel->setToolTip(
                    QStringLiteral("Кодировка и переводы строк документа. Щелчок открывает "
                                   "меню «Кодировка»"));
                statusBar()->addPermanentWidget(m_formatPanel);
            }
            m_statusPanels[i]->setMinimumWidth(widths[i]);
            statusBar()->addPermanentWidget(m_statusPanels[i]);
        }
    }
    setAcceptDrops(true);
}

// Builds the File menu. Most items are interpreter commands made through commandmenu, and the
// document-info items call the DocumentManager directly. It also adds window-wide shortcuts and
// ties the encoding menu to the status-bar format button.
void MainWindow::buildMenus() {
    QMenu *file = menuBar()->addMenu(QStringLiteral("Файл"));
    m_fileMenu = file;
    file->setObjectName(QStringLiteral("MENU_FILE"));
    // Items run their commands; one whose feature is not built yet shows disabled.
    const auto command = [this](QMenu *menu, const QString &caption, const char *commandString,
                                const QString &shortcut = QString()) {
        return commandmenu::addCommand(menu, *m_context, caption,
                                       QString::fromLatin1(commandString), shortcut);
    };
    command(file, QStringLiteral("Окно приветствия"), "windows_welcom");
    QMenu *recent = file->addMenu(QStringLiteral("Недавние документы"));
    recent->setObjectName(QStringLiteral("MENU_RECENT"));
    file->addSeparator();
    QMenu *create = file->addMenu(QStringLiteral("Новый"));
    command(create, QStringLiteral("Web-страница"), "doc_create_page");
    // The page template it fills in comes with the new page window.
    create->addAction(QStringLiteral("Заготовка страницы"))->setEnabled(false);
    command(create, QStringLiteral("Пустой документ"), "doc_create_empty", QStringLiteral("Ctrl+N"))
        ->setObjectName(QStringLiteral("MENU_NEWEMPTY"));
    command(file, QStringLiteral("Открыть ..."), "doc_open", QStringLiteral("Ctrl+O"))
        ->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    m_saveAction = command(file, QStringLiteral("Сохранить"), "doc_save", QStringLiteral("Ctrl+S"));
    m_saveAction->setIcon(QIcon::fromTheme(QStringLiteral("document-save")));
    m_saveAction->setObjectName(QStringLiteral("MENU_SAVE"));
    command(file, QStringLiteral("Сохранить как ..."), "doc_saveas", QStringLiteral("Ctrl+Alt+S"))
        ->setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
    file->addSeparator();
    command(file, QStringLiteral("Импорт ..."), "doc_import");
    command(file, QStringLiteral("Экспорт ..."), "doc_export", QStringLiteral("Ctrl+E"));
    file->addSeparator();
    QMenu *backups = file->addMenu(QStringLiteral("Резервные копии"));
    backups->setObjectName(QStringLiteral("MENU_BACKUPS"));
    m_encodingMenu = file->addMenu(QStringLiteral("Кодировка"));
    m_encodingMenu->setObjectName(QStringLiteral("MENU_ENCODING"));
    // The same menu opens from the status-bar button, so the encoding can be changed without
    // opening File.
    m_formatPanel->setMenu(m_encodingMenu);
    QAction *note = m_encodingMenu->addAction(
        QStringLiteral("При выборе произойдет конвертирование и сохранение"));
    note->setEnabled(false);
    m_encodingMenu->addSeparator();
    m_encodingGroup = new QActionGroup(this);
    m_encodingGroup->setExclusive(true);
    const QStringList names = {QStringLiteral("Windows-1251"), QStringLiteral("UTF-8"),
                               QStringLiteral("KOI8-R"), QStringLiteral("KOI8-U")};
    const char *const charsetCommands[] = {"doc_charset_1251", "doc_charset_utf8",
                                           "doc_charset_koi8r", "doc_charset_koi8u"};
    // e runs from 1 to 4 and indexes both arrays at e-1. The exclusive group lets at most one
    // encoding show as checked.
    for (int e = 1; e <= 4; ++e) {
        QAction *a = command(m_encodingMenu, names[e - 1], charsetCommands[e - 1]);
        a->setCheckable(true);
        m_encodingGroup->addAction(a);
    }
    // The encoding menu can open from the status bar without File opening first, so it refreshes
    // the items itself before it shows.
    connect(m_encodingMenu, &QMenu::aboutToShow, this, &MainWindow::updateFileMenu);
    command(file, QStringLiteral("Свойства документа"), "windows_docinfo");
    QMenu *copyInfo = file->addMenu(QStringLiteral("Копировать свойства"));
    // The argument selects what is copied: 0 the full path with name, 1 the file name, 2 the
    // folder.
    copyInfo->addAction(QStringLiteral("Путь с именем файла"), this,
                        [this] { m_documents->copyDocumentInfo(0); });
    copyInfo->addAction(QStringLiteral("Имя файла"), this,
                        [this] { m_documents->copyDocumentInfo(1); });
    copyInfo->addAction(QStringLiteral("Путь к файлу"), this,
                        [this] { m_documents->copyDocumentInfo(2); });
    file->addSeparator();
    command(file, QStringLiteral("Закрыть"), "doc_close");
    command(file, QStringLiteral("Закрыть все"), "doc_closeall");
    file->addSeparator();
    command(file, QStringLiteral("Выход"), "jorv_close");
    connect(file, &QMenu::aboutToShow, this, &MainWindow::updateFileMenu);

    // Editing keys that the editor component does not bind by itself.
    auto *redo = new QAction(this);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(redo, &QAction::triggered, this, [this] { m_documents->redoCurrent(); });
    addAction(redo);
    auto *pathDialog = new QAction(this);
    pathDialog->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    connect(pathDialog, &QAction::triggered, this, [this] { m_documents->insertPathFromDialog(); });
    addAction(pathDialog);
}

// Starts everything that runs without the context: the hand-over watch, the document area, the
// side panel and log visibility from settings, the editor-look link, and the heartbeat and clock
// timers.
void MainWindow::initialise() {
    m_firstActivationDone = false;
    // The watcher sees any change in the program folder, not just the hand-over file, so
    // onHandOverFileChanged filters on that file's existence.
    m_handOverWatcher.addPath(programfolder::path());
    // The hand-over file may still be being written: look again after 100 ms.
    m_handOverDelay.setSingleShot(true);
    m_handOverDelay.setInterval(100);
    connect(&m_handOverWatcher, &QFileSystemWatcher::directoryChanged, this,
            &MainWindow::onHandOverFileChanged);
    connect(&m_handOverDelay, &QTimer::timeout, this, &MainWindow::processHandOver);

    setupDocumentArea();
    readCreateSettings();
    // A new look reaches every open editor at once, whoever changed it.
    connect(settings(), &ProgramSettings::editorLookChanged, this, [this] {
        const EditorLook look = settings()->editorLook();
        m_documents->firstEditor()->applySettings(look);
        for (int i = 0; i < documentTabs()->count(); ++i)
            if (CodeEditor *editor = m_documents->editorAt(i))
                editor->applySettings(look);
    });

    // Every 10 seconds the stamp is rewritten. It is the heartbeat that the single-copy check
    // reads to decide whether a copy is running.
    m_heartbeat.setInterval(10000);
    connect(&m_heartbeat, &QTimer::timeout, this, &MainWindow::refreshHeartbeat);
    m_heartbeat.start();
    // The clock shows only minutes but ticks every second, so a new minute appears within a
    // second. The immediate call fills the panel before the first tick.
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &MainWindow::updateClock);
    m_clock.start();
    updateClock();
}

// A failed read is recorded and the defaults apply. The log is hidden with remember=false, so
// reading the flag never writes it back.
void MainWindow::readCreateSettings() {
    QString problem;
    if (!settings()->beginRead(&problem))
        addStartupProblem(problem);
    if (!settings()->flag(QStringLiteral("FOLDERSPANEL")))
        m_sidePanel->hide();
    if (!settings()->flag(QStringLiteral("HELPLOG")))
        setLogVisible(false, false);
    settings()->endRead();
}

// showEvent comes on every show, such as after hiding; m_firstShowDone limits the start-up work to
// the first.
void MainWindow::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        onFirstShow();
    }
}

// Runs once: restores placement, asks about backups, reopens documents, closes the wait window,
// then defers the first-activation step, the firstShown signal and the problem message to the
// event loop.
void MainWindow::onFirstShow() {
    if (m_quittingFromWelcome)
        return;
    // Placement is restored before the first paint so that the window does not jump.
    QString problem;
    if (!settings()->beginRead(&problem))
        addStartupProblem(problem);
    const int left = settings()->number(QStringLiteral("LEFT"));
    const int top = settings()->number(QStringLiteral("TOP"));
    const int width = settings()->number(QStringLiteral("WIDTH"));
    const int height = settings()->number(QStringLiteral("HEIGHT"));
    // Small or missing stored sizes are raised to at least 300×200. For example, a stored width of
    // 0 gives 300.
    setGeometry(left, top, qMax(width, 300), qMax(height, 200));
    if (settings()->text(QStringLiteral("WINDOWSTATE")) == QLatin1String("MAXIMIZED"))
        setWindowState(windowState() | Qt::WindowMaximized);
    settings()->endRead();

    // Asked before anything else, while only the start-up window is up.
    askBackupCleanup(this);
    // A file named on the command line is passed in with the reopening, so it is opened along with
    // the previous documents.
    m_documents->reopenPreviousDocuments(m_commandLineFile);
    m_documents->updateForDocumentType();
    if (WaitWindow *wait = m_context->waitWindow())
        wait->closeWait();
    // Window managers do not always activate a new window: do the first-activation work
    // once the event loop runs, if activation has not done it before.
    QTimer::singleShot(0, this, [this] {
        if (!m_firstActivationDone)
            onFirstActivation();
        emit firstShown();
        // All problems gathered during construction, the first show and an earlier first
        // activation appear in one message.
        if (!m_startupProblems.isEmpty())
            showMessage(
                QStringLiteral("При запуске не удалось прочитать или записать настройки:\r\n") +
                    m_startupProblems.join(QStringLiteral("\r\n")) +
                    QStringLiteral("\r\nПрограмма работает с настройками по умолчанию."),
                QStringLiteral("[progtitle]"), this);
    });
}

void MainWindow::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    // m_firstShowDone keeps an activation before the first show from counting;
    // m_firstActivationDone limits this to once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_firstShowDone &&
        !m_firstActivationDone)
        onFirstActivation();
}

// Counts the start and refreshes the toolbar. A settings write error becomes a start-up problem
// instead of interrupting.
void MainWindow::onFirstActivation() {
    if (m_quittingFromWelcome)
        return;
    m_firstActivationDone = true;
    try {
        settings()->setNumber(QStringLiteral("STARTCOUNT"),
                              settings()->number(QStringLiteral("STARTCOUNT")) + 1);
    } catch (const JorvError &e) {
        addStartupProblem(e.message());
    }
    // The documents reopened at the first show decide Save, Undo and the toggles.
    if (m_toolbarBuilder)
        m_toolbarBuilder->refreshButtonStates();
}

void MainWindow::closeEvent(QCloseEvent *event) {
    if (!canClose()) {
        event->ignore();
        return;
    }
    // Drops are refused once closing is certain, so a late drop cannot open documents during
    // teardown.
    m_acceptDrops = false;
    setAcceptDrops(false);
    event->accept();
}

// Returns false only when the DocumentManager refuses to close the documents, for example when the
// user cancels saving. After that, settings errors are shown but never stop the close.
bool MainWindow::canClose() {
    if (m_quittingFromWelcome)
        return true;
    if (!m_documents->closeForQuit())
        return false;
    try {
        const Qt::WindowStates state = windowState();
        if (state & Qt::WindowMinimized) {
            // Nothing: a minimised window has no placement worth keeping.
        } else if (state & Qt::WindowMaximized) {
            settings()->setText(QStringLiteral("WINDOWSTATE"), QStringLiteral("MAXIMIZED"));
        } else {
            const QRect g = geometry();
            settings()->setNumber(QStringLiteral("LEFT"), g.left());
            settings()->setNumber(QStringLiteral("TOP"), g.top());
            settings()->setNumber(QStringLiteral("WIDTH"), g.width());
            settings()->setNumber(QStringLiteral("HEIGHT"), g.height());
            settings()->setText(QStringLiteral("WINDOWSTATE"), QStringLiteral("NORMAL"));
        }
    } catch (const JorvError &e) {
        showMessage(e.message(), QStringLiteral("[progtitle]"), this);
    }
    return true;
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    if (m_quittingFromWelcome)
        return;
    updateBarScrollButtons();
}

// The offset stays between minOffset and 0. For example, with 300 pixels of room and a 400-pixel
// bar, minOffset is -100. Four down clicks reach -100, a fifth stays there, and an up click goes
// back to -75. When the bar fits, minOffset is 0 and the bar never moves.
void MainWindow::scrollBar(int delta) {
    const int room = m_quickPanel->parentWidget()->height();
    const int minOffset = qMin(0, room - m_quickPanel->sizeHint().height());
    m_quickPanelOffset = qBound(minOffset, m_quickPanelOffset + delta, 0);
    m_quickPanel->move(0, m_quickPanelOffset);
    updateBarScrollButtons();
}

// Sizes the bar to the clip's width and at least its height, and shows the arrows only while the
// bar's preferred height exceeds the room. A bar that fits again is put back at offset 0, so it is
// not left scrolled.
void MainWindow::updateBarScrollButtons() {
    if (!m_quickPanel)
        return;
    const QWidget *clip = m_quickPanel->parentWidget();
    m_quickPanel->resize(clip->width(), qMax(clip->height(), m_quickPanel->sizeHint().height()));
    const bool taller = m_quickPanel->sizeHint().height() > clip->height();
    m_quickPanelUp->setVisible(taller);
    m_quickPanelDown->setVisible(taller);
    if (!taller && m_quickPanelOffset != 0) {
        m_quickPanelOffset = 0;
        m_quickPanel->move(0, 0);
    }
}

void MainWindow::setLogVisible(bool visible, bool remember) {
    m_logPane->setVisible(visible);
    // Only a user action on the log saves the choice; start-up reads and settings callbacks pass
    // false.
    if (remember) {
        try {
            settings()->setFlag(QStringLiteral("HELPLOG"), visible);
        } catch (const JorvError &e) {
            showMessage(e.message(), QStringLiteral("[progtitle]"), this);
        }
    }
}

bool MainWindow::event(QEvent *event) {
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        m_statusPanels[0]->setText(tip.isEmpty() ? kCommandPanelHint : tip);
        // The event is consumed, so QMainWindow never shows the tip as a temporary status-bar
        // message over the panels. An empty tip, sent when the pointer leaves an item, brings the
        // command-panel hint back.
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::updateClock() {
    m_statusPanels[3]->setText(QTime::currentTime().toString(QStringLiteral("h:mm")) +
                               QLatin1Char('\t'));
}

void MainWindow::refreshHeartbeat() {
    try {
        // writeStamp may throw JorvError; it is caught so the timer keeps running.
        SingleInstance::writeStamp();
    } catch (const JorvError &) {
        // A heartbeat that cannot be written only weakens the single-copy check; the user
        // was told about the unwritable folder at start-up.
    }
}

void MainWindow::onHandOverFileChanged() {
    if (!QFileInfo::exists(SingleInstance::handOverPath()))
        return;
    // A burst of folder changes starts the timer only once, and the file is read 100 ms after the
    // first change.
    if (!m_handOverDelay.isActive())
        m_handOverDelay.start();
}

void MainWindow::processHandOver() {
    if (!QFileInfo::exists(SingleInstance::handOverPath()))
        return;
    // The file is read and parsed before removal. A request of None leaves the file in place, so a
    // later change can try it again.
    const SingleInstance::HandOver h =
        SingleInstance::parseHandOver(SingleInstance::readHandOver());
    if (h.request == SingleInstance::Request::None)
        return;
    // Removed before acting, so changes made while the document opens do not replay the request.
    QFile::remove(SingleInstance::handOverPath());
    bringToFront();
    // A Restore request only raises the window. Any other request with a path opens it once the
    // document manager is idle.
    if (h.request != SingleInstance::Request::Restore && !h.path.isEmpty()) {
        const QString path = h.path;
        m_documents->runWhenIdle([this, path] { m_documents->openFile(path); });
    }
}

void MainWindow::bringToFront() {
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event) {
    // Only URL drops are taken, and only until closing begins.
    if (m_acceptDrops && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event) {
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    dropFiles(paths);
}

void MainWindow::dropFiles(const QStringList &paths) {
    // A drop that arrives while a large file is being read waits for that opening.
    if (m_documents->isOpening()) {
        m_documents->runWhenIdle([this, paths] { dropFiles(paths); });
        return;
    }
    // Suffixes compare in lower case, so "PNG" counts as a picture.
    static const QStringList pictures = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("gif"), QStringLiteral("png"),
                                         QStringLiteral("bmp")};
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.exists() && pictures.contains(info.suffix().toLower())) {
            // Pictures go to the dropped-image window; until it exists they are skipped.
            continue;
        }
        // Only existing paths are resolved. A path that resolves to itself is opened as dropped.
        const QString target = info.exists() ? desktopshell::resolveLink(path) : QString();
        if (!target.isEmpty() && target != path) {
            const QUrl url(target);
            // A target with a non-file scheme goes to the desktop shell. A file URL is turned into
            // a local path, and anything else is opened as a plain path.
            if (url.isValid() && !url.scheme().isEmpty() && !url.isLocalFile())
                desktopshell::shellOpen(target);
            else
                m_documents->openFile(url.isLocalFile() ? url.toLocalFile() : target);
            continue;
        }
        // A path that cannot be opened is named in the log by the opening itself.
        m_documents->openFile(path);
    }
}

// Starts a fresh copy of the same executable, with no arguments and in the current folder, then
// ends this one's event loop with code 0.
void MainWindow::restart() {
    // Stopped first, so the timer cannot rewrite the stamp after it is cleared below.
    m_heartbeat.stop();
    // Makes the destructor leave the stamp alone; the new copy may already have written it.
    m_restarting = true;
    // The close handlers that normally delete them are skipped.
    m_documents->deleteCreatedPlaceholders();
    // Cleared before the new copy starts and never after, so the new copy's stamp stands.
    try {
        SingleInstance::clearStamp();
    } catch (const JorvError &) {
    }
    // startDetached is not checked: the event loop exits here whether or not the new copy started.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, QDir::currentPath());
    QCoreApplication::exit(0);
}
