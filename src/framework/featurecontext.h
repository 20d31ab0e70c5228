#pragma once

#include <QObject>
#include <QString>
#include <optional>

class ClassChoiceLists;
class CodeEditor;
class CommandInterpreter;
class EditTarget;
class ProgramSettings;
class QMenuBar;
class QTabWidget;
class QWidget;
class WaitWindow;
class WindowRegistry;

// What a feature (a tool window, a menu, a service) may use of the running program: the
// current document, the message log, the wait window, the commands, the settings, the class
// lists and a parent for its dialogs. Features get this instead of the main window, so that
// none of them depends on how the window is built. The main window provides the one
// implementation; tests may provide their own.
class FeatureContext : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~FeatureContext() override;

    // ---- The current document (nullptr / empty without one) ----
    virtual CodeEditor *editor() const = 0;
    EditTarget *target() const;
    virtual QString documentPath() const = 0;
    // 1 Windows-1251, 2 UTF-8, 3 KOI8-R, 4 KOI8-U.
    virtual int documentEncoding() const = 0;
    // Made by the program in this run and never saved under a name of the user's.
    virtual bool documentIsNew() const = 0;
    // The editor's text differs from the file (what the Save item and button show).
    virtual bool documentChanged() const = 0;
    // Replaces the selection as one undo step and focuses the editor; false without a
    // document.
    bool replaceSelection(const QString &text);
    // Asks for a file and gives its path relative to the document, ready for markup; empty
    // when cancelled.
    virtual QString askRelativePath() = 0;
    // Brings the document at path forward, opening it when it is not open; false when it
    // could not be opened (the user has been told).
    virtual bool showDocument(const QString &path) = 0;
    // The editor text of an open document, compared by path; nothing when it is not open.
    virtual std::optional<QString> openDocumentText(const QString &path) const = 0;
    // The line break of the current document's file ("\r\n", "\n" or "\r"; a file of mixed
    // breaks gives its most frequent one, a new document "\n").
    virtual QString documentLineBreak() const;
    // The save-before-leaving question for the current document; false when the user
    // cancelled or saving failed.
    virtual bool askToSaveDocument();
    // Keeps the bytes of an existing file that is about to be replaced in the backup folder,
    // when backups are on; the copy's path, empty when none was made (a failure has been
    // reported to the user).
    virtual QString backupReplacedFile(const QString &path);
    // The editor of an open document, compared by path; nullptr when it is not open.
    virtual CodeEditor *openDocumentEditor(const QString &path) const;
    // An open document's text differs from its file (true when it is not open).
    virtual bool openDocumentChanged(const QString &path) const;

    // ---- Services ----
    // A line in the message log, newest first; command runs when the line is clicked.
    virtual void log(const QString &text, int icon = -1, const QString &command = QString()) = 0;
    virtual void runCommand(const QString &commandString) = 0;
    // The command has a handler, so running it does something.
    virtual bool commandAvailable(const QString &name) const = 0;
    virtual QWidget *dialogParent() const = 0;
    // The hint panel of the status bar.
    virtual void showHint(const QString &text) = 0;
    // Where features add their menus and side panel pages at install time.
    virtual QMenuBar *menuBar() const = 0;
    virtual QTabWidget *sidePanelTabs() const = 0;

    CommandInterpreter *interpreter() const { return m_interpreter; }
    void setInterpreter(CommandInterpreter *interpreter) { m_interpreter = interpreter; }
    ProgramSettings *settings() const { return m_settings; }
    void setSettings(ProgramSettings *settings) { m_settings = settings; }
    ClassChoiceLists *classLists() const { return m_classLists; }
    void setClassLists(ClassChoiceLists *lists) { m_classLists = lists; }
    WindowRegistry *windows() const { return m_windows; }
    void setWindows(WindowRegistry *windows) { m_windows = windows; }
    // The program's wait window, made on first use.
    WaitWindow *waitWindow() const;

signals:
    void currentDocumentChanged();
    void currentTextChanged();
    // The current document was written to its file or another.
    void documentSaved();
    void caretMoved();

private:
    CommandInterpreter *m_interpreter = nullptr;
    ProgramSettings *m_settings = nullptr;
    ClassChoiceLists *m_classLists = nullptr;
    WindowRegistry *m_windows = nullptr;
};
