// Documents in tabs on the real window: opening, converting, saving and closing files.
#include "commands/toolbarbuilder.h"
#include "editor/codeeditor.h"
#include "foundation/encodings.h"
#include "foundation/zkvstore.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"

#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// Each test gets a new fixture from init, with the window already shown and one tab holding the
// new document of the first start. Tests write files into the fixture folder, open them, and check
// tabs, editor text, encoding numbers, saved bytes and log lines.
class TestDocuments : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void bomIsDropped();
    void bomFileIsNotChanged();
    void mixedBreaks_data();
    void mixedBreaks();
    void toolbarAgreesWithSaveItem();
    void binaryFileAsksFirst();
    void invalidUtf8KeepsEverything();
    void convertingAsksAboutStrayBytes_data();
    void convertingAsksAboutStrayBytes();
    void alreadyOpen();
    void newDocumentNames();
    void closingLastAndAll();
    void changedTest();
    void changedAfterOutsideWrite();
    void answerNoOffersRestore();
    void dragTabKeepsEditors();
    void saveAsOverExistingFile();
    void saveAsNewRemovesPlaceholder();
    void failedSaveKeepsText();
    void saveAsOntoOwnPlaceholder();
    void charsetCommand();
    void missingCharactersAreNotLost();
    void ownNewDocumentFileIsNotDeleted();
    void unreadableFileIsReported();

private:
    QStringList logLines() const;
    QByteArray readFile(const QString &path);
    MainWindow *form() const { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void TestDocuments::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(m_fixture->showWindow());
}

void TestDocuments::cleanup() {
    m_fixture.reset();
}

// Collects every log line's tool tip, newest first, which is the text the checks compare.
QStringList TestDocuments::logLines() const {
    QStringList lines;
    for (int i = 0; i < form()->logList()->count(); ++i)
        lines << form()->logList()->item(i)->toolTip();
    return lines;
}

// An unreadable file gives an empty array.
QByteArray TestDocuments::readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// In these rows encoding 1 goes with the Windows-1251 meta tag, 2 with UTF-8 and 3 with KOI8-R.
// The last three rows hold plain ASCII with no meta tag and are read as 1. The text column is what
// the editor must show, where every break is CR LF.
void TestDocuments::roundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    const QString cyr = QStringLiteral("Привет, ёжик! №5 «цитата»");
    const QString meta8 = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                         "charset=utf-8\">");
    const QString metaK = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                         "charset=koi8-r\">");
    const QString metaW = QStringLiteral("<meta charset=\"windows-1251\">");
    // Builds the file bytes from text in a given encoding, with question marks for characters it
    // cannot hold.
    const auto bytes = [](const QString &text, int encoding) {
        return encodings::encode(text, encoding, encodings::Unmappable::QuestionMark);
    };
    QTest::newRow("1251 CR LF") << bytes(metaW + "\r\n<p>" + cyr + "</p>\r\n", 1) << 1
                                << metaW + "\r\n<p>" + cyr + "</p>\r\n";
    QTest::newRow("utf-8 LF") << (meta8 + "\n<p>" + cyr + "</p>\n").toUtf8() << 2
                              << meta8 + "\r\n<p>" + cyr + "</p>\r\n";
    // UTF-8 is found from the Cyrillic bytes alone, with no meta tag.
    QTest::newRow("utf-8 without meta") << ("<p>" + cyr + "</p>\n<p>" + cyr + "</p>").toUtf8() << 2
                                        << "<p>" + cyr + "</p>\r\n<p>" + cyr + "</p>";
    QTest::newRow("koi8-r") << bytes(metaK + "\r\n" + cyr + "\r\n", 3) << 3
                            << metaK + "\r\n" + cyr + "\r\n";
    // Inside the editor every break is CR LF; unedited, the file keeps each of its own.
    QTest::newRow("mixed breaks") << QByteArray("a\r\nb\nc\rd") << 1
                                  << QStringLiteral("a\r\nb\r\nc\r\nd");
    QTest::newRow("lone CR breaks") << QByteArray("a\rb\r") << 1 << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("no break at all") << QByteArray("<b>x</b>") << 1 << QStringLiteral("<b>x</b>");
}

// Opening must give the row's encoding and text and leave the document unchanged. Saving unedited
// must then write back the exact bytes, whatever breaks they had.
void TestDocuments::roundTrip() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    const QString path = m_fixture->writeFile(QStringLiteral("rt.html"), bytes);
    QVERIFY(form()->openFile(path));
    QCOMPARE(form()->currentEncoding(), encoding);
    QCOMPARE(form()->currentEditor()->text(), text);
    QVERIFY(!form()->documents().isDocumentChanged());
    QVERIFY(form()->documents().saveDocument(path));
    QCOMPARE(readFile(path), bytes);
    // An edit and its undo leave the document unchanged again.
    form()->currentEditor()->replaceSelection(QStringLiteral("x"));
    QVERIFY(form()->documents().isDocumentChanged());
    form()->currentEditor()->undo();
    QVERIFY(!form()->documents().isDocumentChanged());
}

// The UTF-8 byte-order mark is recognised but not shown in the editor. Saving writes the file
// without it, so the saved bytes equal the original from offset 3.
void TestDocuments::bomIsDropped() {
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") +
                             QStringLiteral("<meta charset=\"utf-8\">\n<p>Ёлка</p>\n").toUtf8();
    const QString path = m_fixture->writeFile(QStringLiteral("bom.html"), bytes);
    QVERIFY(form()->openFile(path));
    QCOMPARE(form()->currentEncoding(), 2);
    QVERIFY(form()->currentEditor()->text().startsWith(QLatin1String("<meta")));
    QVERIFY(form()->documents().saveDocument(path));
    QCOMPARE(readFile(path), bytes.mid(3));
}

void TestDocuments::bomFileIsNotChanged() {
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + QStringLiteral("<p>Ёлка</p>\n").toUtf8();
    const QString path = m_fixture->writeFile(QStringLiteral("bom2.html"), bytes);
    QVERIFY(form()->openFile(path));
    CodeEditor *e = form()->currentEditor();
    // A blank line at the end makes the test read the file: its mark is no difference.
    e->setCaret(e->textLength());
    e->replaceSelection(QStringLiteral("\r\n"));
    QVERIFY(!form()->documents().isDocumentChanged());
    // Closing does not ask; a question would be cancelled and seen.
    QString seen;
    answerNextModal(QMessageBox::Cancel, &seen, 5);
    QVERIFY(form()->documents().closeDocument(form()->documentTabs()->currentIndex()));
    QTest::qWait(100); // the answering timer is over before the next test
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    // Nothing was saved, so the file still has its byte-order mark.
    QCOMPARE(readFile(path), bytes);
}

// Break kinds are counted, and the most frequent wins once the file is edited. LF 2, CR LF 1, CR 1
// gives LF; CR 2, LF 1 gives CR; one CR LF against one LF is a tie and gives CR LF. The edited
// bytes are the typed x followed by the text with every break made that kind.
void TestDocuments::mixedBreaks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("edited");
    QTest::addColumn<QString>("breakName");
    QTest::newRow("LF most") << QByteArray("a\nb\r\nc\nd\re") << QByteArray("xa\nb\nc\nd\ne")
                             << "LF";
    QTest::newRow("CR most") << QByteArray("a\rb\rc\nd") << QByteArray("xa\rb\rc\rd") << "CR";
    QTest::newRow("tie takes CR LF")
        << QByteArray("a\r\nb\nc") << QByteArray("xa\r\nb\r\nc") << "CR LF";
}

void TestDocuments::mixedBreaks() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, edited);
    QFETCH(QString, breakName);
    const QString path = m_fixture->writeFile(QStringLiteral("mixed.html"), bytes);
    QVERIFY(form()->openFile(path));
    CodeEditor *e = form()->currentEditor();
    // Every break counts two, as everywhere else in the program.
    const QString crlf = QString::fromLatin1(edited.mid(1))
                             .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                             .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                             .replace(QLatin1String("\n"), QLatin1String("\r\n"));
    QCOMPARE(e->text(), crlf);
    QCOMPARE(e->textLength(), crlf.size());

    // Unedited, neither saving nor saving elsewhere changes a byte.
    const QString copy = m_fixture->file(QStringLiteral("copy.html"));
    QVERIFY(form()->documents().saveDocument(path));
    QCOMPARE(readFile(path), bytes);
    // From here the document's path is the copy, which is why saveCurrent below writes to it.
    QVERIFY(form()->documents().saveDocumentAs(copy));
    QCOMPARE(readFile(copy), bytes);
    const int linesBefore = logLines().size();

    // Edited, it takes its most frequent break and says so once.
    e->setCaret(0);
    e->replaceSelection(QStringLiteral("x"));
    form()->documents().saveCurrent();
    QCOMPARE(readFile(copy), edited);
    // New lines sit at the top, so the first ones up to the old count are those written by this
    // save. There must be exactly one, naming the chosen break.
    const QStringList said = logLines().mid(0, logLines().size() - linesBefore);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(QStringLiteral("разные переводы строк")),
             qPrintable(said.first()));
    QVERIFY2(said.first().endsWith(QStringLiteral(" ") + breakName), qPrintable(said.first()));
    e->setCaret(0);
    e->replaceSelection(QStringLiteral("y"));
    form()->documents().saveCurrent();
    QCOMPARE(readFile(copy), "y" + edited);
    // A second edit and save adds no log line: the mixed breaks are reported once per document.
    QCOMPARE(logLines().size(), linesBefore + 1);
}

// Finds the toolbar control bound to the save command. After each step it checks that this control
// and the Save item are enabled exactly when the document has changed.
void TestDocuments::toolbarAgreesWithSaveItem() {
    auto *toolbar = form()->findChild<ToolbarBuilder *>();
    QVERIFY(toolbar);
    const QList<int> numbers = toolbar->model().numbersWithCommand(QStringLiteral("doc_save"));
    QVERIFY(!numbers.isEmpty());
    QWidget *button = toolbar->controlByNumber(numbers.first());
    QVERIFY(button);
    const QString path = m_fixture->writeFile(QStringLiteral("t.html"), "<p>a</p>\n");
    QVERIFY(form()->openFile(path));
    CodeEditor *e = form()->currentEditor();
    const auto agree = [&](bool changed, const char *step) {
        // The toolbar refreshes once the event loop runs.
        QTest::qWait(20);
        form()->updateFileMenu();
        QVERIFY2(form()->saveAction()->isEnabled() == changed, step);
        QVERIFY2(button->isEnabled() == changed, step);
    };
    agree(false, "opened");
    e->setCaret(3);
    e->replaceSelection(QStringLiteral("x"));
    agree(true, "edited");
    e->undo();
    agree(false, "undone to the saved text");
    e->setCaret(e->textLength());
    e->replaceSelection(QStringLiteral("\r\n\r\n"));
    // Blank lines added at the end are not a change.
    agree(false, "blank lines at the end");
    e->setCaret(0);
    e->replaceSelection(QStringLiteral("y"));
    agree(true, "edited again");
    form()->documents().saveCurrent();
    agree(false, "saved");
}

// The file holds every byte value twice, 512 bytes in all, and the program asks before opening it.
void TestDocuments::binaryFileAsksFirst() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    all += all;
    const QString path = m_fixture->writeFile(QStringLiteral("blob.bin"), all);
    answerNextModal(QMessageBox::No);
    // Answering No leaves only the initial tab.
    QVERIFY(!form()->openFile(path));
    QCOMPARE(form()->documentTabs()->count(), 1);

    answerNextModal(QMessageBox::Yes);
    QVERIFY(form()->openFile(path));
    QCOMPARE(form()->currentPath(), path);
    QVERIFY(form()->documents().saveDocument(path));
    // Opened after Yes, the file saves back every byte unchanged.
    QCOMPARE(readFile(path), all);
}

void TestDocuments::invalidUtf8KeepsEverything() {
    // Stray bytes of each kind amid Cyrillic UTF-8: a Windows-1251 letter, the UTF-16
    // byte-order mark, an encoded surrogate, a sequence cut short at the end.
    const QByteArray bytes = QStringLiteral("<p>Привет мир, это текст</p>\n").toUtf8() +
                             QByteArray("\xC0 \xFF\xFE \xED\xA0\x80 tail\n\xE2\x82");
    const QString path = m_fixture->writeFile(QStringLiteral("bad.html"), bytes);
    QVERIFY(form()->openFile(path));
    QCOMPARE(form()->currentEncoding(), 2);
    CodeEditor *editor = form()->currentEditor();
    QVERIFY(editor->strayByteBase() != 0);
    const QString text = editor->text();
    QVERIFY(text.contains(QStringLiteral("Привет мир")));
    QVERIFY(text.contains(QLatin1String(" tail")));
    QVERIFY(!text.contains(QStringLiteral("А"))); // not \xC0 read as its Windows-1251 letter
    QVERIFY(!form()->documents().isDocumentChanged());
    // Said once, with the count and where the first one is.
    const QString told = MessageLog::lineOf(form()->logList()->item(0)).message;
    // The stray bytes count 8: one, two, three and two in the groups written above. The first sits
    // at byte offset 46, just after the 46 bytes of the UTF-8 first line.
    QVERIFY2(told.contains(QLatin1String("bad.html")) && told.contains(QLatin1String(": 8,")) &&
                 told.contains(QLatin1String(" 46.")),
             qPrintable(told));

    // Typed elsewhere, saved: every stray byte is where it was.
    editor->setCaret(3);
    editor->replaceSelection(QStringLiteral("Ж"));
    QVERIFY(form()->documents().saveDocument(path));
    // The letter typed after <p> adds its two UTF-8 bytes there; every other byte, stray ones
    // included, is written back unchanged.
    QCOMPARE(readFile(path), bytes.left(3) + "\xD0\x96" + bytes.mid(3));
    QVERIFY(!form()->documents().isDocumentChanged());
}

// Each row gives the answer to the question about stray bytes, the encoding asked for and expected
// afterwards, and the bytes the file must then hold. Yes keeps the two stray bytes as they were,
// No turns them into letters of the new encoding, and Cancel leaves the UTF-8 file as it was.
void TestDocuments::convertingAsksAboutStrayBytes_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("saved");
    const QByteArray start = QStringLiteral("<p>Ёж</p>\n").toUtf8() + "\xC0\xFF";
    QTest::newRow("kept as bytes")
        << int(QMessageBox::Yes) << 1 << QByteArray("<p>\xA8\xE6</p>\n\xC0\xFF");
    QTest::newRow("kept as bytes in KOI8-R")
        << int(QMessageBox::Yes) << 3 << QByteArray("<p>\xB3\xD6</p>\n\xC0\xFF");
    QTest::newRow("turned into letters")
        << int(QMessageBox::No) << 3 << QByteArray("<p>\xB3\xD6</p>\n\xE1\xD1");
    QTest::newRow("cancelled") << int(QMessageBox::Cancel) << 2 << start;
}

void TestDocuments::convertingAsksAboutStrayBytes() {
    QFETCH(int, answer);
    QFETCH(int, encoding);
    QFETCH(QByteArray, saved);
    const QString path = m_fixture->writeFile(QStringLiteral("conv.txt"),
                                              QStringLiteral("<p>Ёж</p>\n").toUtf8() + "\xC0\xFF");
    QVERIFY(form()->openFile(path));
    QCOMPARE(form()->currentEncoding(), 2);
    QString asked;
    answerNextModal(QMessageBox::StandardButton(answer), &asked);
    // For the cancelled row the expected encoding is 2, so the switch asked for is to 1, and the
    // check shows it did not happen.
    form()->documents().setDocumentEncoding(encoding == 2 ? 1 : encoding);
    // The question must give the count of stray bytes, here 2.
    QVERIFY(asked.contains(QLatin1String("(2)")));
    QCOMPARE(form()->currentEncoding(), encoding);
    // Changing the encoding saves the file at once and leaves the document unchanged.
    QCOMPARE(readFile(path), saved);
    QVERIFY(!form()->documents().isDocumentChanged());
}

void TestDocuments::alreadyOpen() {
    const QString path = m_fixture->writeFile(QStringLiteral("Index.html"), "<p>x</p>");
    QVERIFY(form()->openFile(path));
    const int tabs = form()->documentTabs()->count();
    // Moving to tab 0 first lets the later currentPath check show that the tab already holding the
    // file was brought forward.
    form()->documents().setCurrentTab(0);
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    // The same file by another spelling of its path.
    QVERIFY(!form()->openFile(m_fixture->folder() + QStringLiteral("/./Index.html")));
    // The box shows the program's CR LF as a plain line break.
    QCOMPARE(seen.replace(QLatin1String("\r\n"), QLatin1String("\n")),
             QStringLiteral("Документ уже открыт\n[ Index.html ]"));
    QCOMPARE(form()->documentTabs()->count(), tabs);
    QCOMPARE(form()->currentPath(), path);
    // Another letter case is another file on Linux.
    const QString other = m_fixture->writeFile(QStringLiteral("index.html"), "<p>y</p>");
    QVERIFY(form()->openFile(other));
    QCOMPARE(form()->documentTabs()->count(), tabs + 1);
}

// The new document of the first start is new_document.html. The next one is numbered 2 and gets
// its file in the program folder, and its editor, on the second tab, is MM1.
void TestDocuments::newDocumentNames() {
    QCOMPARE(QFileInfo(form()->currentPath()).fileName(), QStringLiteral("new_document.html"));
    form()->newDocument();
    QCOMPARE(QFileInfo(form()->currentPath()).fileName(), QStringLiteral("new_document2.html"));
    QVERIFY(QFile::exists(m_fixture->programFile(QStringLiteral("new_document2.html"))));
    QCOMPARE(form()->currentEditor()->objectName(), QStringLiteral("MM1"));
}

// Closing the only tab opens a new document in its place and deletes the old placeholder file.
// After closeAll, the single new document's editor is named MM0 again.
void TestDocuments::closingLastAndAll() {
    QVERIFY(form()->documents().closeDocument(0));
    QCOMPARE(form()->documentTabs()->count(), 1);
    QVERIFY(form()->currentIsNew());
    QVERIFY(!QFile::exists(m_fixture->programFile(QStringLiteral("new_document.html"))));
    form()->openFile(m_fixture->writeFile(QStringLiteral("a.css"), "a{}"));
    form()->openFile(m_fixture->writeFile(QStringLiteral("b.css"), "b{}"));
    QVERIFY(form()->documents().closeAll());
    QCOMPARE(form()->documentTabs()->count(), 1);
    QVERIFY(form()->currentIsNew());
    QCOMPARE(form()->currentEditor()->objectName(), QStringLiteral("MM0"));
}

// Blank and whitespace-only lines added at the end do not count as a change, but typing x does.
// Saving turns the Save item off without another updateFileMenu call.
void TestDocuments::changedTest() {
    const QString path = m_fixture->writeFile(QStringLiteral("c.html"), "<p>a</p>\n");
    QVERIFY(form()->openFile(path));
    CodeEditor *e = form()->currentEditor();
    e->setCaret(e->textLength());
    e->replaceSelection(QStringLiteral("\r\n\r\n   \r\n"));
    QVERIFY2(!form()->documents().isDocumentChanged(), "blank lines at the end are no change");
    e->replaceSelection(QStringLiteral("x"));
    QVERIFY(form()->documents().isDocumentChanged());
    form()->updateFileMenu();
    QVERIFY(form()->saveAction()->isEnabled());
    form()->documents().saveCurrent();
    QVERIFY(!form()->saveAction()->isEnabled());
    QVERIFY(!form()->documents().isDocumentChanged());
}

// An outside write must make the document count as changed. Its modification time is set five
// seconds ahead so that it surely differs from the time seen at opening.
void TestDocuments::changedAfterOutsideWrite() {
    const QString path = m_fixture->writeFile(QStringLiteral("o.html"), "<p>a</p>\n");
    QVERIFY(form()->openFile(path));
    QVERIFY(!form()->documents().isDocumentChanged());
    QTest::qWait(20);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<p>changed elsewhere</p>\n");
    f.close();
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(
        f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(form()->documents().isDocumentChanged());
}

// Answering No when closing the edited file emits one backup request and leaves the file as it
// was. The restore button then brings back the text and selection as a new document and hides
// itself.
void TestDocuments::answerNoOffersRestore() {
    const QString path = m_fixture->writeFile(QStringLiteral("r.html"), "<p>a</p>\n");
    QVERIFY(form()->openFile(path));
    CodeEditor *e = form()->currentEditor();
    e->setCaret(3);
    e->replaceSelection(QStringLiteral("Изменено "));
    const QString edited = e->text();
    e->setSelection(3, 4);
    QSignalSpy backups(&form()->documents(), &DocumentManager::backupRequested);
    const int tab = form()->documentTabs()->currentIndex();
    answerNextModal(QMessageBox::No);
    QVERIFY(form()->documents().closeDocument(tab));
    QCOMPARE(backups.count(), 1);
    QCOMPARE(readFile(path), QByteArray("<p>a</p>\n"));
    QVERIFY(form()->restoreButton()->isVisible());
    QTest::mouseClick(form()->findChild<QToolButton *>(QStringLiteral("RESTOREBUT")),
                      Qt::LeftButton);
    QVERIFY(form()->currentIsNew());
    QCOMPARE(form()->currentEditor()->text(), edited);
    QCOMPARE(form()->currentEditor()->selStart(), 3);
    QCOMPARE(form()->currentEditor()->selLength(), 4);
    QVERIFY(!form()->restoreButton()->isVisible());
}

void TestDocuments::dragTabKeepsEditors() {
    // Tabs: new document, a, b -> drag 0 onto 2 gives a, b, new document.
    form()->openFile(m_fixture->writeFile(QStringLiteral("a.js"), "var a;"));
    form()->openFile(m_fixture->writeFile(QStringLiteral("b.js"), "var b;"));
    form()->documents().moveDocumentTab(0, 2);
    const QStringList names = {QStringLiteral("a.js"), QStringLiteral("b.js"),
                               QStringLiteral("new_document.html")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(QFileInfo(form()->documents().list().at(i).path).fileName(), names[i]);
        QCOMPARE(form()->documentTabs()->tabText(i), names[i]);
        // Editor object names follow tab positions after the move, while each editor keeps its own
        // text.
        QCOMPARE(form()->documents().editorAt(i)->objectName(), QStringLiteral("MM%1").arg(i));
    }
    QCOMPARE(form()->documents().editorAt(0)->text(), QStringLiteral("var a;"));
    QCOMPARE(form()->documents().editorAt(1)->text(), QStringLiteral("var b;"));
    QCOMPARE(form()->documentTabs()->currentIndex(), 2);
    QVERIFY(form()->currentIsNew());
}

// Saving over an existing file announces the replaced path once, reports the old and new paths
// through documentSavedAs, and opens nothing; the tab then shows the target's name.
void TestDocuments::saveAsOverExistingFile() {
    const QString target = m_fixture->writeFile(QStringLiteral("old.html"), "<p>old</p>");
    const QString source = m_fixture->writeFile(QStringLiteral("src.html"), "<p>new</p>");
    QVERIFY(form()->openFile(source));
    QSignalSpy replaced(&form()->documents(), &DocumentManager::fileAboutToBeReplaced);
    QSignalSpy savedAs(&form()->documents(), &DocumentManager::documentSavedAs);
    QSignalSpy opened(&form()->documents(), &DocumentManager::documentOpened);
    QVERIFY(form()->documents().saveDocumentAs(target));
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(replaced.at(0).at(0).toString(), target);
    // Saved under a new name, not opened: the two are told apart.
    QCOMPARE(savedAs.count(), 1);
    QCOMPARE(savedAs.at(0).at(0).toString(), source);
    QCOMPARE(savedAs.at(0).at(1).toString(), target);
    QCOMPARE(opened.count(), 0);
    QCOMPARE(readFile(target), QByteArray("<p>new</p>"));
    QCOMPARE(form()->currentPath(), target);
    QCOMPARE(form()->documentTabs()->tabText(form()->documentTabs()->currentIndex()),
             QStringLiteral("old.html"));
}

// Saving the new document elsewhere deletes its placeholder file and makes the document no longer
// new.
void TestDocuments::saveAsNewRemovesPlaceholder() {
    const QString placeholder = form()->currentPath();
    QVERIFY(QFile::exists(placeholder));
    form()->currentEditor()->replaceSelection(QStringLiteral("<p>Новый</p>"));
    const QString target = m_fixture->file(QStringLiteral("saved.html"));
    QVERIFY(form()->documents().saveDocumentAs(target));
    QVERIFY(!QFile::exists(placeholder));
    QVERIFY(!form()->currentIsNew());
    // A new document is saved as UTF-8? No: its record says Windows-1251.
    QCOMPARE(readFile(target), encodings::encode(QStringLiteral("<p>Новый</p>"), 1,
                                                 encodings::Unmappable::QuestionMark));
}

// The failing save shows a box and changes nothing: the text, the path and the file on disk stay
// as they were.
void TestDocuments::failedSaveKeepsText() {
    const QString path = m_fixture->writeFile(QStringLiteral("f.html"), "<p>a</p>");
    QVERIFY(form()->openFile(path));
    form()->currentEditor()->replaceSelection(QStringLiteral("x"));
    const QString before = form()->currentEditor()->text();
    // A folder that cannot exist: its parent is a file.
    const QString impossible = path + QStringLiteral("/inside.html");
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    QVERIFY(!form()->documents().saveDocumentAs(impossible));
    QVERIFY(seen.startsWith(QStringLiteral("Не удалось сохранить документ")));
    QCOMPARE(form()->currentEditor()->text(), before);
    QCOMPARE(form()->currentPath(), path);
    QCOMPARE(readFile(path), QByteArray("<p>a</p>"));
}

// Saving onto the placeholder's own path turns that file into the user's document.
void TestDocuments::saveAsOntoOwnPlaceholder() {
    const QString placeholder = form()->currentPath();
    form()->currentEditor()->replaceSelection(QStringLiteral("<p>keep</p>"));
    QVERIFY(form()->documents().saveDocumentAs(placeholder));
    QVERIFY(!form()->currentIsNew());
    QCOMPARE(readFile(placeholder), QByteArray("<p>keep</p>"));
    // Closing everything must not take the user's file for a placeholder.
    QVERIFY(form()->documents().closeAll());
    QCOMPARE(readFile(placeholder), QByteArray("<p>keep</p>"));
}

// Switching to encoding 3 rewrites the meta tag to KOI8-R, saves the file at once in that encoding
// and keeps the selection length.
void TestDocuments::charsetCommand() {
    const QString text = QStringLiteral("<meta charset=\"windows-1251\">\r\n<p>Ёжик</p>\r\n");
    const QString path = m_fixture->writeFile(
        QStringLiteral("k.html"), encodings::encode(text, 1, encodings::Unmappable::QuestionMark));
    QVERIFY(form()->openFile(path));
    form()->currentEditor()->setSelection(20, 3);
    form()->documents().setDocumentEncoding(3);
    QCOMPARE(form()->currentEncoding(), 3);
    QCOMPARE(form()->documents().list().at(form()->documentTabs()->currentIndex()).encoding, 3);
    const QByteArray saved = readFile(path);
    QVERIFY(saved.contains("charset=\"KOI8-R\""));
    QVERIFY(saved.contains('\xB3')); // Ё
    QCOMPARE(form()->currentEditor()->selLength(), 3);
    // Reopened, it reads as the same text.
    QVERIFY(form()->documents().closeDocument(form()->documentTabs()->currentIndex()));
    QVERIFY(form()->openFile(path));
    // Reopened, the file is detected as 3 from its own bytes.
    QCOMPARE(form()->currentEncoding(), 3);
    QVERIFY(form()->currentEditor()->text().contains(QStringLiteral("<p>Ёжик</p>")));
}

// In an HTML file, a character the encoding cannot hold is saved as a numeric character reference.
void TestDocuments::missingCharactersAreNotLost() {
    const QString html = m_fixture->writeFile(QStringLiteral("m.html"), "<p></p>");
    QVERIFY(form()->openFile(html));
    form()->currentEditor()->setCaret(3);
    form()->currentEditor()->replaceSelection(QStringLiteral("✓"));
    QVERIFY(form()->documents().saveDocument(html));
    QCOMPARE(readFile(html), QByteArray("<p>&#10003;</p>"));

    const QString txt = m_fixture->writeFile(QStringLiteral("m.txt"), "abc");
    QVERIFY(form()->openFile(txt));
    form()->currentEditor()->replaceSelection(QStringLiteral("✓"));
    // A plain text file has no such escape, so saving asks: No saves nothing, and Yes writes a
    // question mark. The freshly opened text file has its caret at 0, hence ?abc.
    answerNextModal(QMessageBox::No);
    QVERIFY(!form()->documents().saveDocument(txt));
    QCOMPARE(readFile(txt), QByteArray("abc"));
    answerNextModal(QMessageBox::Yes);
    QVERIFY(form()->documents().saveDocument(txt));
    QCOMPARE(readFile(txt), QByteArray("?abc"));
}

// A file named like a placeholder but opened by the user is not new, and it survives closing.
void TestDocuments::ownNewDocumentFileIsNotDeleted() {
    const QString own =
        m_fixture->writeProgramFile(QStringLiteral("new_document5.html"), "<p>mine</p>");
    QVERIFY(form()->openFile(own));
    QVERIFY(!form()->currentIsNew());
    QVERIFY(form()->documents().closeDocument(form()->documentTabs()->currentIndex()));
    QVERIFY(QFile::exists(own));
}

void TestDocuments::unreadableFileIsReported() {
    // A folder is not a document.
    QVERIFY(!form()->openFile(m_fixture->folder()));
    // A missing file also fails to open, and neither attempt adds a tab.
    QVERIFY(!form()->openFile(m_fixture->file(QStringLiteral("missing.html"))));
    QCOMPARE(form()->documentTabs()->count(), 1);
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
