/*
 * Drives the snippet features of the main window through its command interpreter and checks the
 * results: the snippet manager tool window, the snippet editor dialog, the snippets menu, document
 * export to a compressed file, and import of a text file as a new page. Each test gets a fresh
 * WindowFixture from init() and drops it in cleanup(). Settings such as Macros.ZKV are written
 * before showWindow() so that the window reads them. Modal dialogs block inside execute(), so the
 * helpers schedule their answers on timers before the command that opens the dialog. Results are
 * read back through snippetstore, the editor text and the files on disk.
 */
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "foundation/cp1251.h"
#include "foundation/htmlhelpers.h"
#include "foundation/programsettings.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "snippets/core/snippetstore.h"
#include "snippets/snippeteditordialog.h"
#include "snippets/snippetmanagerwindow.h"
#include "snippets/snippetsinstall.h"
#include "snippets/snippetsmenu.h"
#include "support/filedialoganswer.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Polls every 10 ms, up to attempts times (about 3 s at the default), for an active modal widget
// of type T and hands it to f. It must be called before the command that opens the dialog, because
// exec() blocks and the timer then fires inside the dialog's own event loop. f is copied into each
// retry.
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300) {
    QTimer::singleShot(10, [=] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1);
    });
}

// Types text into a widget one character at a time, as the keyboard would.
void type(QWidget *w, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

// A missing file yields "<missing>" instead of an empty array, so a file that was never written
// cannot pass for an empty export.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Lists the stored snippets as name=text in store order, which is the order the file and the
// manager list keep.
QStringList storedSnippets() {
    QStringList out;
    for (const snippetstore::Entry &e : snippetstore::entries())
        out << e.name + u'=' + e.text;
    return out;
}

// Picks path (and the filter) in the next file dialog. An existing file is confirmed, and
// the message the program shows afterwards is answered and kept in *message.
void chooseInFileDialog(const QString &path, const QString &filter, QString *message) {
    // The filter is chosen before the path is typed. Both later answers are scheduled before the
    // calls that open their boxes. The overwrite confirmation is answered before accept(), which
    // shows it. The program's result message is answered after accept(), once the dialog is gone.
    onModal<QFileDialog>([=](QFileDialog *d) {
        if (!filter.isEmpty())
            d->selectNameFilter(filter);
        typeIntoFileDialog(d, path);
        if (d->acceptMode() == QFileDialog::AcceptSave && QFileInfo::exists(path))
            answerNextModal(QMessageBox::Yes);
        QMetaObject::invokeMethod(d, "accept");
        if (message)
            answerNextModal(QMessageBox::Ok, message);
    });
}

} // namespace

// Each slot runs between init() and cleanup(), so every test starts from the shipped default
// program folder unless it writes its own settings first.
class SnippetsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void managerIsAToolWindowOverTheProgram();
    void managerReordersAndDeletes();
    void typedLineBreaksStayInOneEntry();
    void renamingOntoAnotherAsksFirst();
    void caretButtonMovesTheMarker();
    void menuInsertsWithIndentAndMarkers();
    void editorMenuHoldsTheSnippets();
    void exportWritesTheDocumentsEncodingAndBacksUpTheOldFile();
    void exportWithoutBackupsClaimsNone();
    void exportOfAnEmptyDocument();
    void importMakesAPage_data();
    void importMakesAPage();
    void importRefusesAHugeFile();

private:
    MainWindow *showWindow() { return m_fixture->showWindow(); }
    FeatureContext &context() const { return m_fixture->window()->featureContext(); }
    // The manager is looked up in the window registry under its registered name, so this is null
    // until a command has made it.
    SnippetManagerWindow *manager() const {
        return context().windows()->window<SnippetManagerWindow>(u"TMACROSFORM"_s);
    }
    // Writes the lines joined and ended by CRLF and encoded as Windows-1251 into the program
    // folder's Macros.ZKV. It has to run before showWindow() to be seen.
    void writeMacros(const QStringList &lines) {
        m_fixture->writeProgramFile(u"Macros.ZKV"_s,
                                    cp1251::encode(lines.join(u"\r\n"_s) + u"\r\n"_s));
    }
    std::unique_ptr<WindowFixture> m_fixture;
};

void SnippetsTest::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
}

// Hides the manager tool window while its owner still exists, before the fixture deletes the main
// window.
void SnippetsTest::cleanup() {
    if (m_fixture && m_fixture->window())
        if (QWidget *w = context().windows()->existing(u"TMACROSFORM"_s))
            w->hide();
    m_fixture.reset();
}

void SnippetsTest::managerIsAToolWindowOverTheProgram() {
    QVERIFY(showWindow());
    CommandInterpreter::instance()->execute(u"templates_manage"_s);
    SnippetManagerWindow *w = manager();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(w->windowTitle(), u"Управление заготовками"_s);
    QCOMPARE(w->parentWidget(), m_fixture->window());
    QVERIFY((w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
    QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
    // These two entries come from the shipped defaults, since this test writes no Macros.ZKV of
    // its own.
    QCOMPARE(w->list()->count(), 2);
    QCOMPARE(w->list()->item(1)->text(), u"<div> по центру"_s);
    QCOMPARE(w->list()->currentRow(), 0);
    QVERIFY(w->list()->item(1)->toolTip().startsWith(u"<div style"_s));
}

void SnippetsTest::managerReordersAndDeletes() {
    // The line without a bracketed key is skipped, which leaves three entries.
    writeMacros({u"[A]1"_s, u"garbage without a key"_s, u"[B]2"_s, u"[C]3"_s});
    QVERIFY(showWindow());
    CommandInterpreter::instance()->execute(u"templates_manage"_s);
    SnippetManagerWindow *w = manager();
    QCOMPARE(w->list()->count(), 3);
    // Moving up row 2 (B) swaps it with C, and the store is rewritten at once.
    w->list()->setCurrentRow(2);
    w->findChild<QToolButton *>(u"UP"_s)->click();
    QCOMPARE(storedSnippets(), (QStringList{u"A=1"_s, u"C=3"_s, u"B=2"_s}));
    QCOMPARE(w->list()->currentItem()->text(), u"C"_s);
    w->findChild<QToolButton *>(u"UP"_s)->click();
    QCOMPARE(storedSnippets(), (QStringList{u"C=3"_s, u"A=1"_s, u"B=2"_s}));
    // Already first: nothing moves.
    w->findChild<QToolButton *>(u"UP"_s)->click();
    QCOMPARE(storedSnippets(), (QStringList{u"C=3"_s, u"A=1"_s, u"B=2"_s}));

    // A drop: the first row dragged below the end becomes the last, in the list and the file.
    w->list()->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3);
    QTRY_COMPARE(storedSnippets(), (QStringList{u"A=1"_s, u"B=2"_s, u"C=3"_s}));
    QTRY_COMPARE(w->list()->item(2)->text(), u"C"_s);

    w->list()->setCurrentRow(1);
    // Delete removes B from the store and the list and leaves no row selected.
    QTest::keyClick(w->list(), Qt::Key_Delete);
    QCOMPARE(storedSnippets(), (QStringList{u"A=1"_s, u"C=3"_s}));
    QCOMPARE(w->list()->count(), 2);
    QVERIFY(w->list()->selectedItems().isEmpty());
}

// Newlines are sent as Return keys. The expected entry shows them stored as CRLF inside one entry,
// with the trailing break dropped.
void SnippetsTest::typedLineBreaksStayInOneEntry() {
    QVERIFY(showWindow());
    onModal<SnippetEditorDialog>([](SnippetEditorDialog *d) {
        type(d->nameEdit(), u"Список"_s);
        type(d->textEdit(), u"<ul>\n<li>#sel#</li>\n</ul>\n"_s);
        d->okButton()->click();
    });
    CommandInterpreter::instance()->execute(u"templates_new"_s);
    QCOMPARE(storedSnippets().size(), 3);
    QCOMPARE(storedSnippets().last(), u"Список=<ul>\r\n<li>#sel#</li>\r\n</ul>"_s);
    // A later snippet stays whole and in its place.
    onModal<SnippetEditorDialog>([](SnippetEditorDialog *d) {
        type(d->nameEdit(), u"z"_s);
        type(d->textEdit(), u"last"_s);
        d->okButton()->click();
    });
    CommandInterpreter::instance()->execute(u"templates_new"_s);
    QCOMPARE(storedSnippets().last(), u"z=last"_s);
    // z follows the two defaults and "Список", so it is the fourth entry. Index 3 shows that the
    // multi-line text before it still takes only one stored line.
    QCOMPARE(snippetstore::entries().last().line, 3);

    // Empty fields are explained and the editor stays open.
    QString message;
    bool stayedOpen = false;
    // The lambda may capture locals by reference because execute() does not return until the
    // dialog has closed.
    onModal<SnippetEditorDialog>([&](SnippetEditorDialog *d) {
        answerNextModal(QMessageBox::Ok, &message);
        d->okButton()->click();
        stayedOpen = d->isVisible();
        d->reject();
    });
    CommandInterpreter::instance()->execute(u"templates_new"_s);
    QVERIFY(stayedOpen);
    QCOMPARE(message, u"Введите имя и текст заготовки"_s);
}

// Renaming B to A collides with the existing A. The answer No keeps the editor open, and Yes
// replaces A, leaving A=2, C=3, D=4.
void SnippetsTest::renamingOntoAnotherAsksFirst() {
    writeMacros({u"[A]1"_s, u"[B]2"_s, u"[C]3"_s, u"[D]4"_s});
    QVERIFY(showWindow());
    CommandInterpreter::instance()->execute(u"templates_manage"_s);
    SnippetManagerWindow *w = manager();
    w->list()->setCurrentRow(1);
    QString question;
    bool openAfterNo = false;
    bool managerHiddenMeanwhile = false;
    onModal<SnippetEditorDialog>([&](SnippetEditorDialog *d) {
        managerHiddenMeanwhile = !w->isVisible();
        QCOMPARE(d->nameEdit()->text(), u"B"_s);
        d->nameEdit()->setText(u"A"_s);
        answerNextModal(QMessageBox::No, &question);
        d->okButton()->click();
        openAfterNo = d->isVisible();
        answerNextModal(QMessageBox::Yes);
        d->okButton()->click();
    });
    w->findChild<QToolButton *>(u"RED"_s)->click();
    QVERIFY(managerHiddenMeanwhile);
    QVERIFY(openAfterNo);
    QCOMPARE(question, u"Заготовка с таким именем уже существует, заменить её?"_s);
    QCOMPARE(storedSnippets(), (QStringList{u"A=2"_s, u"C=3"_s, u"D=4"_s}));
    // The manager comes back with the list read again.
    QVERIFY(w->isVisible());
    QCOMPARE(w->list()->count(), 3);
}

// The caret is at 8, the end of "#|#a@#$b". The caret button moves the #|# marker there, giving
// "a@#$b#|#". The selection button then inserts #sel# at the caret, which follows the marker.
void SnippetsTest::caretButtonMovesTheMarker() {
    QVERIFY(showWindow());
    QString text;
    onModal<SnippetEditorDialog>([&](SnippetEditorDialog *d) {
        d->textEdit()->setPlainText(u"#|#a@#$b"_s);
        QTextCursor cursor = d->textEdit()->textCursor();
        cursor.setPosition(8);
        d->textEdit()->setTextCursor(cursor);
        d->caretButton()->click();
        d->selectionButton()->click();
        text = d->text();
        d->reject();
    });
    CommandInterpreter::instance()->execute(u"templates_new"_s);
    QCOMPARE(text, u"a@#$b#|##sel#"_s);
}

void SnippetsTest::menuInsertsWithIndentAndMarkers() {
    // "A&B" shows up as "A&&B" in the menu caption so that the ampersand is not read as a
    // mnemonic.
    writeMacros({u"[bold]<b>#sel#</b>#|#"_s, u"[two]<div>#tsnwstng</div>"_s, u"[A&B]x"_s});
    QVERIFY(showWindow());
    auto *menu = qobject_cast<SnippetsMenu *>(snippetsMenu(context()));
    QVERIFY(menu);
    QCOMPARE(menu->title(), u"Заготовки"_s);
    CodeEditor *editor = m_fixture->window()->currentEditor();
    // With the caret after the four blanks of the second line, the expected result shows that
    // every inserted line continues that indent.
    editor->setDocumentText(u"    x\r\n    "_s);
    editor->setCaret(editor->textLength());
    menu->refill();
    QStringList captions;
    QAction *fromSelection = nullptr;
    for (QAction *a : menu->actions()) {
        captions << a->text();
        if (a->text() == u"Создать из выделенного"_s)
            fromSelection = a;
    }
    // The empty caption is the separator between the three fixed commands and the snippets.
    QCOMPARE(captions, (QStringList{u"Добавить ..."_s, u"Создать из выделенного"_s,
                                    u"Управление заготовками ..."_s, QString(), u"bold"_s, u"two"_s,
                                    u"A&&B"_s}));
    // "Создать из выделенного" is disabled without a selection and enabled after refill() once
    // text is selected.
    QVERIFY(fromSelection && !fromSelection->isEnabled());
    menu->actions().at(5)->trigger();
    QCOMPARE(editor->text(), u"    x\r\n    <div>\r\n    </div>"_s);

    // This selects the "x" at offset 4. "<b>#sel#</b>#|#" then becomes "<b>x</b>", and the caret
    // lands at 4 + 8 = 12, where #|# stood. A single undo removes the whole insertion.
    editor->setSelection(4, 1);
    menu->refill();
    QVERIFY(fromSelection->isEnabled());
    menu->actions().at(4)->trigger();
    QCOMPARE(editor->text().left(16), u"    <b>x</b>\r\n  "_s);
    QCOMPARE(editor->caret(), 12);
    editor->undo();
    QCOMPARE(editor->text(), u"    x\r\n    <div>\r\n    </div>"_s);
}

void SnippetsTest::editorMenuHoldsTheSnippets() {
    QVERIFY(showWindow());
    CodeEditor *editor = m_fixture->window()->currentEditor();
    QStringList submenus;
    // The context menu's exec() blocks, so the poll is started before the signal is emitted. It
    // records the titles of the popup's submenus and then closes the popup to end the wait.
    std::function<void(int)> look = [&](int attempts) {
        QTimer::singleShot(10, [&, attempts] {
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!popup) {
                if (attempts > 0)
                    look(attempts - 1);
                return;
            }
            for (QAction *a : popup->actions())
                if (a->menu())
                    submenus << a->menu()->title();
            popup->close();
        });
    };
    look(300);
    emit editor->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(submenus.contains(u"Заготовки"_s));
}

// Line breaks and runs of blanks and tabs collapse to single spaces, except inside <pre>. The
// output stays in UTF-8 as the meta tag declares. The replaced out.html is kept in the backup
// folder under a name ending in ")_out.html".
void SnippetsTest::exportWritesTheDocumentsEncodingAndBacksUpTheOldFile() {
    const QString page = m_fixture->writeFile(
        u"page.html"_s,
        u"<meta charset=utf-8>\r\n<p>Привет\t мир</p>\r\n<pre> a\r\n b</pre>"_s.toUtf8());
    const QString out = m_fixture->writeFile(u"out.html"_s, "old bytes");
    QVERIFY(showWindow());
    QVERIFY(m_fixture->window()->openFile(page));
    // The backup folder is emptied first so that exactly one new backup can be counted.
    QDir(htmlhelpers::backupFolder()).removeRecursively();
    QString message;
    chooseInFileDialog(out, u"Сжатый HTML (*.html *.htm*)"_s, &message);
    CommandInterpreter::instance()->execute(u"doc_export"_s);
    QCOMPARE(fileBytes(out),
             u"<meta charset=utf-8> <p>Привет мир</p> <pre> a\r\n b</pre> \r\n"_s.toUtf8());
    QVERIFY(message.startsWith(u"Файл сжат на "_s));
    QVERIFY(message.endsWith(u"Создана резервная копия оригинала замененного файла"_s));
    const QStringList backups = QDir(htmlhelpers::backupFolder()).entryList(QDir::Files);
    QCOMPARE(backups.size(), 1);
    QVERIFY(backups.first().endsWith(u")_out.html"_s));
    QCOMPARE(fileBytes(htmlhelpers::backupFolder() + u'/' + backups.first()), "old bytes");
    // The document itself is left as it was.
    QCOMPARE(m_fixture->window()->currentEditor()->text(),
             u"<meta charset=utf-8>\r\n<p>Привет\t мир</p>\r\n<pre> a\r\n b</pre>"_s);
    // Exporting leaves the editor's text and its modified state untouched.
    QVERIFY(!context().documentChanged());
}

void SnippetsTest::exportWithoutBackupsClaimsNone() {
    const QString sheet =
        m_fixture->writeFile(u"a.css"_s, "#menu .item {\n  margin : 0 .5em ;\n}\n");
    const QString out = m_fixture->writeFile(u"out.css"_s, "old");
    QVERIFY(showWindow());
    // With the RESERVE flag off, no backup is made and the message does not claim one.
    ProgramSettings::instance()->setFlag(u"RESERVE"_s, false);
    QVERIFY(m_fixture->window()->openFile(sheet));
    // The File menu offers the export for a document that has its file.
    QMenu *file = m_fixture->window()->fileMenu();
    // aboutToShow is emitted by hand because the menu updates its items there. Export is enabled
    // only for a document that has a file.
    emit file->aboutToShow();
    QAction *exportItem = nullptr;
    for (QAction *a : file->actions())
        if (a->text() == u"Экспорт ..."_s)
            exportItem = a;
    QVERIFY(exportItem && exportItem->isEnabled());
    QDir(htmlhelpers::backupFolder()).removeRecursively();
    QString message;
    chooseInFileDialog(out, u"Сжатый CSS (*.css)"_s, &message);
    CommandInterpreter::instance()->execute(u"doc_export"_s);
    // LF, as the document's file has it.
    QCOMPARE(fileBytes(out), "#menu .item{margin:0 .5em }\n");
    QVERIFY(message.startsWith(u"Файл сжат на "_s));
    QVERIFY(!message.contains(u"резервная"_s));
    QVERIFY(QDir(htmlhelpers::backupFolder()).entryList(QDir::Files).isEmpty());
}

// An empty document exports to an empty file, and the message shows "---" in place of a ratio.
void SnippetsTest::exportOfAnEmptyDocument() {
    QVERIFY(showWindow());
    CommandInterpreter::instance()->execute(u"doc_create_empty"_s);
    const QString out = m_fixture->file(u"empty.html"_s);
    QString message;
    chooseInFileDialog(out, QString(), &message);
    CommandInterpreter::instance()->execute(u"doc_export"_s);
    QCOMPARE(message, u"Файл сжат на --- %"_s);
    QCOMPARE(fileBytes(out), QByteArray());
}

// Each text line becomes a <p> line. Runs of blanks shrink to one, edge blanks are trimmed, an
// empty line gives an empty <p>, and the final line break adds no paragraph.
void SnippetsTest::importMakesAPage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("body");
    QTest::newRow("UTF-8") << u"Первая\nВторая\n"_s.toUtf8() << u"<p>Первая\r\n<p>Вторая"_s;
    QTest::newRow("Windows-1251, empty lines, blanks")
        << cp1251::encode(u"  Первая   строка\r\n\r\nВторая  \r\n"_s)
        << u"<p>Первая строка\r\n<p>\r\n<p>Вторая"_s;
}

void SnippetsTest::importMakesAPage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, body);
    const QString path = m_fixture->writeFile(u"notes.txt"_s, bytes);
    QVERIFY(showWindow());
    const int tabs = m_fixture->window()->documentTabs()->count();
    chooseInFileDialog(path, QString(), nullptr);
    CommandInterpreter::instance()->execute(u"doc_import"_s);
    QCOMPARE(m_fixture->window()->documentTabs()->count(), tabs + 1);
    // The page title is the file's base name. The page is declared windows-1251 whichever encoding
    // the source file had.
    const QString expected =
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
        "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n<html>\r\n<head>\r\n<title>notes</title>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
        "</head>\r\n<body style=\"margin:30px;background:#FFF;font:13px Verdana;color:#000;\">\r\n"_s +
        body + u"\r\n</body>\r\n</html>\r\n"_s;
    QCOMPARE(m_fixture->window()->currentEditor()->text(), expected);
}

void SnippetsTest::importRefusesAHugeFile() {
    // A 5 MB file is refused with a message, and no tab is added.
    const QString path = m_fixture->writeFile(u"huge.txt"_s, QByteArray(5 * 1024 * 1024, 'a'));
    QVERIFY(showWindow());
    const int tabs = m_fixture->window()->documentTabs()->count();
    QString message;
    chooseInFileDialog(path, QString(), &message);
    CommandInterpreter::instance()->execute(u"doc_import"_s);
    QVERIFY(message.contains(u"слишком велик"_s));
    QCOMPARE(m_fixture->window()->documentTabs()->count(), tabs);
}

QTEST_MAIN(SnippetsTest)
#include "tst_snippets.moc"
