#pragma once

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

class QLabel;
class QListWidget;
class QSplitter;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QScrollArea;

// The main window: toolbar tabs on top, the side panel with its splitter on the left, the
// editing area with the document tabs, the preview strip and the message log, and the
// status bar with its four panels.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Problems met while reading or writing settings at start-up; shown once the window is up.
    void addStartupProblem(const QString &problem);
    QStringList startupProblems() const { return m_startupProblems; }

    // Life-cycle flags shared with the document operations and the welcome window.
    bool firstActivationDone() const { return m_firstActivationDone; }
    bool quittingFromWelcome() const { return m_quittingFromWelcome; }
    void setQuittingFromWelcome(bool on) { m_quittingFromWelcome = on; }
    bool quietReopening() const { return m_quietReopening; }

    // The command-line file to open at first show (empty when none).
    void setCommandLineFile(const QString &path) { m_commandLineFile = path; }

    // Takes a hand-over request now (the folder watcher calls this after its short wait).
    void MSGNOTIFIERChange();
    void processHandOver();
    // Brings the window to the front, out of the task bar when minimised.
    void bringToFront();

    // Opens a document in a new tab; "[dialog]" asks for it. False when nothing was opened.
    bool OpenFile(const QString &path);

    // Opens files as if they had been dropped on the window, in order.
    void dropFiles(const QStringList &paths);

    // Starts the program's own executable again and ends this one.
    void restart();

    // Shows or hides the message log; hiding writes "HELPLOG" = "0" when asked.
    void setLogVisible(bool visible, bool remember);

    // Status bar panels 0 (hint), 1 (document size), 2 (caret), 3 (clock).
    QLabel *statusPanel(int index) const { return m_statusPanels[index]; }

    QTabWidget *MPAGES() const { return m_pages; }
    QListWidget *HELPLOG() const { return m_log; }
    QTabWidget *TOOLBAR() const { return m_toolbar; }
    QWidget *FOLDPAN() const { return m_foldPan; }
    QTabWidget *sidePanelTabs() const { return m_sideTabs; }
    QWidget *RUN_HTML() const { return m_runHtml; }
    QWidget *browserPanel() const { return m_browserPanel; }
    QSplitter *SPLIT1() const { return m_split1; }
    QToolButton *CLOSELOG() const { return m_closeLog; }
    QWidget *BAR() const { return m_bar; }

    QTimer &heartbeatTimer() { return m_heartbeat; }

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
    void buildMenus();
    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void readCreateSettings();
    void TIME_TIMERTimer();
    void NoProgramCopyTIMERTimer();
    void scrollBar(int delta);
    void updateBarScrollButtons();

    QStringList m_startupProblems;
    QString m_commandLineFile;
    bool m_firstActivationDone = false;
    bool m_firstShowDone = false;
    bool m_quittingFromWelcome = false;
    bool m_quietReopening = false;
    bool m_acceptDrops = true;

    QFileSystemWatcher m_msgNotifier;
    QTimer m_handOverDelay;
    QTimer m_heartbeat;
    QTimer m_clock;

    QWidget *m_panel1 = nullptr;
    QTabWidget *m_toolbar = nullptr;
    QSplitter *m_split1 = nullptr;
    QWidget *m_foldPan = nullptr;
    QTabWidget *m_sideTabs = nullptr;
    QWidget *m_barParent = nullptr;
    QWidget *m_bar = nullptr;
    QVBoxLayout *m_barLayout = nullptr;
    QToolButton *m_barUp = nullptr;
    QToolButton *m_barDown = nullptr;
    int m_barOffset = 0;
    QWidget *m_redPan = nullptr;
    QSplitter *m_editSplit = nullptr;
    QWidget *m_browserPanel = nullptr;
    QTabWidget *m_pages = nullptr;
    QWidget *m_runHtml = nullptr;
    QWidget *m_logPane = nullptr;
    QListWidget *m_log = nullptr;
    QToolButton *m_closeLog = nullptr;
    QLabel *m_statusPanels[4] = {};
};
