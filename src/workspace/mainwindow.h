#pragma once

#include "foundation/editorlook.h"
#include "foundation/filetypes.h"
#include "workspace/core/documentlist.h"

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

class CodeEditor;
class DocumentServices;
class QAction;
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
    bool quietReopening() const { return m_quietReopening; }

    // The command-line file to open at first show (empty when none).
    void setCommandLineFile(const QString &path) { m_commandLineFile = path; }

    // Takes a hand-over request now (the folder watcher calls this after its short wait).
    void onHandOverFileChanged();
    void processHandOver();
    // Brings the window to the front, out of the task bar when minimised.
    void bringToFront();

    // ---- Documents ----
    // Opens a document in a new tab; "[dialog]" asks for it. False when nothing was opened.
    bool openFile(const QString &path);
    bool addDocumentTab(const QString &path, const QString &text, int index, int encoding);
    void newDocument();
    // Writes the current document to path in its encoding; false (after telling the user)
    // when it could not be written.
    bool saveDocument(const QString &path);
    bool saveDocumentAs(const QString &path);
    // The "Сохранить" command.
    void saveCurrent();
    bool isDocumentChanged(const QString &path = QStringLiteral("[current]"));
    bool askToSaveCurrent();
    void setCurrentTab(int index);
    void onCurrentTabChanged();
    // Closes one document (the save question first); false when the user cancelled.
    bool closeDocument(int target);
    bool closeAll();
    void removeDocumentTab(int index);
    void moveDocumentTab(int from, int to);
    void setWordWrap(bool on);
    void updateForDocumentType();
    void copyToClipboard();
    void cutToClipboard();
    void pasteFromClipboard();
    void saveSelection();
    void restoreSelection();
    // The encoding commands: convert and save at once.
    void setDocumentEncoding(int encoding);
    QString textWithCharset(bool keepMeta);
    // Relative path of a file chosen with the path dialog, or empty.
    QString askRelativePath();
    void insertPathFromDialog();
    void redoCurrent();
    void restoreClosedDocument();
    void copyDocumentInfo(int what);
    void duplicateDocument();

    bool currentIsNew() const;
    bool currentIsHtml() const { return filetypes::isHtml(m_currentPath); }
    bool currentIsPhp() const { return filetypes::isPhp(m_currentPath); }
    bool currentIsCss() const { return filetypes::isCss(m_currentPath); }
    bool currentIsJs() const { return filetypes::isJs(m_currentPath); }
    bool currentIsXml() const { return filetypes::isXml(m_currentPath); }
    bool currentHasNoExtension() const { return filetypes::hasNoExtension(m_currentPath); }

    CodeEditor *currentEditor() const { return m_current; }
    CodeEditor *editorAt(int index) const;
    CodeEditor *firstEditor() const { return m_firstEditor; }
    DocumentList &documents() { return m_docs; }
    QString currentPath() const { return m_currentPath; }
    QString savedPath() const { return m_savedPath; }
    int currentEncoding() const { return m_currentEncoding; }
    int newDocumentCount() const { return m_newCount; }
    int pointedTab() const { return m_pointedTab; }
    QWidget *restoreButton() const { return reinterpret_cast<QWidget *>(m_restoreButton); }
    void notePreviewCopy(const QString &path) { m_previewCopies << path; }
    QMenu *fileMenu() const { return m_fileMenu; }
    QAction *saveAction() const { return m_saveAction; }
    void updateFileMenu();

    // A line in the message log, newest first.
    void writeLog(const QString &text, int icon = -1, const QString &command = QString());
    DocumentServices *services() const { return m_services; }

    // Opens files as if they had been dropped on the window, in order.
    void dropFiles(const QStringList &paths);

    // Starts the program's own executable again and ends this one.
    void restart();

    // Shows or hides the message log; hiding writes "HELPLOG" = "0" when asked.
    void setLogVisible(bool visible, bool remember);

    // Status bar panels 0 (hint), 1 (document size), 2 (caret), 3 (clock).
    QLabel *statusPanel(int index) const { return m_statusPanels[index]; }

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
    void currentDocumentChanged();
    void currentTextChanged();
    void caretMoved();
    // A document was opened or saved under a new name (for the recent documents).
    void documentOpened(const QString &path);
    // Save As is about to replace this existing file (its old content is worth a backup).
    void fileAboutToBeReplaced(const QString &path);
    // The user chose not to save the current document: keep a backup of its text.
    void backupRequested();
    // The document at this tab index is about to close (bookmarks are saved beside it).
    void documentClosing(int index);
    void pasted();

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
    void initialise();
    void onFirstShow();
    void onFirstActivation();
    bool canClose();
    void readCreateSettings();
    void updateClock();
    void refreshHeartbeat();
    void scrollBar(int delta);

    void setupDocumentArea();
    // The editors' look from Program.ZKV; the defaults when it cannot be read.
    EditorLook currentLook();
    CodeEditor *createEditor();
    void renameEditors();
    void hideCloseButton();
    void pointTab(int index);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showTabMenu(const QPoint &globalPos);
    void showEditorMenu(CodeEditor *editor, const QPoint &pos);
    bool askBinary(const QString &path);
    // Before converting a document whose file held stray bytes: keep them as bytes or turn
    // them into letters; false when the user cancels.
    bool askAboutStrayBytes(int encoding);
    void refreshSavedText(DocumentList::Record &record);
    void rewriteCharsetInEditor(const QString &name);
    void reopenPreviousDocuments();
    void saveOpenDocumentList();
    void deleteCreatedPlaceholders();
    void updateTitle();

    DocumentServices *m_services = nullptr;
    DocumentList m_docs;
    CodeEditor *m_firstEditor = nullptr;
    CodeEditor *m_current = nullptr;
    QString m_currentPath;
    QString m_savedPath;
    int m_currentEncoding = 1;
    int m_newCount = 0;
    int m_pointedTab = -1;
    bool m_closingAll = false;
    bool m_closeCancelled = false;
    bool m_docCloseButton = true;
    QStringList m_createdPlaceholders;
    // Preview copies ("temp_" + name) written in this run; only these are ever deleted.
    QStringList m_previewCopies;
    qsizetype m_savedSelStart = 0;
    qsizetype m_savedSelLength = 0;
    QToolButton *m_closeDocumentButton = nullptr;
    QToolButton *m_restoreButton = nullptr;
    QTimer m_restoreTimer;
    struct ClosedDocument {
        QString path;
        QString text;
        qsizetype selStart = 0;
        qsizetype selLength = 0;
        int topLine = 0;
        QString bookmarks;
    } m_closed;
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
    bool m_quietReopening = false;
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
};
