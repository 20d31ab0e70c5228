// Menu items that run command strings, on the real main window and its interpreter.
#include "commands/commandinterpreter.h"
#include "foundation/programfolder.h"
#include "framework/commandmenu.h"
#include "framework/featurecontext.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Each test gets its own MainWindow over a freshly filled program folder, so enabled states and
// tab counts from one test cannot carry into the next.
class TestCommandMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fileMenuItemsFollowTheirHandlers_data();
    void fileMenuItemsFollowTheirHandlers();
    void newDocumentItemRunsItsCommand();
    void itemRunsItsCommandWithArgument();

private:
    QAction *fileItem(const QString &caption) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    MainWindow *m_window = nullptr;
};

void TestCommandMenu::initTestCase() {
    // Qt WebEngine reads this variable to run without its process sandbox; it is set once here,
    // before init builds the first MainWindow.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void TestCommandMenu::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The folder path is set and filled before the window is constructed, so the window starts
    // from this scratch folder's default files; fillDefaults must return an empty result for the
    // test to go on.
    programfolder::setPath(m_dir->path());
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
    m_window = new MainWindow;
    m_window->show();
    // Menus and actions are examined only after the window is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestCommandMenu::cleanup() {
    // The window goes first; the temporary folder it used is only released when the next init
    // replaces m_dir, or when the test object is destroyed.
    delete m_window;
    m_window = nullptr;
}

// Finds the menu object named MENU_FILE, then searches every QAction below it, since findChildren
// is recursive, for an exact text match including any " ..." suffix; returns nullptr if the menu
// or the caption is missing.
QAction *TestCommandMenu::fileItem(const QString &caption) const {
    auto *file = m_window->menuBar()->findChild<QMenu *>(u"MENU_FILE"_s);
    if (!file)
        return nullptr;
    const auto actions = file->findChildren<QAction *>();
    for (QAction *a : actions)
        if (a->text() == caption)
            return a;
    return nullptr;
}

void TestCommandMenu::fileMenuItemsFollowTheirHandlers_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    // Features not built yet: their commands have no handler.
    QTest::newRow("welcome") << u"Окно приветствия"_s << false;
    QTest::newRow("import") << u"Импорт ..."_s << false;
    QTest::newRow("export") << u"Экспорт ..."_s << false;
    QTest::newRow("properties") << u"Свойства документа"_s << false;
    // These three captions have registered commands, so their items are expected to be enabled.
    QTest::newRow("open") << u"Открыть ..."_s << true;
    QTest::newRow("save as") << u"Сохранить как ..."_s << true;
    QTest::newRow("close all") << u"Закрыть все"_s << true;
}

void TestCommandMenu::fileMenuItemsFollowTheirHandlers() {
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QAction *item = fileItem(caption);
    QVERIFY2(item, qPrintable(caption));
    // An item's enabled flag shows whether its command currently has a handler.
    QCOMPARE(item->isEnabled(), enabled);
}

void TestCommandMenu::newDocumentItemRunsItsCommand() {
    // Only the change is compared, so the test does not depend on how many tabs a new window opens
    // with.
    const int tabs = m_window->documentTabs()->count();
    // Found by object name anywhere under the window, not by caption through fileItem.
    QAction *newEmpty = m_window->findChild<QAction *>(u"MENU_NEWEMPTY"_s);
    QVERIFY(newEmpty);
    newEmpty->trigger();
    QCOMPARE(m_window->documentTabs()->count(), tabs + 1);
}

void TestCommandMenu::itemRunsItsCommandWithArgument() {
    FeatureContext &context = m_window->featureContext();
    // Without a handler the item is made disabled.
    QVERIFY(context.interpreter()->setHandler(u"windows_find"_s, {}));
    QMenu menu;
    // The command string holds the command name and its argument: for "windows_find abc" the
    // handler for windows_find is later called with "abc".
    QAction *item =
        commandmenu::addCommand(&menu, context, u"Найти"_s, u"windows_find abc"_s, u"Ctrl+F"_s);
    QVERIFY(!item->isEnabled());
    QCOMPARE(item->shortcut(), QKeySequence(u"Ctrl+F"_s));

    QStringList received;
    QVERIFY(context.interpreter()->setHandler(
        u"windows_find"_s, [&received](const QString &argument) { received << argument; }));
    // The menu is re-checked explicitly after the new handler is set; the test does not rely on
    // setHandler updating existing items itself.
    commandmenu::refreshEnabled(&menu, context);
    QVERIFY(item->isEnabled());
    item->trigger();
    // The handler ran exactly once, with only the text after the command name.
    QCOMPARE(received, QStringList{u"abc"_s});
}

QTEST_MAIN(TestCommandMenu)
#include "tst_commandmenu.moc"
