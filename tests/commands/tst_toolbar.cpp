// The toolbar on the real main window, built from the shipped Interface.ZKV in a temporary
// program folder: tabs, quick panel, clicks, hotkeys, states, the right-click menu and the
// run-a-command panel.
#include "commands/buttoneditdialog.h"
#include "commands/commandinterpreter.h"
#include "commands/commandpanel.h"
#include "commands/hotkeyedit.h"
#include "commands/toolbarbuilder.h"
#include "commands/toolbaricons.h"
#include "commands/toolbarseparator.h"
#include "editor/codeeditor.h"
#include "foundation/zkvstore.h"
#include "framework/featurecontext.h"
#include "support/windowfixture.h"
#include "widgets/styledbutton.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Returns the first action whose text matches exactly, or null when none does.
QAction *menuItem(QMenu *menu, const QString &text) {
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Hidden items and separators are left out, so the same menu can be checked after items are hidden
// for a separator or an empty area.
QStringList visibleItems(QMenu *menu) {
    QStringList texts;
    for (QAction *action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    return texts;
}

// Only direct children are counted, so widgets nested inside a button or separator do not raise
// the counts.
template <typename T> QList<T *> childrenOf(QWidget *parent) {
    return parent->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class TestToolbar : public QObject {
    Q_OBJECT
private slots:
    // Every test gets a fresh window and program folder, so changes written to Interface.ZKV by
    // one test never reach the next.
    void init();
    void cleanup();

    void elevenTabs();
    void tabContents_data();
    void tabContents();
    void buttonsOnTabs();
    void quickPanel();
    void everyImageNumberHasAPicture();
    void themeNamesExist();
    void clickRunsLinesInOrder();
    void withoutRunnerNothingRuns();
    void hotkey_data();
    void hotkey();
    void hotkeyBeatsMenuShortcut();
    void rightClickMenu();
    void deleteAndMoveKeepFileAndToolbar_data();
    void deleteAndMoveKeepFileAndToolbar();
    void rebuildKeepsActiveTab();
    void editButtonDialog();
    void buttonStates();
    void wholeNameStates();
    void toggledStatesOnTabsAndQuickPanel();
    void boldThenItalicThroughInterpreter();
    void commandPanel();
    void missingDefinition();
    void quickPanelArrows();

private:
    // Returns null when the window cannot be shown or has no builder, which makes QVERIFY(build())
    // fail the test.
    ToolbarBuilder *build();
    StyledButton *buttonOf(int id) const;
    // Clicks a button with the mouse, its tab brought to the front first.
    void click(int id, Qt::MouseButton button = Qt::LeftButton);
    QWidget *controlOf(const QString &suffix) const;
    QString value(const QString &key);

    MainWindow *form() const { return m_fixture->window(); }
    // Owns the window; resetting it in cleanup destroys the window together with its builder.
    std::unique_ptr<WindowFixture> m_fixture;
    // Points into the window, so cleanup clears it as soon as the fixture is gone.
    ToolbarBuilder *m_builder = nullptr;
    // Every line handed to the runner, in the order it was run.
    QStringList m_ran;
};

void TestToolbar::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    m_ran.clear();
}

void TestToolbar::cleanup() {
    m_fixture.reset();
    m_builder = nullptr;
}

ToolbarBuilder *TestToolbar::build() {
    // The size is set before the window is shown, since the layout of tabs and the quick panel
    // depends on it.
    if (!m_fixture->showWindow([](MainWindow *window) { window->resize(1000, 700); }))
        return nullptr;
    // The window's own toolbar; the commands go to the recorder.
    m_builder = form()->findChild<ToolbarBuilder *>();
    if (!m_builder)
        return nullptr;
    m_builder->setRunner([this](const QString &line) { m_ran << line; });
    // The short wait lets queued layout and state updates run before the test reads geometry.
    QTest::qWait(20);
    return m_builder;
}

StyledButton *TestToolbar::buttonOf(int id) const {
    // Object names have the form TOOLBUT<number>_<id>, where the number is the position and the id
    // the file key; anchoring keeps id 7 from matching 17. Null unless exactly one widget matches,
    // e.g. id 78 finds TOOLBUT75_78.
    const QRegularExpression name(QStringLiteral("^TOOLBUT\\d+_%1$").arg(id));
    const auto found = form()->findChildren<StyledButton *>(name);
    return found.size() == 1 ? found.first() : nullptr;
}

void TestToolbar::click(int id, Qt::MouseButton mouseButton) {
    StyledButton *button = buttonOf(id);
    QVERIFY(button);
    // Buttons on the quick panel are not tab pages, so indexOf gives -1 and no tab is switched.
    const int tab = form()->toolbarTabs()->indexOf(button->parentWidget());
    if (tab >= 0)
        form()->toolbarTabs()->setCurrentIndex(tab);
    // A page shown for the first time is laid out by the event loop.
    QTest::qWait(10);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, mouseButton);
}

// Same pattern as buttonOf but for any widget, so separators can be found by suffixes such as S80.
QWidget *TestToolbar::controlOf(const QString &suffix) const {
    const QRegularExpression name(QStringLiteral("^TOOLBUT\\d+_%1$").arg(suffix));
    const auto found = form()->findChildren<QWidget *>(name);
    return found.size() == 1 ? found.first() : nullptr;
}

// The Interface section is selected first because the store reads from whichever section is
// current.
QString TestToolbar::value(const QString &key) {
    zkv::select(QStringLiteral("Interface"));
    return zkv::read(key);
}

void TestToolbar::elevenTabs() {
    QVERIFY(build());
    QTabWidget *toolbar = form()->toolbarTabs();
    QCOMPARE(toolbar->count(), 11);
    QStringList captions;
    for (int i = 0; i < toolbar->count(); ++i) {
        captions << toolbar->tabText(i);
        // Pages are named TOOLTAB0 to TOOLTAB10 in tab order.
        QCOMPARE(toolbar->widget(i)->objectName(), QStringLiteral("TOOLTAB%1").arg(i));
    }
    QCOMPARE(captions,
             QStringList({"Структура", "Код", "Текст", "Ссылка", "Таблица", "Форма", "Мультимедиа",
                          "Стиль", "JavaScript", "Отладка", "Публикация"}));
}

void TestToolbar::tabContents_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("separators");
    // Each row gives the tab index, its button count and its separator count.
    QTest::newRow("Структура") << 0 << 4 << 2;
    QTest::newRow("Текст") << 2 << 20 << 7;
    QTest::newRow("Форма") << 5 << 12 << 0;
    QTest::newRow("Стиль") << 7 << 7 << 2;
    QTest::newRow("Публикация") << 10 << 3 << 1;
}

void TestToolbar::tabContents() {
    QFETCH(int, tab);
    QFETCH(int, buttons);
    QFETCH(int, separators);
    QVERIFY(build());
    QWidget *page = form()->toolbarTabs()->widget(tab);
    QCOMPARE(childrenOf<StyledButton>(page).size(), buttons);
    QCOMPARE(childrenOf<ToolbarSeparator>(page).size(), separators);
    // Laid out left to right in file order: a button takes its width and 2, a separator 13.
    const auto entries = m_builder->model().tabs()[tab].entries;
    // Worked example: a 22-wide button at x 0 puts the next control at 24; a separator at 24 is 11
    // wide and puts the next at 37, leaving a 2-pixel gap either way.
    int x = 0;
    for (const ToolbarModel::Entry &entry : entries) {
        // A separator entry is found by its id with an S prefix, a button by its bare id.
        QWidget *control = controlOf(entry.separator ? QStringLiteral("S%1").arg(entry.id)
                                                     : QString::number(entry.id));
        QVERIFY2(control, qPrintable(ToolbarModel::entryText(entry)));
        QCOMPARE(control->parentWidget(), page);
        QCOMPARE(control->x(), x);
        x += entry.separator ? 13 : control->width() + 2;
        if (entry.separator)
            QCOMPARE(control->size(), QSize(11, 20));
    }
}

void TestToolbar::buttonsOnTabs() {
    QVERIFY(build());
    // Every button has a picture and, where the file has one, its hint.
    for (const ToolbarModel::Item &item : m_builder->model().items()) {
        if (item.separator)
            continue;
        // Buttons are also reachable by position number, and that number must agree with the
        // object name.
        StyledButton *button = m_builder->buttonByNumber(item.number);
        QVERIFY(button);
        QCOMPARE(button->objectName(),
                 QStringLiteral("TOOLBUT%1_%2").arg(item.number).arg(item.id));
        QVERIFY2(!button->icon().isNull(), qPrintable(QString::number(item.id)));
        QVERIFY(!button->icon().pixmap(16, 16).isNull());
        // A button whose feature is missing adds that it is not available yet.
        QCOMPARE(button->toolTip().left(item.button.hint.size()), item.button.hint);
        // Height is 22 whether or not the button has a caption.
        QCOMPARE(button->height(), 22);
    }
    // Icon only: 22 square. With a caption: a trailing blank, its text width and 26.
    QCOMPARE(buttonOf(17)->size(), QSize(22, 22));
    QCOMPARE(buttonOf(17)->text(), QString());
    StyledButton *variant = buttonOf(143);
    QCOMPARE(variant->text(), QStringLiteral("Вариант текста "));
    // The caption already ends in a blank, and the width adds 26 to that text's advance measured
    // with the page's font.
    QCOMPARE(variant->width(),
             variant->parentWidget()->fontMetrics().horizontalAdvance(variant->text()) + 26);
    // An empty hint leaves the tooltip fully empty, without the not-available note either.
    QCOMPARE(buttonOf(42)->text(), QStringLiteral("TH "));
    QCOMPARE(buttonOf(42)->toolTip(), QString());
    // A hint with quotes and dots comes through as written.
    QCOMPARE(buttonOf(127)->toolTip(),
             QStringLiteral("Преобразовать текст вида \"http://...\" в ссылку"));
}

void TestToolbar::quickPanel() {
    QVERIFY(build());
    QWidget *bar = form()->quickPanel();
    const auto buttons = childrenOf<StyledButton>(bar);
    // All 17 panel buttons are icon-only squares; the 5 separators lie across the panel.
    QCOMPARE(buttons.size(), 17);
    QCOMPARE(childrenOf<ToolbarSeparator>(bar).size(), 5);
    for (StyledButton *button : buttons) {
        QCOMPARE(button->size(), QSize(22, 22));
        QVERIFY(button->text().isEmpty());
        QVERIFY(!button->icon().isNull());
    }
    // Top to bottom in file order; numbers continue after the tabs.
    QCOMPARE(buttonOf(78)->objectName(), QStringLiteral("TOOLBUT75_78"));
    QCOMPARE(controlOf(QStringLiteral("S80"))->objectName(), QStringLiteral("TOOLBUT77_S80"));
    // A panel separator is 20 by 11, the tab separator's 11 by 20 turned on its side.
    QCOMPARE(controlOf(QStringLiteral("S80"))->size(), QSize(20, 11));
    QVERIFY(buttonOf(78)->y() < buttonOf(79)->y());
    QVERIFY(buttonOf(79)->y() < controlOf(QStringLiteral("S80"))->y());
    QVERIFY(controlOf(QStringLiteral("S80"))->y() < buttonOf(87)->y());
    // The last panel item is number 96.
    QCOMPARE(buttonOf(105)->objectName(), QStringLiteral("TOOLBUT96_105"));
}

void TestToolbar::everyImageNumberHasAPicture() {
    QVERIFY(build());
    for (const ToolbarModel::Item &item : m_builder->model().items()) {
        if (item.separator)
            continue;
        const QString image = item.button.image;
        // Every image field in the shipped file must name a row of the picture table.
        QVERIFY2(toolbaricons::find(image.toInt()), qPrintable(image));
    }
    // Fields outside the table still give a picture; an empty field none.
    QVERIFY(!toolbaricons::icon(QStringLiteral("9999"), QStringLiteral("Кнопка")).isNull());
    QVERIFY(!toolbaricons::icon(QStringLiteral("Fnofile.bmp"), QStringLiteral("Кнопка")).isNull());
    QVERIFY(!toolbaricons::icon(QStringLiteral("abc"), QString()).isNull());
    QVERIFY(toolbaricons::icon(QString(), QStringLiteral("Кнопка")).isNull());
    // Worked examples: two words give their first letters, and a single word inside angle brackets
    // gives its first two letters.
    QCOMPARE(toolbaricons::initials(QStringLiteral("Вариант текста")), QStringLiteral("Вт"));
    QCOMPARE(toolbaricons::initials(QStringLiteral("<style>")), QStringLiteral("st"));
    // A picture file relative to the program folder.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QVERIFY(red.save(m_fixture->programFile(QStringLiteral("red.png"))));
    // An F prefix names a file relative to the program folder, so Fred.png loads the red.png saved
    // above; the centre pixel proves it.
    const QIcon fromFile = toolbaricons::icon(QStringLiteral("Fred.png"), QString());
    QCOMPARE(fromFile.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

void TestToolbar::themeNamesExist() {
    // Needs no window: only the static picture table is walked.
    for (const toolbaricons::Row *row = toolbaricons::begin(); row != toolbaricons::end(); ++row) {
        const QString name = QString::fromLatin1(row->themeName);
        // Every row has a non-empty drawn glyph, whether or not it has a theme name.
        QVERIFY(*row->glyph);
        if (name.isEmpty())
            continue;
        // Any theme name given in the table must resolve to a picture here, even where the desktop
        // theme lacks it.
        const QIcon icon = toolbaricons::themed(name);
        QVERIFY2(!icon.isNull(), qPrintable(name));
        QVERIFY2(!icon.pixmap(16, 16).isNull(), qPrintable(name));
        // The theme's picture, not the drawn stand-in.
        QCOMPARE(toolbaricons::icon(QString::number(row->image), QString()).cacheKey(),
                 icon.cacheKey());
    }
}

void TestToolbar::clickRunsLinesInOrder() {
    QVERIFY(build());
    // Button 45 runs a single line, passed to the runner as written.
    click(45);
    QCOMPARE(m_ran, QStringList{QStringLiteral("code_code <table>[/][-]|[/][-]</table>")});
    zkv::select(QStringLiteral("Interface"));
    // Fields are separated by bars: caption, hint, image and action, here with no hotkey. In the
    // action #nxtln splits lines and #vrtdlm becomes a bar, giving the three lines checked below.
    zkv::write(QStringLiteral("17"),
               QStringLiteral("||24|code_bold#nxtlncode_code <b>#vrtdlm</b>#nxtlntag_br"));
    // The builder reads the file only when it builds, so the new definition needs a rebuild.
    m_builder->rebuild();
    m_ran.clear();
    click(17);
    QCOMPARE(m_ran, QStringList({"code_bold", "code_code <b>|</b>", "tag_br"}));
    // Enter on a focused toolbar button clicks it too.
    m_ran.clear();
    // Tab 2 holds button 17, which must be on screen to take focus.
    form()->toolbarTabs()->setCurrentIndex(2);
    buttonOf(17)->setFocus();
    QTest::keyClick(buttonOf(17), Qt::Key_Return);
    // All three lines run again, so Enter takes the same path as a click.
    QCOMPARE(m_ran.size(), 3);
}

void TestToolbar::withoutRunnerNothingRuns() {
    QVERIFY(build());
    // With an empty runner, both a click and a direct runButton call do nothing.
    m_builder->setRunner({});
    click(45);
    m_builder->runButton(74);
    QVERIFY(m_ran.isEmpty());
    // A button whose definition key is missing is there but does nothing.
    zkv::select(QStringLiteral("Interface"));
    zkv::remove(QStringLiteral("45"));
    m_builder->setRunner([this](const QString &line) { m_ran << line; });
    m_builder->rebuild();
    QVERIFY(buttonOf(45));
    QCOMPARE(buttonOf(45)->size(), QSize(22, 22));
    // Without a definition the button has no picture and falls back to the plain 22 by 22 size.
    QVERIFY(buttonOf(45)->icon().isNull());
    click(45);
    QVERIFY(m_ran.isEmpty());
}

void TestToolbar::hotkey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("runs");
    // Each row gives the key code, native scan code, text, modifiers and whether button 143's
    // Ctrl+Alt+T action should run.
    const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("Ctrl+Alt+T") << int(Qt::Key_T) << 0u << "t" << ctrlAlt << true;
    // Both layout rows carry Ctrl+Alt and a non-Latin key; only the scan code differs, and only
    // the row with 28 runs.
    QTest::newRow("Russian layout, same key") << 0x0415 << 28u << "е" << ctrlAlt << true;
    QTest::newRow("Russian layout, other key") << 0x0422 << 44u << "т" << ctrlAlt << false;
    // A missing Alt or an extra Shift does not match, so modifiers must match exactly.
    QTest::newRow("Ctrl+T") << int(Qt::Key_T) << 0u << "t" << int(Qt::ControlModifier) << false;
    QTest::newRow("Ctrl+Alt+Shift+T")
        << int(Qt::Key_T) << 0u << "T" << int(ctrlAlt | Qt::ShiftModifier) << false;
}

void TestToolbar::hotkey() {
    QFETCH(int, key);
    QFETCH(uint, scanCode);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(bool, runs);
    QVERIFY(build());
    CodeEditor *editor = form()->currentEditor();
    QVERIFY(editor);
    editor->setFocus();
    // The window must be active before key events are sent to the editor.
    QVERIFY(QTest::qWaitForWindowActive(form()));
    const QString before = editor->text();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // The scan code goes in as the native scan code; the native key and modifiers stay 0.
    QKeyEvent press(QEvent::KeyPress, key, mods, scanCode, 0, 0, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, scanCode, 0, 0, text);
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(editor, &release);
    QCOMPARE(m_ran, runs ? QStringList{QStringLiteral("ftools_textversion")} : QStringList());
    if (runs)
        QCOMPARE(editor->text(), before);
    // Held down, the key repeats (with a release for every repeat on X11): it runs once.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the events as auto-repeat.
        QKeyEvent repeat(QEvent::KeyPress, key, mods, scanCode, 0, 0, text, true);
        QKeyEvent repeatRelease(QEvent::KeyRelease, key, mods, scanCode, 0, 0, text, true);
        QApplication::sendEvent(editor, &repeat);
        QApplication::sendEvent(editor, &repeatRelease);
    }
    // Repeats add no further run.
    QCOMPARE(m_ran.size(), runs ? 1 : 0);
    if (runs)
        QCOMPARE(editor->text(), before);
}

void TestToolbar::hotkeyBeatsMenuShortcut() {
    QVERIFY(build());
    zkv::select(QStringLiteral("Interface"));
    // Ctrl+S on the save button: the toolbar's hotkey, not the menu's Save.
    zkv::write(QStringLiteral("78"), QStringLiteral("|Сохранить|57|doc_save#nxtlnm_redo|1083"));
    m_builder->rebuild();
    // Spying on the menu's Save action shows whether the shortcut also reached the menu.
    QSignalSpy menuSave(form()->saveAction(), &QAction::triggered);
    form()->currentEditor()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(form()));
    QTest::keyClick(form()->currentEditor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_ran, QStringList({"doc_save", "m_redo"}));
    QCOMPARE(menuSave.count(), 0);
}

void TestToolbar::rightClickMenu() {
    QVERIFY(build());
    QMenu *menu = m_builder->buttonMenu();
    // A right click opens the menu and remembers the button, but neither runs it nor gives it the
    // pressed look.
    click(1, Qt::RightButton);
    QVERIFY(menu->isVisible());
    QCOMPARE(m_builder->rememberedId(), 1);
    QCOMPARE(visibleItems(menu),
             QStringList({"Редактировать кнопку", "Влево (вверх)", "Вправо (вниз)",
                          "Удалить кнопку", "Редактировать интерфейс"}));
    // The configuration item is shown on every menu but stays disabled.
    QVERIFY(!menuItem(menu, QStringLiteral("Редактировать интерфейс"))->isEnabled());
    QVERIFY(!buttonOf(1)->isPressedLook());
    QVERIFY(m_ran.isEmpty());
    menu->close();
    // A separator cannot be edited.
    QTest::mouseClick(controlOf(QStringLiteral("S35")), Qt::RightButton);
    QCOMPARE(m_builder->rememberedId(), 35);
    QCOMPARE(visibleItems(menu), QStringList({"Влево (вверх)", "Вправо (вниз)", "Удалить кнопку",
                                              "Редактировать интерфейс"}));
    menu->close();
    // An empty part of a tab page or of the quick panel: only the configuration item.
    QWidget *page = form()->toolbarTabs()->currentWidget();
    // A point 5 pixels from the right edge of the page, 10 from the top, is taken to be clear of
    // any control.
    QTest::mouseClick(page, Qt::RightButton, {}, QPoint(page->width() - 5, 10));
    QVERIFY(menu->isVisible());
    QCOMPARE(visibleItems(menu), QStringList{QStringLiteral("Редактировать интерфейс")});
    menu->close();
    QWidget *bar = form()->quickPanel();
    // The bottom left corner of the quick panel is taken to be clear of buttons.
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(2, bar->height() - 2));
    QCOMPARE(visibleItems(menu), QStringList{QStringLiteral("Редактировать интерфейс")});
    menu->close();
}

void TestToolbar::deleteAndMoveKeepFileAndToolbar_data() {
    QTest::addColumn<QString>("entry"); // as in the file: "17" or "-13"
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("keyDeleted");
    const QString text = QStringLiteral("Вкладки_ТЕКСТ");
    const QString bar = QStringLiteral("БыстраяПанель");
    // Deleting a button drops it from the list and its own key from the file.
    QTest::newRow("delete button") << "17"
                                   << "Удалить кнопку" << text
                                   << "7|8|9|-13|11|-15|16|18|19|20|-21|101|-24|22|23|-29|25|26|"
                                      "27|28|-33|30|31|32|-102|34|"
                                   << true;
    // Deleting a separator drops only its list entry; separators have no key of their own.
    QTest::newRow("delete separator") << "-13"
                                      << "Удалить кнопку" << text
                                      << "7|8|9|11|-15|16|17|18|19|20|-21|101|-24|22|23|-29|25|"
                                         "26|27|28|-33|30|31|32|-102|34|"
                                      << false;
    // Moving left swaps 17 with its left neighbour 16.
    QTest::newRow("move left") << "17"
                               << "Влево (вверх)" << text
                               << "7|8|9|-13|11|-15|17|16|18|19|20|-21|101|-24|22|23|-29|25|26|"
                                  "27|28|-33|30|31|32|-102|34|"
                               << false;
    // On the quick panel, moving the first button down swaps 78 and 79.
    QTest::newRow("move down on the quick panel")
        << "78"
        << "Вправо (вниз)" << bar
        << "79|78|-80|87|88|-86|85|81|82|83|84|-89|90|91|-92|104|97|98|99|106|-100|105|" << false;
    // Moving the last entry on gives an unchanged list.
    QTest::newRow("last stays last") << "105"
                                     << "Вправо (вниз)" << bar
                                     << "78|79|-80|87|88|-86|85|81|82|83|84|-89|90|91|-92|104|97|"
                                        "98|99|106|-100|105|"
                                     << false;
}

void TestToolbar::deleteAndMoveKeepFileAndToolbar() {
    QFETCH(QString, entry);
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(QString, list);
    QFETCH(bool, keyDeleted);
    QVERIFY(build());
    // The file's list marks separators with a leading minus, while their controls use an S prefix.
    const bool separator = entry.startsWith(QLatin1Char('-'));
    const QString id = separator ? entry.mid(1) : entry;
    QWidget *control = controlOf(separator ? QLatin1Char('S') + id : id);
    QVERIFY(control);
    // The control's tab is brought to the front so the right click reaches a visible widget.
    if (const int tab = form()->toolbarTabs()->indexOf(control->parentWidget()); tab >= 0)
        form()->toolbarTabs()->setCurrentIndex(tab);
    QTest::mouseClick(control, Qt::RightButton);
    // The guarded pointer goes null once the rebuild destroys the old control.
    const QPointer<QWidget> old = control;
    QMenu *menu = m_builder->buttonMenu();
    QVERIFY(menu->isVisible());
    // Triggering the action directly avoids placing a click on the popup.
    menuItem(menu, item)->trigger();
    menu->close();
    // Lets queued work from the menu action run before the file and widgets are checked.
    QTest::qWait(10);
    QCOMPARE(value(key), list);
    zkv::select(QStringLiteral("Interface"));
    // The key stays only for a button that is moved; a deleted button loses it and a separator
    // never had one.
    QCOMPARE(zkv::hasKey(id), !keyDeleted && !separator);
    // The toolbar was built again from the file: same entries, same order, numbered anew.
    const QStringList entries = ToolbarModel::splitList(list);
    // Every row works either on the quick panel or on tab 2.
    QWidget *parent = key == QStringLiteral("БыстраяПанель") ? form()->quickPanel()
                                                             : form()->toolbarTabs()->widget(2);
    QList<QWidget *> controls;
    for (QWidget *w : childrenOf<QWidget>(parent))
        if (w->objectName().startsWith(QLatin1String("TOOLBUT")))
            controls << w;
    // Tab controls share one y and panel controls one x, so sorting by x plus y gives screen order
    // for both.
    std::sort(controls.begin(), controls.end(),
              [](QWidget *a, QWidget *b) { return a->x() + a->y() < b->x() + b->y(); });
    QStringList shown;
    for (QWidget *w : std::as_const(controls)) {
        // The text after the first underscore is turned back into the file's form, e.g. S80
        // becomes -80.
        const QString suffix = w->objectName().section(QLatin1Char('_'), 1);
        shown << (suffix.startsWith(QLatin1Char('S')) ? QLatin1Char('-') + suffix.mid(1) : suffix);
    }
    QCOMPARE(shown, entries);
    // The controls of the previous build are gone.
    QVERIFY(old.isNull());
    // Numbers run without gaps from 0 over all items, separators included.
    for (int n = 0; n < m_builder->model().items().size(); ++n)
        QVERIFY(m_builder->controlByNumber(n)->objectName().startsWith(
            QStringLiteral("TOOLBUT%1_").arg(n)));
}

void TestToolbar::rebuildKeepsActiveTab() {
    QVERIFY(build());
    form()->toolbarTabs()->setCurrentIndex(7);
    // After the call no button 70 exists, yet the tab shown stays the same.
    m_builder->deleteOrMoveButton(70, -1);
    QCOMPARE(form()->toolbarTabs()->currentIndex(), 7);
    QCOMPARE(form()->toolbarTabs()->tabText(7), QStringLiteral("Стиль"));
    QVERIFY(!buttonOf(70));
    m_builder->rebuild();
    QCOMPARE(form()->toolbarTabs()->currentIndex(), 7);
}

void TestToolbar::editButtonDialog() {
    QVERIFY(build());
    // The dialog shows the caption without the blank the button adds.
    click(143, Qt::RightButton);
    menuItem(m_builder->buttonMenu(), QStringLiteral("Редактировать кнопку"))->trigger();
    m_builder->buttonMenu()->close();
    ButtonEditDialog *dialog = m_builder->editDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->captionEdit()->text(), QStringLiteral("Вариант текста"));
    QCOMPARE(dialog->actionEdit()->toPlainText(), QStringLiteral("ftools_textversion"));
    // The hotkey field keeps a code next to its readable form; this pair is 4084 and Ctrl+Alt+T.
    QCOMPARE(dialog->hotkeyEdit()->code(), QStringLiteral("4084"));
    QCOMPARE(dialog->hotkeyEdit()->text(), QStringLiteral("Ctrl+Alt+T"));
    dialog->captionEdit()->setText(QStringLiteral("Вариант"));
    dialog->actionEdit()->setPlainText(QStringLiteral("tag_p\ntag_br"));
    // The new hotkey is taken by pressing it.
    QTest::keyClick(dialog->hotkeyEdit(), Qt::Key_F5, Qt::ShiftModifier);
    // Pressing Shift+F5 in the field stores code 3116.
    QCOMPARE(dialog->hotkeyEdit()->code(), QStringLiteral("3116"));
    dialog->accept();
    // Hint and image are kept; the two lines are joined with #nxtln and the new code ends the
    // value.
    QCOMPARE(value(QStringLiteral("143")),
             QStringLiteral("Вариант|Вставить вариант размножаемого текста|153|tag_p#nxtlntag_br|"
                            "3116"));
    // The button is rebuilt at once with the new caption plus its trailing blank.
    QCOMPARE(buttonOf(143)->text(), QStringLiteral("Вариант "));
    click(143);
    QCOMPARE(m_ran, QStringList({"tag_p", "tag_br"}));
    m_ran.clear();
    form()->currentEditor()->setFocus();
    // The new hotkey works from the editor straight away.
    QTest::keyClick(form()->currentEditor(), Qt::Key_F5, Qt::ShiftModifier);
    QCOMPARE(m_ran, QStringList({"tag_p", "tag_br"}));
}

void TestToolbar::buttonStates() {
    QVERIFY(build());
    CodeEditor *editor = form()->currentEditor();
    // The first-start document is new: it can be saved, but has no folder yet.
    QVERIFY(form()->currentIsNew());
    // Button 78 starts enabled while 79, 87 and 88 start disabled.
    QVERIFY(buttonOf(78)->isEnabled());
    QVERIFY(!buttonOf(79)->isEnabled());
    QVERIFY(!buttonOf(87)->isEnabled());
    QVERIFY(!buttonOf(88)->isEnabled());
    const QString path = m_fixture->file(QStringLiteral("page.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>x</p>\n");
    file.close();
    QVERIFY(form()->openFile(path));
    // States change through the event loop, hence the polling checks.
    QTRY_VERIFY(!buttonOf(78)->isEnabled());
    QVERIFY(buttonOf(79)->isEnabled());
    editor = form()->currentEditor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QTRY_VERIFY(buttonOf(78)->isEnabled());
    // After typing, 87 is enabled while 88 stays off until the undo.
    QVERIFY(buttonOf(87)->isEnabled());
    QVERIFY(!buttonOf(88)->isEnabled());
    editor->undo();
    QTRY_VERIFY(buttonOf(88)->isEnabled());
}

void TestToolbar::wholeNameStates() {
    QVERIFY(build());
    zkv::select(QStringLiteral("Interface"));
    // Button 1 gets the action doc_saveas, whose name starts with doc_save.
    zkv::write(QStringLiteral("1"), QStringLiteral("Как|Сохранить как|76|doc_saveas"));
    m_builder->rebuild();
    // The second argument sets enabled and the third down: 1 turns a state on, -1 off. Only
    // doc_save buttons change, not doc_saveas.
    m_builder->setButtonState(QStringLiteral("doc_save"), -1, 1);
    QVERIFY(!buttonOf(78)->isEnabled());
    QVERIFY(buttonOf(78)->isDown());
    QVERIFY(buttonOf(1)->isEnabled());
    QVERIFY(!buttonOf(1)->isDown());
    m_builder->setButtonState(QStringLiteral("doc_saveas"), -1, 0);
    QVERIFY(!buttonOf(1)->isEnabled());
    // 0 leaves a state as it is.
    m_builder->setButtonState(QStringLiteral("doc_save"), 0, 0);
    QVERIFY(!buttonOf(78)->isEnabled());
    QVERIFY(buttonOf(78)->isDown());
    m_builder->setButtonState(QStringLiteral("doc_save"), 1, -1);
    QVERIFY(buttonOf(78)->isEnabled());
    QVERIFY(!buttonOf(78)->isDown());
}

void TestToolbar::toggledStatesOnTabsAndQuickPanel() {
    QVERIFY(build());
    zkv::select(QStringLiteral("Interface"));
    // The toggling command is only the second line of button 7, yet the button still follows its
    // state.
    zkv::write(QStringLiteral("7"),
               QStringLiteral("<p>|Тег параграфа|77|tag_p#nxtlnm_specialsymbols"));
    m_builder->rebuild();
    CodeEditor *editor = form()->currentEditor();
    QVERIFY(!buttonOf(7)->isDown());
    QVERIFY(!buttonOf(81)->isDown());
    editor->setSpecialCharsVisible(true);
    // Changing the editor does not move the buttons until states are refreshed.
    m_builder->refreshButtonStates();
    QVERIFY(buttonOf(7)->isDown());
    QVERIFY(buttonOf(81)->isDown());
    QVERIFY(buttonOf(7)->isPressedLook());
    editor->setWordWrap(true);
    m_builder->refreshButtonStates();
    // Button 82 follows word wrap the way 81 follows special characters.
    QVERIFY(buttonOf(82)->isDown());
    editor->setSpecialCharsVisible(false);
    m_builder->refreshButtonStates();
    QVERIFY(!buttonOf(7)->isDown());
    QVERIFY(!buttonOf(81)->isDown());
    // A rebuild comes back with the states.
    m_builder->rebuild();
    QVERIFY(buttonOf(82)->isDown());
    QVERIFY(!buttonOf(81)->isDown());
}

// Through the real interpreter: the quick panel's toggle and a two-line action.
void TestToolbar::boldThenItalicThroughInterpreter() {
    QVERIFY(build());
    CommandInterpreter *interpreter = form()->featureContext().interpreter();
    // Lines now go to the real interpreter, so they act on the editor.
    m_builder->setRunner([interpreter](const QString &line) { interpreter->execute(line); });
    CodeEditor *editor = form()->currentEditor();
    click(81);
    QVERIFY(editor->specialCharsVisible());
    QVERIFY(buttonOf(81)->isDown());
    click(81);
    QVERIFY(!editor->specialCharsVisible());
    QVERIFY(!buttonOf(81)->isDown());

    zkv::select(QStringLiteral("Interface"));
    // Bold runs first and italic then wraps its result, giving i outside b.
    zkv::write(QStringLiteral("17"), QStringLiteral("||24|code_bold#nxtlncode_italic"));
    m_builder->rebuild();
    editor->setDocumentText(QStringLiteral("a word b"));
    // The selection covers word, the four characters from offset 2.
    editor->setSelection(2, 4);
    form()->toolbarTabs()->setCurrentIndex(2);
    click(17);
    QCOMPARE(editor->text(), QStringLiteral("a <i><b>word</b></i> b"));
}

void TestToolbar::commandPanel() {
    QVERIFY(build());
    CommandPanel *panel = m_builder->commandPanel();
    QVERIFY(panel);
    QCOMPARE(panel->objectName(), QStringLiteral("DOPANEL"));
    QVERIFY(!panel->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(form()));
    // Clicking the first status bar panel opens the command panel and focuses its box.
    QTest::mouseClick(form()->statusPanel(0), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->commandEdit()->hasFocus());
    // Just above the status bar, at its left edge.
    const QPoint barTop = form()->statusBar()->mapTo(form(), QPoint(0, 0));
    // The bottom left corner is the last row of the panel, so one pixel lower is the top of the
    // status bar.
    QCOMPARE(panel->geometry().bottomLeft() + QPoint(0, 1), barTop);
    QTest::keyClicks(panel->commandEdit(), QStringLiteral("code_insert <b>"));
    QTest::keyClick(panel->commandEdit(), Qt::Key_Return);
    QCOMPARE(m_ran, QStringList{QStringLiteral("code_insert <b>")});
    // The box is cleared after each run.
    QVERIFY(panel->commandEdit()->text().isEmpty());
    // An empty box runs nothing.
    QTest::keyClick(panel->commandEdit(), Qt::Key_Return);
    QCOMPARE(m_ran.size(), 1);
    form()->currentEditor()->setFocus();
    // Moving focus away hides the panel again.
    QVERIFY(!panel->isVisible());
}

void TestToolbar::missingDefinition() {
    // Without Interface.ZKV the build still succeeds with no tabs and an empty panel.
    QVERIFY(QFile::remove(m_fixture->programFile(QStringLiteral("Interface.ZKV"))));
    QVERIFY(build());
    QCOMPARE(form()->toolbarTabs()->count(), 0);
    QVERIFY(childrenOf<StyledButton>(form()->quickPanel()).isEmpty());
    m_builder->refreshButtonStates();
    m_builder->deleteOrMoveButton(17, -1);
    // Refreshing, deleting and moving do nothing without the file and never create it.
    QVERIFY(!QFile::exists(m_fixture->programFile(QStringLiteral("Interface.ZKV"))));
}

void TestToolbar::quickPanelArrows() {
    QVERIFY(build());
    auto *up = form()->findChild<QToolButton *>(QStringLiteral("BARUP"));
    QVERIFY(up);
    // At 900 high every panel button fits and the arrows stay hidden; at 420 they appear.
    form()->resize(1000, 900);
    QTest::qWait(20);
    m_builder->rebuild();
    QVERIFY(!up->isVisible());
    form()->resize(1000, 420);
    QTest::qWait(20);
    QVERIFY(up->isVisible());
    // Fewer buttons fit again: the rebuild hides the arrows without a resize.
    zkv::select(QStringLiteral("Interface"));
    // A two-entry panel list fits at any height.
    zkv::write(QStringLiteral("БыстраяПанель"), QStringLiteral("78|79|"));
    m_builder->rebuild();
    QVERIFY(!up->isVisible());
    QCOMPARE(childrenOf<StyledButton>(form()->quickPanel()).size(), 2);
}

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
