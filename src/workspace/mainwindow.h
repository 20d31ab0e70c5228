#pragma once

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

class CodeEditor;
class CommandInterpreter;
class DocumentManager;
class DocumentServices;
class FeatureContext;
class MainWindowContext;
class QAction;
class ToolbarBuilder;
class QActionGroup;
class QLabel;
class QMenu;
class QListWidget;
class QSplitter;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QScrollArea;

// The main window: toolbar tabs on top, the side panel with its splitter on the left, the
// editing area with the document tabs, the preview strip and the message log, and the
// status bar with its four panels.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Problems met while reading or writing settings at start-up; shown once the window is up.
    void addStartupProblem(const QString &problem);
    QStringList startupProblems() const { return m_startupProblems; }

    // Life-cycle flags shared with the document operations and the welcome window.
    bool firstActivationDone() const { return m_firstActivationDone; }
    bool quittingFromWelcome() const { return m_quittingFromWelcome; }
    void setQuittingFromWelcome(bool on) { m_quittingFromWelcome = on; }

    // The command-line file to open at first show (empty when none).
    void setCommandLineFile(const QString &path) { m_commandLineFile = path; }

    // Takes a hand-over request now (the folder watcher calls this after its short wait).
    void onHandOverFileChanged();
    void processHandOver();
    // Brings the window to the front, out of the task bar when minimised.
    void bringToFront();

    // ---- Documents ----
    DocumentManager &documents() { return *m_documents; }
    // Forwards to the document manager, kept for the code that works on the window.
    CodeEditor *currentEditor() const;
    QString currentPath() const;
    int currentEncoding() const;
    bool currentIsNew() const;
    QString askRelativePath();
    bool openFile(const QString &path);
    void newDocument();

    QWidget *restoreButton() const { return reinterpret_cast<QWidget *>(m_restoreButton); }
    QMenu *fileMenu() const { return m_fileMenu; }
    QAction *saveAction() const { return m_saveAction; }
    // The Save item and the encoding marks of the File menu.
    void updateFileMenu();

    // A line in the message log, newest first.
    void writeLog(const QString &text, int icon = -1, const QString &command = QString());
    DocumentServices *services() const { return m_services; }
    // What features are given instead of this window.
    FeatureContext &featureContext() const;

    // Opens files as if they had been dropped on the window, in order.
    void dropFiles(const QStringList &paths);

    // Starts the program's own executable again and ends this one.
    void restart();

    // Shows or hides the message log; hiding writes "HELPLOG" = "0" when asked.
    void setLogVisible(bool visible, bool remember);

    // Status bar panels 0 (hint), 1 (document size), 2 (caret), 3 (clock).
    QLabel *statusPanel(int index) const { return m_statusPanels[index]; }
    // The status bar's encoding and line-break panel; a click opens the "Кодировка" menu.
    QToolButton *formatPanel() const { return m_formatPanel; }

    QTabWidget *documentTabs() const { return m_documentTabs; }
    QListWidget *logList() const { return m_log; }
    QTabWidget *toolbarTabs() const { return m_toolbar; }
    QWidget *sidePanel() const { return m_sidePanel; }
    QTabWidget *sidePanelTabs() const { return m_sideTabs; }
    QWidget *previewStrip() const { return m_previewStrip; }
    QWidget *browserPanel() const { return m_browserPanel; }
    QSplitter *sideSplitter() const { return m_sideSplitter; }
    QToolButton *closeLogButton() const { return m_closeLog; }
    QWidget *quickPanel() const { return m_quickPanel; }

    QTimer &heartbeatTimer() { return m_heartbeat; }
    // Shows the side toolbar's scroll arrows when it is taller than its room.
    void updateBarScrollButtons();

signals:
    // After the first show finished (start-up window closed).
    void firstShown();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildInterface();
    // Gives the window and document commands their handlers.
    void installWindowCommands(CommandInterpreter &commands);
    void createFromTemplate();
    void toggleSpecialSymbols(CommandInterpreter &commands);
    void toggleWrap(CommandInterpreter &commands);
    void buildMenus();
    void initialise();
    void onFirstShow();
    void onFirstActivation();
    bool canClose();
    void readCreateSettings();
    void updateClock();
    void refreshHeartbeat();
    void scrollBar(int delta);

    void setupDocumentArea();
    void hideCloseButton();
    void pointTab(int index);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showTabMenu(const QPoint &globalPos);
    void showEditorMenu(CodeEditor *editor, const QPoint &pos);
    void updateTitle();
    void updateFormatPanel();

    DocumentServices *m_services = nullptr;
    MainWindowContext *m_context = nullptr;
    ToolbarBuilder *m_toolbarBuilder = nullptr;
    DocumentManager *m_documents = nullptr;
    int m_pointedTab = -1;
    bool m_docCloseButton = true;
    QToolButton *m_closeDocumentButton = nullptr;
    QToolButton *m_restoreButton = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_encodingMenu = nullptr;
    QActionGroup *m_encodingGroup = nullptr;
    QAction *m_saveAction = nullptr;
    QMenu *m_tabMenu = nullptr;

    QStringList m_startupProblems;
    QString m_commandLineFile;
    bool m_firstActivationDone = false;
    bool m_firstShowDone = false;
    bool m_quittingFromWelcome = false;
    bool m_restarting = false;
    bool m_acceptDrops = true;

    QFileSystemWatcher m_handOverWatcher;
    QTimer m_handOverDelay;
    QTimer m_heartbeat;
    QTimer m_clock;

    QWidget *m_toolbarArea = nullptr;
    QTabWidget *m_toolbar = nullptr;
    QSplitter *m_sideSplitter = nullptr;
    QWidget *m_sidePanel = nullptr;
    QTabWidget *m_sideTabs = nullptr;
    QWidget *m_quickPanelParent = nullptr;
    QWidget *m_quickPanel = nullptr;
    QVBoxLayout *m_quickPanelLayout = nullptr;
    QToolButton *m_quickPanelUp = nullptr;
    QToolButton *m_quickPanelDown = nullptr;
    int m_quickPanelOffset = 0;
    QWidget *m_editArea = nullptr;
    QSplitter *m_editSplit = nullptr;
    QWidget *m_browserPanel = nullptr;
    QTabWidget *m_documentTabs = nullptr;
    QWidget *m_previewStrip = nullptr;
    QWidget *m_logPane = nullptr;
    QListWidget *m_log = nullptr;
    QToolButton *m_closeLog = nullptr;
    QLabel *m_statusPanels[4] = {};
    QToolButton *m_formatPanel = nullptr;
};
