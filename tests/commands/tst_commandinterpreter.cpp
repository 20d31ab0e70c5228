// Command strings run on the real main window with a real code editor, in a temporary program
// folder. Addresses and programs go to recorders instead of the desktop, except one real start
// of this test program itself as the "other program" of run_exe.
#include "commands/commandinterpreter.h"
#include "commands/core/commandtable.h"
#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "foundation/zkvstore.h"
#include "framework/desktopshell.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "workspace/documentmanager.h"
#include "workspace/documentservices.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace {

// Set in the environment of the program that run_exe starts: the file where it reports its
// working folder and arguments.
constexpr char kEchoVariable[] = "JORV_TEST_ECHO_ARGUMENTS";

// Closes the next modal file dialog; *seen tells whether one came.
void rejectNextFileDialog(bool *seen, int attempts = 200) {
    // Polls every 10 ms, up to 200 more times, so about two seconds in all, because the dialog
    // only appears once the command runs and then blocks in its own event loop; the timer still
    // fires inside that loop. If no dialog comes, *seen stays false, and the caller's bool is
    // written only when a dialog is found.
    QTimer::singleShot(10, [=] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            *seen = true;
            dialog->reject();
        } else if (attempts > 0) {
            rejectNextFileDialog(seen, attempts - 1);
        }
    });
}

// One recorded call of the interpreter's starter, in the order the three values reach it: the
// program as given, its argument list and the working folder passed along, which may be empty.
struct Started {
    QString program;
    QStringList arguments;
    QString folder;
};

} // namespace

// Each test gets a fresh window from init() and loses it in cleanup(), so settings such as XHTML
// mode, wrap or the recorders' lists are never carried from one test to the next through the
// window itself.
class TestCommandInterpreter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registry();
    void laterCommandsWaitForTheirHandler();
    void editing_data();
    void editing();
    void undoRedo();
    void parameterMessage_data();
    void parameterMessage();
    void scrolling();
    void documentCommands();
    void openDialog_data();
    void openDialog();
    void leadingBlankDoesNothing();
    void templateDocument();
    void encodingCommand();
    void clipboard();
    void runHttp_data();
    void runHttp();
    void runExeArguments();
    void runExeStartsProgram();
    void xhtmlToggle();
    void wrapAndSpecialSymbols();
    void windowAndSiteCommands();
    void documentFolder();
    void markupCheck();
    void pathNoteInLog();

private:
    // Always the editor of the current tab, so after doc_open or doc_create_* it points to the new
    // document's editor, not the one used before.
    CodeEditor *editor() const { return form()->currentEditor(); }
    void setEditor(const QString &text, qsizetype start, qsizetype length);
    QByteArray readFile(const QString &path) const;

    MainWindow *form() const { return m_fixture->window(); }
    // Owns the window and the temporary folder; reset in cleanup() only after the window has been
    // closed.
    std::unique_ptr<WindowFixture> m_fixture;
    // Not owned: it is a child of the window, found again in each init() and dangling once
    // cleanup() has run.
    CommandInterpreter *m_interpreter = nullptr;
    // Addresses the interpreter tried to open, in call order; the opener records them and reports
    // success instead of reaching the desktop.
    QStringList m_opened;
    // Every program start the interpreter asked for, except in runExeStartsProgram, where the real
    // starter replaces the recorder.
    QList<Started> m_started;
    // Paths the interpreter asked to show in a file manager, recorded instead of shown.
    QStringList m_shown;
};

// The three recorders are set after the window is shown and the lists are cleared first, so every
// test sees only the calls made by its own commands.
void TestCommandInterpreter::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(m_fixture->showWindow());
    // The window's own interpreter.
    m_interpreter = form()->findChild<CommandInterpreter *>();
    QVERIFY(m_interpreter);
    QCOMPARE(CommandInterpreter::instance(), m_interpreter);
    m_opened.clear();
    m_started.clear();
    m_shown.clear();
    // Each recorder returns true, so the interpreter always behaves as if the desktop accepted the
    // request.
    m_interpreter->setOpener([this](const QString &address) {
        m_opened << address;
        return true;
    });
    m_interpreter->setStarter(
        [this](const QString &program, const QStringList &arguments, const QString &folder) {
            m_started.append({program, arguments, folder});
            return true;
        });
    m_interpreter->setFolderShower([this](const QString &path) {
        m_shown << path;
        return true;
    });
    // A fresh window must already have a current tab with an editor; the editing tests rely on it
    // without opening anything.
    QVERIFY(editor());
}

// Closing the window must also end the interpreter's single instance; the fixture is reset only
// after that check, so the temporary folder outlives the window.
void TestCommandInterpreter::cleanup() {
    m_fixture->closeWindow();
    // Fails if a second interpreter or a leftover instance pointer survives the window.
    QVERIFY(!CommandInterpreter::instance());
    m_fixture.reset();
}

// The selection is set after the text, because setting the text would otherwise move or drop it.
void TestCommandInterpreter::setEditor(const QString &text, qsizetype start, qsizetype length) {
    editor()->setDocumentText(text);
    editor()->setSelection(start, length);
}

// An empty array stands for a file that cannot be opened, so a missing file and an empty file
// compare the same.
QByteArray TestCommandInterpreter::readFile(const QString &path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every name in the command table must be registered. Names are case-sensitive, so DOC_SAVE is
// refused although doc_save exists.
void TestCommandInterpreter::registry() {
    for (const QString &name : commandcore::commandNames())
        QVERIFY2(m_interpreter->isRegistered(name), qPrintable(name));
    QVERIFY(!m_interpreter->isRegistered(QStringLiteral("DOC_SAVE")));
    QVERIFY(!m_interpreter->isRegistered(QStringLiteral("no_such_command")));

    // The window's commands: what works without the features still to come.
    const CommandInterpreter &fresh = *m_interpreter;
    // Commands that exist but have no handler yet; the comparison below also fixes their order, so
    // a new handler or a reordered table changes this list.
    const QStringList waiting = {"doc_create_page",
                                 "windows_welcom",
                                 "windows_help",
                                 "windows_about",
                                 "tools_rtf_redactor",
                                 "tools_form",
                                 "tools_img",
                                 "tools_movie",
                                 "tools_flash",
                                 "code_style_params",
                                 "menu_maintags",
                                 "menu_txt_tags",
                                 "menu_chars",
                                 "fast_css",
                                 "settings_interface",
                                 "windows_helpauthor"};
    // The list must match in full, so a command gaining or losing its handler fails here until the
    // list is updated.
    QCOMPARE(fresh.waitingCommands(), waiting);
    // The catalogue is built here from the table as every entry with a caption, minus the waiting
    // ones, kept in table order, and must match it exactly.
    const QStringList catalogue = fresh.catalogue();
    // Every working command with a caption, in the table's order.
    QStringList offered;
    for (const commandcore::CommandInfo &c : commandcore::commandTable())
        if (!c.caption.isEmpty() && !waiting.contains(c.name))
            offered << c.name;
    QCOMPARE(catalogue, offered);
    for (const QString &name : catalogue) {
        QVERIFY(fresh.isAvailable(name));
        QVERIFY(!waiting.contains(name));
    }
    QVERIFY(catalogue.contains(QStringLiteral("code_code")));
    QVERIFY(catalogue.contains(QStringLiteral("run_exe")));
}

// Each waiting command is run bare and with an argument; neither may change the text, open a tab
// or dialog, emit toggled or reach any recorder.
void TestCommandInterpreter::laterCommandsWaitForTheirHandler() {
    QSignalSpy toggled(m_interpreter, &CommandInterpreter::toggled);
    const int tabs = form()->documentTabs()->count();
    setEditor(QStringLiteral("abc"), 0, 3);
    // The loop runs over the interpreter's own waiting list, so it follows any change to that list
    // without editing the test.
    for (const QString &command : m_interpreter->waitingCommands()) {
        m_interpreter->execute(command);
        m_interpreter->execute(command + QStringLiteral(" argument"));
        // Checked after each command, so a dialog left open by one command cannot hide behind the
        // next.
        QVERIFY(!QApplication::activeModalWidget());
    }
    QCOMPARE(editor()->text(), QStringLiteral("abc"));
    QCOMPARE(form()->documentTabs()->count(), tabs);
    QVERIFY(toggled.isEmpty() && m_opened.isEmpty() && m_started.isEmpty() && m_shown.isEmpty());
    QVERIFY(!m_interpreter->catalogue().contains(QStringLiteral("tools_form")));

    // A feature that arrives gives its command a handler, and the command then runs.
    QStringList calls;
    // setHandler accepts only a registered name; once it returns true the command leaves the
    // waiting state and enters the catalogue.
    QVERIFY(m_interpreter->setHandler(QStringLiteral("tools_form"),
                                      [&calls](const QString &argument) { calls << argument; }));
    // A misspelt name is refused and installs nothing.
    QVERIFY(!m_interpreter->setHandler(QStringLiteral("tools_forms"), [](const QString &) {}));
    m_interpreter->execute(QStringLiteral("tools_form"));
    m_interpreter->execute(QStringLiteral("tools_form 2 3"));
    // The handler gets an empty string for a bare command and everything after the first blank
    // otherwise, so "tools_form 2 3" gives "2 3" with its inner blank kept.
    QCOMPARE(calls, QStringList({QString(), QStringLiteral("2 3")}));
    QVERIFY(m_interpreter->catalogue().contains(QStringLiteral("tools_form")));
}

// Each row gives a command, the XHTML mode, the text and selection before, and the text and
// selection expected after. Offsets count QString characters, so a CR LF pair counts as two and a
// Cyrillic letter as one.
void TestCommandInterpreter::editing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("xhtml");
    QTest::addColumn<QString>("before");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qsizetype>("afterStart");
    QTest::addColumn<qsizetype>("afterLength");

    // Wraps QTest::newRow so each row stays on one call; the order of the streamed values must
    // match the columns above.
    const auto row = [](const char *name, const QString &command, bool xhtml, const QString &before,
                        qsizetype start, qsizetype length, const QString &after,
                        qsizetype afterStart, qsizetype afterLength) {
        QTest::newRow(name) << command << xhtml << before << start << length << after << afterStart
                            << afterLength;
    };
    // The text group: whole result selected.
    row("bold", "code_bold", false, "a text b", 2, 4, "a <b>text</b> b", 2, 11);
    // The Cyrillic word is wrapped in entities and the whole result is selected: 7 + 5 + 7 gives a
    // length of 19.
    row("quotes", "code_quotes", false, "текст", 0, 5, "&laquo;текст&raquo;", 0, 19);
    // A trailing argument is dropped for commands that take none, so "5" does not show up in the
    // text.
    row("argument ignored", "code_sub 5", false, "x", 0, 1, "<sub>x</sub>", 0, 12);
    // The indent before the selection is repeated on each new line. The opening tag is 30
    // characters, so 30 + 2 + 3 + 2 + 6 gives 43 selected from offset 2.
    row("align on an indented line", "code_align_center", false, "  a", 2, 1,
        "  <p style=\"text-align:center;\">\r\n  a\r\n  </p>", 2, 43);
    // code_code.
    row("code_code caret before", "code_code <b>|</b>", false, "text", 0, 4, "<b>text</b>", 0, 0);
    // The number after the second bar places the caret: 3 puts it just past "<b>" in the result.
    row("code_code caret after opening", "code_code <b>|</b>|3", false, "text", 0, 4, "<b>text</b>",
        3, 0);
    // A non-number after the second bar selects the whole inserted text, 11 characters here.
    row("code_code whole selected", "code_code <b>|</b>|x", false, "text", 0, 4, "<b>text</b>", 0,
        11);
    // "[|]" inserts a literal bar, while the bare bar marks where the selection goes; with nothing
    // selected the result is "a|bc" and the caret stays at 0.
    row("code_code literal bar", "code_code a[|]b|c", false, "", 0, 0, "a|bc", 0, 0);
    // "[/]" breaks the line with CR LF and "[-]" repeats the line's indent, here one tab, so the
    // wrapped text keeps its level.
    row("code_code tab indent", "code_code <div>[/][-]|[/][-]</div>", false, "\tx", 1, 1,
        "\t<div>\r\n\tx\r\n\t</div>", 1, 0);
    // Same as the tab row, with an indent of two blanks: "[-]" copies whatever whitespace leads
    // the line.
    row("code_code two blanks", "code_code <th>[/][-]|[/][-]</th>", false, "  x", 2, 1,
        "  <th>\r\n  x\r\n  </th>", 2, 0);
    // The selection starts at 6 + 2 + 2 = 10, after the first line, its CR LF and two blanks. The
    // indent is inserted again inside the tag, and the caret ends at 10 + 3 = 13, just past "<b>".
    row("code_code CR LF and cyrillic", "code_code <b>[-]|</b>|3", false, "строка\r\n  текст", 10,
        5, "строка\r\n  <b>  текст</b>", 13, 0);
    // code_insert and code_ins.
    row("code_insert xhtml", "code_insert <hr[/>]", true, "ab", 1, 0, "a<hr />b", 7, 0);
    // "[/>]" closes an empty tag with " />" in XHTML and with ">" in HTML, so the caret lands
    // after it at 7 or 5.
    row("code_insert html", "code_insert <hr[/>]", false, "ab", 1, 0, "a<hr>b", 5, 0);
    // With no caret mark the caret goes to the end of the insertion; "a|b", CR LF and "c" are 6
    // characters.
    row("code_insert breaks", "code_insert a[|]b[/]c", false, "", 0, 0, "a|b\r\nc", 6, 0);
    // For code_ins, "[.]" is where the selection goes and "[I]" is where the caret goes, here at
    // the very end, offset 10.
    row("code_ins caret after", "code_ins <li>[.]</li>[I]", false, "x", 0, 1, "<li>x</li>", 10, 0);
    // The caret stops inside the empty quotes, 9 characters into the result, right after href=".
    row("code_ins caret in quotes", "code_ins <a href=\"[I]\">[.]</a>", false, "x", 0, 1,
        "<a href=\"\">x</a>", 9, 0);
    // "[>]" also closes the tag as " />" in XHTML; the caret lands after the break and the copied
    // tab: 2 + 6 + 2 + 1 = 11.
    row("code_ins tag end and indent", "code_ins <br[>][/][-]", true, "\tq", 2, 0,
        "\tq<br />\r\n\t", 11, 0);
    // Tags and scripts.
    row("tag_p html, nothing selected", "tag_p", false, "", 0, 0, "<p>", 0, 3);
    // With a selection, tag_p wraps it in an opening and closing tag and selects the whole result;
    // with nothing selected in HTML mode, only the opening tag is inserted.
    row("tag_p html, selection", "tag_p", false, "x", 0, 1, "<p>x</p>", 0, 8);
    // In XHTML mode an empty tag_p still gets its closing tag, and both tags are selected.
    row("tag_p xhtml", "tag_p", true, "", 0, 0, "<p></p>", 0, 7);
    // The selected "b" is replaced rather than wrapped, and the caret goes after the tag.
    row("tag_br xhtml", "tag_br", true, "ab", 1, 1, "a<br />", 7, 0);
    row("tag_br html", "tag_br", false, "", 0, 0, "<br>", 4, 0);
    // The caret stops inside the empty href value: the 45 characters before it run up to href=".
    row("code_csslink", "code_csslink", true, "", 0, 0,
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"\" />", 45, 0);
    // The indent of one blank is repeated on the inner and closing lines; the caret goes to the
    // inner line after its indent: 1 + 23 + 2 + 1 = 27.
    row("code_styletag", "code_styletag", false, " ", 1, 0,
        " <style type=\"text/css\">\r\n \r\n </style>", 27, 0);
    // The caret is placed inside the empty src value, 36 characters in.
    row("js_link", "js_link", false, "", 0, 0,
        "<script type=\"text/javascript\" src=\"\"></script>", 36, 0);
    // The caret lands after "function " so the name can be typed before the parentheses.
    row("js_function", "js_function", false, "", 0, 0, "function (){\r\n\r\n}", 9, 0);
    // Case and layout.
    row("m_upcase", "m_upcase", false, "привет мир", 0, 6, "ПРИВЕТ мир", 0, 6);
    // Case changes keep CR LF pairs and the selection as they were.
    row("m_lowcase", "m_lowcase", false, "ЁЛКА\r\nABC", 0, 9, "ёлка\r\nabc", 0, 9);
    // The selected letters are swapped key for key between the two keyboard layouts; the length
    // and selection stay the same.
    row("m_en", "m_en", false, "руддщ", 0, 5, "hello", 0, 5);
    row("m_ru", "m_ru", false, "ghbdtn", 0, 6, "привет", 0, 6);
    // The caret and the selection.
    row("m_caret right", "m_caret +5", false, "0123456789", 2, 0, "0123456789", 7, 0);
    // The number moves the caret by that many characters; a sign makes the move relative, and a
    // bare 0 goes to the start.
    row("m_caret left", "m_caret -5", false, "0123456789", 7, 0, "0123456789", 2, 0);
    row("m_caret start", "m_caret 0", false, "0123456789", 6, 0, "0123456789", 0, 0);
    row("m_caret other", "m_caret x", false, "0123456789", 6, 2, "0123456789", 6, 2);
    // The move counts characters: four steps from 0 cross "ab" and the CR LF pair.
    row("m_caret across CR LF", "m_caret +4", false, "ab\r\nвг", 0, 0, "ab\r\nвг", 4, 0);
    // The whole text gets selected whatever the caret was, so a length of 4 includes the CR LF.
    row("m_selall", "m_selall", false, "a\r\nb", 1, 0, "a\r\nb", 0, 4);
    row("m_delsel", "m_delsel", false, "abc", 1, 1, "ac", 1, 0);
    row("m_delsel without selection", "m_delsel", false, "abc", 1, 0, "abc", 1, 0);
    row("m_clear", "m_clear", false, "abc\r\nd", 2, 0, "", 0, 0);
    // Nothing runs.
    row("unknown", "no_such_command", false, "abc", 1, 1, "abc", 1, 1);
    // Command names are case-sensitive, and a leading blank keeps a name from being recognised; in
    // all of these rows nothing changes, not even the selection.
    row("upper-case name", "CODE_BOLD", false, "abc", 1, 1, "abc", 1, 1);
    row("leading blank", " code_bold", false, "abc", 1, 1, "abc", 1, 1);
    row("blanks only", "   ", false, "abc", 1, 1, "abc", 1, 1);
    row("empty", "", false, "abc", 1, 1, "abc", 1, 1);
    // A command still waiting for its handler runs nothing and keeps the selection.
    row("later command", "tools_form", false, "a\r\nb", 0, 4, "a\r\nb", 0, 4);
}

// The XHTML mode is set before the text so that commands which read it see the row's value. Any
// modal left open after the command fails the row.
void TestCommandInterpreter::editing() {
    QFETCH(QString, command);
    QFETCH(bool, xhtml);
    QFETCH(QString, before);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    htmlhelpers::setXhtml(xhtml);
    setEditor(before, selStart, selLength);
    m_interpreter->execute(command);
    QVERIFY(!QApplication::activeModalWidget());
    QTEST(editor()->text(), "after");
    QTEST(editor()->selStart(), "afterStart");
    QTEST(editor()->selLength(), "afterLength");
}

// The wrap made by code_code must undo in one step, straight back to the text before it, and redo
// in one step.
void TestCommandInterpreter::undoRedo() {
    setEditor(QStringLiteral("text"), 0, 4);
    m_interpreter->execute(QStringLiteral("code_code <i>|</i>"));
    QCOMPARE(editor()->text(), QStringLiteral("<i>text</i>"));
    // The wrap is one step.
    m_interpreter->execute(QStringLiteral("m_undo"));
    QCOMPARE(editor()->text(), QStringLiteral("text"));
    m_interpreter->execute(QStringLiteral("m_redo"));
    QCOMPARE(editor()->text(), QStringLiteral("<i>text</i>"));
}

// Each command that needs an argument is tried bare and with a trailing blank; both count as
// having no argument.
void TestCommandInterpreter::parameterMessage_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"m_scroll", "m_caret", "code_code", "code_insert", "code_ins", "run_http", "run_exe"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(name);
        const QByteArray blank = QByteArray(name) + " and blank";
        QTest::newRow(blank.constData())
            << QString::fromLatin1(name) + QLatin1Char(' ') << QString::fromLatin1(name);
    }
    // "[-]" on a line without indent leaves nothing: the command has no argument.
    QTest::newRow("indent only") << "code_ins [-]"
                                 << "code_ins";
}

// The message box is answered by answerNextModal, which also captures its text. The expected text
// has its CR LF pairs turned into LF before the comparison, and nothing in the editor or the
// recorders may change.
void TestCommandInterpreter::parameterMessage() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    setEditor(QStringLiteral("abc"), 1, 1);
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    m_interpreter->execute(command);
    QString expected = commandcore::parameterMessage(name);
    // The message has to start with its lead word and the command's own name, so a message built
    // for the wrong command is caught.
    QVERIFY(expected.startsWith(QStringLiteral("Функция ") + name));
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(seen, expected);
    QCOMPARE(editor()->text(), QStringLiteral("abc"));
    QCOMPARE(editor()->selStart(), qsizetype(1));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_started.isEmpty());
}

// 400 lines, so the window cannot show them all and the top line can really move.
void TestCommandInterpreter::scrolling() {
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    setEditor(text, 0, 0);
    m_interpreter->execute(QStringLiteral("m_scroll 100"));
    QCOMPARE(editor()->topLine(), 100);
    // An argument that is not a number scrolls back to the first line.
    m_interpreter->execute(QStringLiteral("m_scroll x"));
    QCOMPARE(editor()->topLine(), 0);
    // A line past the end is clamped to the same top line that setTopLine gives for the last line,
    // so it is compared with that value rather than a fixed number.
    m_interpreter->execute(QStringLiteral("m_scroll 100000"));
    const int bottom = editor()->topLine();
    QVERIFY(bottom > 300);
    editor()->setTopLine(editor()->lineCount() - 1);
    QCOMPARE(bottom, editor()->topLine());
    // A number too large for an integer scrolls to the bottom too, instead of being refused or
    // wrapping round.
    m_interpreter->execute(QStringLiteral("m_scroll 99999999999999999999"));
    QCOMPARE(editor()->topLine(), bottom);
}

// The file name holds a blank, so doc_open must take the whole rest of the command as one path.
// The file's LF endings show as CR LF in the editor and are written back as LF.
void TestCommandInterpreter::documentCommands() {
    const QString path = m_fixture->writeFile(QStringLiteral("a b.html"), "<p>one</p>\n");
    const int tabs = form()->documentTabs()->count();
    m_interpreter->execute(QStringLiteral("doc_open ") + path);
    QCOMPARE(form()->documentTabs()->count(), tabs + 1);
    QCOMPARE(form()->currentPath(), path);
    QCOMPARE(editor()->text(), QStringLiteral("<p>one</p>\r\n"));
    // A path that does not exist opens nothing.
    m_interpreter->execute(QStringLiteral("doc_open ") + m_fixture->file("none.html"));
    QCOMPARE(form()->documentTabs()->count(), tabs + 1);

    // Offsets 3 to 6 cover "one" inside "<p>one</p>", so code_bold wraps just the word.
    editor()->setSelection(qsizetype(3), 3);
    m_interpreter->execute(QStringLiteral("code_bold"));
    m_interpreter->execute(QStringLiteral("doc_save"));
    QCOMPARE(readFile(path), QByteArray("<p><b>one</b></p>\n"));

    m_interpreter->execute(QStringLiteral("doc_create_empty"));
    QCOMPARE(form()->documentTabs()->count(), tabs + 2);
    QVERIFY(form()->currentIsNew());

    m_interpreter->execute(QStringLiteral("doc_close"));
    QCOMPARE(form()->documentTabs()->count(), tabs + 1);
    // doc_closeall leaves one tab: a new, empty document.
    m_interpreter->execute(QStringLiteral("doc_closeall"));
    QCOMPARE(form()->documentTabs()->count(), 1);
    QVERIFY(form()->currentIsNew());
}

void TestCommandInterpreter::openDialog_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("no argument") << "doc_open";
    QTest::newRow("name and blank") << "doc_open ";
    QTest::newRow("save as") << "doc_saveas";
}

// A command that needs a file asks for one in a dialog. Rejecting the dialog must not open or add
// a tab.
void TestCommandInterpreter::openDialog() {
    QFETCH(QString, command);
    const int tabs = form()->documentTabs()->count();
    bool seen = false;
    rejectNextFileDialog(&seen);
    m_interpreter->execute(command);
    QVERIFY(seen);
    QCOMPARE(form()->documentTabs()->count(), tabs);
}

// A leading blank keeps doc_save from running, so the file holds its old bytes until the real
// doc_save.
void TestCommandInterpreter::leadingBlankDoesNothing() {
    const QString path = m_fixture->writeFile(QStringLiteral("keep.html"), "a\n");
    QVERIFY(form()->openFile(path));
    editor()->setCaret(1);
    m_interpreter->execute(QStringLiteral("code_insert b"));
    QCOMPARE(editor()->text(), QStringLiteral("ab\r\n"));
    m_interpreter->execute(QStringLiteral(" doc_save"));
    QCOMPARE(readFile(path), QByteArray("a\n"));
    m_interpreter->execute(QStringLiteral("doc_save"));
    QCOMPARE(readFile(path), QByteArray("ab\n"));
}

// The template comes from the BigVars section; trailing line breaks, blanks and tabs are stripped
// from the new document.
void TestCommandInterpreter::templateDocument() {
    zkv::select(QStringLiteral("BigVars"));
    zkv::write(QStringLiteral("NEWPAGE_TEMPLATE"),
               QStringLiteral("<html>\r\n<body>\r\n</body>\r\n</html>\r\n \t"));
    const int tabs = form()->documentTabs()->count();
    m_interpreter->execute(QStringLiteral("doc_create_template"));
    QCOMPARE(form()->documentTabs()->count(), tabs + 1);
    QVERIFY(form()->currentIsNew());
    QCOMPARE(editor()->text(), QStringLiteral("<html>\r\n<body>\r\n</body>\r\n</html>"));
}

// Each charset command re-saves the open file at once in that encoding, keeping LF line ends, and
// is checked by reading the bytes back.
void TestCommandInterpreter::encodingCommand() {
    const QString path =
        m_fixture->writeFile(QStringLiteral("enc.html"), "\xef\xf0\xe8\xe2\xe5\xf2\n");
    QVERIFY(form()->openFile(path));
    QCOMPARE(editor()->text(), QStringLiteral("привет\r\n"));
    m_interpreter->execute(QStringLiteral("doc_charset_utf8"));
    // The encoding number of the current document changes with each command; the test only pins
    // the values it sees.
    QCOMPARE(form()->currentEncoding(), 2);
    QCOMPARE(readFile(path), QStringLiteral("привет\n").toUtf8());
    m_interpreter->execute(QStringLiteral("doc_charset_koi8r"));
    QCOMPARE(form()->currentEncoding(), 3);
    QCOMPARE(readFile(path), QByteArray("\xd0\xd2\xc9\xd7\xc5\xd4\n"));
    m_interpreter->execute(QStringLiteral("doc_charset_1251"));
    QCOMPARE(readFile(path), QByteArray("\xef\xf0\xe8\xe2\xe5\xf2\n"));
}

// The text is Cyrillic, so the clipboard must carry exact characters: the four at offset 0 are
// copied, then the three at offset 5 are cut.
void TestCommandInterpreter::clipboard() {
    QClipboard *board = QApplication::clipboard();
    setEditor(QStringLiteral("один два"), 0, 4);
    m_interpreter->execute(QStringLiteral("m_copy"));
    QCOMPARE(board->text(), QStringLiteral("один"));
    editor()->setSelection(qsizetype(5), 3);
    m_interpreter->execute(QStringLiteral("m_cut"));
    QCOMPARE(board->text(), QStringLiteral("два"));
    QCOMPARE(editor()->text(), QStringLiteral("один "));
    // Paste goes to the caret at 0, in front of the text that is left.
    editor()->setCaret(0);
    m_interpreter->execute(QStringLiteral("m_paste"));
    QCOMPARE(editor()->text(), QStringLiteral("дваодин "));
}

void TestCommandInterpreter::runHttp_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("opened");
    QTest::newRow("bare host") << "example.com"
                               << "http://example.com";
    QTest::newRow("host and page") << "site/page.html"
                                   << "http://site/page.html";
    QTest::newRow("https kept") << "https://x"
                                << "https://x";
    QTest::newRow("upper-case scheme kept") << "HTTP://a"
                                            << "HTTP://a";
    QTest::newRow("other scheme kept") << "ftp://host/f.txt"
                                       << "ftp://host/f.txt";
    QTest::newRow("port is not a scheme") << "localhost:8080/p"
                                          << "http://localhost:8080/p";
    QTest::newRow("blank inside") << "site/a b.html"
                                  << "http://site/a b.html";
}

void TestCommandInterpreter::runHttp() {
    QFETCH(QString, argument);
    QFETCH(QString, opened);
    // Only one address may be opened per command, so each row checks the whole list.
    m_interpreter->execute(QStringLiteral("run_http ") + argument);
    QCOMPARE(m_opened, QStringList{opened});
}

// The program path has a blank and the document's name has a semicolon; both must stay single
// values, never split or read by a shell. The working folder is the program's own folder.
void TestCommandInterpreter::runExeArguments() {
    const QString path = m_fixture->writeFile(QStringLiteral("my doc; echo x.html"), "<p>\n");
    QVERIFY(form()->openFile(path));
    m_interpreter->execute(QStringLiteral("run_exe /opt/some tool/bin/viewer"));
    QCOMPARE(m_started.size(), 1);
    QCOMPARE(m_started[0].program, QStringLiteral("/opt/some tool/bin/viewer"));
    QCOMPARE(m_started[0].arguments, QStringList{path});
    QCOMPARE(m_started[0].folder, QStringLiteral("/opt/some tool/bin"));

    // A program found on the path has no folder of its own.
    m_interpreter->execute(QStringLiteral("run_exe viewer"));
    QCOMPARE(m_started.size(), 2);
    QCOMPARE(m_started[1].program, QStringLiteral("viewer"));
    QCOMPARE(m_started[1].arguments, QStringList{path});
    QCOMPARE(m_started[1].folder, QString());

    // A document whose file is gone passes nothing.
    QVERIFY(QFile::remove(path));
    m_interpreter->execute(QStringLiteral("run_exe viewer"));
    QCOMPARE(m_started.size(), 3);
    QCOMPARE(m_started[2].arguments, QStringList());
}

// The real starter is used, and the child is this same executable, which main() turns into a
// reporter when the variable is set.
void TestCommandInterpreter::runExeStartsProgram() {
    // This test program, started again, plays the other program and reports what it got.
    m_interpreter->setStarter(desktopshell::startProgram);
    // Blanks, a semicolon, quotes and $( ) in the name: the report must show the path byte for
    // byte, so nothing may have been split or expanded.
    const QString path = m_fixture->writeFile(QStringLiteral("a b;c 'd' $(e).html"), "x\n");
    QVERIFY(form()->openFile(path));
    const QString report = m_fixture->file(QStringLiteral("report.txt"));
    // Set only around execute(): the child inherits the environment at the moment it starts, and
    // unsetting it afterwards keeps later starts from reporting.
    qputenv(kEchoVariable, QFile::encodeName(report));
    const QString self = QCoreApplication::applicationFilePath();
    m_interpreter->execute(QStringLiteral("run_exe ") + self);
    qunsetenv(kEchoVariable);
    // Starting is asynchronous, so the test waits up to 20 seconds for the report; it is written
    // by QSaveFile, so a file that exists is already complete.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(report), 20000);
    const QStringList lines = QString::fromUtf8(readFile(report)).split(QLatin1Char('\n'));
    // Line one is the child's canonical working folder, which must be the folder of the program
    // started, line two is the argument count, and line three is the document path.
    QCOMPARE(lines.value(0), QFileInfo(QFileInfo(self).absolutePath()).canonicalFilePath());
    QCOMPARE(lines.value(1), QStringLiteral("1"));
    QCOMPARE(lines.value(2), path);
}

// Each settings_xhtml flips the mode, stores it as "0" or "1" under XHTML in the Program section,
// and emits toggled with the command name and the new state.
void TestCommandInterpreter::xhtmlToggle() {
    // The default settings have XHTML on; the interpreter took it over.
    QVERIFY(htmlhelpers::isXhtml());
    QSignalSpy toggled(m_interpreter, &CommandInterpreter::toggled);
    m_interpreter->execute(QStringLiteral("settings_xhtml"));
    QVERIFY(!htmlhelpers::isXhtml());
    // The section is selected again before each read, in case the interpreter's own write selected
    // another one.
    zkv::select(QStringLiteral("Program"));
    QCOMPARE(zkv::read(QStringLiteral("XHTML")), QStringLiteral("0"));
    setEditor(QString(), 0, 0);
    m_interpreter->execute(QStringLiteral("code_insert <hr[/>]"));
    QCOMPARE(editor()->text(), QStringLiteral("<hr>"));

    m_interpreter->execute(QStringLiteral("settings_xhtml"));
    QVERIFY(htmlhelpers::isXhtml());
    zkv::select(QStringLiteral("Program"));
    QCOMPARE(zkv::read(QStringLiteral("XHTML")), QStringLiteral("1"));
    QCOMPARE(toggled.size(), 2);
    QCOMPARE(toggled[0], QVariantList({QStringLiteral("settings_xhtml"), false}));
    QCOMPARE(toggled[1], QVariantList({QStringLiteral("settings_xhtml"), true}));

    // A new interpreter reads the stored mode.
    zkv::write(QStringLiteral("XHTML"), QStringLiteral("0"));
    QVERIFY(CommandInterpreter::loadXhtmlMode().isEmpty());
    QVERIFY(!htmlhelpers::isXhtml());
}

// The second file makes sure at least two tabs exist, so each toggle must reach more than the
// current editor.
void TestCommandInterpreter::wrapAndSpecialSymbols() {
    QVERIFY(form()->openFile(m_fixture->writeFile(QStringLiteral("second.html"), "x\n")));
    QSignalSpy toggled(m_interpreter, &CommandInterpreter::toggled);
    // Checks the first editor returned by documents() and then the editor of each tab; it fails as
    // soon as one of them does not match.
    const auto allEditors = [this](const std::function<bool(CodeEditor *)> &test) {
        if (!test(form()->documents().firstEditor()))
            return false;
        for (int i = 0; i < form()->documentTabs()->count(); ++i)
            if (!test(form()->documents().editorAt(i)))
                return false;
        return true;
    };
    QVERIFY(form()->documentTabs()->count() >= 2);

    // m_wrap turns wrapping on or off in every editor and stores the state as "1" or "0" under
    // SCROLL_ONLYVERTICAL.
    m_interpreter->execute(QStringLiteral("m_wrap"));
    QVERIFY(allEditors([](CodeEditor *e) { return e->wrapMode() != QsciScintilla::WrapNone; }));
    zkv::select(QStringLiteral("Program"));
    QCOMPARE(zkv::read(QStringLiteral("SCROLL_ONLYVERTICAL")), QStringLiteral("1"));
    m_interpreter->execute(QStringLiteral("m_wrap"));
    QVERIFY(allEditors([](CodeEditor *e) { return e->wrapMode() == QsciScintilla::WrapNone; }));
    zkv::select(QStringLiteral("Program"));
    QCOMPARE(zkv::read(QStringLiteral("SCROLL_ONLYVERTICAL")), QStringLiteral("0"));

    m_interpreter->execute(QStringLiteral("m_specialsymbols"));
    QVERIFY(allEditors([](CodeEditor *e) { return e->specialCharsVisible(); }));
    m_interpreter->execute(QStringLiteral("m_specialsymbols"));
    QVERIFY(allEditors([](CodeEditor *e) { return !e->specialCharsVisible(); }));

    // Four toggles give four signals in order, each with the command name and the state it just
    // set.
    QCOMPARE(toggled.size(), 4);
    QCOMPARE(toggled[0], QVariantList({QStringLiteral("m_wrap"), true}));
    QCOMPARE(toggled[1], QVariantList({QStringLiteral("m_wrap"), false}));
    QCOMPARE(toggled[2], QVariantList({QStringLiteral("m_specialsymbols"), true}));
    QCOMPARE(toggled[3], QVariantList({QStringLiteral("m_specialsymbols"), false}));
}

// The four site commands open the site address, then three pages under it, in the order they ran.
void TestCommandInterpreter::windowAndSiteCommands() {
    m_interpreter->execute(QStringLiteral("jorv_gotosite"));
    m_interpreter->execute(QStringLiteral("jorv_checkupdates"));
    m_interpreter->execute(QStringLiteral("jorv_sendidea"));
    m_interpreter->execute(QStringLiteral("jorv_senderror"));
    const QString site = CommandInterpreter::siteAddress();
    QVERIFY(site.startsWith(QStringLiteral("https://")) && site.endsWith(QLatin1Char('/')));
    QCOMPARE(m_opened, QStringList({site, site + QStringLiteral("getlast.html"),
                                    site + QStringLiteral("better.html"),
                                    site + QStringLiteral("error.html")}));

    m_interpreter->execute(QStringLiteral("jorv_max"));
    // Window state can change asynchronously, so each check is retried until it holds.
    QTRY_VERIFY(form()->windowState() & Qt::WindowMaximized);
    m_interpreter->execute(QStringLiteral("jorv_min"));
    QTRY_VERIFY(form()->windowState() & Qt::WindowMinimized);
    m_interpreter->execute(QStringLiteral("jorv_normal"));
    QTRY_VERIFY(!(form()->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
    QVERIFY(form()->isVisible());
    // jorv_close only hides the window here; cleanup() still closes it through the fixture.
    m_interpreter->execute(QStringLiteral("jorv_close"));
    QTRY_VERIFY(!form()->isVisible());
}

// A new document has no file, so windows_docdir shows nothing; once a file is open, its path is
// the one passed on.
void TestCommandInterpreter::documentFolder() {
    // A new document has no file of the user's to show.
    QVERIFY(form()->currentIsNew());
    m_interpreter->execute(QStringLiteral("windows_docdir"));
    QVERIFY(m_shown.isEmpty());
    const QString path = m_fixture->writeFile(QStringLiteral("shown.html"), "x\n");
    QVERIFY(form()->openFile(path));
    m_interpreter->execute(QStringLiteral("windows_docdir"));
    QCOMPARE(m_shown, QStringList{path});
}

// The checker dialog is modal, so execute() blocks until the 50 ms timer finds it, records its
// object name and rejects it. Checking the markup leaves the text unchanged.
void TestCommandInterpreter::markupCheck() {
    // Interactive: the checker window opens modally over the main window.
    setEditor(QStringLiteral("<p><b>x</p>"), 0, 0);
    QString seenClass;
    QTimer::singleShot(50, [&seenClass] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            seenClass = modal->objectName();
            static_cast<QDialog *>(modal)->reject();
        }
    });
    m_interpreter->execute(QStringLiteral("code_check"));
    QCOMPARE(seenClass, QStringLiteral("TFERRORS"));
    QCOMPARE(editor()->text(), QStringLiteral("<p><b>x</p>"));
}

// Each command that inserts an empty path adds exactly one log line with a hint; the log is
// cleared first so the count is exact. The line has the icon number 2 and no command.
void TestCommandInterpreter::pathNoteInLog() {
    const QString note = QStringLiteral("Чтобы выбрать путь на компьютере, нажмите Ctrl+Alt+P");
    QVERIFY(form()->findChild<DocumentServices *>());
    for (const char *command : {"code_csslink", "js_link"}) {
        form()->logList()->clear();
        setEditor(QString(), 0, 0);
        m_interpreter->execute(QString::fromLatin1(command));
        QCOMPARE(form()->logList()->count(), 1);
        const MessageLog::Line line = MessageLog::lineOf(form()->logList()->item(0));
        QCOMPARE(line.message, note);
        QCOMPARE(line.icon, 2);
        QCOMPARE(line.command, QString());
    }
}

// The echo check runs before QApplication exists, so a child started by run_exe reports and exits
// without opening any window or running any test.
int main(int argc, char *argv[]) {
    const QByteArray report = qgetenv(kEchoVariable);
    if (!report.isEmpty()) {
        // Started by run_exe: report the working folder and the arguments, then end.
        QStringList lines{QDir::current().canonicalPath(), QString::number(argc - 1)};
        for (int i = 1; i < argc; ++i)
            lines << QFile::decodeName(argv[i]);
        // QSaveFile writes to a temporary file and only puts it in place on commit, so the test
        // never reads a half-written report.
        QSaveFile out(QFile::decodeName(report));
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(lines.join(QLatin1Char('\n')).toUtf8());
        return out.commit() ? 0 : 1;
    }
    // Otherwise it runs the tests as usual; the moc include below supplies the Q_OBJECT code for
    // the class in this file.
    QApplication app(argc, argv);
    TestCommandInterpreter test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandinterpreter.moc"
