/*
 * Drives the code-processing menu items and commands on a real main window built by WindowFixture.
 * Each test installs code processing, sets text and a selection in the current editor, then either
 * triggers a menu action found by object name or calls runCodeCommand by command name. The checks
 * cover the resulting text, the selection and caret afterwards, and the undo history: one undo
 * step per command, none when nothing changes. They also cover which items aboutToShow enables for
 * the current document type, the hint lines written to the log list, and the style-and-class
 * submenu with its two injected callbacks. applyChangeOnStringTarget works on a StringEditTarget
 * with no window at all.
 */
#include "codeproc/htmllook.h"
#include "codeproc/selectiontools.h"
#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "foundation/stringedittarget.h"
#include "framework/featurecontext.h"
#include "support/windowfixture.h"
#include "workspace/codeprocactions.h"
#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

class TstCodeProcActions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void applyChangeOnStringTarget();
    void menuItems_data();
    void menuItems();
    void formatterIsOneUndoStep();
    void enabledByDocumentType();
    void spacesMenuHint();
    void convertWritesLogLine();
    void trimKeepsTopLine();
    void commandNames();
    void styleAndClass();

private:
    MainWindow *showWindow();
    QAction *action(const QString &objectName) const;
    QMenu *menu(const QString &objectName) const;

    MainWindow *form() const { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void TstCodeProcActions::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
}

void TstCodeProcActions::cleanup() {
    m_fixture.reset();
}

MainWindow *TstCodeProcActions::showWindow() {
    // installCodeProcessing runs in the setup callback before the window shows, so the menus exist
    // when tests look them up. enabledByDocumentType checks the second call by finding exactly one
    // processing menu.
    return m_fixture->showWindow([](MainWindow *window) {
        installCodeProcessing(window->featureContext());
        installCodeProcessing(window->featureContext()); // a second call adds nothing
    });
}

// Actions and menus are looked up by object name anywhere under the menu bar; a missing one comes
// back as nullptr, which the tests check before use.
QAction *TstCodeProcActions::action(const QString &objectName) const {
    return form()->menuBar()->findChild<QAction *>(objectName);
}

QMenu *TstCodeProcActions::menu(const QString &objectName) const {
    return form()->menuBar()->findChild<QMenu *>(objectName);
}

void TstCodeProcActions::applyChangeOnStringTarget() {
    StringEditTarget target(u"x ab y"_s);
    // Upper-casing positions 2 and 3 turns ab into AB. The selection stays on the changed span,
    // and no update is left open.
    codeprocactions::applyChange(target, selectiontools::toUpperCase(target.text(), 2, 2));
    QCOMPARE(target.text(), u"x AB y"_s);
    QCOMPARE(target.selStart(), 2);
    QCOMPARE(target.selLength(), 2);
    QCOMPARE(target.updateDepth(), 0);
    // A change that does not apply leaves the selection alone.
    target.setSelection(1, 0);
    codeprocactions::applyChange(target, selectiontools::toUpperCase(target.text(), 1, 0));
    QCOMPARE(target.selStart(), 1);
}

// Each row gives an action's object name, the starting text, the selection, and the text expected
// after the trigger. Rows with an empty selection expect the item to work on the whole text.
void TstCodeProcActions::menuItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");

    QTest::newRow("EYEHTML") << u"EYEHTML"_s << u"<p>Привет <b>мир</b></p>"_s << 0 << 0
                             << u"<p>\r\nПривет \r\n<b>\r\nмир\r\n</b>\r\n</p>"_s;
    QTest::newRow("EYECSS") << u"EYECSS"_s << u"a:focus{color:red;margin:0}"_s << 0 << 0
                            << u"a:focus {\r\n\tcolor: red;\r\n\tmargin: 0\r\n\t}"_s;
    QTest::newRow("trim left") << u"MENU_CODE_LINES_TRIMLEFT"_s << u"  a \r\n b"_s << 0 << 0
                               << u"a \r\nb\r\n"_s;
    // Selection 3 with length 5 spans exactly the middle line's two spaces, the a and two more
    // spaces, so only that line is trimmed and x and y stay as they are.
    QTest::newRow("trim") << u"MENU_CODE_LINES_TRIM"_s << u"x\r\n  a  \r\ny"_s << 3 << 5
                          << u"x\r\na\r\ny"_s;
    QTest::newRow("short spaces") << u"MENU_CODE_SHORTSPACES"_s << u"  a  b "_s << 0 << 0
                                  << u" a b "_s;
    // Unlike the row above, this item keeps the leading indent, drops the trailing space and ends
    // the text with CR LF.
    QTest::newRow("short spaces 2")
        << u"MENU_CODE_SHORTSPACES2"_s << u"  a  b "_s << 0 << 0 << u"  a b\r\n"_s;
    QTest::newRow("empty lines") << u"MENU_CODE_DEL_EMPTYLINES"_s << u"x\r\n \r\ny"_s << 0 << 0
                                 << u"x\r\ny\r\n"_s;
    // Lines are joined with a space, but the break inside pre is kept.
    QTest::newRow("one line") << u"MENU_CODE_ONESTRING"_s << u"a\r\nb<pre>\r\n</pre>"_s << 0 << 0
                              << u"a b<pre>\r\n</pre>"_s;
    // The less-than sign is escaped and the break gets a plain br, because menuItems turns XHTML
    // off.
    QTest::newRow("to html") << u"MENU_CODE_CONVERT_HTML"_s << u"a<b\r\nc"_s << 0 << 0
                             << u"a&lt;b<br>\r\nc"_s;
    QTest::newRow("links") << u"MENU_CODE_LINKS"_s << u"a.html"_s << 0 << 6
                           << u"<a href=\"a.html\">a.html</a>"_s;
    QTest::newRow("bulleted list") << u"MENU_CODE_MARKLIST"_s << u"a\r\nb"_s << 0 << 4
                                   << u"<ul>\r\n<li>a</li>\r\n<li>b</li>\r\n</ul>"_s;
    QTest::newRow("numbered list")
        << u"MENU_CODE_NUMLIST"_s << u"Один"_s << 0 << 4 << u"<ol>\r\n<li>Один</li>\r\n</ol>"_s;
    QTest::newRow("upper case") << u"MENU_M_UPCASE"_s << u"ёж abc"_s << 0 << 6 << u"ЁЖ ABC"_s;
    QTest::newRow("lower case") << u"MENU_M_LOWCASE"_s << u"ЁЖ ABC"_s << 3 << 3 << u"ЁЖ abc"_s;
    // These two rows retype text as though it had been typed in the other keyboard layout.
    QTest::newRow("latin layout") << u"MENU_M_EN"_s << u"руддщ"_s << 0 << 5 << u"hello"_s;
    QTest::newRow("russian layout") << u"MENU_M_RU"_s << u"ghbdtn"_s << 0 << 6 << u"привет"_s;
    QTest::newRow("shift right") << u"MENU_M_BLOCK_MOVERIGHT"_s << u"a\r\nb"_s << 0 << 4
                                 << u"\ta\r\n\tb"_s;
    QTest::newRow("shift left") << u"MENU_M_BLOCK_MOVELEFT"_s << u"\ta\r\n\tb"_s << 1 << 5
                                << u"a\r\nb"_s;
}

// Every item on the real editor, and one undo takes its edit back.
void TstCodeProcActions::menuItems() {
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    QVERIFY(showWindow());
    htmlhelpers::setXhtml(false); // whatever the settings say
    CodeEditor *editor = form()->currentEditor();
    QVERIFY(editor);
    editor->setDocumentText(text);
    editor->setSelection(selStart, selLength);
    QAction *a = action(item);
    QVERIFY2(a, qPrintable(item));
    // The action is enabled by hand because aboutToShow never runs here; otherwise its state would
    // depend on the document type.
    a->setEnabled(true);
    a->trigger();
    QCOMPARE(editor->text(), expected);
    editor->undo();
    QCOMPARE(editor->text(), text);
}

// The HTML formatter replaces the whole text even with a selection set. It leaves the script
// content a<b as it was, puts the caret at the end and marks the document modified.
void TstCodeProcActions::formatterIsOneUndoStep() {
    QVERIFY(showWindow());
    CodeEditor *editor = form()->currentEditor();
    const QString text = u"<div><table><tr><td>1</td></tr></table></div>\r\n<script>a<b</script>"_s;
    editor->setDocumentText(text);
    editor->setSelection(3, 4);
    QVERIFY(runCodeCommand(form()->featureContext(), u"code_html_look"_s, QString()));
    QCOMPARE(editor->text(), htmllook::formatted(text));
    QVERIFY(editor->text().contains(u"<script>a<b</script>"_s));
    QCOMPARE(editor->caret(), editor->textLength());
    QVERIFY(editor->isModified());
    editor->undo();
    QCOMPARE(editor->text(), text);
    // After one undo nothing is left to undo, so the whole format was a single step and
    // setDocumentText added none.
    QVERIFY(!editor->isUndoAvailable());
    // Nothing to change: no edit at all.
    const QString formatted = htmllook::formatted(text);
    // Formatting text that is already formatted records no edit at all.
    editor->setDocumentText(formatted);
    QVERIFY(runCodeCommand(form()->featureContext(), u"code_html_look"_s, QString()));
    QVERIFY(!editor->isUndoAvailable());
}

void TstCodeProcActions::enabledByDocumentType() {
    // Files are written before the window is shown; the new document of the first start is HTML.
    const QString css = m_fixture->writeFile(u"b.css"_s, "a{b:c}\n");
    const QString js = m_fixture->writeFile(u"c.js"_s, "x();\n");
    QVERIFY(showWindow());
    QMenu *processing = menu(u"MENU_PROCESSING"_s);
    QVERIFY(processing);
    QCOMPARE(form()->menuBar()->findChildren<QMenu *>(u"MENU_PROCESSING"_s).size(), 1);
    QCOMPARE(processing->title(), u"Обработка"_s);
    QAction *eyeHtml = action(u"EYEHTML"_s);
    QAction *eyeCss = action(u"EYECSS"_s);

    QVERIFY(form()->documents().currentIsHtml()); // the new document of the first start
    // aboutToShow is emitted by hand since no menu pops up. The items follow the current document
    // type: EYEHTML for HTML only, EYECSS for CSS only, and neither for JavaScript.
    emit processing->aboutToShow();
    QVERIFY(eyeHtml->isEnabled());
    QVERIFY(!eyeCss->isEnabled());

    QVERIFY(form()->openFile(css));
    emit processing->aboutToShow();
    QVERIFY(!eyeHtml->isEnabled());
    QVERIFY(eyeCss->isEnabled());

    QVERIFY(form()->openFile(js));
    emit processing->aboutToShow();
    QVERIFY(!eyeHtml->isEnabled());
    QVERIFY(!eyeCss->isEnabled());

    // The commands themselves work on any document.
    CodeEditor *editor = form()->currentEditor();
    // The current document here is the .js file, yet the command still formats the HTML.
    editor->setDocumentText(u"<p>x</p>"_s);
    QVERIFY(runCodeCommand(form()->featureContext(), u"code_html_look"_s, QString()));
    QCOMPARE(editor->text(), u"<p>\r\nx\r\n</p>"_s);
}

// New log lines appear at index 0, and opening the submenu must write its hint there.
void TstCodeProcActions::spacesMenuHint() {
    QVERIFY(showWindow());
    QMenu *spaces = menu(u"MENU_SPACES"_s);
    QVERIFY(spaces);
    QCOMPARE(spaces->title(), u"Пробелы и отступы"_s);
    emit spaces->aboutToShow();
    QVERIFY(form()->logList()->item(0)->text().endsWith(
        u"Инструменты из \"Пробелы и отступы\" могут применяться ко всему тексту, или к "
        u"выделенному фрагменту в коде."_s));
}

void TstCodeProcActions::convertWritesLogLine() {
    QVERIFY(showWindow());
    // With XHTML on, the converter writes a self-closing br, unlike the plain br in menuItems.
    htmlhelpers::setXhtml(true);
    form()->currentEditor()->setDocumentText(u"a\r\nb"_s);
    QVERIFY(runCodeCommand(form()->featureContext(), u"code_convert_html"_s, QString()));
    QCOMPARE(form()->currentEditor()->text(), u"a<br />\r\nb"_s);
    QVERIFY(form()->logList()->item(0)->text().endsWith(
        u"\"Преобразовать в формат HTML\" может применяться ко всему тексту, или к выделенному "
        u"фрагменту в коде."_s));
}

void TstCodeProcActions::trimKeepsTopLine() {
    QVERIFY(showWindow());
    CodeEditor *editor = form()->currentEditor();
    QString text;
    for (int i = 0; i < 400; ++i)
        text += u"   line %1   \r\n"_s.arg(i);
    editor->setDocumentText(text);
    editor->setCaret(editor->lineStart(150));
    editor->setTopLine(140);
    QCOMPARE(editor->topLine(), 140);
    // Trimming with no selection changes every line, yet the first visible line must stay 140.
    QVERIFY(runCodeCommand(form()->featureContext(), u"code_lines_trim"_s, QString()));
    QVERIFY(editor->text().startsWith(u"line 0\r\nline 1\r\n"_s));
    QCOMPARE(editor->topLine(), 140);
}

void TstCodeProcActions::commandNames() {
    QVERIFY(showWindow());
    // Unknown names and names in another letter case return false; known names return true.
    QVERIFY(!runCodeCommand(form()->featureContext(), u"code_check"_s, QString()));
    QVERIFY(!runCodeCommand(form()->featureContext(), u"CODE_HTML_LOOK"_s, QString()));
    // Known names say they were known.
    QVERIFY(runCodeCommand(form()->featureContext(), u"code_html_look"_s, QString()));
    CodeEditor *editor = form()->currentEditor();
    editor->setDocumentText(u"ab"_s);
    editor->setSelection(0, 2);
    // The second argument plays no part in upper-casing, and the selection is kept on the changed
    // span.
    QVERIFY(runCodeCommand(form()->featureContext(), u"m_upcase"_s, u"ignored"_s));
    QCOMPARE(editor->text(), u"AB"_s);
    QCOMPARE(editor->selStart(), 0);
    QCOMPARE(editor->selLength(), 2);
}

void TstCodeProcActions::styleAndClass() {
    QVERIFY(showWindow());
    CodeEditor *editor = form()->currentEditor();
    const QString text = u"<p style=\"font-family:'Arial'\">x</p>"_s;
    editor->setDocumentText(text);
    // Position 12 lies inside font-family in the style value, and the value comes back without its
    // quotes.
    editor->setCaret(12);
    QVERIFY(codeprocactions::caretInStyleValue(form()->featureContext()));
    QCOMPARE(codeprocactions::styleValueAtCaret(form()->featureContext()),
             u"font-family:'Arial'"_s);

    QString asked;
    // The first callback gets the style value and returns the class name to use; the second
    // returns the class attribute text to insert.
    QMenu *sub = codeprocactions::styleClassMenu(
        form()->featureContext(), form(),
        [&asked](const QString &style) {
            asked = style;
            return u"arial"_s;
        },
        [] { return u"class=\"b\""_s; });
    QAction *toClass = sub->findChild<QAction *>(u"STYLE_TO_CLASS"_s);
    QAction *choose = sub->findChild<QAction *>(u"CHOOSE_CLASS"_s);
    QCOMPARE(sub->title(), u"Стиль и класс"_s);
    // With the caret in a style value, only STYLE_TO_CLASS is enabled.
    emit sub->aboutToShow();
    QVERIFY(toClass->isEnabled());
    QVERIFY(!choose->isEnabled());
    toClass->trigger();
    QCOMPARE(asked, u"font-family:'Arial'"_s);
    // The style attribute becomes an unquoted class attribute, and the caret lands at 14, right
    // after arial.
    QCOMPARE(editor->text(), u"<p class=arial>x</p>"_s);
    QCOMPARE(editor->caret(), 14);
    editor->undo();
    QCOMPARE(editor->text(), text);

    // Caret 1 is outside any style value, which swaps the two items' states.
    editor->setCaret(1);
    emit sub->aboutToShow();
    QVERIFY(!toClass->isEnabled());
    QVERIFY(choose->isEnabled());
    editor->setSelection(3, 0);
    choose->trigger();
    // The returned attribute text is inserted at position 3 as it stands, with no space added
    // before style.
    QCOMPARE(editor->text(), u"<p class=\"b\"style=\"font-family:'Arial'\">x</p>"_s);
    // A direct call asking for class x is expected to return false in this state.
    QVERIFY(!codeprocactions::extractStyleToClass(form()->featureContext(), u"x"_s));
    delete sub;
}

QTEST_MAIN(TstCodeProcActions)
#include "tst_codeprocactions.moc"
