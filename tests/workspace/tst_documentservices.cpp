// Caret information, backups, recent documents and bookmarks on the real main window, over a
// temporary program folder.
#include "editor/codeeditor.h"
#include "foundation/encodings.h"
#include "foundation/htmlhelpers.h"
#include "foundation/zkvstore.h"
#include "support/windowfixture.h"
#include "workspace/backupservice.h"
#include "workspace/bookmarkservice.h"
#include "workspace/core/bookmarks.h"
#include "workspace/core/documentlist.h"
#include "workspace/core/recentlist.h"
#include "workspace/documentmanager.h"
#include "workspace/documentservices.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"
#include "workspace/recentitemwidget.h"
#include "workspace/recentmenu.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QWidgetAction>
#include <QtTest>

namespace {

// Answers the next question box with button; its text goes to *seen.
void answerNextBox(QMessageBox::StandardButton button, QString *seen, int attempts = 200) {
    QTimer::singleShot(10, [=] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (seen)
                *seen = box->text();
            box->button(button)->click();
        } else if (attempts > 0) {
            answerNextBox(button, seen, attempts - 1);
        }
    });
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList backups() {
    return QDir(htmlhelpers::backupFolder()).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestDocumentServices : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void caretInformation();
    void backupReopensAsTheSameText_data();
    void backupReopensAsTheSameText();
    void reserveOffMakesNoBackup();
    void noToTheSaveQuestionKeepsABackup();
    void saveAsOverAFileBacksUpTheReplacedFile();
    void copyBesideTheDocument();
    void fileMenuStates();
    void recentMenuListsOpenedDocuments();
    void recentItemDrawing();
    void bookmarksSavedOnCloseAndRestored();
    void bookmarksNotSavedWhenOff();
    void badBookmarkLinesAreSkipped();
    void saveAsDoesNotTakeAnotherFilesBookmarks();
    void bookmarkMenus();
    void bookmarksInTheEditorMenu();
    void backupQuestion_data();
    void backupQuestion();

private:
    bool showWindow();
    QAction *action(const char *name) const;
    MainWindow *form() const { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
    DocumentServices *m_services = nullptr;
};

void TestDocumentServices::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestDocumentServices::cleanup() {
    m_fixture.reset();
    m_services = nullptr;
}

bool TestDocumentServices::showWindow() {
    if (!m_fixture->showWindow([this](MainWindow *window) { m_services = window->services(); }))
        return false;
    QTest::qWait(20);
    return true;
}

QAction *TestDocumentServices::action(const char *name) const {
    return form()->findChild<QAction *>(QLatin1String(name));
}

void TestDocumentServices::caretInformation() {
    const QString a = m_fixture->writeFile(QStringLiteral("a.html"), "abc\ndef\n");
    const QString b = m_fixture->writeFile(QStringLiteral("b.html"), "xyz\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(a));
    QVERIFY(form()->openFile(b));
    form()->documents().setCurrentTab(form()->documents().indexOf(a));
    form()->currentEditor()->setCaret(6);
    QTRY_COMPARE(form()->statusPanel(2)->text(),
                 QStringLiteral("Строка 2 символ 7, 2 символ в строке: \"e\" (код: 101)"));
    form()->currentEditor()->setSelection(5, 3);
    QTRY_COMPARE(form()->statusPanel(2)->text(), QStringLiteral("Строка 2, выделено 3 символа"));
    // Another document shows its own caret at once.
    form()->documents().setCurrentTab(form()->documents().indexOf(b));
    // A plain QCOMPARE is used here, so switching tabs must update the panel before setCurrentTab
    // returns, unlike the caret moves above, which are polled.
    QCOMPARE(form()->statusPanel(2)->text(),
             QStringLiteral("Строка 1 символ 1, 1 символ в строке: \"x\" (код: 120)"));
}

// Both rows carry the same HTML with only the META charset swapped. The int column is the encoding
// number the window is expected to report for that file after opening it.
void TestDocumentServices::backupReopensAsTheSameText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    const QString text = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" "
                                        "content=\"text/html; charset=%1\"></head>\n"
                                        "<body>Привет, ёжик! Ґ</body></html>\n");
    // The text mixes Cyrillic letters; whatever the row's encoding cannot hold is written as a
    // numeric reference, as the Unmappable argument to encodings::encode asks.
    QTest::newRow("utf-8") << QStringLiteral("u.html") << text.arg(QStringLiteral("utf-8")) << 2;
    QTest::newRow("koi8-r") << QStringLiteral("k.html") << text.arg(QStringLiteral("koi8-r")) << 3;
}

// Opens the encoded file, edits the META charset in the editor, then checks that the manual backup
// decodes back to exactly the edited text in the document's encoding.
void TestDocumentServices::backupReopensAsTheSameText() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    const QString path = m_fixture->writeFile(
        name, encodings::encode(text, encoding, encodings::Unmappable::NumericReference));
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(path));
    QCOMPARE(form()->currentEncoding(), encoding);
    CodeEditor *editor = form()->currentEditor();
    // The user has typed another charset into the META: the backup keeps it as typed and
    // is still written in the document's own encoding.
    const QString typed = editor->text().replace(QStringLiteral("charset="),
                                                 QStringLiteral("charset=windows-1251;x="));
    editor->setDocumentText(typed);
    QVERIFY(backups().isEmpty());
    // The backup folder was empty just before, so triggering the BACKUP_SAVE action must add
    // exactly one file, and lastWritten must name it.
    action("BACKUP_SAVE")->trigger();
    QCOMPARE(backups().size(), 1);
    const QString written = m_services->backups()->lastWritten();
    QCOMPARE(QFileInfo(written).fileName(), backups().first());
    // Only the tail of the backup name is fixed: a closing parenthesis, an underscore, then the
    // document's file name; whatever comes before it is not checked here.
    QVERIFY(QFileInfo(written).fileName().endsWith(QStringLiteral(")_") + name));
    QCOMPARE(editor->text(), typed);
    // The bytes are decoded with the document's encoding and passed through DocumentList::toCrLf
    // from the Lf break style, so they can be compared with the editor text.
    const QString back = DocumentList::toCrLf(encodings::decode(readAll(written), encoding),
                                              DocumentList::Breaks::Lf);
    QCOMPARE(back, typed);
    // The backup on disk holds no CR at all, so its breaks are written in the LF style of the
    // original file rather than as the editor holds them.
    QVERIFY(!readAll(written).contains('\r'));
}

// With RESERVE set to 0 in the Program section before the window is shown, both backup entry
// points report failure and the backup folder stays empty.
void TestDocumentServices::reserveOffMakesNoBackup() {
    const QString path = m_fixture->writeFile(QStringLiteral("a.html"), "<p>a</p>\n");
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("RESERVE"), QStringLiteral("0"));
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(path));
    QVERIFY(!m_services->backups()->makeBackup());
    QVERIFY(!m_services->backups()->backupReplacedFile(path));
    QVERIFY(backups().isEmpty());
}

// Inserts a heading with a CR LF break at the start, then closes the tab and answers No to the
// save question: the document file stays untouched, yet a backup of the edited text remains.
void TestDocumentServices::noToTheSaveQuestionKeepsABackup() {
    const QString path = m_fixture->writeFile(QStringLiteral("a.html"), "<p>a</p>\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(path));
    form()->currentEditor()->setCaret(0);
    form()->currentEditor()->replaceSelection(QStringLiteral("<h1>Изменено</h1>\r\n"));
    QString seen;
    // The question box is modal and blocks inside closeDocument, so the answering timer has to be
    // armed before that call.
    answerNextBox(QMessageBox::No, &seen);
    QVERIFY(form()->documents().closeDocument(form()->documentTabs()->currentIndex()));
    QCOMPARE(seen, QStringLiteral("Сохранить изменения в документе?"));
    QCOMPARE(backups().size(), 1);
    QVERIFY(backups().first().endsWith(QStringLiteral(")_a.html")));
    // The backup holds the edited text with its inserted CR LF written as a single LF, ahead of
    // the original paragraph.
    QCOMPARE(encodings::decode(readAll(htmlhelpers::backupFolder() + backups().first()), 1),
             QStringLiteral("<h1>Изменено</h1>\n<p>a</p>\n"));
    QCOMPARE(readAll(path), QByteArray("<p>a</p>\n"));
}

// Save As onto an existing file first copies that file's bytes unchanged into the backup folder,
// including its CR LF and its raw high byte, and only then overwrites it with the document.
void TestDocumentServices::saveAsOverAFileBacksUpTheReplacedFile() {
    const QString a = m_fixture->writeFile(QStringLiteral("a.html"), "<p>new</p>\n");
    const QString old = m_fixture->writeFile(QStringLiteral("old.html"), "<p>old \xE6</p>\r\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(a));
    QVERIFY(form()->documents().saveDocumentAs(old));
    QCOMPARE(backups().size(), 1);
    QVERIFY(backups().first().endsWith(QStringLiteral(")_old.html")));
    QCOMPARE(readAll(htmlhelpers::backupFolder() + backups().first()),
             QByteArray("<p>old \xE6</p>\r\n"));
    QCOMPARE(readAll(old), QByteArray("<p>new</p>\n"));
    // Saving under a new name replaces nothing and backs nothing up.
    QVERIFY(form()->documents().saveDocumentAs(m_fixture->file(QStringLiteral("fresh.html"))));
    QCOMPARE(backups().size(), 1);
}

// The document lives in a subfolder and is encoded from text with CR LF breaks; its copy must land
// in that same subfolder with identical bytes.
void TestDocumentServices::copyBesideTheDocument() {
    const QString path =
        m_fixture->writeFile(QStringLiteral("site/k.html"),
                             encodings::encode(QStringLiteral("<meta charset=koi8-r>\r\nЖук\r\n"),
                                               3, encodings::Unmappable::NumericReference));
    QVERIFY(showWindow());
    // A new document has no folder of its own: nothing is written.
    QVERIFY(!m_services->backups()->saveBesideDocument());
    QVERIFY(form()->openFile(path));
    action("BACKUP_SAVE_DIR")->trigger();
    const QString copy = m_services->backups()->lastWritten();
    QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(path).absolutePath());
    // The copy's name is a fixed pattern of two-digit groups, a five-digit group and three
    // underscores, followed by the original file name.
    QVERIFY(QRegularExpression(
                QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d_\\d\\d\\.\\d\\d_\\d{5}___k\\.html$"))
                .match(QFileInfo(copy).fileName())
                .hasMatch());
    // The document is unedited, so the copy beside it must equal the file on disk byte for byte.
    QCOMPARE(readAll(copy), readAll(path));
}

// aboutToShow is emitted by hand so the File menu refreshes the states of its actions and submenus
// without being opened.
void TestDocumentServices::fileMenuStates() {
    const QString path = m_fixture->writeFile(QStringLiteral("a.html"), "<p>a</p>\n");
    QVERIFY(showWindow());
    QMenu *file = form()->fileMenu();
    QMenu *recent = file->findChild<QMenu *>(QStringLiteral("MENU_RECENT"));
    QMenu *backupMenu = file->findChild<QMenu *>(QStringLiteral("MENU_BACKUPS"));
    QVERIFY(recent && backupMenu);
    emit file->aboutToShow();
    // The window starts on a new document with no recent entries, so the copy beside the document
    // and the recent submenu are off while the backup submenu is on.
    QVERIFY(form()->currentIsNew());
    QVERIFY(!action("BACKUP_SAVE_DIR")->isEnabled());
    QVERIFY(!recent->menuAction()->isEnabled());
    QVERIFY(backupMenu->menuAction()->isEnabled());

    QVERIFY(form()->openFile(path));
    emit file->aboutToShow();
    QVERIFY(action("BACKUP_SAVE_DIR")->isEnabled());
    QVERIFY(recent->menuAction()->isEnabled());

    // RESERVE is turned off and the file deleted while the window is running; the next refresh
    // turns off both the backup submenu and the copy action.
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("RESERVE"), QStringLiteral("0"));
    QFile::remove(path);
    emit file->aboutToShow();
    QVERIFY(!backupMenu->menuAction()->isEnabled());
    QVERIFY(!action("BACKUP_SAVE_DIR")->isEnabled());
}

// The recent list is ordered newest first. Opening gone, a, b, c in turn gives c, b, a, gone. The
// rebuild on aboutToShow both leaves out the current document and drops paths whose files no
// longer exist.
void TestDocumentServices::recentMenuListsOpenedDocuments() {
    const QString a = m_fixture->writeFile(QStringLiteral("a.html"), "a\n");
    const QString b = m_fixture->writeFile(QStringLiteral("b.css"), "b\n");
    const QString c = m_fixture->writeFile(QStringLiteral("c.js"), "c\n");
    const QString gone = m_fixture->writeFile(QStringLiteral("gone.html"), "g\n");
    QVERIFY(showWindow());
    // gone is opened first, so it sits last in the recent list.
    for (const QString &p : {gone, a, b, c})
        QVERIFY(form()->openFile(p));
    QCOMPARE(recentlist::paths(), QStringList({c, b, a, gone}));
    QVERIFY(form()->documents().closeDocument(form()->documents().indexOf(gone)));
    QFile::remove(gone);

    QMenu *recent = m_services->recent()->menu();
    form()->documents().setCurrentTab(form()->documents().indexOf(c));
    emit recent->aboutToShow();
    QStringList shown;
    QStringList names;
    for (QAction *item : recent->actions()) {
        shown << item->data().toString();
        // Item object names are numbered from 1 by position among the offered items, and each
        // item's data holds the full path, which is also its tooltip.
        names << item->objectName();
    }
    // The current document is not offered; the gone one has left the list.
    QCOMPARE(shown, QStringList({b, a}));
    QCOMPARE(names,
             QStringList({QStringLiteral("RECENT_ITEM_1"), QStringLiteral("RECENT_ITEM_2")}));
    // The missing file is removed from the stored list itself, not only hidden from the menu.
    QCOMPARE(recentlist::paths(), QStringList({c, b, a}));
    QCOMPARE(recent->actions().first()->toolTip(), b);

    // Rebuilding replaces the items (the new document of the first start is current now);
    // choosing one opens its document.
    QVERIFY(form()->documents().closeDocument(form()->documents().indexOf(a)));
    QVERIFY(form()->currentIsNew());
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 3);
    QAction *itemA = recent->findChild<QAction *>(QStringLiteral("RECENT_ITEM_2"));
    QVERIFY(itemA);
    // Triggering an item opens its path, which then becomes current and moves to the head of the
    // recent list.
    itemA->trigger();
    QCOMPARE(form()->currentPath(), a);
    QCOMPARE(recentlist::paths().first(), a);

    // A mouse click on a drawn item goes through the menu to the item.
    form()->documents().setCurrentTab(form()->documents().indexOf(a));
    QVERIFY(form()->documents().closeDocument(form()->documents().indexOf(b)));
    recent->popup(form()->mapToGlobal(QPoint(50, 50)));
    QVERIFY(QTest::qWaitForWindowExposed(recent));
    QAction *itemB = nullptr;
    for (QAction *item : recent->actions())
        if (item->data().toString() == b)
            itemB = item;
    QVERIFY(itemB);
    // Every recent item is a QWidgetAction whose default widget is a RecentItemWidget, as
    // recentItemDrawing checks with qobject_cast.
    QWidget *drawn = static_cast<QWidgetAction *>(itemB)->defaultWidget();
    // The point (100, 11) lies inside the item's 500 by 22 size hint. Pressing marks the item as
    // selected, and releasing opens b and closes the menu; both are polled.
    QTest::mousePress(drawn, Qt::LeftButton, {}, QPoint(100, 11));
    QVERIFY(static_cast<RecentItemWidget *>(drawn)->isSelected());
    QTest::mouseRelease(drawn, Qt::LeftButton, {}, QPoint(100, 11));
    QTRY_COMPARE(form()->currentPath(), b);
    QTRY_VERIFY(!recent->isVisible());
}

// A new document is made current after opening the file, so the file is the single entry offered
// by the menu.
void TestDocumentServices::recentItemDrawing() {
    const QString a = m_fixture->writeFile(QStringLiteral("index.page.html"), "a\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(a));
    form()->newDocument();
    QMenu *recent = m_services->recent()->menu();
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 1);
    auto *widgetAction = qobject_cast<QWidgetAction *>(recent->actions().first());
    QVERIFY(widgetAction);
    auto *item = qobject_cast<RecentItemWidget *>(widgetAction->defaultWidget());
    QVERIFY(item);
    QCOMPARE(item->path(), a);
    QCOMPARE(item->sizeHint(), QSize(500, 22));
    // The name splits at its last dot: "index.page.html" gives base "index.page" and extension
    // "html". A name starting with a dot has an empty base, and a name with no dot has an empty
    // extension.
    QCOMPARE(RecentItemWidget::baseName(a), QStringLiteral("index.page"));
    QCOMPARE(RecentItemWidget::extension(a), QStringLiteral("html"));
    QCOMPARE(RecentItemWidget::baseName(QStringLiteral("/x/.htaccess")), QString());
    QCOMPARE(RecentItemWidget::extension(QStringLiteral("/x/Makefile")), QString());
    QVERIFY(!item->isSelected());
    // grab renders the unselected item off screen, so its pixels can be checked without showing
    // the menu.
    const QImage image = item->grab().toImage();
    QCOMPARE(image.pixelColor(3, 3), QColor(0xEF, 0xF1, 0xF4));
    // The name is drawn in its dark blue somewhere right of x = 30.
    bool nameColour = false;
    // The scan covers x from 30 to 199 over the full 22 pixel height and stops at the first pixel
    // of the name colour.
    for (int x = 30; x < 200 && !nameColour; ++x)
        for (int y = 0; y < 22 && !nameColour; ++y)
            nameColour = image.pixelColor(x, y) == QColor(0x00, 0x29, 0x5E);
    QVERIFY(nameColour);
}

// Bookmarks go to a file on close and are read back on open. The file holds one "number line" pair
// per row, with CR LF breaks and a line counted from 1.
void TestDocumentServices::bookmarksSavedOnCloseAndRestored() {
    QByteArray text;
    for (int i = 1; i <= 10; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    const QString path = m_fixture->writeFile(QStringLiteral("a.html"), text);
    const QString file = bookmarks::fileFor(path);
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(path));
    form()->currentEditor()->setBookmark(1, 2);
    form()->currentEditor()->setBookmark(7, 5);
    QVERIFY(form()->documents().closeDocument(form()->documentTabs()->currentIndex()));
    QCOMPARE(readAll(file), QByteArray("1 3\r\n7 6\r\n"));
    QVERIFY(form()->openFile(path));
    QCOMPARE(form()->currentEditor()->bookmarkLine(1), 2);
    QCOMPARE(form()->currentEditor()->bookmarkLine(7), 5);
    QCOMPARE(form()->currentEditor()->bookmarkLine(0), -1);
    // Reopening consumes the bookmark file: the file is deleted after loading, while its folder is
    // kept.
    QVERIFY(!QFile::exists(file));
    QVERIFY(QDir(QFileInfo(file).absolutePath()).exists());
    // No bookmark set: nothing written.
    form()->currentEditor()->clearBookmark(1);
    form()->currentEditor()->clearBookmark(7);
    QVERIFY(form()->documents().closeDocument(form()->documentTabs()->currentIndex()));
    QVERIFY(!QFile::exists(file));
}

// With SAVEBOOKMARKS set to 0 before start, closing a document that has a bookmark writes no
// bookmark file.
void TestDocumentServices::bookmarksNotSavedWhenOff() {
    const QString path = m_fixture->writeFile(QStringLiteral("a.html"), "1\n2\n");
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("SAVEBOOKMARKS"), QStringLiteral("0"));
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(path));
    form()->currentEditor()->setBookmark(0, 1);
    QVERIFY(form()->documents().closeDocument(form()->documentTabs()->currentIndex()));
    QVERIFY(!QFile::exists(bookmarks::fileFor(path)));
}

void TestDocumentServices::badBookmarkLinesAreSkipped() {
    const QString path = m_fixture->writeFile(QStringLiteral("a.html"), "1\n2\n3\n");
    m_fixture->writeFile(QStringLiteral("JorvHTML_Data/Bookmarks_a.html.ZKV"),
                         "x\r\n1 3\r\n9 999\r\n12 1\r\n4 two\r\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(path));
    QCOMPARE(form()->currentPath(), path);
    QCOMPARE(form()->currentEditor()->bookmarkLine(1), 2);
    QCOMPARE(form()->currentEditor()->bookmarkLine(9), -1);
    QCOMPARE(form()->currentEditor()->bookmarkLine(4), -1);
    QVERIFY(!QFile::exists(bookmarks::fileFor(path)));
    QVERIFY(
        MessageLog::lineOf(form()->logList()->item(0)).message.contains(QStringLiteral("a.html")));
}

// b has a bookmark file but no document yet. Saving a under b's name must not load that file's
// bookmark into the editor, and b must head the recent list.
void TestDocumentServices::saveAsDoesNotTakeAnotherFilesBookmarks() {
    const QString a = m_fixture->writeFile(QStringLiteral("a.html"), "1\n2\n3\n");
    const QString b = m_fixture->file(QStringLiteral("b.html"));
    m_fixture->writeFile(QStringLiteral("JorvHTML_Data/Bookmarks_b.html.ZKV"), "2 1\r\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(a));
    QVERIFY(form()->documents().saveDocumentAs(b));
    QCOMPARE(form()->currentEditor()->bookmarkLine(2), -1);
    QCOMPARE(recentlist::paths().first(), b);
}

// The bookmark menu sits in the menu bar. Its refresh checks the SET entry of the bookmark on the
// caret's line and enables the goto submenu only while some bookmark exists.
void TestDocumentServices::bookmarkMenus() {
    const QString path =
        m_fixture->writeFile(QStringLiteral("a.html"), "zero\n\tone & two\nthree\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(path));
    BookmarkService *service = m_services->bookmarkService();
    QMenu *menu = service->menu();
    QCOMPARE(menu->title(), QStringLiteral("Закладки"));
    QVERIFY(form()->menuBar()->actions().contains(menu->menuAction()));
    CodeEditor *editor = form()->currentEditor();
    editor->setBookmark(5, 1);
    editor->setCaret(editor->lineStart(1) + 2);
    emit menu->aboutToShow();
    QVERIFY(action("SET_B5")->isChecked());
    QVERIFY(!action("SET_B3")->isChecked());
    QVERIFY(service->gotoMenu()->menuAction()->isEnabled());
    // Setting bookmark 3 on a line that already holds bookmark 5 replaces it, so one line keeps
    // one bookmark; triggering SET_B3 again on that line clears it.
    action("SET_B3")->trigger();
    QCOMPARE(editor->bookmarkLine(3), 1);
    QCOMPARE(editor->bookmarkLine(5), -1);
    action("SET_B3")->trigger();
    QCOMPARE(editor->bookmarkLine(3), -1);
    emit menu->aboutToShow();
    QVERIFY(!service->gotoMenu()->menuAction()->isEnabled());

    // The goto items are listed by bookmark number. Each shows the number, spacing and the line's
    // text without its leading tab, with "&" doubled so the menu prints it rather than taking it
    // as a shortcut mark.
    editor->setBookmark(0, 1);
    editor->setBookmark(8, 2);
    editor->setCaret(0);
    emit service->gotoMenu()->aboutToShow();
    QStringList items;
    for (QAction *a : service->gotoMenu()->actions())
        items << a->text();
    QCOMPARE(items, QStringList({QStringLiteral("0    one && two"), QStringLiteral("8   three")}));
    action("GOTO_B8")->trigger();
    QCOMPARE(editor->caretLine(), 2);
}

void TestDocumentServices::bookmarksInTheEditorMenu() {
    const QString path = m_fixture->writeFile(QStringLiteral("a.html"), "zero\none\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(path));
    CodeEditor *editor = form()->currentEditor();
    editor->setCaret(editor->lineStart(1));
    QMenu *bookmarks = m_services->bookmarkService()->menu();
    bool offered = false;
    bool seen = false;
    // The context menu runs its own loop: look at it, set bookmark 4 through it, close it.
    std::function<void(int)> look = [&](int attempts) {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup || popup->objectName() != QLatin1String("EDITORPOPUP")) {
            if (attempts > 0)
                QTimer::singleShot(10, [&look, attempts] { look(attempts - 1); });
            return;
        }
        seen = true;
        for (QAction *a : popup->actions())
            offered = offered || a->menu() == bookmarks;
        emit bookmarks->aboutToShow();
        action("SET_B4")->trigger();
        // Closing the popup ends its event loop, which lets the emit below return so the flags can
        // be checked.
        popup->close();
    };
    QTimer::singleShot(10, [&look] { look(200); });
    // Emitting the signal runs the context menu synchronously, so the timer armed above must
    // already be pending when it starts.
    emit editor->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(seen);
    QVERIFY(offered);
    QCOMPARE(editor->bookmarkLine(4), 1);
    // Still in the menu bar as well.
    QVERIFY(form()->menuBar()->actions().contains(bookmarks->menuAction()));
}

// The rows set how many files fill the backup folder. 50 files raise no question; 51 files ask,
// and then Yes empties the folder while No keeps every file.
void TestDocumentServices::backupQuestion_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("left");
    QTest::newRow("50: no question") << 50 << int(QMessageBox::Yes) << false << 50;
    QTest::newRow("51, Yes empties") << 51 << int(QMessageBox::Yes) << true << 0;
    QTest::newRow("51, No keeps") << 51 << int(QMessageBox::No) << true << 51;
}

void TestDocumentServices::backupQuestion() {
    QFETCH(int, files);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, left);
    const QString folder = htmlhelpers::backupFolder();
    QVERIFY(QDir().mkpath(folder));
    // The backups are written as program files under Backup, each with a distinct "(n)_a.html"
    // name so none overwrites another.
    for (int i = 0; i < files; ++i)
        m_fixture->writeProgramFile(QStringLiteral("Backup/(%1)_a.html").arg(i), "x");
    QString seen;
    // Only a few tries when no question is expected, so that no answer is left pending.
    answerNextBox(QMessageBox::StandardButton(answer), &seen, asked ? 200 : 5);
    // askBackupCleanup reports whether the folder was emptied, which the rows expect only when no
    // file is left.
    const bool emptied = askBackupCleanup(nullptr);
    // Five retries at 10 ms run out within about 50 ms, so this wait lets the unused timer finish
    // before the fixture is torn down.
    QTest::qWait(100);
    QCOMPARE(emptied, left == 0);
    // seen stays empty unless a box was shown and answered, so a non-empty value shows that the
    // question was asked.
    QCOMPARE(!seen.isEmpty(), asked);
    if (asked)
        QCOMPARE(seen, QStringLiteral("Папка резервных копий документов заполнена.\r\n"
                                      "Чтобы очистить папку нажмите Yes,\r\n"
                                      "чтобы спросить при следующем запуске - No"));
    QCOMPARE(int(backups().size()), left);
}

QTEST_MAIN(TestDocumentServices)
#include "tst_documentservices.moc"
