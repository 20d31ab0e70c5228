/*
 * Drives the program's find-and-replace window, document properties, line-wrap dialog, file side
 * panel and its collapse button through a real main window built by WindowFixture. init gives each
 * test a fresh fixture. It also swaps the process-wide DesktopActions callbacks for recorders, so
 * opening, revealing and trashing files are logged in m_opened and m_trashed instead of reaching
 * the desktop. cleanup drops the fixture and puts the saved callbacks back. Modal boxes block the
 * call that shows them, so they are answered by timers queued beforehand (answerNextModal,
 * onModal). Most features are reached by running command names through the CommandInterpreter
 * singleton.
 */
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "files/desktopactions.h"
#include "files/documentpropertiesdialog.h"
#include "files/filepanel.h"
#include "files/findreplacedialog.h"
#include "files/linewrapdialog.h"
#include "foundation/programsettings.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "widgets/waitwindow.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Polls every 10 ms, up to attempts more times (300 by default, about three seconds), for an
// active modal widget of type T, and runs f on it once. It must be called before the code that
// opens the dialog, because that code blocks in the dialog. If no such modal appears, f never runs
// and the test carries on.
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300) {
    // The lambda captures f and attempts by value, so each retry still has them after the caller
    // has returned.
    QTimer::singleShot(10, [=] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1);
    });
}

// Sends one key click per character, mapping a newline to Return so the widget sees a line break;
// for example "a\nb" arrives as a, Return, b.
void type(QWidget *w, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

// A file that cannot be opened reads as empty, so a missing file compares equal to an empty one.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each private slot is one test; init and cleanup run around every one of them, so no test sees
// another's window, files or recorded actions.
class TestFileWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void findAndFindNext();
    void findFromCaretMovesOn();
    void historyByWholeEntries();
    void memoMarkers();
    void replaceInDocumentIsOneUndoStep();
    void replaceInSelection();
    void replaceInFiles();
    void documentProperties();
    void wrapLines();
    void filePanelListsAndOpens();
    void filePanelProgramsAreNeverRun();
    void filePanelDelete();
    void collapseButton();
    void commandsFromMenus();

private:
    MainWindow *showWindow();
    CodeEditor *openDocument(const QString &name, const QByteArray &bytes);
    FindReplaceDialog *findWindow();
    // Valid only while m_fixture holds a window, that is between init and cleanup.
    MainWindow *form() const { return m_fixture->window(); }
    FeatureContext &context() const { return form()->featureContext(); }

    // Owns the main window and the temporary folder that writeFile fills; replaced for every test.
    std::unique_ptr<WindowFixture> m_fixture;
    // The handlers that were installed before init replaced them, restored in cleanup.
    DesktopActions m_savedActions;
    // Every path handed to open, and every path handed to showInFolder with a "folder:" prefix, in
    // call order.
    QStringList m_opened;
    // Each path handed to moveToTrash, recorded even when the trash refuses it.
    QStringList m_trashed;
    // When false, moveToTrash reports failure and leaves the file on disk.
    bool m_trashWorks = true;
};

void TestFileWindows::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    // Taken before the assignments below so that cleanup restores the real handlers, not the
    // recorders.
    m_savedActions = DesktopActions::instance();
    m_opened.clear();
    m_trashed.clear();
    m_trashWorks = true;
    DesktopActions &actions = DesktopActions::instance();
    actions.open = [this](const QString &what) {
        m_opened << what;
        return true;
    };
    actions.showInFolder = [this](const QString &what) {
        m_opened << u"folder:"_s + what;
        return true;
    };
    actions.moveToTrash = [this](const QString &what) {
        m_trashed << what;
        // The removal is real, so a successful trash leaves the file gone as the panel expects;
        // with m_trashWorks false the && stops before removing anything.
        return m_trashWorks && QFile::remove(what);
    };
    // Always fails, which makes the panel fall back to its own message box (see
    // filePanelProgramsAreNeverRun).
    actions.showProperties = [](const QString &) { return false; };
}

void TestFileWindows::cleanup() {
    m_fixture.reset();
    DesktopActions::instance() = m_savedActions;
}

MainWindow *TestFileWindows::showWindow() {
    return m_fixture->showWindow();
}

// Writes the bytes into the fixture folder and opens them; returns the editor the context then
// reports as current, or nullptr if the open fails.
CodeEditor *TestFileWindows::openDocument(const QString &name, const QByteArray &bytes) {
    const QString path = m_fixture->writeFile(name, bytes);
    if (!form()->openFile(path))
        return nullptr;
    return context().editor();
}

// Returns null unless the command left the dialog registered under that key and visible, so
// QVERIFY(findWindow()) checks both.
FindReplaceDialog *TestFileWindows::findWindow() {
    CommandInterpreter::instance()->execute(u"windows_find"_s);
    auto *dialog = context().windows()->window<FindReplaceDialog>(u"TFINDREPLACE"_s);
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void TestFileWindows::findAndFindNext() {
    QVERIFY(showWindow());
    CodeEditor *editor = openDocument(u"a.html"_s, "xa\r\nb a\r\nb");
    QVERIFY(editor);
    FindReplaceDialog *dialog = findWindow();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), u"Найти или заменить"_s);
    // Keeps the window open after a match so the same dialog can be used again below.
    dialog->findChild<QCheckBox *>(u"NOCLOSE"_s)->setChecked(true);
    dialog->whatField()->setEditText(u"a[/]b"_s);
    dialog->findChild<QPushButton *>(u"FINDBUT"_s)->click();
    // "[/]" stands for a line break, so the pattern matches a, CR LF, b starting at offset 1 in
    // "xa\r\nb a\r\nb".
    QCOMPARE(editor->selStart(), qsizetype(1));
    QCOMPARE(editor->selectedText(), u"a\r\nb"_s);
    // "Найти" from the start finds the first match again; F3 moves on.
    dialog->findChild<QPushButton *>(u"FINDBUT"_s)->click();
    QCOMPARE(editor->selStart(), qsizetype(1));
    CommandInterpreter::instance()->execute(u"m_findnext"_s);
    // The second match starts after "x", "a", CR, LF, "b" and the blank, at offset 6.
    QCOMPARE(editor->selStart(), qsizetype(6));
    QString seen;
    // Queued before the call because the "nothing found" box blocks until answered; the selection
    // must stay on the last match.
    answerNextModal(QMessageBox::Ok, &seen);
    CommandInterpreter::instance()->execute(u"m_findnext"_s);
    QCOMPARE(seen, u"Ничего не найдено"_s);
    QCOMPARE(editor->selStart(), qsizetype(6));
    // Without "Не скрывать окно" a found match closes the window.
    dialog->findChild<QCheckBox *>(u"NOCLOSE"_s)->setChecked(false);
    dialog->findChild<QPushButton *>(u"FINDBUT"_s)->click();
    QVERIFY(!dialog->isVisible());
}

void TestFileWindows::findFromCaretMovesOn() {
    QVERIFY(showWindow());
    CodeEditor *editor = openDocument(u"a.html"_s, "x1 x2 x3");
    QVERIFY(editor);
    // The caret sits just after the first x, so a search from the caret must skip it and land on
    // the x at offset 3.
    editor->setCaret(1);
    FindReplaceDialog *dialog = findWindow();
    QVERIFY(dialog);
    dialog->findChild<QCheckBox *>(u"NOCLOSE"_s)->setChecked(true);
    dialog->findChild<QCheckBox *>(u"FROMCARETPOS"_s)->setChecked(true);
    dialog->whatField()->setEditText(u"X"_s);
    dialog->find();
    QCOMPARE(editor->selStart(), qsizetype(3));
    // The next search starts past the current selection, so it reaches the third x at 6.
    dialog->find();
    QCOMPARE(editor->selStart(), qsizetype(6));
    // With exact case nothing matches an upper-case X.
    dialog->findChild<QCheckBox *>(u"_REG"_s)->setChecked(true);
    editor->setCaret(0);
    answerNextModal(QMessageBox::Ok);
    dialog->find();
    QCOMPARE(editor->selLength(), qsizetype(0));
}

void TestFileWindows::historyByWholeEntries() {
    QVERIFY(showWindow());
    QVERIFY(openDocument(u"a.html"_s, "ab b"));
    FindReplaceDialog *dialog = findWindow();
    QVERIFY(dialog);
    dialog->findChild<QCheckBox *>(u"NOCLOSE"_s)->setChecked(true);
    for (const QString &what : {u"ab"_s, u"ab"_s, u"b"_s}) {
        dialog->whatField()->setEditText(what);
        // "ab" is searched twice so that the history can be checked for duplicates.
        dialog->find();
    }
    const QString sep = u"\u00A4\u00AC"_s;
    // The repeated "ab" is stored once, and each entry is followed by the two-character separator.
    QCOMPARE(ProgramSettings::instance()->text(u"FINDWORDS"_s), u"ab"_s + sep + u"b"_s + sep);
    // The drop-down also holds the two distinct entries only.
    QCOMPARE(dialog->whatField()->count(), 2);
    // The replacement field records its own text; an empty one is no entry.
    dialog->whatField()->setEditText(u"zz"_s);
    // The replace shows a message box, answered in advance.
    answerNextModal(QMessageBox::Ok);
    dialog->replace();
    // The replacement field was empty, so nothing is recorded for it.
    QCOMPARE(ProgramSettings::instance()->text(u"REPLACEWORDS"_s), QString());
    // The drop-downs come from the stored value when the window is shown again.
    dialog->hide();
    dialog->whatField()->clear();
    QVERIFY(findWindow());
    // The field was cleared above, so these three entries can only come from the stored value,
    // which now also holds "zz".
    QCOMPARE(dialog->whatField()->count(), 3);
    QCOMPARE(dialog->whatField()->itemText(1), u"b"_s);
}

void TestFileWindows::memoMarkers() {
    QVERIFY(showWindow());
    CodeEditor *editor = openDocument(u"a.html"_s, "<p>\r\n\tx</p>");
    QVERIFY(editor);
    // A selection goes into "Что" with markers.
    editor->setSelection(0, editor->textLength());
    FindReplaceDialog *dialog = findWindow();
    QVERIFY(dialog);
    // The CR LF pair becomes "[/]" and the tab becomes "[-]".
    QCOMPARE(dialog->whatField()->currentText(), u"<p>[/][-]x</p>"_s);
    dialog->findChild<QToolButton *>(u"WITHTXT"_s)->click();
    QVERIFY(dialog->memo()->isVisible());
    type(dialog->memo(), u"a\nb"_s);
    // Ctrl+Return accepts the memo: it closes, its text goes into the field, and the dialog stays
    // open.
    QTest::keyClick(dialog->memo(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!dialog->memo()->isVisible());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->withField()->currentText(), u"a[/]b"_s);
    // The memo shows the field with real breaks; Esc leaves the field as it was.
    dialog->findChild<QToolButton *>(u"WHATTXT"_s)->click();
    // The memo turns the markers back into real characters, with a plain LF for "[/]" and a tab
    // for "[-]".
    QCOMPARE(dialog->memo()->toPlainText(), u"<p>\n\tx</p>"_s);
    type(dialog->memo(), u"zzz"_s);
    QTest::keyClick(dialog->memo(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->whatField()->currentText(), u"<p>[/][-]x</p>"_s);
}

void TestFileWindows::replaceInDocumentIsOneUndoStep() {
    QVERIFY(showWindow());
    CodeEditor *editor = openDocument(u"a.html"_s, "Aa\r\naA");
    QVERIFY(editor);
    FindReplaceDialog *dialog = findWindow();
    QVERIFY(dialog);
    dialog->whatField()->setEditText(u"a"_s);
    dialog->withField()->setEditText(u"b[/]"_s);
    dialog->findChild<QPushButton *>(u"_REPLACE"_s)->click();
    // The search ignores case, so all four letters of "Aa\r\naA" become "b" plus a line break,
    // giving the doubled break in the middle.
    QCOMPARE(editor->text(), u"b\r\nb\r\n\r\nb\r\nb\r\n"_s);
    // NOCLOSE is not set in this test, so the replace closes the window.
    QVERIFY(!dialog->isVisible());
    // A single undo reverts all four replacements.
    editor->undo();
    QCOMPARE(editor->text(), u"Aa\r\naA"_s);
    // Exact case.
    QVERIFY(findWindow());
    dialog->findChild<QCheckBox *>(u"_REG"_s)->setChecked(true);
    dialog->withField()->setEditText(u"b"_s);
    dialog->replace();
    // With exact case only the two lower-case a's change.
    QCOMPARE(editor->text(), u"Ab\r\nbA"_s);
}

void TestFileWindows::replaceInSelection() {
    QVERIFY(showWindow());
    CodeEditor *editor = openDocument(u"a.html"_s, "aaaa");
    QVERIFY(editor);
    FindReplaceDialog *dialog = findWindow();
    QVERIFY(dialog);
    // Only the two middle letters are selected; the outer ones must survive the replace.
    editor->setSelection(1, 2);
    dialog->findChild<QRadioButton *>(u"_SELTEXT"_s)->setChecked(true);
    dialog->whatField()->setEditText(u"a"_s);
    dialog->withField()->setEditText(u"b"_s);
    dialog->replace();
    QCOMPARE(editor->text(), u"abba"_s);
}

void TestFileWindows::replaceInFiles() {
    QVERIFY(showWindow());
    const QByteArray hello1251("\xCF\xF0\xE8\xE2\xE5\xF2");
    const QByteArray world1251("\xCC\xE8\xF0");
    const QString utf8 = m_fixture->writeFile(u"u.html"_s, u"<p>Привет</p>\n"_s.toUtf8());
    const QString cp = m_fixture->writeFile(u"w.htm"_s, "<p>" + hello1251 + "</p>\r\n");
    const QString openClean = m_fixture->writeFile(u"clean.html"_s, "Привет\n");
    // Two files with the same text, both opened below; only the second gets an unsaved edit.
    const QString openDirty = m_fixture->writeFile(u"dirty.html"_s, "Привет\n");
    QVERIFY(form()->openFile(openClean));
    CodeEditor *clean = context().editor();
    QVERIFY(form()->openFile(openDirty));
    CodeEditor *dirty = context().editor();
    dirty->setCaret(0);
    // Inserts "x" at the start, so this tab has unsaved changes.
    dirty->replaceSelection(u"x"_s);

    FindReplaceDialog *dialog = findWindow();
    QVERIFY(dialog);
    dialog->addDocuments({utf8, m_fixture->file(u"gone.html"_s), cp, openClean, openDirty, utf8});
    QCOMPARE(dialog->documentList()->count(), 4); // the missing one and the repeat are not listed
    // Adding documents switches the scope to the document list.
    QVERIFY(dialog->findChild<QRadioButton *>(u"_DOCS"_s)->isChecked());
    // A file that disappears after being listed is reported; the rest go on.
    const QString vanishing = m_fixture->writeFile(u"vanishing.css"_s, "привет");
    dialog->addDocuments({vanishing});
    // Removed after it was listed, so the replace meets a file that no longer exists.
    QFile::remove(vanishing);
    // The lower-case pattern must match the capitalised word in every file, so the search ignores
    // case by default.
    dialog->whatField()->setEditText(u"привет"_s);
    dialog->withField()->setEditText(u"Мир"_s);
    QString report;
    answerNextModal(QMessageBox::Ok, &report);
    dialog->replace();
    QVERIFY(report.startsWith(u"Замена завершена"_s));
    // The open file with unsaved edits is named in the report and, as checked below, left
    // unchanged on disk.
    QVERIFY2(report.contains(u"dirty.html"_s), qPrintable(report));
    QVERIFY2(report.contains(u"vanishing.css"_s), qPrintable(report));
    QVERIFY(!report.contains(u"clean.html"_s));
    QCOMPARE(readAll(utf8), u"<p>Мир</p>\n"_s.toUtf8());
    // The file that was not UTF-8 gets the replacement bytes in its own byte form, not in UTF-8.
    QCOMPARE(readAll(cp), "<p>" + world1251 + "</p>\r\n");
    QCOMPARE(readAll(openClean), u"Мир\n"_s.toUtf8());
    QCOMPARE(readAll(openDirty), u"Привет\n"_s.toUtf8());
    // The clean tab shows the new file and is not marked changed; the changed one is as it was.
    QCOMPARE(clean->text(), u"Мир\r\n"_s);
    QVERIFY(!context().openDocumentChanged(openClean));
    // Not the current tab, so nothing else puts its flag right: its tab shows no changed mark.
    QVERIFY(!clean->isModified());
    QCOMPARE(dirty->text(), u"xПривет\r\n"_s);
    // The wait window shown during the work must be hidden again afterwards.
    QVERIFY(!context().waitWindow()->isVisible());
}

void TestFileWindows::documentProperties() {
    QVERIFY(showWindow());
    m_fixture->writeFile(u"my site/img/a.png"_s, QByteArray(4800, 'x'));
    QString text =
        u"<img src=\"img/a.png\"><script src=\"https://cdn.example/x.js\"></script>\r\n"_s;
    // Pads the second line with z so the whole text is exactly 9600 characters: 9600 minus the
    // first line minus 2 for the closing CR LF. It is all ASCII, so the size in bytes is also
    // 9600.
    text += QString(9600 - text.size() - 2, u'z') + u"\r\n"_s;
    CodeEditor *editor = openDocument(u"my site/page.html"_s, text.toUtf8());
    QVERIFY(editor);
    QCOMPARE(editor->textLength(), qsizetype(9600));
    QMap<QString, QString> rows;
    QStringList resources;
    QString opened;
    // Queued before the command because the properties dialog is modal and windows_docinfo only
    // returns once OK closes it.
    onModal<DocumentPropertiesDialog>([&](DocumentPropertiesDialog *d) {
        for (const QString &key :
             {u"Формат документа"_s, u"Файл"_s, u"URL просмотра"_s, u"Размер"_s, u"Строк"_s,
              u"Вес ресурсов"_s, u"Загрузка через 56K модем"_s})
            rows[key] = d->value(key);
        for (int i = 0; i < d->resources()->count(); ++i)
            resources << d->resources()->item(i)->text();
        // A remote resource opens in the browser.
        emit d->resources()->itemDoubleClicked(d->resources()->item(1));
        d->findChild<QPushButton *>(u"OK"_s)->click();
    });
    CommandInterpreter::instance()->execute(u"windows_docinfo"_s);
    QCOMPARE(rows[u"Формат документа"_s], u"Веб-страница"_s);
    QCOMPARE(rows[u"Файл"_s], context().documentPath());
    // The view URL has exactly three slashes, writes the space as %20, and names temp_page.html in
    // the same folder rather than page.html.
    QVERIFY2(rows[u"URL просмотра"_s].startsWith(u"file:///"_s) &&
                 !rows[u"URL просмотра"_s].startsWith(u"file:////"_s) &&
                 rows[u"URL просмотра"_s].endsWith(u"/my%20site/temp_page.html"_s),
             qPrintable(rows[u"URL просмотра"_s]));
    QVERIFY(rows[u"Размер"_s].endsWith(u"килобайт   (9600 символов)"_s));
    // The closing CR LF does not start a third line.
    QCOMPARE(rows[u"Строк"_s], u"2"_s);
    // 4800 bytes show as 4 kb, so the figure is cut down, not rounded (4800/1024 and 4800/1000
    // would both round to 5).
    QCOMPARE(rows[u"Вес ресурсов"_s], u"4 kb"_s);
    // These figures are consistent with 8 bits per byte at 56000 bit/s, rounded up: 9600 bytes
    // take 1.37 s, giving 2, and 9600 + 4800 bytes take 2.06 s, giving 3.
    QCOMPARE(rows[u"Загрузка через 56K модем"_s], u"2 сек. страница, 3 сек. с ресурсами"_s);
    QCOMPARE(resources, (QStringList{u"img/a.png"_s, u"https://cdn.example/x.js"_s}));
    // Only the double-clicked remote resource was handed to the desktop; the local image was not.
    QCOMPARE(m_opened, QStringList{u"https://cdn.example/x.js"_s});
}

void TestFileWindows::wrapLines() {
    QVERIFY(showWindow());
    CodeEditor *editor = openDocument(u"a.html"_s, "a\r\n\r\nb\r\nc\r\n");
    QVERIFY(editor);
    editor->setSelection(0, 8); // "a", "", "b" and the break after "b"
    onModal<LineWrapDialog>([](LineWrapDialog *d) {
        d->findChild<QPlainTextEdit *>(u"LCODE"_s)->setPlainText(u"<li>[n] "_s);
        d->findChild<QPlainTextEdit *>(u"RCODE"_s)->setPlainText(u"</li>"_s);
        d->findChild<QLineEdit *>(u"NUM"_s)->setText(u"5"_s);
        d->findChild<QPushButton *>(u"OK"_s)->click();
    });
    CommandInterpreter::instance()->execute(u"tools_obram"_s);
    // "[n]" is numbered from 5. The empty line is left bare and takes no number, so "b" gets 6,
    // and "c" lies outside the selection.
    QCOMPARE(editor->text(), u"<li>5 a</li>\r\n\r\n<li>6 b</li>\r\nc\r\n"_s);
    // One undo step.
    editor->undo();
    QCOMPARE(editor->text(), u"a\r\n\r\nb\r\nc\r\n"_s);
    // Without a selection nothing changes.
    editor->setCaret(0);
    // apply is called directly, with the caret and no selection.
    onModal<LineWrapDialog>([](LineWrapDialog *d) { d->apply(); });
    CommandInterpreter::instance()->execute(u"tools_obram"_s);
    QCOMPARE(editor->text(), u"a\r\n\r\nb\r\nc\r\n"_s);
}

void TestFileWindows::filePanelListsAndOpens() {
    QVERIFY(showWindow());
    FilePanel *panel = form()->findChild<FilePanel *>();
    QVERIFY(panel);
    for (const QString &name :
         {u"a.html"_s, u"b.shtml"_s, u"c.css"_s, u".htaccess"_s, u"d.txt"_s, u"temp_index.html"_s})
        m_fixture->writeFile(name, "x");
    panel->selectFolder(m_fixture->folder());
    QStringList names;
    for (int i = 0; i < panel->fileList()->count(); ++i)
        names << panel->fileList()->item(i)->text();
    // d.txt is hidden by the default filter and temp_index.html by its prefix. The names are
    // sorted, so the dot file comes first.
    QCOMPARE(names, (QStringList{u".htaccess"_s, u"a.html"_s, u"b.shtml"_s, u"c.css"_s}));
    panel->filterBox()->setCurrentIndex(8); // txt
    QCOMPARE(panel->fileList()->count(), 1);
    panel->filterBox()->setCurrentIndex(0);
    // Opening a listed file makes it the current document; the tree follows it.
    panel->fileList()->setCurrentRow(1);
    emit panel->fileList()->itemDoubleClicked(panel->fileList()->currentItem());
    QCOMPARE(QFileInfo(context().documentPath()).fileName(), u"a.html"_s);
    // After the open, the panel's folder is the folder of the new current document.
    QCOMPARE(panel->folder(), QFileInfo(context().documentPath()).absolutePath());
    // The splitter never lets either part shrink below 100 pixels, nor crosses over.
    QCOMPARE(FilePanel::clampedSplitterTop(50, 400), 100);
    QCOMPARE(FilePanel::clampedSplitterTop(350, 400), 300);
    // A total of 150 cannot give both parts 100, so the top part keeps its 100.
    QCOMPARE(FilePanel::clampedSplitterTop(120, 150), 100);
}

void TestFileWindows::filePanelProgramsAreNeverRun() {
    QVERIFY(showWindow());
    FilePanel *panel = form()->findChild<FilePanel *>();
    QVERIFY(panel);
    const QString program = m_fixture->writeFile(u"setup.EXE"_s, "#!/bin/sh\nexit 0\n");
    // Sets the owner-execute bit, so the file is a runnable script; the "rwx" check below reads
    // this back.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    // Index 1 is a filter under which the program is the only file listed.
    panel->filterBox()->setCurrentIndex(1);
    panel->selectFolder(m_fixture->folder());
    QCOMPARE(panel->fileList()->count(), 1);
    const int tabs = form()->documentTabs()->count();
    panel->fileList()->setCurrentRow(0);
    // The file goes to the desktop open action; the panel opens no tab and runs nothing itself.
    panel->openSelected();
    QCOMPARE(m_opened, QStringList{program});
    QCOMPARE(form()->documentTabs()->count(), tabs);
    panel->showSelectedInFolder();
    QCOMPARE(m_opened.last(), u"folder:"_s + program);
    // Without a file manager the program's own box tells about the file.
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    // The showProperties stub from init fails, so the panel shows its own box naming the file and
    // its permissions.
    panel->showSelectedProperties();
    QVERIFY2(seen.contains(u"setup.EXE"_s) && seen.contains(u"rwx"_s), qPrintable(seen));
}

void TestFileWindows::filePanelDelete() {
    QVERIFY(showWindow());
    FilePanel *panel = form()->findChild<FilePanel *>();
    QVERIFY(panel);
    const QString file = m_fixture->writeFile(u"old.html"_s, "x");
    panel->selectFolder(m_fixture->folder());
    panel->fileList()->setCurrentRow(0);
    QString question;
    // Answering No must leave the trash untouched.
    answerNextModal(QMessageBox::No, &question);
    panel->deleteSelected();
    QCOMPARE(question, u"Переместить файл «old.html» в корзину?"_s);
    QVERIFY(m_trashed.isEmpty());
    // The trash refuses: the file stays and the user is told.
    m_trashWorks = false;
    answerNextModal(QMessageBox::Yes);
    QString message;
    // The failure box appears only after the question has been answered, so its answer is queued
    // 300 ms later than the Yes.
    QTimer::singleShot(300, [&message] { answerNextModal(QMessageBox::Ok, &message); });
    panel->deleteSelected();
    QCOMPARE(m_trashed, QStringList{file});
    QVERIFY(QFile::exists(file));
    QVERIFY2(message.contains(u"Не удалось"_s), qPrintable(message));
    m_trashWorks = true;
    // Reselects the file, which is still listed after the failed attempt.
    panel->fileList()->setCurrentRow(0);
    answerNextModal(QMessageBox::Yes);
    panel->deleteSelected();
    QVERIFY(!QFile::exists(file));
    // After a successful delete the list drops the file.
    QCOMPARE(panel->fileList()->count(), 0);
}

void TestFileWindows::collapseButton() {
    QVERIFY(showWindow());
    auto *button = form()->findChild<QToolButton *>(u"FOLDCL"_s);
    QVERIFY(button);
    QCOMPARE(button->text(), u"«"_s);
    button->click();
    QVERIFY(form()->sidePanel()->isHidden());
    QCOMPARE(button->text(), u"»"_s);
    // The collapsed state is stored in the settings, which the next window reads.
    QCOMPARE(ProgramSettings::instance()->flag(u"FOLDERSPANEL"_s), false);
    // The next start keeps it collapsed.
    QVERIFY(m_fixture->showWindow());
    QVERIFY(form()->sidePanel()->isHidden());
    // Looked up again from the current form rather than reusing the earlier pointer.
    button = form()->findChild<QToolButton *>(u"FOLDCL"_s);
    QCOMPARE(button->text(), u"»"_s);
    button->click();
    QVERIFY(!form()->sidePanel()->isHidden());
    QCOMPARE(ProgramSettings::instance()->flag(u"FOLDERSPANEL"_s), true);
}

void TestFileWindows::commandsFromMenus() {
    QVERIFY(showWindow());
    for (const QString &command :
         {u"windows_find"_s, u"m_findnext"_s, u"windows_docinfo"_s, u"tools_obram"_s})
        QVERIFY2(CommandInterpreter::instance()->isAvailable(command), qPrintable(command));
    auto *menu = form()->menuBar()->findChild<QMenu *>(u"MENU_SEARCH"_s);
    QVERIFY(menu);
    QStringList captions;
    for (QAction *a : menu->actions())
        if (!a->isSeparator() && a->isEnabled())
            captions << a->text();
    // The search menu offers exactly four enabled commands, separators excluded.
    QCOMPARE(captions.size(), 4);
}

QTEST_MAIN(TestFileWindows)
#include "tst_filewindows.moc"
