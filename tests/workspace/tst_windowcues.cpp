// What the main window tells a new user at a glance: its title, the unsaved-changes mark, the
// document's encoding in the status bar, the command panel's hints and messages, and buttons
// whose feature is not in the program yet.
#include "commands/commandinterpreter.h"
#include "commands/commandpanel.h"
#include "commands/toolbarbuilder.h"
#include "editor/codeeditor.h"
#include "foundation/htmlhelpers.h"
#include "framework/featurecontext.h"
#include "support/windowfixture.h"
#include "widgets/messagebox.h"
#include "widgets/styledbutton.h"
#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

class TestWindowCues : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titleNamesTheCurrentDocumentOnly();
    void changedMarkFollowsTheSavePoint();
    void formatPanel_data();
    void formatPanel();
    void formatPanelOpensTheEncodingMenu();
    void commandPanelHints();
    void commandPanelReportsWhatItCannotRun_data();
    void commandPanelReportsWhatItCannotRun();
    void buttonsWithoutAFeatureAreDisabled();

private:
    // Returns the fixture's window. This is valid only between init and cleanup, because m_fixture
    // is null outside that span.
    MainWindow *form() const { return m_fixture->window(); }
    // Returns the text of row 0 of the window's log list, or an empty string when the log has no
    // rows. The tests read row 0 as the message the last command produced.
    QString topLogLine() const;
    // Opens the command panel the way a user would, by clicking status panel 0. It then types the
    // text into the panel's line edit and presses Return. A QVERIFY that fails here returns from
    // this helper only, but the failure is still recorded for the calling test.
    void typeCommand(const QString &text);
    // Owns the window and its temporary files. Because it is reset in cleanup, no tab, document or
    // log row carries over into the next test function.
    std::unique_ptr<WindowFixture> m_fixture;
};

void TestWindowCues::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(m_fixture->showWindow([](MainWindow *w) { w->resize(1100, 700); }));
    QTest::qWait(20);
}

void TestWindowCues::cleanup() {
    m_fixture.reset();
}

QString TestWindowCues::topLogLine() const {
    QListWidget *log = form()->logList();
    return log->count() > 0 ? log->item(0)->text() : QString();
}

void TestWindowCues::typeCommand(const QString &text) {
    // Mouse and key events are sent to the window, so the window has to be active before the click
    // on the status panel.
    QVERIFY(QTest::qWaitForWindowActive(form()));
    QTest::mouseClick(form()->statusPanel(0), Qt::LeftButton);
    auto *panel = form()->findChild<CommandPanel *>(QStringLiteral("DOPANEL"));
    QVERIFY(panel && panel->isVisible());
    panel->commandEdit()->setText(text);
    QTest::keyClick(panel->commandEdit(), Qt::Key_Return);
}

void TestWindowCues::titleNamesTheCurrentDocumentOnly() {
    QVERIFY(form()->openFile(m_fixture->writeFile(QStringLiteral("a.html"), "<p>a</p>")));
    QVERIFY(form()->openFile(m_fixture->writeFile(QStringLiteral("b.html"), "<p>b</p>")));
    QCOMPARE(form()->windowTitle(), QStringLiteral("JorvHTML - b.html"));
    form()->documents().setCurrentTab(form()->documentTabs()->currentIndex() - 1);
    QCOMPARE(form()->windowTitle(), QStringLiteral("JorvHTML - a.html"));
    // Closing a names the one that is current then, not the closed one.
    QVERIFY(form()->documents().closeDocument(form()->documentTabs()->currentIndex()));
    // The expected name is read back from currentPath. This way the check holds for whichever tab
    // becomes current after the close.
    QCOMPARE(form()->windowTitle(),
             QStringLiteral("JorvHTML - ") + QFileInfo(form()->currentPath()).fileName());
    QVERIFY(!form()->windowTitle().contains(QStringLiteral("a.html")));
    // Saving under a new name makes that name the current document's name, and the title follows
    // it.
    QVERIFY(form()->documents().saveDocumentAs(m_fixture->file(QStringLiteral("c.html"))));
    QCOMPARE(form()->windowTitle(), QStringLiteral("JorvHTML - c.html"));

    // No display name is set, so the platform appends nothing to any window's title: the
    // display name follows the application name.
    const QString name = QCoreApplication::applicationName();
    // The application name is changed only for this probe. It is restored before the compare, so a
    // failing compare does not leave it set to "probe" for later tests.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const QString display = QGuiApplication::applicationDisplayName();
    QCoreApplication::setApplicationName(name);
    QCOMPARE(display, QStringLiteral("probe"));
    // Message boxes still carry the application title of the current document.
    QCOMPARE(MessageBoxDialog::captionFor(QStringLiteral("[progtitle]")),
             QStringLiteral("c.html - JorvHTML"));
}

void TestWindowCues::changedMarkFollowsTheSavePoint() {
    QVERIFY(form()->openFile(m_fixture->writeFile(QStringLiteral("page.html"), "<p>x</p>")));
    const int tab = form()->documentTabs()->currentIndex();
    // The cacheKey of an icon identifies its image data. Comparing keys shows that the tab icon
    // changed without comparing any pixels.
    const qint64 cleanIcon = form()->documentTabs()->tabIcon(tab).cacheKey();
    CodeEditor *editor = form()->currentEditor();
    // An empty selection at offset 0 makes replaceSelection insert "!" at the very start of the
    // text.
    editor->setSelection(qsizetype(0), qsizetype(0));
    editor->replaceSelection(QStringLiteral("!"));
    QCOMPARE(form()->windowTitle(), QStringLiteral("JorvHTML - *page.html"));
    QVERIFY(form()->documentTabs()->tabIcon(tab).cacheKey() != cleanIcon);
    // Undone to the file's text: the mark goes.
    editor->undo();
    QCOMPARE(form()->windowTitle(), QStringLiteral("JorvHTML - page.html"));
    // The icon after undo becomes the new baseline, so the next check does not depend on it
    // matching the first clean icon.
    const qint64 afterUndo = form()->documentTabs()->tabIcon(tab).cacheKey();
    editor->replaceSelection(QStringLiteral("?"));
    QCOMPARE(form()->windowTitle(), QStringLiteral("JorvHTML - *page.html"));
    QVERIFY(form()->documentTabs()->tabIcon(tab).cacheKey() != afterUndo);
    // And when it is saved.
    form()->documents().saveCurrent();
    QCOMPARE(form()->windowTitle(), QStringLiteral("JorvHTML - page.html"));
}

// Each row gives a file name, the raw bytes written to that file, and the expected panel text: the
// encoding, a comma, then the line ending.
void TestWindowCues::formatPanel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("utf-8, lf") << "u.html" << QByteArray("<p>\xd0\xaf</p>\n<p>b</p>\n")
                               << "UTF-8, LF";
    // Here the encoding comes from the meta charset declaration and the line ending from the CR LF
    // pairs.
    QTest::newRow("windows-1251 by its meta, cr lf")
        << "w.html"
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=windows-1251\">\r\n<p>\xdf</p>\r\n")
        << "Windows-1251, CR LF";
}

void TestWindowCues::formatPanel() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // The bytes are written as given, so detection works on exactly this content.
    QVERIFY(form()->openFile(m_fixture->writeFile(name, bytes)));
    QToolButton *panel = form()->formatPanel();
    QVERIFY(panel);
    QCOMPARE(panel->text(), expected);
    QVERIFY(panel->isVisible());
    // The panel has to sit directly in the status bar, not in some other container.
    QCOMPARE(panel->parentWidget(), form()->statusBar());
}

void TestWindowCues::formatPanelOpensTheEncodingMenu() {
    QVERIFY(form()->openFile(m_fixture->writeFile(QStringLiteral("p.html"), "<p>p</p>\n")));
    auto *encodings = form()->findChild<QMenu *>(QStringLiteral("MENU_ENCODING"));
    QVERIFY(encodings);
    // The panel's menu must be the same object as the window's encoding menu, not a copy of it.
    QCOMPARE(form()->formatPanel()->menu(), encodings);
    QWidget *shown = nullptr;
    // The timer is armed before the click, so it still fires if showing the menu runs a nested
    // event loop. It records the active popup and closes it, which lets the click return.
    QTimer::singleShot(50, [&] {
        shown = QApplication::activePopupWidget();
        if (shown)
            shown->close();
    });
    QTest::mouseClick(form()->formatPanel(), Qt::LeftButton);
    // QTRY_VERIFY keeps processing events until the timer has run or its timeout expires.
    QTRY_VERIFY(shown);
    QCOMPARE(shown, encodings);
    // The click opened the menu, not the command panel as clicks on the status bar do.
    auto *commandPanel = form()->findChild<CommandPanel *>(QStringLiteral("DOPANEL"));
    QVERIFY(!commandPanel->isVisible());
}

void TestWindowCues::commandPanelHints() {
    QVERIFY(form()->statusPanel(0)->text().contains(QStringLiteral("панель команд")));
    auto *panel = form()->findChild<CommandPanel *>(QStringLiteral("DOPANEL"));
    QVERIFY(panel);
    QVERIFY(!panel->commandEdit()->placeholderText().isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(form()));
    QTest::mouseClick(form()->statusPanel(0), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    // The completion offers the commands that work and none that would do nothing.
    const QAbstractItemModel *names = panel->completer()->model();
    QStringList offered;
    for (int row = 0; row < names->rowCount(); ++row)
        offered << names->index(row, 0).data().toString();
    QVERIFY(offered.contains(QStringLiteral("doc_save")));
    QVERIFY(offered.contains(QStringLiteral("code_bold")));
    // Each waiting name must be missing from the completions. The list must not be empty,
    // otherwise the loop below would check nothing.
    const QStringList waiting = form()->featureContext().interpreter()->waitingCommands();
    QVERIFY(!waiting.isEmpty());
    for (const QString &name : waiting)
        QVERIFY2(!offered.contains(name), qPrintable(name));
    // Typing part of a name pops the matching commands up.
    QTest::keyClicks(panel->commandEdit(), QStringLiteral("de_bo"));
    QTRY_VERIFY(panel->completer()->popup()->isVisible());
    QCOMPARE(panel->completer()->currentCompletion(), QStringLiteral("code_bold"));
}

void TestWindowCues::commandPanelReportsWhatItCannotRun_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    // Only the first word is reported, so the argument 12 does not appear in the message.
    QTest::newRow("unknown name") << "no_such_command 12"
                                  << "Неизвестная команда: no_such_command";
    QTest::newRow("blanks in front are no part of the name")
        << "  no_such_command"
        << "Неизвестная команда: no_such_command";
}

void TestWindowCues::commandPanelReportsWhatItCannotRun() {
    QFETCH(QString, typed);
    QFETCH(QString, said);
    typeCommand(typed);
    // The check uses endsWith, which allows any prefix in front of the message.
    QVERIFY(topLogLine().endsWith(said));

    // A name of the program whose feature is not built yet says so.
    const QStringList waiting = form()->featureContext().interpreter()->waitingCommands();
    QVERIFY(!waiting.isEmpty());
    // The first waiting name is typed alone, with no argument.
    typeCommand(waiting.first());
    QVERIFY2(topLogLine().contains(waiting.first() + QStringLiteral(" пока недоступна")),
             qPrintable(topLogLine()));

    // A working command runs and writes nothing about itself.
    const int lines = form()->logList()->count();
    form()->currentEditor()->setText(QStringLiteral("word"));
    // Selecting all of the text lets code_bold wrap the whole word, which gives <b>word</b>.
    form()->currentEditor()->selectAll();
    typeCommand(QStringLiteral("code_bold"));
    QCOMPARE(form()->currentEditor()->text(), QStringLiteral("<b>word</b>"));
    QCOMPARE(form()->logList()->count(), lines);
}

void TestWindowCues::buttonsWithoutAFeatureAreDisabled() {
    auto *builder = form()->findChild<ToolbarBuilder *>();
    QVERIFY(builder);
    CommandInterpreter *interpreter = form()->featureContext().interpreter();
    int dead = 0;
    int working = 0;
    // Separators have no button, so they are skipped.
    for (const ToolbarModel::Item &item : builder->model().items()) {
        if (item.separator)
            continue;
        StyledButton *button = builder->buttonByNumber(item.number);
        QVERIFY(button);
        bool works = true;
        // An item works only if every non-empty command on it is available; empty command names
        // never count against it. For example, commands {"", "x"} with x unavailable make the item
        // dead.
        for (const QString &command : item.commands)
            works = works && (command.isEmpty() || interpreter->isAvailable(command));
        if (!works) {
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
            QVERIFY(button->toolTip().contains(QStringLiteral("пока недоступно")));
            ++dead;
        } else if (item.commands.contains(QStringLiteral("code_bold"))) {
            QVERIFY(button->isEnabled());
            ++working;
        }
    }
    // Both counters must be above zero, so that both branches of the loop were actually tested.
    QVERIFY(dead > 0);
    QVERIFY(working > 0);

    // A feature that arrives later brings its buttons to life.
    const ToolbarModel::Item *deadItem = nullptr;
    // The loop keeps overwriting deadItem, so the last matching item wins. A single-command item
    // is chosen so that one handler is enough to make it work.
    for (const ToolbarModel::Item &item : builder->model().items())
        if (!item.separator && item.commands.size() == 1 &&
            !interpreter->isAvailable(item.commands.first()))
            deadItem = &item;
    QVERIFY(deadItem);
    QStringList ran;
    // This registers a handler for the dead command; the ran list collects every argument it
    // receives. QVERIFY checks the returned bool.
    QVERIFY(interpreter->setHandler(deadItem->commands.first(),
                                    [&ran](const QString &a) { ran << a; }));
    // Button states are refreshed explicitly after the handler is set and before the enabled state
    // is read.
    builder->refreshButtonStates();
    StyledButton *revived = builder->buttonByNumber(deadItem->number);
    QVERIFY(revived->isEnabled());
    // The tooltip goes back to the item's own hint, without the unavailable note.
    QCOMPARE(revived->toolTip(), deadItem->button.hint);

    // Menu items of missing features are disabled as well.
    int disabledItems = 0;
    for (QMenu *menu : form()->menuBar()->findChildren<QMenu *>())
        for (QAction *action : menu->actions()) {
            // The action's data holds a command name, possibly followed by arguments after a
            // space. Taking section 0 keeps only the name, so "code_bold x" becomes "code_bold".
            const QString command = action->data().toString().section(QLatin1Char(' '), 0, 0);
            // Actions that carry no command in their data are skipped.
            if (command.isEmpty())
                continue;
            if (interpreter->isAvailable(command))
                continue;
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
            ++disabledItems;
        }
    // At least one disabled menu item must be found, so this check is not passing vacuously.
    QVERIFY(disabledItems > 0);
}

// QTEST_MAIN provides main() and the application object the widget tests need.
QTEST_MAIN(TestWindowCues)
#include "tst_windowcues.moc"
