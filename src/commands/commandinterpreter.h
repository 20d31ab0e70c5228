#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class CodeEditor;
class FeatureContext;

// Runs command strings ("name" or "name argument"): the one funnel for toolbar buttons and
// their hotkeys, menus, the command panel, the catalogue and clickable log lines. Only those
// may feed it; text from documents or pages never becomes a command.
//
// Every command name of the program is registered here. A name whose feature is not in the
// program yet is known but has no handler: running it does nothing, like an unknown name, and
// it stays out of the catalogue until a handler is set for it.
class CommandInterpreter : public QObject {
    Q_OBJECT
public:
    // A command's work; argument is empty when the command string had none.
    using Handler = std::function<void(const QString &argument)>;
    // Opens an address with the desktop's handler.
    using Opener = std::function<bool(const QString &address)>;
    // Starts a program directly (no shell) with its arguments in a working folder.
    using Starter = std::function<bool(const QString &program, const QStringList &arguments,
                                       const QString &workingFolder)>;
    // Shows a file in the file manager.
    using FolderShower = std::function<bool(const QString &path)>;

    // Registers every command name with the handlers of the editing commands, which act on
    // the context's current document, and becomes instance() (the one it replaces is
    // instance() again once this one is gone). Features give the other names their handlers.
    explicit CommandInterpreter(FeatureContext &context, QObject *parent = nullptr);
    // Reads the XHTML mode from the settings; the problem when it could not be read.
    static QString loadXhtmlMode();
    ~CommandInterpreter() override;

    // The interpreter of the main window, or nullptr while there is none.
    static CommandInterpreter *instance();

    void execute(const QString &commandString);

    // One of the program's command names (compared exactly).
    bool isRegistered(const QString &name) const;
    // Registered and with a handler, so that running it does something.
    bool isAvailable(const QString &name) const;
    // The names of the catalogue that work now, in catalogue order.
    QStringList catalogue() const;
    // Registered names without a handler yet.
    QStringList waitingCommands() const;
    // Gives a registered name its handler (for features that attach later); false for a
    // name that is not registered.
    bool setHandler(const QString &name, Handler handler);

    // Wraps the current editor's selection (see commandcore::surroundSelection) and focuses it.
    void surroundSelection(const QString &opening, const QString &closing, qsizetype caretOffset);
    // Inserts a snippet text with "#sel#" and "#|#" into the current editor.
    void insertMarkedText(const QString &text);
    // Recomputes currentIndent from the caret line of the current editor.
    void refreshIndent();

    // Replace the desktop actions (tests never touch the desktop or the network).
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    void setStarter(Starter starter) { m_starter = std::move(starter); }
    void setFolderShower(FolderShower shower) { m_showFolder = std::move(shower); }

    // A toggle command owned by a feature changed its state (see toggled).
    void announceToggle(const QString &command, bool on) { emit toggled(command, on); }

    // The program's web site, with a trailing "/".
    static QString siteAddress();

signals:
    // A toggle command changed its state: m_specialsymbols, m_wrap or settings_xhtml.
    // Buttons running that command show pressed while on is true.
    void toggled(const QString &command, bool on);

private:
    void registerCommands();
    void add(const char *name, Handler handler);
    // The current editor; nullptr without one.
    CodeEditor *editor() const;
    void wrapSelection(const QString &command);
    void writeCtrlAltPNote();
    void toggleXhtml();
    void openAddress(const QString &argument);
    void runProgram(const QString &program);
    void showDocumentFolder();
    void showError(const QString &message);

    FeatureContext &m_context;
    QPointer<CommandInterpreter> m_previous;
    QHash<QString, Handler> m_handlers;
    Opener m_opener;
    Starter m_starter;
    FolderShower m_showFolder;
};
