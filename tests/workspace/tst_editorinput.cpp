// The editors' keys and mouse on the real main window: fixed keys, typing hints, automatic
// quotes, value selection, the gutter, Ctrl+click, the bracket highlight and jump, and the
// highlighter menu.
#include "colour/palettedialog.h"
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "foundation/programsettings.h"
#include "foundation/textutil.h"
#include "framework/featurecontext.h"
#include "support/windowfixture.h"
#include "tools/classnamedialog.h"
#include "tools/commentdialog.h"
#include "workspace/documentmanager.h"
#include "workspace/editorinput.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs f on the next modal window of type T once it is up.
template <typename T> void onModal(std::function<void(T *)> f, int attempts = 300) {
    // Polls the active modal window every 10 ms, up to 300 retries, and gives up silently if no
    // window of type T turns up. It must be scheduled before the action that opens the window,
    // because a modal window blocks the caller and only this timer, fired from the window's own
    // event loop, can answer it.
    QTimer::singleShot(10, [=] {
        // qobject_cast also returns null when no modal window is up, so a missing window and a
        // window of another type both lead to a retry.
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1);
    });
}

// XKB keycode of the physical B key (Linux input code 48 plus 8).
constexpr quint32 kScanB = 56;
// What Qt reports for that key with a Russian layout: the letter "И".
constexpr auto kKeyI = Qt::Key(0x0418);

// Answers the palette window: with a code, types it and presses "OK"; without, closes it.
// The colour it opened with goes to *opened.
void answerPalette(const QString &code, QString *opened) {
    // The opening colour is recorded before any change, so a test can check what the palette
    // started with, such as "#000000" when no code was typed yet.
    onModal<PaletteDialog>([=](PaletteDialog *dialog) {
        *opened = textutil::webColour(dialog->colour(), false);
        // An empty code stands for the user closing the window, so the caller's text must stay as
        // it was, as the "closed" row expects.
        if (code.isEmpty()) {
            dialog->reject();
            return;
        }
        QLineEdit *field = dialog->codeField();
        // Clearing first makes the typed code replace the field's content instead of being
        // appended to it.
        field->clear();
        for (const QChar c : code)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(field, Qt::Key_Return);
        dialog->okButton()->click();
    });
}

} // namespace

// Each test function gets a new WindowFixture from init and loses it in cleanup, so every test
// starts from a freshly shown, active main window.
class TstEditorInput : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void altWrapsOnRelease_data();
    void altWrapsOnRelease();
    void autoRepeatWrapsOnce();
    void physicalKeyWithRussianLayout();
    void lineBreakTagAndFixedCommands();
    void nextValueKey();
    void typingHints();
    void autoQuotes_data();
    void autoQuotes();
    void colourTypingEditsInPalette_data();
    void colourTypingEditsInPalette();
    void classQuotesAskForAClass();
    void gutterZones();
    void bracketHighlight_data();
    void bracketHighlight();
    void matchingBracketJumps();
    void ctrlClickEditsComment();
    void ctrlClickEditsLongCommentWhole();
    void colourClickShowsSample();
    void highlighterMenu();
    void contextMenu();

private:
    // Returns null when the fixture has no window or the window does not become active within
    // qWaitForWindowActive's timeout; init verifies the result.
    MainWindow *showWindow();
    // Loads text into the current editor, gives it focus and puts the caret at the given offset,
    // returning null when there is no editor.
    CodeEditor *editorWith(const QString &text, qsizetype caret);
    // Gives an empty Line when the log has no items, so a comparison on message fails instead of
    // reading a missing item.
    MessageLog::Line topLogLine() const;
    // Moves the caret as a side effect. The point is one pixel right of the caret and half a line
    // down, so a click lands on the character at offset. For example, offset 10 in
    // "p{color:#FF8000;}" falls inside the colour code.
    QPoint pointOf(CodeEditor *editor, qsizetype offset);
    // Counts the viewport pixels whose RGB exactly equals colour. Anti-aliased edges are therefore
    // not counted, and the colour must not appear anywhere else on screen.
    int pixelsOf(CodeEditor *editor, const QColor &colour);
    MainWindow *form() const { return m_fixture->window(); }

    // Owns the window under test; resetting it ends that window's life.
    std::unique_ptr<WindowFixture> m_fixture;
};

void TstEditorInput::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(showWindow());
}

void TstEditorInput::cleanup() {
    // Destroying the fixture here keeps one test's window from reaching into the next.
    m_fixture.reset();
}

MainWindow *TstEditorInput::showWindow() {
    MainWindow *window = m_fixture->showWindow();
    if (!window)
        return nullptr;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

CodeEditor *TstEditorInput::editorWith(const QString &text, qsizetype caret) {
    CodeEditor *editor = form()->currentEditor();
    if (!editor)
        return nullptr;
    // Turns off the global XHTML switch, which otherwise makes Ctrl+B insert "<br />" instead of
    // "<br>", so each test starts in HTML mode.
    htmlhelpers::setXhtml(false);
    editor->setDocumentText(text);
    editor->setFocus();
    editor->setCaret(caret);
    // Lets queued updates from the new text and caret settle before the test sends any input.
    QCoreApplication::processEvents();
    return editor;
}

MessageLog::Line TstEditorInput::topLogLine() const {
    QListWidget *log = form()->logList();
    return log->count() > 0 ? MessageLog::lineOf(log->item(0)) : MessageLog::Line{};
}

QPoint TstEditorInput::pointOf(CodeEditor *editor, qsizetype offset) {
    editor->setCaret(offset);
    const QPoint caret = editor->caretPoint();
    // An x one pixel to the right and a y at mid-line keep the point inside the character instead
    // of on its left edge or between lines.
    return QPoint(caret.x() + 1, caret.y() + editor->lineHeight() / 2);
}

int TstEditorInput::pixelsOf(CodeEditor *editor, const QColor &colour) {
    // The mark is set as the editor updates, and shows in the paint after.
    for (int i = 0; i < 2; ++i) {
        // repaint draws at once, unlike update, so the grab below sees the newest frame.
        editor->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    const QImage image = editor->viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb();
    return count;
}

void TstEditorInput::altWrapsOnRelease_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");
    const int alt = int(Qt::AltModifier);
    QTest::newRow("Alt+B") << int(Qt::Key_B) << alt << u"a<b>x</b>b"_s << u"<b>x</b>"_s;
    QTest::newRow("Alt+I") << int(Qt::Key_I) << alt << u"a<i>x</i>b"_s << u"<i>x</i>"_s;
    QTest::newRow("Alt+U") << int(Qt::Key_U) << alt << u"a<u>x</u>b"_s << u"<u>x</u>"_s;
    QTest::newRow("Alt+S") << int(Qt::Key_S) << alt << u"a<s>x</s>b"_s << u"<s>x</s>"_s;
    // Alt+Up applies no tag; the data expects the selected "x" to become "X" and to stay selected.
    QTest::newRow("Alt+Up") << int(Qt::Key_Up) << alt << u"aXb"_s << u"X"_s;
    // Ctrl+Alt is AltGr to the editor, which types the key's text.
    QTest::newRow("Alt+Ctrl+B does not wrap")
        << int(Qt::Key_B) << (alt | int(Qt::ControlModifier)) << u"abb"_s << QString();
}

void TstEditorInput::altWrapsOnRelease() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    CodeEditor *editor = editorWith(u"axb"_s, 1);
    QVERIFY(editor);
    // The second argument is a length, so this selects the "x" at offset 1.
    editor->setSelection(qsizetype(1), qsizetype(1));
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(editor, Qt::Key(key), mods);
    // A wrap waits for the key to come up.
    if (expected.contains(u'<'))
        QCOMPARE(editor->text(), u"axb"_s);
    QTest::keyRelease(editor, Qt::Key(key), mods);
    // After the release, "axb" with "x" selected becomes, for example, "a<b>x</b>b", and the whole
    // new tag pair is selected.
    QCOMPARE(editor->text(), expected);
    QCOMPARE(editor->selectedText(), selected);
}

// X11 sends a release and a press for every repeat of a held key: one wrap all the same.
void TstEditorInput::autoRepeatWrapsOnce() {
    CodeEditor *editor = editorWith(u"axb"_s, 1);
    QVERIFY(editor);
    // Selects the "x" that the tags are expected to wrap.
    editor->setSelection(qsizetype(1), qsizetype(1));
    QTest::keyPress(editor, Qt::Key_B, Qt::AltModifier);
    for (int i = 0; i < 5; ++i) {
        // The last argument marks the event as an auto-repeat, as X11 sends them for a held key;
        // none of these five pairs may add tags.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::AltModifier, u"b"_s, true);
        QApplication::sendEvent(editor, &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::AltModifier, u"b"_s, true);
        QApplication::sendEvent(editor, &press);
    }
    // Only this real release, with no auto-repeat flag, is expected to wrap.
    QTest::keyRelease(editor, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(editor->text(), u"a<b>x</b>b"_s);
}

// With a Russian layout the B key types "и"; matched on the key itself it still wraps.
void TstEditorInput::physicalKeyWithRussianLayout() {
    CodeEditor *editor = editorWith(u"axb"_s, 1);
    QVERIFY(editor);
    editor->setSelection(qsizetype(1), qsizetype(1));
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // Carries Qt key kKeyI and text "и" but native scan code kScanB, so the wrap can only come
        // from matching the physical key.
        QKeyEvent event(type, kKeyI, Qt::AltModifier, kScanB, 0, 0, u"и"_s);
        QApplication::sendEvent(editor, &event);
    }
    QCOMPARE(editor->text(), u"a<b>x</b>b"_s);
    // Ctrl and the same key: the line break tag, not an "и".
    editor->setCaret(0);
    QKeyEvent ctrl(QEvent::KeyPress, kKeyI, Qt::ControlModifier, kScanB, 0, 0, u"и"_s);
    QApplication::sendEvent(editor, &ctrl);
    QVERIFY(editor->text().startsWith(u"<br>a<b>"_s));
}

void TstEditorInput::lineBreakTagAndFixedCommands() {
    CodeEditor *editor = editorWith(u"ab"_s, 1);
    QVERIFY(editor);
    // With the caret at offset 1, "ab" becomes "a<br>b", and the caret lands after the tag.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(editor->text(), u"a<br>b"_s);
    htmlhelpers::setXhtml(true);
    // The second tag follows the first because the caret moved past it: "a<br>" + "<br />" + "b".
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    // The switch is global, so it is set back at once.
    htmlhelpers::setXhtml(false);
    QCOMPARE(editor->text(), u"a<br><br />b"_s);

    // Function keys and Ctrl+F run their commands, whatever owns them.
    QStringList ran;
    // Swaps each named command's handler for one that records its name, so the test sees which
    // command a key ran without running it.
    CommandInterpreter *commands = form()->featureContext().interpreter();
    for (const char *name :
         {"m_findnext", "windows_find", "tools_font", "windows_help", "run", "run_out"}) {
        const QString command = QString::fromLatin1(name);
        // command is captured by value so each handler records its own name, while ran is shared
        // by reference.
        commands->setHandler(command, [&ran, command](const QString &) { ran << command; });
    }
    // Ctrl+Space opens the CSS panel and types no blank.
    commands->setHandler(u"fast_css"_s, [&ran](const QString &) { ran << u"fast_css"_s; });
    EditorInput *input = EditorInput::of(form()->featureContext());
    // The press alone runs fast_css, and the flag is held only while the key is down, as the
    // release check shows.
    QTest::keyPress(editor, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(ran, QStringList{u"fast_css"_s});
    QVERIFY(input->cssPanelKeyFlag());
    QTest::keyRelease(editor, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(!input->cssPanelKeyFlag());
    // Text unchanged: Ctrl+Space typed no blank.
    QCOMPARE(editor->text(), u"a<br><br />b"_s);
    ran.clear();
    QTest::keyClick(editor, Qt::Key_F3);
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_F6);
    // F12 goes to the log list, not the editor, to show the key works from another widget.
    QTest::keyClick(form()->logList(), Qt::Key_F12);
    // The order matches the keys: F3, Ctrl+F, F6 and F12 give m_findnext, windows_find, tools_font
    // and windows_help.
    QCOMPARE(ran,
             (QStringList{u"m_findnext"_s, u"windows_find"_s, u"tools_font"_s, u"windows_help"_s}));
    // F9 and F10 preview the document, each once although the preview menu has them too.
    ran.clear();
    QTest::keyClick(editor, Qt::Key_F9);
    QTest::keyClick(editor, Qt::Key_F10);
    // Exactly one entry each proves neither key ran twice.
    QCOMPARE(ran, (QStringList{u"run"_s, u"run_out"_s}));
    ran.clear();
    QTest::keyClick(editor, Qt::Key_F3);
    QCOMPARE(ran, QStringList{u"m_findnext"_s});
    // Holding F3 finds once: the repeated presses do not run it again.
    for (int i = 0; i < 3; ++i) {
        // The true argument marks the event as an auto-repeat.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(editor, &repeat);
    }
    // The single count is the click above, since ran was cleared just before it.
    QCOMPARE(ran.count(u"m_findnext"_s), 1);
    // A plain letter still types.
    QTest::keyClick(editor, Qt::Key_T);
    // keyClick with Key_T and no modifier types a lowercase "t" at the caret.
    QCOMPARE(editor->text(), u"a<br><br />tb"_s);
    // Ctrl+Z undoes the letter.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), u"a<br><br />b"_s);
}

void TstEditorInput::nextValueKey() {
    // Caret 3 is the "h" of "href"; the first quoted value after it is "a.html".
    const QString text = u"<a href='a.html' style=\"color:red;\">"_s;
    CodeEditor *editor = editorWith(text, 3);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_QuoteLeft, Qt::AltModifier);
    QCOMPARE(editor->selectedText(), u"a.html"_s);
    // Again from the end of that selection: the next value.
    QTest::keyClick(editor, Qt::Key_QuoteLeft, Qt::AltModifier);
    // The closing single quote and the next double quote form a pair, so the text between them, "
    // style=", is selected. Either quote kind can close the span.
    QCOMPARE(editor->selectedText(), u" style="_s);
    editor->setCaret(text.indexOf(u"color"));
    QTest::keyClick(editor, Qt::Key_QuoteLeft, Qt::AltModifier);
    // Inside the style value, only the CSS value "red" is selected, not the whole quoted text.
    QCOMPARE(editor->selectedText(), u"red"_s);
    // From the very start of the text.
    editor->setDocumentText(u"'v'"_s);
    QTest::keyClick(editor, Qt::Key_QuoteLeft, Qt::AltModifier);
    QCOMPARE(editor->selectedText(), u"v"_s);
    // The key only selects; it types no backquote.
    QCOMPARE(editor->text(), u"'v'"_s);
}

void TstEditorInput::typingHints() {
    CodeEditor *editor = editorWith(QString(), 0);
    QVERIFY(editor);
    // Typing "<table" puts a hint at the top of the log that names the tools_table command.
    QTest::keyClicks(editor, u"<table"_s);
    MessageLog::Line line = topLogLine();
    QCOMPARE(line.message, u"Вызвать инструмент создания таблиц"_s);
    QCOMPARE(line.command, u"tools_table"_s);
    QCOMPARE(line.icon, 20);
    // Only the caret's line is looked at.
    editor->setDocumentText(u"<img\r\n"_s);
    // Offset 6 is the start of the empty second line, so "<img" on the line above must give no
    // hint.
    editor->setCaret(6);
    const int before = form()->logList()->count();
    QTest::keyClick(editor, Qt::Key_X);
    // An unchanged count means typing "x" logged nothing.
    QCOMPARE(form()->logList()->count(), before);
}

void TstEditorInput::autoQuotes_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("topLog");
    // With the flag on, "style=" gets a pair of quotes and an empty selection.
    QTest::newRow("style= on") << true << u"<p style="_s << u"<p style=\"\""_s << QString()
                               << u"Вызвать автоподстрочник CSS можно сочетанием Ctrl + Пробел"_s;
    QTest::newRow("style= off")
        << false << u"<p style="_s << u"<p style="_s << QString()
        << u"Вызвать автоподстрочник CSS для легкой вставки параметров в стиль (Ctrl + пробел)"_s;
    // "xstyle=" is not an attribute name, so no quotes appear even with the flag on.
    QTest::newRow("xstyle= is no attribute")
        << true << u"xstyle="_s << u"xstyle="_s << QString()
        << u"Вызвать автоподстрочник CSS для легкой вставки параметров в стиль (Ctrl + пробел)"_s;
}

void TstEditorInput::autoQuotes() {
    QFETCH(bool, on);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    QFETCH(QString, topLog);
    // The 2QUOTES setting switches automatic quotes on or off for the row.
    ProgramSettings::instance()->setFlag(u"2QUOTES"_s, on);
    CodeEditor *editor = editorWith(QString(), 0);
    QVERIFY(editor);
    QTest::keyClicks(editor, typed);
    QCOMPARE(editor->text(), expected);
    QCOMPARE(editor->selectedText(), selected);
    if (expected.endsWith(u"\"\""_s))
        QCOMPARE(editor->caret(), expected.size() - 1);
    QCOMPARE(topLogLine().message, topLog);
    // When quotes were inserted, a notice about them sits right below the top line, so it was
    // logged before the CSS hint.
    if (on && typed.contains(u"style"_s) && !typed.startsWith(u'x')) {
        QListWidget *log = form()->logList();
        QVERIFY(log->count() >= 2);
        QCOMPARE(MessageLog::lineOf(log->item(1)).message,
                 u"Введены кавычки для параметра STYLE"_s);
    }
}

void TstEditorInput::colourTypingEditsInPalette_data() {
    QTest::addColumn<QString>("answer"); // empty: the palette is closed without "OK"
    QTest::addColumn<QString>("expected");
    QTest::newRow("OK") << u"#123456"_s << u"p{color:#123456;"_s;
    QTest::newRow("closed") << QString() << u"p{color:#000;"_s;
}

void TstEditorInput::colourTypingEditsInPalette() {
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    // Automatic quotes are switched on for this test.
    ProgramSettings::instance()->setFlag(u"2QUOTES"_s, true);
    CodeEditor *editor = editorWith(QString(), 0);
    QVERIFY(editor);
    QString opened;
    // Scheduled before typing, because the palette opens modally in the middle of keyClicks and
    // would otherwise block it.
    answerPalette(answer, &opened);
    QTest::keyClicks(editor, u"p{color:"_s);
    // No colour was typed yet, so the palette opens on black.
    QCOMPARE(opened, u"#000000"_s);
    // Even when closed, "#000" is left in place, followed by ";", as the "closed" row shows.
    QCOMPARE(editor->text(), expected);
    // The caret goes after the value.
    QVERIFY(editor->selectedText().isEmpty());
    // For example, "p{color:#123456;" has 16 characters, so the caret sits at 15, between the code
    // and the semicolon.
    QCOMPARE(editor->caret(), expected.size() - 1);
    const MessageLog::Line top = topLogLine();
    QCOMPARE(top.message, u"Палитра выбора цвета появляется автоматически при вводе ...color:"_s);
    QCOMPARE(top.icon, 12);
}

void TstEditorInput::classQuotesAskForAClass() {
    ProgramSettings::instance()->setFlag(u"2QUOTES"_s, true);
    CodeEditor *editor = editorWith(QString(), 0);
    QVERIFY(editor);
    bool asked = false;
    // Scheduled before typing for the same reason as the palette: the class window is modal.
    onModal<ClassNameDialog>([&asked](ClassNameDialog *dialog) {
        asked = true;
        dialog->classList()->setEditText(u"menu"_s);
        dialog->okButton()->click();
    });
    QTest::keyClicks(editor, u"<p class="_s);
    // QTRY waits because the window is answered from a timer.
    QTRY_VERIFY(asked);
    QCOMPARE(editor->text(), u"<p class=\"menu\""_s);
    // The result has 15 characters, so caret 14 sits after "menu" and before the closing quote.
    QCOMPARE(editor->caret(), qsizetype(14));
}

void TstEditorInput::gutterZones() {
    CodeEditor *editor = editorWith(u"zero\r\none\r\ntwo"_s, 0);
    QVERIFY(editor);
    // The gutter must be wider than the 20-pixel select zone, or no bookmark zone would be left to
    // its left.
    const int width = editor->gutterWidth();
    QVERIFY(width > 20);
    const auto lineY = [editor](int line) {
        return editor->lineHeight() * line + editor->lineHeight() / 2;
    };
    // The right 20 pixels select the line, its line break included.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(width - 5, lineY(1)));
    QCOMPARE(editor->selectedText(), u"one\r\n"_s);
    // Further left: bookmarks, the lowest free number first, removed by a second click.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(2, lineY(0)));
    QCOMPARE(editor->bookmarkLine(0), 0);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(2, lineY(2)));
    QCOMPARE(editor->bookmarkLine(1), 2);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(2, lineY(0)));
    QCOMPARE(editor->bookmarkLine(0), -1);
    QCOMPARE(editor->bookmarkLine(1), 2);
    // The bookmark clicks have not touched the selection made first.
    QCOMPARE(editor->selectedText(), u"one\r\n"_s);
}

void TstEditorInput::bracketHighlight_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("drawn");
    // Caret 2 follows "(" at 1, so a bracket before the caret counts.
    QTest::newRow("pair") << u"f(a(b))"_s << 2 << 0 << true << true;
    QTest::newRow("angle brackets") << u"<p>"_s << 1 << 0 << true << true;
    // At caret 0, "f" is next to the caret, so nothing is marked.
    QTest::newRow("no bracket") << u"f(a(b))"_s << 0 << 0 << true << false;
    QTest::newRow("unmatched") << u"f(a"_s << 2 << 0 << true << false;
    QTest::newRow("switched off") << u"f(a(b))"_s << 2 << 0 << false << false;
    // The second column is the selection length: selecting "a" still marks, but "a(" does not.
    QTest::newRow("one character selected") << u"f(a(b))"_s << 2 << 1 << true << true;
    QTest::newRow("two selected") << u"f(a(b))"_s << 2 << 2 << true << false;
    // Caret 1 is just before "(", so a bracket after the caret counts too, and the multi-byte
    // letters must not shift the mark.
    QTest::newRow("Cyrillic before") << u"ж(ё)"_s << 1 << 0 << true << true;
}

// Drawn in the colour of the settings, which the highlight follows at once.
void TstEditorInput::bracketHighlight() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selection);
    QFETCH(bool, on);
    QFETCH(bool, drawn);
    const QColor mark(255, 0, 255);
    // Sets the highlight colour in the settings to pure magenta, so counting magenta pixels tells
    // whether a mark is drawn.
    ProgramSettings::instance()->setColour(u"SCOBBG"_s, textutil::rgb(255, 0, 255));
    ProgramSettings::instance()->setFlag(u"SCOBLIGHT"_s, on);
    CodeEditor *editor = editorWith(text, caret);
    QVERIFY(editor);
    editor->setSelection(qsizetype(caret), qsizetype(selection));
    QCoreApplication::processEvents();
    QCOMPARE(pixelsOf(editor, mark) > 0, drawn);
    // Switches the highlight back on so the "switched off" row does not leak into later tests.
    ProgramSettings::instance()->setFlag(u"SCOBLIGHT"_s, true);
}

void TstEditorInput::matchingBracketJumps() {
    // Caret 1 is before "(" at 1; its match ")" is at 6.
    CodeEditor *editor = editorWith(u"f(a(b)) x"_s, 1);
    QVERIFY(editor);
    FeatureContext &context = form()->featureContext();
    context.runCommand(u"m_matchingbracket"_s);
    QCOMPARE(editor->caret(), qsizetype(6));
    context.runCommand(u"m_matchingbracket"_s);
    QCOMPARE(editor->caret(), qsizetype(1));
    // With a selection the matching bracket itself is selected.
    editor->setSelection(qsizetype(6), qsizetype(1));
    context.runCommand(u"m_matchingbracket"_s);
    // setSelection(6, 1) selects ")" at 6; the command instead selects "(" at 1.
    QCOMPARE(editor->selStart(), qsizetype(1));
    QCOMPARE(editor->selectedText(), u"("_s);
    // Without a match nothing moves.
    editor->setDocumentText(u"f(a"_s);
    editor->setCaret(1);
    context.runCommand(u"m_matchingbracket"_s);
    QCOMPARE(editor->caret(), qsizetype(1));
    // Across a multi-byte text.
    editor->setDocumentText(u"{ж\r\n日本}"_s);
    editor->setCaret(0);
    context.runCommand(u"m_matchingbracket"_s);
    QCOMPARE(editor->caret(), qsizetype(6));
}

void TstEditorInput::ctrlClickEditsComment() {
    const QString text = u"<p>a</p> <!-- note --> <style>/* a   b */</style>"_s;
    CodeEditor *editor = editorWith(text, 0);
    QVERIFY(editor);
    QString preset;
    bool html = false;
    onModal<CommentDialog>([&](CommentDialog *dialog) {
        preset = dialog->textEdit()->toPlainText();
        html = dialog->htmlRadio()->isChecked();
        dialog->textEdit()->setPlainText(u"changed"_s);
        dialog->okButton()->click();
    });
    // The click lands inside "note", which opens the comment window with that text and the HTML
    // choice.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      pointOf(editor, text.indexOf(u"note") + 2));
    QTRY_COMPARE(preset, u"note"_s);
    QVERIFY(html);
    // Only the comment's text changes; the "<!-- " and " -->" marks around it stay.
    QTRY_COMPARE(editor->text(), u"<p>a</p> <!-- changed --> <style>/* a   b */</style>"_s);

    bool css = false;
    // The second comment window is closed without OK.
    onModal<CommentDialog>([&](CommentDialog *dialog) {
        preset = dialog->textEdit()->toPlainText();
        css = dialog->cssRadio()->isChecked();
        dialog->reject();
    });
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      pointOf(editor, editor->text().indexOf(u"/* a") + 4));
    QTRY_VERIFY(css);
    // The data expects the CSS comment's "a   b" to show as "a\nb" in the window.
    QCOMPARE(preset, u"a\nb"_s);
    // Cancelling leaves the text as it was.
    QCOMPARE(editor->text(), u"<p>a</p> <!-- changed --> <style>/* a   b */</style>"_s);
}

// A comment longer than any fixed window is replaced whole: nothing of it turns into markup.
void TstEditorInput::ctrlClickEditsLongCommentWhole() {
    // "x <!-- " has 7 characters, so offset 9 is the third of the 600 "a"s.
    const QString text = u"x <!-- "_s + QString(600, u'a') + u" --> y"_s;
    CodeEditor *editor = editorWith(text, 0);
    QVERIFY(editor);
    bool opened = false;
    onModal<CommentDialog>([&](CommentDialog *dialog) {
        opened = true;
        dialog->okButton()->click();
    });
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(editor, 9));
    QTRY_VERIFY(opened);
    // OK with the text left as it was must give back exactly the same document.
    QTRY_COMPARE(editor->text(), text);
}

void TstEditorInput::colourClickShowsSample() {
    const QString text = u"p{color:#FF8000;}"_s;
    CodeEditor *editor = editorWith(text, 0);
    QVERIFY(editor);
    EditorInput *input = EditorInput::of(form()->featureContext());
    QVERIFY(input);
    // Offset 10 lies inside the code "#FF8000".
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, pointOf(editor, 10));
    QFrame *sample = nullptr;
    // The sample is a QFrame named COLORDISP inside the viewport.
    QTRY_VERIFY((sample = editor->viewport()->findChild<QFrame *>(u"COLORDISP"_s)) &&
                sample->isVisible());
    // #FF8000 is red 255, green 128, blue 0.
    QCOMPARE(sample->palette().color(QPalette::Window), QColor(255, 128, 0));
    const QPoint caret = editor->caretPoint();
    // The sample sits one line below the caret.
    QCOMPARE(sample->pos(), QPoint(caret.x(), caret.y() + editor->lineHeight()));
    QCOMPARE(topLogLine().icon, 12);
    QCOMPARE(input->lastPosition(), editor->caret());
    // It hides itself.
    QTRY_VERIFY_WITH_TIMEOUT(!sample->isVisible(), 3000);
    // Off the code: no sample.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, pointOf(editor, 2));
    // A fixed wait, since the check is that something does not appear.
    QTest::qWait(50);
    QVERIFY(!sample->isVisible());
    // A click on it edits the code in the palette window.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, pointOf(editor, 10));
    QTRY_VERIFY(sample->isVisible());
    QString opened;
    // Scheduled before the click because the palette opens modally.
    answerPalette(u"#123456"_s, &opened);
    QTest::mouseClick(sample, Qt::LeftButton);
    // The palette opens on the colour under the sample.
    QCOMPARE(opened, u"#FF8000"_s);
    QCOMPARE(editor->text(), u"p{color:#123456;}"_s);
    // The new code replaces the old one and is left selected, and the sample is hidden.
    QCOMPARE(editor->selectedText(), u"#123456"_s);
    QVERIFY(!sample->isVisible());
}

void TstEditorInput::highlighterMenu() {
    const QString page = m_fixture->writeFile(u"a.html"_s, "<p>x</p>");
    QVERIFY(form()->openFile(page));
    CodeEditor *editor = form()->currentEditor();
    // The file's highlighter is "html" while the choice is automatic.
    QCOMPARE(editor->highlighter(), u"html"_s);
    auto *menu = form()->menuBar()->findChild<QMenu *>(u"MENU_HIGHLIGHT"_s);
    QVERIFY(menu);
    auto *css = menu->findChild<QAction *>(u"MENU_HIGHLIGHT_css"_s);
    auto *automatic = menu->findChild<QAction *>(u"MENU_HIGHLIGHT_auto"_s);
    QVERIFY(css && automatic);
    // Emitting aboutToShow by hand updates the check marks without popping the menu up.
    emit menu->aboutToShow();
    QVERIFY(automatic->isChecked());
    css->trigger();
    QCOMPARE(editor->highlighter(), u"css"_s);
    // Another tab keeps its own type; coming back shows CSS again.
    form()->newDocument();
    emit menu->aboutToShow();
    // A new tab starts with the automatic choice.
    QVERIFY(automatic->isChecked());
    form()->documents().setCurrentTab(form()->documents().indexOf(page));
    // The page's tab kept the CSS highlighter it was given.
    QCOMPARE(form()->currentEditor()->highlighter(), u"css"_s);
    emit menu->aboutToShow();
    QVERIFY(css->isChecked());
    automatic->trigger();
    // Going back to automatic gives the page the "html" highlighter again.
    QCOMPARE(form()->currentEditor()->highlighter(), u"html"_s);
}

void TstEditorInput::contextMenu() {
    CodeEditor *editor = editorWith(u"(x)"_s, 0);
    QVERIFY(editor);
    EditorInput *input = EditorInput::of(form()->featureContext());
    QMenu menu;
    QAction *copy = menu.addAction(u"Копировать"_s);
    QAction *undo = menu.addAction(u"Отмена"_s);
    // completeEditorMenu sets the given actions' state; with no selection and freshly set text,
    // both come out disabled.
    input->completeEditorMenu(menu, editor);
    QVERIFY(!copy->isEnabled());
    QVERIFY(!undo->isEnabled());
    auto *bracket = menu.findChild<QAction *>(u"MENU_MATCHINGBRACKET"_s);
    QVERIFY(bracket);
    bracket->trigger();
    // Caret 0 is before "(", so the matching bracket action moves it to 2, before ")".
    QCOMPARE(editor->caret(), qsizetype(2));
    editor->setSelection(qsizetype(0), qsizetype(1));
    QMenu second;
    QAction *copyAgain = second.addAction(u"Копировать"_s);
    input->completeEditorMenu(second, editor);
    // A fresh menu built with "(" selected enables the copy action.
    QVERIFY(copyAgain->isEnabled());
}

QTEST_MAIN(TstEditorInput)
#include "tst_editorinput.moc"
