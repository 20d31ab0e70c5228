#include "commands/commandinterpreter.h"

#include "commands/core/commandparser.h"
#include "commands/core/commandtable.h"
#include "commands/core/currentindent.h"
#include "commands/core/editcommands.h"
#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "foundation/jorverror.h"
#include "foundation/textutil.h"
#include "foundation/zkvstore.h"
#include "widgets/messagebox.h"
#include "workspace/core/programsettings.h"
#include "workspace/desktopshell.h"
#include "workspace/documentmanager.h"
#include "workspace/documentservices.h"
#include "workspace/errorswindow.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"

#include <QAction>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTabWidget>
#include <limits>

namespace {

CommandInterpreter *g_instance = nullptr;

const QString kProgram = QStringLiteral("Program");

// A boolean of Program.ZKV; a missing key takes its shipped value.
bool programFlag(const QString &key) {
    zkv::select(kProgram);
    QString value;
    if (!zkv::read(key, value))
        value = programsettings::defaultValue(key);
    return textutil::textToBool(value);
}

commandcore::MarkupContext markupContext() {
    return {commandcore::currentIndent(), htmlhelpers::tagEnd(), htmlhelpers::isXhtml()};
}

} // namespace

CommandInterpreter::CommandInterpreter(MainWindow *form)
    : QObject(form), m_form(form), m_opener(desktopshell::shellOpen),
      m_starter(desktopshell::startProgram), m_showFolder(desktopshell::showInFileManager) {
    setObjectName(QStringLiteral("CommandInterpreter"));
    m_previous = g_instance;
    g_instance = this;
    for (const commandcore::CommandInfo &c : commandcore::commandTable())
        m_handlers.insert(c.name, Handler());
    registerCommands();
    try {
        htmlhelpers::setXhtml(programFlag(QStringLiteral("XHTML")));
    } catch (const JorvError &e) {
        form->addStartupProblem(e.message());
    }
}

CommandInterpreter::~CommandInterpreter() {
    if (g_instance == this)
        g_instance = m_previous.data();
}

CommandInterpreter *CommandInterpreter::instance() {
    return g_instance;
}

QString CommandInterpreter::siteAddress() {
    // The project's pages; the four site commands open this address and pages under it.
    return QStringLiteral("https://jorvhtml.example.org/");
}

void CommandInterpreter::execute(const QString &commandString) {
    // "[-]" follows the line the caret is on now, also after an earlier line of the same
    // button moved it.
    refreshIndent();
    const auto parsed = commandcore::parseCommand(commandString, commandcore::currentIndent(),
                                                  htmlhelpers::tagEnd());
    if (!parsed)
        return;
    const auto it = m_handlers.constFind(parsed->name);
    if (it == m_handlers.cend() || !*it)
        return;
    const commandcore::CommandInfo *info = commandcore::findCommand(parsed->name);
    if (info && info->argument == commandcore::Argument::Required && parsed->argument.isEmpty()) {
        showMessage(commandcore::parameterMessage(parsed->name), QStringLiteral("[progtitle]"),
                    m_form);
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

QStringList CommandInterpreter::catalogue() const {
    QStringList names;
    for (const commandcore::CommandInfo &c : commandcore::commandTable())
        if (!c.caption.isEmpty() && isAvailable(c.name))
            names << c.name;
    return names;
}

QStringList CommandInterpreter::waitingCommands() const {
    QStringList names;
    for (const commandcore::CommandInfo &c : commandcore::commandTable())
        if (!isAvailable(c.name))
            names << c.name;
    return names;
}

bool CommandInterpreter::setHandler(const QString &name, Handler handler) {
    if (!isRegistered(name))
        return false;
    m_handlers[name] = std::move(handler);
    return true;
}

void CommandInterpreter::add(const char *name, Handler handler) {
    const QString key = QString::fromLatin1(name);
    Q_ASSERT_X(m_handlers.contains(key), "CommandInterpreter::add", name);
    m_handlers[key] = std::move(handler);
}

CodeEditor *CommandInterpreter::editor() const {
    return m_form->currentEditor();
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
    showMessage(message, QStringLiteral("[progtitle]"), m_form);
}

void CommandInterpreter::registerCommands() {
    // Runs f on the current editor, when there is one.
    const auto onEditor = [this](auto f) {
        return [this, f](const QString &argument) {
            if (CodeEditor *e = editor())
                f(*e, argument);
        };
    };
    const auto wrap = [this](const char *name) {
        const QString command = QString::fromLatin1(name);
        return [this, command](const QString &) { wrapSelection(command); };
    };
    const auto encoding = [this](int number) {
        return [this, number](const QString &) { m_form->documents().setDocumentEncoding(number); };
    };
    const auto site = [this](const char *page) {
        const QString address = siteAddress() + QString::fromLatin1(page);
        return [this, address](const QString &) { m_opener(address); };
    };

    // Documents.
    add("doc_create_empty", [this](const QString &) { m_form->newDocument(); });
    add("doc_create_template", [this](const QString &) { createFromTemplate(); });
    add("doc_open", [this](const QString &argument) {
        m_form->openFile(argument.isEmpty() ? QStringLiteral("[dialog]") : argument);
    });
    add("doc_save", [this](const QString &) { m_form->documents().saveCurrent(); });
    add("doc_saveas", [this](const QString &) {
        m_form->documents().saveDocumentAs(QStringLiteral("[dialog]"));
    });
    add("doc_close", [this](const QString &) {
        m_form->documents().closeDocument(m_form->documentTabs()->currentIndex());
    });
    add("doc_closeall", [this](const QString &) { m_form->documents().closeAll(); });
    add("doc_charset_1251", encoding(1));
    add("doc_charset_utf8", encoding(2));
    add("doc_charset_koi8r", encoding(3));
    add("doc_charset_koi8u", encoding(4));

    add("windows_docdir", [this](const QString &) { showDocumentFolder(); });

    // The editing field.
    add("m_undo", onEditor([](CodeEditor &e, const QString &) { e.undo(); }));
    add("m_redo", onEditor([](CodeEditor &e, const QString &) { e.redo(); }));
    add("m_specialsymbols", [this](const QString &) { toggleSpecialSymbols(); });
    add("m_wrap", [this](const QString &) { toggleWrap(); });
    add("m_copy", [this](const QString &) { m_form->documents().copyToClipboard(); });
    add("m_cut", [this](const QString &) { m_form->documents().cutToClipboard(); });
    add("m_paste", [this](const QString &) { m_form->documents().pasteFromClipboard(); });
    add("m_selall", onEditor([](CodeEditor &e, const QString &) {
            e.setSelection(qsizetype(0), e.textLength());
        }));
    add("m_delsel", onEditor([](CodeEditor &e, const QString &) {
            if (e.selLength() > 0)
                e.replaceSelection(QString());
        }));
    add("m_clear", onEditor([](CodeEditor &e, const QString &) {
            if (e.textLength() == 0)
                return;
            e.setSelection(qsizetype(0), e.textLength());
            e.replaceSelection(QString());
        }));
    add("m_upcase", onEditor([](CodeEditor &e, const QString &) {
            commandcore::convertSelection(e, textutil::upperCase);
        }));
    add("m_lowcase", onEditor([](CodeEditor &e, const QString &) {
            commandcore::convertSelection(e, textutil::lowerCase);
        }));
    add("m_en", onEditor([](CodeEditor &e, const QString &) {
            commandcore::convertSelection(e, textutil::russianToEnglish);
        }));
    add("m_ru", onEditor([](CodeEditor &e, const QString &) {
            commandcore::convertSelection(e, textutil::englishToRussian);
        }));
    add("m_scroll", onEditor([](CodeEditor &e, const QString &argument) {
            const qint64 line = commandcore::numberArgument(argument, 0);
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
    add("code_csslink", [this](const QString &) {
        wrapSelection(QStringLiteral("code_csslink"));
        writeCtrlAltPNote();
    });
    add("js_link", [this](const QString &) {
        wrapSelection(QStringLiteral("js_link"));
        writeCtrlAltPNote();
    });
    add("tag_br", onEditor([](CodeEditor &e, const QString &) {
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

    add("code_check", [this](const QString &) { runCodeCheck(m_form, true); });

    // Outside the editor.
    add("run_http", [this](const QString &argument) { openAddress(argument); });
    add("run_exe", [this](const QString &argument) { runProgram(argument); });
    add("settings_xhtml", [this](const QString &) { toggleXhtml(); });

    // The program's window and web site.
    add("jorv_close", [this](const QString &) { m_form->close(); });
    add("jorv_min", [this](const QString &) { m_form->showMinimized(); });
    add("jorv_max", [this](const QString &) { m_form->showMaximized(); });
    add("jorv_normal", [this](const QString &) {
        m_form->showNormal();
        m_form->raise();
        m_form->activateWindow();
    });
    add("jorv_gotosite", site(""));
    add("jorv_checkupdates", site("getlast.html"));
    add("jorv_sendidea", site("better.html"));
    add("jorv_senderror", site("error.html"));
}

void CommandInterpreter::wrapSelection(const QString &command) {
    CodeEditor *e = editor();
    if (!e)
        return;
    const auto wrap = commandcore::fixedWrap(command, markupContext(), e->selLength() > 0);
    if (!wrap)
        return;
    surroundSelection(wrap->opening, wrap->closing, wrap->caretOffset);
}

void CommandInterpreter::writeCtrlAltPNote() {
    const QString note = QStringLiteral("Чтобы выбрать путь на компьютере, нажмите Ctrl+Alt+P");
    // With its icon when the window has its message log service; a plain line otherwise.
    if (const auto *services = m_form->findChild<DocumentServices *>())
        services->messageLog()->write(note, 2);
    else
        m_form->writeLog(note);
}

void CommandInterpreter::createFromTemplate() {
    if (auto *item = m_form->findChild<QAction *>(QStringLiteral("MENU_NEWEMPTY")))
        item->trigger();
    else
        m_form->newDocument();
    QString page;
    try {
        if (zkv::exists(QStringLiteral("BigVars"))) {
            zkv::select(QStringLiteral("BigVars"));
            page = zkv::read(QStringLiteral("NEWPAGE_TEMPLATE"));
        }
    } catch (const JorvError &e) {
        showError(e.message());
        return;
    }
    qsizetype end = page.size();
    while (end > 0 && page.at(end - 1).unicode() <= 32)
        --end;
    page.truncate(end);
    CodeEditor *e = editor();
    if (!e || page.isEmpty())
        return;
    e->setSelection(qsizetype(0), e->textLength());
    e->replaceSelection(CodeEditor::normalizeLineBreaks(page));
    m_form->documents().updateForDocumentType();
}

void CommandInterpreter::toggleSpecialSymbols() {
    CodeEditor *current = editor() ? editor() : m_form->documents().firstEditor();
    if (!current)
        return;
    const bool on = !current->specialCharsVisible();
    if (m_form->documents().firstEditor())
        m_form->documents().firstEditor()->setSpecialCharsVisible(on);
    for (int i = 0; i < m_form->documentTabs()->count(); ++i)
        if (CodeEditor *e = m_form->documents().editorAt(i))
            e->setSpecialCharsVisible(on);
    emit toggled(QStringLiteral("m_specialsymbols"), on);
}

void CommandInterpreter::toggleWrap() {
    CodeEditor *current = editor() ? editor() : m_form->documents().firstEditor();
    if (!current)
        return;
    const bool on = current->wrapMode() == QsciScintilla::WrapNone;
    try {
        zkv::select(kProgram);
        zkv::write(QStringLiteral("SCROLL_ONLYVERTICAL"), textutil::boolToText(on));
    } catch (const JorvError &e) {
        showError(e.message());
    }
    m_form->documents().setWordWrap(on);
    emit toggled(QStringLiteral("m_wrap"), on);
}

void CommandInterpreter::toggleXhtml() {
    try {
        const bool on = !programFlag(QStringLiteral("XHTML"));
        zkv::write(QStringLiteral("XHTML"), textutil::boolToText(on));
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
    const QString document = m_form->currentPath();
    if (!document.isEmpty() && QFileInfo(document).isFile())
        arguments << document;
    const QString folder =
        program.contains(QLatin1Char('/')) ? QFileInfo(program).absolutePath() : QString();
    m_starter(program, arguments, folder);
}

void CommandInterpreter::showDocumentFolder() {
    const QString path = m_form->currentPath();
    if (path.isEmpty() || m_form->currentIsNew() || !QFileInfo::exists(path))
        return;
    m_showFolder(path);
}
