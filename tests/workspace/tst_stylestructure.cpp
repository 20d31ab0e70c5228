/*
 * Checks the style-structure feature on the real main window: the CSS reference popup built from
 * StyleHelp.ZKV in the program folder, what its value items insert into the current editor, the
 * classes side panel, and the path and image lookups under the caret. init makes a fresh
 * WindowFixture without showing it, so a test can first write or remove files in the program
 * folder. Then showWindow passes the fixture a callback that installs the feature. Modal dialogs
 * are answered through onModal, which must be armed before the call that opens the dialog, because
 * that call blocks until the dialog closes. Results are read back from the editor's text and
 * caret, the message log's top line, status panel 0 and the clipboard.
 */
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "tools/classnamedialog.h"
#include "tools/numberinsertdialog.h"
#include "widgets/waitwindow.h"
#include "workspace/classespanel.h"
#include "workspace/documentmanager.h"
#include "workspace/documentservices.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"
#include "workspace/stylestructure.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs f on the next modal window of type T once it is up.
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300) {
    // Polls every 10 ms for the active modal widget of type T and retries up to 300 times, then
    // stops silently. If no such dialog ever appears, f never runs. The lambda copies f and
    // attempts, so it outlives the caller's frame.
    QTimer::singleShot(10, [=] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1);
    });
}

} // namespace

// Every test shows its own window; tests that need documents write them under "site/" in the
// fixture's folder and open them there.
class TstStyleStructure : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandsAndPanelInstalledOnce();
    void referenceMenu();
    void valueClicks_data();
    void valueClicks();
    void numericValue();
    void pathValue();
    void fontAndBorderValues();
    void menuBuiltOncePerRun();
    void missingReferenceGivesEmptyMenu();
    void classesPanel();
    void classesPanelEdit();
    void openPathUnderCaret();
    void offerPathInLog();
    void imageUnderCaret();
    void styleAndClassItems();

private:
    MainWindow *showWindow();
    QAction *valueItem(const QString &property, const QString &caption) const;
    // Looked up from the window's feature context on every call, not cached.
    StyleStructure *structure() const { return StyleStructure::of(form()->featureContext()); }
    // The first ClassesPanel found among the window's children; commandsAndPanelInstalledOnce
    // checks that there is exactly one.
    ClassesPanel *panel() const { return form()->findChild<ClassesPanel *>(); }

    MainWindow *form() const { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

// The window is not shown here, so missingReferenceGivesEmptyMenu can delete StyleHelp.ZKV before
// the feature starts.
void TstStyleStructure::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
}

void TstStyleStructure::cleanup() {
    m_fixture.reset();
}

MainWindow *TstStyleStructure::showWindow() {
    return m_fixture->showWindow(
        [](MainWindow *window) { installStyleStructure(window->featureContext()); });
}

// After buildReferenceMenu, searches every submenu of the popup for one titled with the property.
// It returns that submenu's action whose text equals the caption, or null. The first match in
// findChildren order wins.
QAction *TstStyleStructure::valueItem(const QString &property, const QString &caption) const {
    structure()->buildReferenceMenu();
    for (QMenu *m : structure()->referenceMenu()->findChildren<QMenu *>())
        if (m->title() == property)
            for (QAction *a : m->actions())
                if (a->text() == caption)
                    return a;
    return nullptr;
}

// Installing a second time must add nothing: there is still one StyleStructure and one
// ClassesPanel, the panel sits inside the PCLASS tab page, and the three commands are available.
void TstStyleStructure::commandsAndPanelInstalledOnce() {
    QVERIFY(showWindow());
    installStyleStructure(form()->featureContext());
    QCOMPARE(form()->findChildren<StyleStructure *>().size(), 1);
    QCOMPARE(form()->findChildren<ClassesPanel *>().size(), 1);
    QWidget *page = form()->sidePanelTabs()->findChild<QWidget *>(u"PCLASS"_s);
    QVERIFY(page->isAncestorOf(panel()));
    CommandInterpreter *interpreter = CommandInterpreter::instance();
    for (const QString &name : {u"menu_css"_s, u"tools_comment"_s, u"m_open_path"_s})
        QVERIFY2(interpreter->isAvailable(name), qPrintable(name));
}

// Seven top groups in a fixed order. The first group's submenu is named "R0", its first property
// is display, and that property's first value, "inline", is named "V2".
void TstStyleStructure::referenceMenu() {
    QVERIFY(showWindow());
    structure()->buildReferenceMenu();
    QMenu *popup = structure()->referenceMenu();
    QCOMPARE(popup->objectName(), u"STYLEPOPUP"_s);
    QStringList groups;
    for (QAction *a : popup->actions())
        groups << a->text();
    QCOMPARE(groups, (QStringList{u"Отображение"_s, u"Расположение"_s, u"Текст и шрифт"_s, u"Фон"_s,
                                  u"Границы и рамки"_s, u"Полосы прокрутки"_s, u"Списки"_s}));
    QMenu *display = popup->actions().first()->menu();
    QCOMPARE(display->objectName(), u"R0"_s);
    QStringList properties;
    for (QAction *a : display->actions())
        properties << a->text();
    QCOMPARE(properties.mid(0, 5),
             (QStringList{u"display"_s, u"visibility"_s, u"opacity"_s, u"filter"_s, u"cursor"_s}));
    const QList<QAction *> displayValues = display->actions().first()->menu()->actions();
    QCOMPARE(displayValues.at(0)->text(), u"inline"_s);
    QCOMPARE(displayValues.at(0)->objectName(), u"V2"_s);
    QCOMPARE(displayValues.at(2)->text(), u"none"_s);

    // The note under opacity is disabled and followed by a separator.
    QMenu *opacity = display->actions().at(2)->menu();
    const QList<QAction *> items = opacity->actions();
    QVERIFY(items.size() >= 2);
    // The last three items must be an enabled value, then the disabled note, then the separator.
    QAction *note = items.at(items.size() - 2);
    QVERIFY(!note->isEnabled());
    QVERIFY(note->text().startsWith(u"Прозрачность"_s));
    QVERIFY(items.last()->isSeparator());
    QVERIFY(items.last()->objectName().startsWith(u'U'));
    QVERIFY(items.at(items.size() - 3)->isEnabled());

    // Placeholders show their captions; every item name is unique.
    QVERIFY(valueItem(u"width"_s, u"численное_значение"_s));
    QVERIFY(valueItem(u"color"_s, u"выбор_цвета"_s));
    QStringList names;
    for (QAction *a : popup->findChildren<QAction *>())
        if (!a->objectName().isEmpty())
            names << a->objectName();
    for (QMenu *m : popup->findChildren<QMenu *>())
        names << m->objectName();
    names.removeDuplicates();
    // Every key of the file, and a separator after each of the five notes.
    QCOMPARE(names.size(), 343 + 5);
}

// caretFromEnd counts how far before the end of the inserted text the caret lands. Fixed values
// leave it at the end (0). Placeholders leave it before the ";" (1). For "opacity:;", of size 9,
// inserted at 2, the caret is 2 + 9 - 1 = 10, between ":" and ";".
void TstStyleStructure::valueClicks_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("caretFromEnd");
    QTest::newRow("display block") << u"display"_s << u"block"_s << u"display:block;"_s << 0;
    QTest::newRow("value with blanks") << u"margin"_s << u"0 auto"_s << u"margin:0 auto;"_s << 0;
    QTest::newRow("text value") << u"opacity"_s << u"текстовое_значение"_s << u"opacity:;"_s << 1;
    QTest::newRow("many values") << u"filter"_s << u"множество_параметров"_s << u"filter:;"_s << 1;
    QTest::newRow("colour") << u"color"_s << u"выбор_цвета"_s << u"color:;"_s << 1;
}

void TstStyleStructure::valueClicks() {
    QFETCH(QString, property);
    QFETCH(QString, caption);
    QFETCH(QString, inserted);
    QFETCH(int, caretFromEnd);
    QVERIFY(showWindow());
    // Stands in for the colour menu's creation item.
    int colourCreations = 0;
    // Parented to the window under that object name. colourCreations must be 1 for the colour
    // caption and 0 for every other row.
    auto *create = new QAction(form());
    create->setObjectName(u"MENU_CREATECOLOR"_s);
    connect(create, &QAction::triggered, form(), [&] { ++colourCreations; });

    CodeEditor *editor = form()->currentEditor();
    editor->setDocumentText(u"p{old}"_s);
    // The selection covers "old", so the insertion replaces it and the text becomes "p{" +
    // inserted + "}".
    editor->setSelection(2, 3);
    QAction *item = valueItem(property, caption);
    QVERIFY(item);
    item->trigger();
    QCOMPARE(editor->text(), u"p{"_s + inserted + u"}"_s);
    QCOMPARE(editor->caret(), 2 + inserted.size() - caretFromEnd);
    QCOMPARE(colourCreations, caption == u"выбор_цвета"_s ? 1 : 0);
    // A single undo restores "p{old}", so the replacement is one undo step.
    editor->undo();
    QCOMPARE(editor->text(), u"p{old}"_s);
}

// The dialog title is the property with a colon. Entering 100 with px inserts "width:100px;", and
// the caret lands at 14, just after the ";" ("p{" is 2 characters plus 12 inserted).
void TstStyleStructure::numericValue() {
    QVERIFY(showWindow());
    CodeEditor *editor = form()->currentEditor();
    editor->setDocumentText(u"p{}"_s);
    editor->setCaret(2);
    QString title;
    onModal<NumberInsertDialog>([&](NumberInsertDialog *w) {
        title = w->windowTitle();
        w->numberEdit()->setText(u"100"_s);
        w->unitBox()->setCurrentText(u"px"_s);
        w->okButton()->click();
    });
    valueItem(u"width"_s, u"численное_значение"_s)->trigger();
    QCOMPARE(title, u"width:"_s);
    QCOMPARE(editor->text(), u"p{width:100px;}"_s);
    QCOMPARE(editor->caret(), 14);

    // Closing the window inserts nothing.
    onModal<NumberInsertDialog>([](NumberInsertDialog *w) { w->reject(); });
    valueItem(u"height"_s, u"численное_значение"_s)->trigger();
    QCOMPARE(editor->text(), u"p{width:100px;}"_s);
}

// The document is opened from disk, so the chosen path is written relative to its folder. Caret 9
// falls just after "<style>p{".
void TstStyleStructure::pathValue() {
    QVERIFY(showWindow());
    const QString doc = m_fixture->writeFile(u"site/index.html"_s, "<style>p{}</style>");
    const QString picture = m_fixture->writeFile(u"site/Img/Back Ground.png"_s, "png");
    QVERIFY(form()->openFile(doc));
    CodeEditor *editor = form()->currentEditor();
    editor->setCaret(9);
    onModal<QFileDialog>([](QFileDialog *d) { d->reject(); });
    valueItem(u"background-image"_s, u"выбор_пути"_s)->trigger();
    // Even a rejected file dialog inserts the property with an empty URL(). The caret lands inside
    // the parentheses at 9 + 21 = 30.
    QCOMPARE(editor->text(), u"<style>p{background-image:URL();}</style>"_s);
    QCOMPARE(editor->caret(), 9 + int(u"background-image:URL("_s.size()));

    // The selection of 23 characters covers the "background-image:URL();" inserted just before, so
    // the new value replaces it. The space in "Back Ground" becomes %20.
    editor->setSelection(9, 23);
    onModal<QFileDialog>([picture](QFileDialog *d) {
        // The dialog's own name field, as the user fills it.
        d->setDirectory(QFileInfo(picture).absolutePath());
        d->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(QFileInfo(picture).fileName());
        static_cast<QDialog *>(d)->accept();
    });
    valueItem(u"background-image"_s, u"выбор_пути"_s)->trigger();
    QCOMPARE(editor->text(), u"<style>p{background-image:URL(Img/Back%20Ground.png);}</style>"_s);

    // A name that would end url() early is encoded; Cyrillic and case stay.
    const QString odd = m_fixture->writeFile(u"site/Фото/It's (1).png"_s, "png");
    // 44 is the length of the previous insertion: 21 characters for "background-image:URL(", 21
    // for "Img/Back%20Ground.png", and 2 for ");". The apostrophe and the parentheses become %27,
    // %28 and %29.
    editor->setSelection(9, 44);
    onModal<QFileDialog>([odd](QFileDialog *d) {
        d->setDirectory(QFileInfo(odd).absolutePath());
        d->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(QFileInfo(odd).fileName());
        static_cast<QDialog *>(d)->accept();
    });
    valueItem(u"background-image"_s, u"выбор_пути"_s)->trigger();
    QCOMPARE(editor->text(),
             u"<style>p{background-image:URL(Фото/It%27s%20%281%29.png);}</style>"_s);
}

// Handlers are replaced on the shared interpreter instance. The font caption deletes the selected
// "old" and runs tools_font; the border caption runs tools_border and leaves the text alone.
void TstStyleStructure::fontAndBorderValues() {
    QVERIFY(showWindow());
    QStringList ran;
    CommandInterpreter *interpreter = CommandInterpreter::instance();
    interpreter->setHandler(u"tools_font"_s, [&](const QString &) { ran << u"tools_font"_s; });
    interpreter->setHandler(u"tools_border"_s, [&](const QString &) { ran << u"tools_border"_s; });
    CodeEditor *editor = form()->currentEditor();
    editor->setDocumentText(u"p{old}"_s);
    editor->setSelection(2, 3);
    valueItem(u"font-family"_s, u"выбор_шрифта"_s)->trigger();
    QCOMPARE(editor->text(), u"p{}"_s);
    valueItem(u"border"_s, u"выбор_рамок"_s)->trigger();
    QCOMPARE(ran, (QStringList{u"tools_font"_s, u"tools_border"_s}));
    QCOMPARE(editor->text(), u"p{}"_s);
}

// Nothing is built before the first menu_css, which shows the popup; QTRY waits for it to appear.
void TstStyleStructure::menuBuiltOncePerRun() {
    QVERIFY(showWindow());
    QVERIFY(!structure()->menuBuilt());
    CommandInterpreter::instance()->execute(u"menu_css"_s);
    QMenu *popup = structure()->referenceMenu();
    QTRY_VERIFY(popup->isVisible());
    popup->hide();
    QCOMPARE(popup->actions().size(), 7);
    // Edits to the file take effect at the next start.
    QFile file(m_fixture->programFile(u"StyleHelp.ZKV"_s));
    QVERIFY(file.open(QIODevice::Append));
    // Appends one more group to the reference file. The popup still has 7 groups afterwards,
    // because the menu built earlier in this run is reused.
    file.write("[Extra]\r\n[-gap]\r\n[=0]\r\n");
    file.close();
    CommandInterpreter::instance()->execute(u"menu_css"_s);
    QTRY_VERIFY(popup->isVisible());
    popup->hide();
    QCOMPARE(popup->actions().size(), 7);
}

// The file is removed before the window starts. Building then still counts as done, yields an
// empty popup, and does not write the file back.
void TstStyleStructure::missingReferenceGivesEmptyMenu() {
    QVERIFY(QFile::remove(m_fixture->programFile(u"StyleHelp.ZKV"_s)));
    QVERIFY(showWindow());
    structure()->buildReferenceMenu();
    QVERIFY(structure()->menuBuilt());
    QVERIFY(structure()->referenceMenu()->actions().isEmpty());
    QVERIFY(!QFile::exists(m_fixture->programFile(u"StyleHelp.ZKV"_s)));
}

// Classes come from the linked sheet and from the style block. The "stale" item lets the test see
// that the list is emptied when the tab comes into view.
void TstStyleStructure::classesPanel() {
    m_fixture->writeFile(u"site/css/Site.css"_s, ".sheet-only{color:red}\n#top{}\n");
    const QString doc = m_fixture->writeFile(
        u"site/index.html"_s, "<link rel=\"stylesheet\" href=\"css/Site.css\">\n"
                              "<style>\n.menu{}\n.menu:hover{}\n</style>\n<p>text</p>\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(doc));
    ClassesPanel *p = panel();
    QWidget *page = form()->sidePanelTabs()->findChild<QWidget *>(u"PCLASS"_s);
    p->classList()->addItem(u"stale"_s);

    // Coming into view empties the list and says how to fill it.
    form()->sidePanelTabs()->setCurrentWidget(page);
    QTRY_VERIFY(page->isVisible());
    QCOMPARE(p->classList()->count(), 0);
    const auto top = MessageLog::lineOf(form()->logList()->item(0));
    QCOMPARE(top.message, u"Для отображения списка найденных классов, обновите его."_s);
    QCOMPARE(top.icon, 89);
    QVERIFY(!p->insertButton()->isEnabled());

    p->updateButton()->click();
    QStringList entries;
    for (int i = 0; i < p->classList()->count(); ++i)
        entries << p->classList()->item(i)->text();
    // The expected order is plain text order, not file order: the sheet defines .sheet-only before
    // #top, yet #top comes first.
    QCOMPARE(entries, (QStringList{u"#top"_s, u".menu"_s, u".menu:hover"_s, u".sheet-only"_s}));
    QCOMPARE(form()->statusPanel(0)->text(), u"Обработка CSS завершена."_s);

    CodeEditor *editor = form()->currentEditor();
    const qsizetype at = editor->text().indexOf(u"text"_s);
    editor->setSelection(at, 4);
    // Row 2 is .menu:hover. The insert button replaces the selected "text" with "menu": no dot, no
    // pseudo-class.
    p->classList()->setCurrentRow(2);
    QCOMPARE(p->classList()->currentItem()->text(), u".menu:hover"_s);
    QVERIFY(p->insertButton()->isEnabled());
    QVERIFY(p->insertAttributeButton()->isEnabled());
    p->insertButton()->click();
    QVERIFY(editor->text().contains(u"<p>menu</p>"_s));

    editor->setSelection(editor->text().indexOf(u"menu</p>"_s), 4);
    p->classList()->setCurrentRow(3); // .sheet-only
    // The attribute button writes class="sheet-only" in place of the selected "menu".
    p->insertAttributeButton()->click();
    QVERIFY(editor->text().contains(u"<p>class=\"sheet-only\"</p>"_s));

    // For the #top entry both insert buttons are disabled while edit stays enabled, and calling
    // insertClass directly still changes nothing.
    p->classList()->setCurrentRow(0); // #top
    QVERIFY(!p->insertButton()->isEnabled());
    QVERIFY(!p->insertAttributeButton()->isEnabled());
    QVERIFY(p->editButton()->isEnabled());
    const QString before = editor->text();
    p->insertClass();
    QCOMPARE(editor->text(), before);

    // A double click inserts as the button does.
    p->classList()->setCurrentRow(1);
    editor->setCaret(0);
    // The signal is emitted directly instead of simulating a double click. With the caret at 0,
    // "menu" lands before "<link".
    emit p->classList()->itemDoubleClicked(p->classList()->item(1));
    QVERIFY(editor->text().startsWith(u"menu<link"_s));

    // With no selection, insert and edit are both disabled, and the wait window is not left
    // showing.
    p->classList()->clearSelection();
    QVERIFY(!p->insertButton()->isEnabled());
    QVERIFY(!p->editButton()->isEnabled());
    QVERIFY(!WindowRegistry::instance().waitWindow()->isVisible());

    // The shared refresh reloads the list while the tab is in view, first entry selected.
    p->classList()->clear();
    // refreshIfVisible reloads all 4 entries and selects row 0, which enables edit.
    p->refreshIfVisible();
    QCOMPARE(p->classList()->count(), 4);
    QCOMPARE(p->classList()->currentRow(), 0);
    QVERIFY(p->editButton()->isEnabled());
    // Out of view it leaves the list alone.
    form()->sidePanelTabs()->setCurrentIndex(0);
    QTRY_VERIFY(!page->isVisible());
    p->classList()->clear();
    p->refreshIfVisible();
    QCOMPARE(p->classList()->count(), 0);
}

// The document links the sheet and defines .menu in its own style block.
void TstStyleStructure::classesPanelEdit() {
    const QString sheet =
        m_fixture->writeFile(u"site/css/Site.css"_s, "body{}\n.sheet-only {color:red}\n");
    const QString doc = m_fixture->writeFile(u"site/index.html"_s,
                                             "<link rel=\"stylesheet\" href=\"css/Site.css\">\n"
                                             "<style>\n.menu{}\n</style>\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(doc));
    ClassesPanel *p = panel();
    // Called directly, without showing the tab.
    p->updateClasses();
    QCOMPARE(p->classList()->count(), 3);

    // Defined in the linked sheet: that file opens with the caret inside the rule.
    p->classList()->setCurrentItem(
        p->classList()->findItems(u".sheet-only"_s, Qt::MatchExactly).value(0));
    QVERIFY(p->classList()->currentItem());
    p->editClass();
    // Paths are compared through QFileInfo, so differences in path spelling do not matter.
    QCOMPARE(QFileInfo(form()->currentPath()), QFileInfo(sheet));
    CodeEditor *editor = form()->currentEditor();
    // Text before the caret ends at the rule's "{". The file's "\n" reads back as "\r\n" in the
    // editor.
    QCOMPARE(editor->text().left(editor->caret()), u"body{}\r\n.sheet-only {"_s);

    // Defined in the document: back there, after its "{".
    form()->documents().setCurrentTab(form()->documents().indexOf(doc));
    QCOMPARE(QFileInfo(form()->currentPath()), QFileInfo(doc));
    p->updateClasses();
    p->classList()->setCurrentItem(
        p->classList()->findItems(u".menu"_s, Qt::MatchExactly).value(0));
    QVERIFY(p->classList()->currentItem());
    editor = form()->currentEditor();
    editor->setCaret(0);
    p->editClass();
    QCOMPARE(QFileInfo(form()->currentPath()), QFileInfo(doc));
    QVERIFY(editor->text().left(editor->caret()).endsWith(u"<style>\r\n.menu{"_s));
    // From the document, the sheet already open comes forward again, caret in place.
    p->classList()->setCurrentItem(
        p->classList()->findItems(u".sheet-only"_s, Qt::MatchExactly).value(0));
    p->editClass();
    QCOMPARE(QFileInfo(form()->currentPath()), QFileInfo(sheet));
    QCOMPARE(form()->currentEditor()->text().left(form()->currentEditor()->caret()),
             u"body{}\r\n.sheet-only {"_s);
    form()->documents().setCurrentTab(form()->documents().indexOf(doc));

    // Nothing found: nothing moves.
    p->classList()->addItem(u".gone"_s);
    p->classList()->setCurrentRow(p->classList()->count() - 1);
    editor->setCaret(3);
    p->editClass();
    QCOMPARE(editor->caret(), 3);
}

// The two links differ only in letter case, and only About.html exists on disk.
void TstStyleStructure::openPathUnderCaret() {
    const QString target = m_fixture->writeFile(u"site/pages/About.html"_s, "<p>about</p>");
    const QString doc = m_fixture->writeFile(u"site/index.html"_s,
                                             "<a href='pages/About.html'>x</a> <a href='pages/"
                                             "about.html'>y</a>");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(doc));
    CodeEditor *editor = form()->currentEditor();
    const int documents = form()->documents().count();

    // After the closing quote: nothing.
    editor->setCaret(editor->text().indexOf(u"'>x"_s) + 1);
    CommandInterpreter::instance()->execute(u"m_open_path"_s);
    QCOMPARE(form()->documents().count(), documents);
    // Letter case counts: the lower-case name names no file.
    editor->setCaret(editor->text().indexOf(u"about.html"_s) + 2);
    CommandInterpreter::instance()->execute(u"m_open_path"_s);
    QCOMPARE(form()->documents().count(), documents);

    editor->setCaret(editor->text().indexOf(u"About"_s) + 2);
    CommandInterpreter::instance()->execute(u"m_open_path"_s);
    QCOMPARE(form()->documents().count(), documents + 1);
    QCOMPARE(form()->currentPath(), QFileInfo(target).absoluteFilePath());
    QCOMPARE(form()->currentEditor()->text(), u"<p>about</p>"_s);

    // Asked again from the first document, the open one comes forward without a question.
    form()->documents().setCurrentTab(form()->documents().indexOf(doc));
    form()->currentEditor()->setCaret(editor->text().indexOf(u"About"_s) + 2);
    CommandInterpreter::instance()->execute(u"m_open_path"_s);
    QCOMPARE(form()->documents().count(), documents + 1);
    QCOMPARE(form()->currentPath(), QFileInfo(target).absoluteFilePath());
}

// Caret 14 falls inside "Style.css", since `<link href="` is 12 characters. pathUnderCaret(false)
// does not open the file. It writes a log line with icon 34 that carries the m_open_path command.
void TstStyleStructure::offerPathInLog() {
    m_fixture->writeFile(u"site/Style.css"_s, "p{}");
    const QString doc = m_fixture->writeFile(u"site/index.html"_s, "<link href=\"Style.css\">");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(doc));
    CodeEditor *editor = form()->currentEditor();
    const int documents = form()->documents().count();
    editor->setCaret(14);
    QVERIFY(structure()->pathUnderCaret(false));
    const auto line = MessageLog::lineOf(form()->logList()->item(0));
    QCOMPARE(line.message, u"Редактировать Style.css (или Ctrl + клик в коде)"_s);
    QCOMPARE(line.icon, 34);
    QCOMPARE(line.command, u"m_open_path"_s);
    QCOMPARE(form()->documents().count(), documents);

    // Clicking the line opens the file.
    form()->services()->messageLog()->onItemClicked(form()->logList()->item(0));
    QVERIFY(form()->currentPath().endsWith(u"site/Style.css"_s));
    QCOMPARE(form()->documents().count(), documents + 1);
}

// The file is 2048 bytes, so the status panel shows 2048 / 1024 = "2.000 kB". Caret 12 falls
// inside the first src, since `<img src="` is 10 characters.
void TstStyleStructure::imageUnderCaret() {
    m_fixture->writeFile(u"site/Img/Logo.png"_s, QByteArray(2048, 'x'));
    const QString doc = m_fixture->writeFile(
        u"site/index.html"_s, "<img src=\"Img/Logo.png\"><img src=\"Img/logo.png\">");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(doc));
    QStringList shown;
    structure()->setImageViewer([&](const QString &path) { shown << path; });
    CodeEditor *editor = form()->currentEditor();
    editor->setCaret(12);
    // Called with true, the lookup only fills the status panel. The viewer is called when the same
    // lookup is made with false, and it receives the absolute path.
    QVERIFY(structure()->imageUnderCaret(true));
    QCOMPARE(form()->statusPanel(0)->text(), u"Logo.png     2.000 kB   Ctrl + Клик для показа"_s);
    QVERIFY(shown.isEmpty());

    QVERIFY(structure()->imageUnderCaret(false));
    QCOMPARE(shown, QStringList{m_fixture->file(u"site/Img/Logo.png"_s)});
    QCOMPARE(structure()->lastImagePath(), shown.first());

    // The other spelling names no file: no status text, no picture.
    QVERIFY(!structure()->imageUnderCaret(true, editor->text().indexOf(u"logo"_s) + 1));
    QVERIFY(form()->statusPanel(0)->text().isEmpty());
    QCOMPARE(shown.size(), 1);
}

// The caret sits inside the inline style "color:red". The dialog offers only "red" from the linked
// sheet.
void TstStyleStructure::styleAndClassItems() {
    m_fixture->writeFile(u"site/a.css"_s, ".red{}\n.blue:hover{}\n");
    const QString doc = m_fixture->writeFile(u"site/index.html"_s,
                                             "<link href=\"a.css\"><p style=\"color:red\">x</p>");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(doc));
    CodeEditor *editor = form()->currentEditor();
    QMenu *menu = structure()->styleClassMenu(form());
    QAction *toClass = menu->findChild<QAction *>(u"STYLE_TO_CLASS"_s);
    QAction *choose = menu->findChild<QAction *>(u"CHOOSE_CLASS"_s);

    editor->setCaret(editor->text().indexOf(u"color"_s) + 2);
    QStringList offered;
    onModal<ClassNameDialog>([&](ClassNameDialog *w) {
        for (int i = 0; i < w->classList()->count(); ++i)
            offered << w->classList()->itemText(i);
        QVERIFY(w->copyToClipboardBox()->isEnabled());
        QVERIFY(w->copyToClipboardBox()->isChecked());
        // The name " warm " is trimmed to "warm". The style attribute becomes class=warm, and the
        // clipboard receives the rule ".warm{color:red}".
        w->classList()->setEditText(u" warm "_s);
        w->okButton()->click();
    });
    // aboutToShow is emitted by hand before each trigger, because the menu is never actually
    // shown.
    emit menu->aboutToShow();
    toClass->trigger();
    QCOMPARE(offered, QStringList{u"red"_s});
    QCOMPARE(editor->text(), u"<link href=\"a.css\"><p class=warm>x</p>"_s);
    QCOMPARE(QApplication::clipboard()->text(), u".warm{color:red}"_s);

    // With the caret at 0, outside any style attribute, the clipboard box is disabled, and the
    // chosen name is inserted at the caret.
    editor->setCaret(0);
    onModal<ClassNameDialog>([](ClassNameDialog *w) {
        QVERIFY(!w->copyToClipboardBox()->isEnabled());
        w->classList()->setEditText(u"red"_s);
        w->okButton()->click();
    });
    emit menu->aboutToShow();
    choose->trigger();
    QVERIFY(editor->text().startsWith(u"red<link"_s));

    // Cancelling inserts nothing.
    onModal<ClassNameDialog>([](ClassNameDialog *w) { w->reject(); });
    choose->trigger();
    QVERIFY(editor->text().startsWith(u"red<link"_s));
    // The menu returned by styleClassMenu is deleted by the test once it is done with it.
    delete menu;
}

QTEST_MAIN(TstStyleStructure)
#include "tst_stylestructure.moc"
