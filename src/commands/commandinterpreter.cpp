/*
 * Maps the names in the command table to handler functions and runs the command strings that
 * buttons hold. execute() parses a string using the current indent and tag ending, finds the
 * handler, checks that a required argument is present and then calls the handler. The constructor
 * seeds every table name with an empty handler, so each name is registered but unavailable until
 * registerCommands() or setHandler() fills it in; catalogue() and waitingCommands() split the
 * table by that test. instance() returns the newest live interpreter. Opening addresses, starting
 * programs and showing folders go through three function members that default to the desktopshell
 * functions.
 */
#include "commands/commandinterpreter.h"

#include "commands/core/commandparser.h"
#include "commands/core/commandtable.h"
#include "commands/core/currentindent.h"
#include "commands/core/editcommands.h"
#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "foundation/jorverror.h"
#include "foundation/programsettings.h"
#include "foundation/textutil.h"
#include "foundation/zkvstore.h"
#include "framework/desktopshell.h"
#include "framework/featurecontext.h"
#include "widgets/messagebox.h"

#include <QAction>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTabWidget>
#include <limits>

namespace {

// The newest constructed interpreter; the destructor hands this back to the one made before it.
CommandInterpreter *g_instance = nullptr;

// Read at each call, so the generated markup follows the indent, tag ending and XHTML mode in
// force at that moment.
commandcore::MarkupContext markupContext() {
    return {commandcore::currentIndent(), htmlhelpers::tagEnd(), htmlhelpers::isXhtml()};
}

} // namespace

CommandInterpreter::CommandInterpreter(FeatureContext &context, QObject *parent)
    : QObject(parent), m_context(context), m_opener(desktopshell::shellOpen),
      m_starter(desktopshell::startProgram), m_showFolder(desktopshell::showInFileManager) {
    setObjectName(QStringLiteral("CommandInterpreter"));
    // Saved so the destructor can restore the earlier instance.
    m_previous = g_instance;
    g_instance = this;
    // An empty Handler marks a known name with nothing behind it yet: isRegistered() is true for
    // it and isAvailable() is false.
    for (const commandcore::CommandInfo &c : commandcore::commandTable())
        m_handlers.insert(c.name, Handler());
    // This must come after the seeding loop, because add() asserts that each name is already in
    // the map.
    registerCommands();
}

// The flag is read and applied even when beginRead reports a problem; the problem text is returned
// so the caller can show it.
QString CommandInterpreter::loadXhtmlMode() {
    ProgramSettings *settings = ProgramSettings::instance();
    QString problem;
    settings->beginRead(&problem);
    htmlhelpers::setXhtml(settings->flag(QStringLiteral("XHTML")));
    settings->endRead();
    return problem;
}

CommandInterpreter::~CommandInterpreter() {
    // Only the current instance restores the previous one. If a newer interpreter is current, the
    // global pointer is left alone.
    if (g_instance == this)
        g_instance = m_previous.data();
}

CommandInterpreter *CommandInterpreter::instance() {
    return g_instance;
}

QString CommandInterpreter::siteAddress() {
    // The project's pages; the four site commands open this address and pages under it.
    return QStringLiteral("https://jorvhtml.org/");
}

void CommandInterpreter::execute(const QString &commandString) {
    // "[-]" follows the line the caret is on now, also after an earlier line of the same
    // button moved it.
    refreshIndent();
    // A string that does not parse is dropped without any message.
    const auto parsed = commandcore::parseCommand(commandString, commandcore::currentIndent(),
                                                  htmlhelpers::tagEnd());
    if (!parsed)
        return;
    const auto it = m_handlers.constFind(parsed->name);
    // Unknown names and names whose handler is still empty are ignored quietly.
    if (it == m_handlers.cend() || !*it)
        return;
    const commandcore::CommandInfo *info = commandcore::findCommand(parsed->name);
    // A required argument that is missing gets a message naming the command, and the handler is
    // not called. Names with no table entry skip this check.
    if (info && info->argument == commandcore::Argument::Required && parsed->argument.isEmpty()) {
        showMessage(commandcore::parameterMessage(parsed->name), QStringLiteral("[progtitle]"),
                    m_context.dialogParent());
        return;
    }
    // A copy: a handler may replace handlers while it runs.
    const Handler handler = *it;
    handler(parsed->argument);
}

bool CommandInterpreter::isRegistered(const QString &name) const {
    return m_handlers.contains(name);
}

bool CommandInterpreter::isAvailable(const QString &name) const {
    const auto it = m_handlers.constFind(name);
    return it != m_handlers.cend() && bool(*it);
}

// Table order is kept; entries with no caption are left out even when they have a handler.
QStringList CommandInterpreter::catalogue() const {
    QStringList names;
    for (const commandcore::CommandInfo &c : commandcore::commandTable())
        if (!c.caption.isEmpty() && isAvailable(c.name))
            names << c.name;
    return names;
}

// Unlike catalogue(), this includes entries with no caption.
QStringList CommandInterpreter::waitingCommands() const {
    QStringList names;
    for (const commandcore::CommandInfo &c : commandcore::commandTable())
        if (!isAvailable(c.name))
            names << c.name;
    return names;
}

// Names outside the table are refused with false. Passing an empty Handler makes a command
// unavailable again.
bool CommandInterpreter::setHandler(const QString &name, Handler handler) {
    if (!isRegistered(name))
        return false;
    m_handlers[name] = std::move(handler);
    return true;
}

void CommandInterpreter::add(const char *name, Handler handler) {
    const QString key = QString::fromLatin1(name);
    // In builds without assertions, an unknown name is simply inserted.
    Q_ASSERT_X(m_handlers.contains(key), "CommandInterpreter::add", name);
    m_handlers[key] = std::move(handler);
}

CodeEditor *CommandInterpreter::editor() const {
    return m_context.editor();
}

void CommandInterpreter::refreshIndent() {
    if (const CodeEditor *e = editor())
        commandcore::refreshIndent(*e);
}

void CommandInterpreter::surroundSelection(const QString &opening, const QString &closing,
                                           qsizetype caretOffset) {
    CodeEditor *e = editor();
    if (!e)
        return;
    commandcore::surroundSelection(*e, opening, closing, caretOffset);
    e->setFocus();
}

void CommandInterpreter::insertMarkedText(const QString &text) {
    if (CodeEditor *e = editor())
        commandcore::insertMarkedText(*e, text);
}

void CommandInterpreter::showError(const QString &message) {
    showMessage(message, QStringLiteral("[progtitle]"), m_context.dialogParent());
}

void CommandInterpreter::registerCommands() {
    // Runs f on the current editor, when there is one.
    const auto onEditor = [this](auto f) {
        return [this, f](const QString &argument) {
            if (CodeEditor *e = editor())
                f(*e, argument);
        };
    };
    // Each wrapping command passes its own name, which fixedWrap() uses to choose the markup.
    const auto wrap = [this](const char *name) {
        const QString command = QString::fromLatin1(name);
        return [this, command](const QString &) { wrapSelection(command); };
    };
    // The full address is built once, when the command is registered.
    const auto site = [this](const char *page) {
        const QString address = siteAddress() + QString::fromLatin1(page);
        return [this, address](const QString &) { m_opener(address); };
    };

    add("windows_docdir", [this](const QString &) { showDocumentFolder(); });

    // The editing field.
    add("m_undo", onEditor([](CodeEditor &e, const QString &) { e.undo(); }));
    add("m_redo", onEditor([](CodeEditor &e, const QString &) { e.redo(); }));
    add("m_selall", onEditor([](CodeEditor &e, const QString &) {
            e.setSelection(qsizetype(0), e.textLength());
        }));
    add("m_delsel", onEditor([](CodeEditor &e, const QString &) {
            if (e.selLength() > 0)
                e.replaceSelection(QString());
        }));
    // An empty text returns early, so no empty replacement is made.
    add("m_clear", onEditor([](CodeEditor &e, const QString &) {
            if (e.textLength() == 0)
                return;
            e.setSelection(qsizetype(0), e.textLength());
            e.replaceSelection(QString());
        }));
    add("m_scroll", onEditor([](CodeEditor &e, const QString &argument) {
            const qint64 line = commandcore::numberArgument(argument, 0);
            // The number is capped at the int range: "99999999999" becomes 2147483647.
            e.setTopLine(int(qMin<qint64>(line, std::numeric_limits<int>::max())));
        }));
    add("m_caret", onEditor([](CodeEditor &e, const QString &argument) {
            commandcore::moveCaret(e, argument);
        }));

    // Wrapping the selection in markup.
    for (const char *name :
         {"code_bold", "code_italic", "code_underline", "code_strike", "code_quotes", "code_sup",
          "code_sub", "code_align_left", "code_align_center", "code_align_right",
          "code_align_justify", "code_styletag", "tag_p", "js_template", "js_function"})
        add(name, wrap(name));
    // This and js_link log a hint about the path shortcut after wrapping.
    add("code_csslink", [this](const QString &) {
        wrapSelection(QStringLiteral("code_csslink"));
        writeCtrlAltPNote();
    });
    add("js_link", [this](const QString &) {
        wrapSelection(QStringLiteral("js_link"));
        writeCtrlAltPNote();
    });
    add("tag_br", onEditor([](CodeEditor &e, const QString &) {
            // The element is closed with the current tag ending, so it follows the XHTML setting.
            e.replaceSelection(QStringLiteral("<br") + htmlhelpers::tagEnd());
        }));

    // Given code.
    add("code_code", [this](const QString &argument) {
        CodeEditor *e = editor();
        if (!e)
            return;
        commandcore::codeCode(*e, argument);
        e->setFocus();
    });
    add("code_insert", onEditor([](CodeEditor &e, const QString &argument) {
            commandcore::codeInsert(e, argument);
        }));
    add("code_ins", [this](const QString &argument) {
        CodeEditor *e = editor();
        if (!e)
            return;
        commandcore::codeIns(*e, argument, markupContext());
        e->setFocus();
    });

    // Outside the editor.
    add("run_http", [this](const QString &argument) { openAddress(argument); });
    add("run_exe", [this](const QString &argument) { runProgram(argument); });
    add("settings_xhtml", [this](const QString &) { toggleXhtml(); });

    // The program's web site.
    add("jorv_gotosite", site(""));
    add("jorv_checkupdates", site("getlast.html"));
    add("jorv_sendidea", site("better.html"));
    add("jorv_senderror", site("error.html"));
}

void CommandInterpreter::wrapSelection(const QString &command) {
    CodeEditor *e = editor();
    if (!e)
        return;
    // fixedWrap() is told whether text is selected. It returns nothing for a name without a fixed
    // wrap, and then nothing changes.
    const auto wrap = commandcore::fixedWrap(command, markupContext(), e->selLength() > 0);
    if (!wrap)
        return;
    surroundSelection(wrap->opening, wrap->closing, wrap->caretOffset);
}

void CommandInterpreter::writeCtrlAltPNote() {
    const QString note = QStringLiteral("Чтобы выбрать путь на компьютере, нажмите Ctrl+Alt+P");
    m_context.log(note, 2);
}

void CommandInterpreter::toggleXhtml() {
    try {
        ProgramSettings *settings = ProgramSettings::instance();
        // htmlhelpers is updated and toggled is emitted only after setFlag returns, so a thrown
        // JorvError leaves both unchanged and is shown as a message.
        const bool on = !settings->flag(QStringLiteral("XHTML"));
        settings->setFlag(QStringLiteral("XHTML"), on);
        htmlhelpers::setXhtml(on);
        emit toggled(QStringLiteral("settings_xhtml"), on);
    } catch (const JorvError &e) {
        showError(e.message());
    }
}

void CommandInterpreter::openAddress(const QString &argument) {
    // An address that names its own scheme ("https://", "ftp://", any case) is opened as it
    // is; anything else is taken for a web address without one.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    QString address = argument;
    if (!scheme.match(address).hasMatch())
        address.prepend(QStringLiteral("http://"));
    m_opener(address);
}

void CommandInterpreter::runProgram(const QString &program) {
    // The document goes to the program as one argument, its full path; no shell is involved,
    // so blanks and any other characters in the path reach the program unchanged.
    QStringList arguments;
    const QString document = m_context.documentPath();
    // The document is passed only when its path names an existing file; otherwise the program
    // starts with no arguments.
    if (!document.isEmpty() && QFileInfo(document).isFile())
        arguments << document;
    // A program given with a path starts in that path's folder, for example "/usr/bin/tool" in
    // "/usr/bin". A bare name gives an empty folder.
    const QString folder =
        program.contains(QLatin1Char('/')) ? QFileInfo(program).absolutePath() : QString();
    m_starter(program, arguments, folder);
}

void CommandInterpreter::showDocumentFolder() {
    const QString path = m_context.documentPath();
    // Nothing happens when there is no path, when the document is new, or when the file no longer
    // exists.
    if (path.isEmpty() || m_context.documentIsNew() || !QFileInfo::exists(path))
        return;
    m_showFolder(path);
}
