// Documents in tabs on the real window: opening, converting, saving and closing files.
#include "editor/codeeditor.h"
#include "foundation/encodings.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "support/modalanswer.h"
#include "workspace/mainwindow.h"
#include "workspace/messagelog.h"

#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TestDocuments : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void bomIsDropped();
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
    QString writeFile(const QString &name, const QByteArray &bytes);
    QByteArray readFile(const QString &path);
    std::unique_ptr<QTemporaryDir> m_dir;
    MainWindow *m_form = nullptr;
};

void TestDocuments::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
    m_form = new MainWindow;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestDocuments::cleanup() {
    // Nothing may ask on the way out.
    for (int i = 0; i < m_form->documentTabs()->count(); ++i)
        m_form->editorAt(i)->setModified(false);
    delete m_form;
    m_form = nullptr;
}

QString TestDocuments::writeFile(const QString &name, const QByteArray &bytes) {
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray TestDocuments::readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    const auto bytes = [](const QString &text, int encoding) {
        return encodings::encode(text, encoding, encodings::Unmappable::QuestionMark);
    };
    QTest::newRow("1251 CR LF") << bytes(metaW + "\r\n<p>" + cyr + "</p>\r\n", 1) << 1
                                << metaW + "\r\n<p>" + cyr + "</p>\r\n";
    QTest::newRow("utf-8 LF") << (meta8 + "\n<p>" + cyr + "</p>\n").toUtf8() << 2
                              << meta8 + "\r\n<p>" + cyr + "</p>\r\n";
    QTest::newRow("utf-8 without meta") << ("<p>" + cyr + "</p>\n<p>" + cyr + "</p>").toUtf8() << 2
                                        << "<p>" + cyr + "</p>\r\n<p>" + cyr + "</p>";
    QTest::newRow("koi8-r") << bytes(metaK + "\r\n" + cyr + "\r\n", 3) << 3
                            << metaK + "\r\n" + cyr + "\r\n";
    QTest::newRow("mixed breaks") << QByteArray("a\r\nb\nc\rd") << 1
                                  << QStringLiteral("a\r\nb\nc\rd");
    QTest::newRow("lone CR breaks") << QByteArray("a\rb\r") << 1 << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("no break at all") << QByteArray("<b>x</b>") << 1 << QStringLiteral("<b>x</b>");
}

void TestDocuments::roundTrip() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    const QString path = writeFile(QStringLiteral("rt.html"), bytes);
    QVERIFY(m_form->openFile(path));
    QCOMPARE(m_form->currentEncoding(), encoding);
    QCOMPARE(m_form->currentEditor()->text(), text);
    QVERIFY(!m_form->isDocumentChanged());
    QVERIFY(m_form->saveDocument(path));
    QCOMPARE(readFile(path), bytes);
    // An edit and its undo leave the document unchanged again.
    m_form->currentEditor()->replaceSelection(QStringLiteral("x"));
    QVERIFY(m_form->isDocumentChanged());
    m_form->currentEditor()->undo();
    QVERIFY(!m_form->isDocumentChanged());
}

void TestDocuments::bomIsDropped() {
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") +
                             QStringLiteral("<meta charset=\"utf-8\">\n<p>Ёлка</p>\n").toUtf8();
    const QString path = writeFile(QStringLiteral("bom.html"), bytes);
    QVERIFY(m_form->openFile(path));
    QCOMPARE(m_form->currentEncoding(), 2);
    QVERIFY(m_form->currentEditor()->text().startsWith(QLatin1String("<meta")));
    QVERIFY(m_form->saveDocument(path));
    QCOMPARE(readFile(path), bytes.mid(3));
}

void TestDocuments::binaryFileAsksFirst() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    all += all;
    const QString path = writeFile(QStringLiteral("blob.bin"), all);
    answerNextModal(QMessageBox::No);
    QVERIFY(!m_form->openFile(path));
    QCOMPARE(m_form->documentTabs()->count(), 1);

    answerNextModal(QMessageBox::Yes);
    QVERIFY(m_form->openFile(path));
    QCOMPARE(m_form->currentPath(), path);
    QVERIFY(m_form->saveDocument(path));
    QCOMPARE(readFile(path), all);
}

void TestDocuments::invalidUtf8KeepsEverything() {
    // Stray bytes of each kind amid Cyrillic UTF-8: a Windows-1251 letter, the UTF-16
    // byte-order mark, an encoded surrogate, a sequence cut short at the end.
    const QByteArray bytes = QStringLiteral("<p>Привет мир, это текст</p>\n").toUtf8() +
                             QByteArray("\xC0 \xFF\xFE \xED\xA0\x80 tail\n\xE2\x82");
    const QString path = writeFile(QStringLiteral("bad.html"), bytes);
    QVERIFY(m_form->openFile(path));
    QCOMPARE(m_form->currentEncoding(), 2);
    CodeEditor *editor = m_form->currentEditor();
    QVERIFY(editor->strayByteBase() != 0);
    const QString text = editor->text();
    QVERIFY(text.contains(QStringLiteral("Привет мир")));
    QVERIFY(text.contains(QLatin1String(" tail")));
    QVERIFY(!text.contains(QStringLiteral("А"))); // not \xC0 read as its Windows-1251 letter
    QVERIFY(!m_form->isDocumentChanged());
    // Said once, with the count and where the first one is.
    const QString told = MessageLog::lineOf(m_form->logList()->item(0)).message;
    QVERIFY2(told.contains(QLatin1String("bad.html")) && told.contains(QLatin1String(": 8,")) &&
                 told.contains(QLatin1String(" 46.")),
             qPrintable(told));

    // Typed elsewhere, saved: every stray byte is where it was.
    editor->setCaret(3);
    editor->replaceSelection(QStringLiteral("Ж"));
    QVERIFY(m_form->saveDocument(path));
    QCOMPARE(readFile(path), bytes.left(3) + "\xD0\x96" + bytes.mid(3));
    QVERIFY(!m_form->isDocumentChanged());
}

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
    const QString path =
        writeFile(QStringLiteral("conv.txt"), QStringLiteral("<p>Ёж</p>\n").toUtf8() + "\xC0\xFF");
    QVERIFY(m_form->openFile(path));
    QCOMPARE(m_form->currentEncoding(), 2);
    QString asked;
    answerNextModal(QMessageBox::StandardButton(answer), &asked);
    m_form->setDocumentEncoding(encoding == 2 ? 1 : encoding);
    QVERIFY(asked.contains(QLatin1String("(2)")));
    QCOMPARE(m_form->currentEncoding(), encoding);
    QCOMPARE(readFile(path), saved);
    QVERIFY(!m_form->isDocumentChanged());
}

void TestDocuments::alreadyOpen() {
    const QString path = writeFile(QStringLiteral("Index.html"), "<p>x</p>");
    QVERIFY(m_form->openFile(path));
    const int tabs = m_form->documentTabs()->count();
    m_form->setCurrentTab(0);
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    // The same file by another spelling of its path.
    QVERIFY(!m_form->openFile(m_dir->path() + QStringLiteral("/./Index.html")));
    // The box shows the program's CR LF as a plain line break.
    QCOMPARE(seen.replace(QLatin1String("\r\n"), QLatin1String("\n")),
             QStringLiteral("Документ уже открыт\n[ Index.html ]"));
    QCOMPARE(m_form->documentTabs()->count(), tabs);
    QCOMPARE(m_form->currentPath(), path);
    // Another letter case is another file on Linux.
    const QString other = writeFile(QStringLiteral("index.html"), "<p>y</p>");
    QVERIFY(m_form->openFile(other));
    QCOMPARE(m_form->documentTabs()->count(), tabs + 1);
}

void TestDocuments::newDocumentNames() {
    QCOMPARE(QFileInfo(m_form->currentPath()).fileName(), QStringLiteral("new_document.html"));
    m_form->newDocument();
    QCOMPARE(QFileInfo(m_form->currentPath()).fileName(), QStringLiteral("new_document2.html"));
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("new_document2.html"))));
    QCOMPARE(m_form->currentEditor()->objectName(), QStringLiteral("MM1"));
}

void TestDocuments::closingLastAndAll() {
    QVERIFY(m_form->closeDocument(0));
    QCOMPARE(m_form->documentTabs()->count(), 1);
    QVERIFY(m_form->currentIsNew());
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("new_document.html"))));
    m_form->openFile(writeFile(QStringLiteral("a.css"), "a{}"));
    m_form->openFile(writeFile(QStringLiteral("b.css"), "b{}"));
    QVERIFY(m_form->closeAll());
    QCOMPARE(m_form->documentTabs()->count(), 1);
    QVERIFY(m_form->currentIsNew());
    QCOMPARE(m_form->currentEditor()->objectName(), QStringLiteral("MM0"));
}

void TestDocuments::changedTest() {
    const QString path = writeFile(QStringLiteral("c.html"), "<p>a</p>\n");
    QVERIFY(m_form->openFile(path));
    CodeEditor *e = m_form->currentEditor();
    e->setCaret(e->textLength());
    e->replaceSelection(QStringLiteral("\r\n\r\n   \r\n"));
    QVERIFY2(!m_form->isDocumentChanged(), "blank lines at the end are no change");
    e->replaceSelection(QStringLiteral("x"));
    QVERIFY(m_form->isDocumentChanged());
    m_form->updateFileMenu();
    QVERIFY(m_form->saveAction()->isEnabled());
    m_form->saveCurrent();
    QVERIFY(!m_form->saveAction()->isEnabled());
    QVERIFY(!m_form->isDocumentChanged());
}

void TestDocuments::changedAfterOutsideWrite() {
    const QString path = writeFile(QStringLiteral("o.html"), "<p>a</p>\n");
    QVERIFY(m_form->openFile(path));
    QVERIFY(!m_form->isDocumentChanged());
    QTest::qWait(20);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<p>changed elsewhere</p>\n");
    f.close();
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(
        f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(m_form->isDocumentChanged());
}

void TestDocuments::answerNoOffersRestore() {
    const QString path = writeFile(QStringLiteral("r.html"), "<p>a</p>\n");
    QVERIFY(m_form->openFile(path));
    CodeEditor *e = m_form->currentEditor();
    e->setCaret(3);
    e->replaceSelection(QStringLiteral("Изменено "));
    const QString edited = e->text();
    e->setSelection(3, 4);
    QSignalSpy backups(m_form, &MainWindow::backupRequested);
    const int tab = m_form->documentTabs()->currentIndex();
    answerNextModal(QMessageBox::No);
    QVERIFY(m_form->closeDocument(tab));
    QCOMPARE(backups.count(), 1);
    QCOMPARE(readFile(path), QByteArray("<p>a</p>\n"));
    QVERIFY(m_form->restoreButton()->isVisible());
    QTest::mouseClick(m_form->findChild<QToolButton *>(QStringLiteral("RESTOREBUT")),
                      Qt::LeftButton);
    QVERIFY(m_form->currentIsNew());
    QCOMPARE(m_form->currentEditor()->text(), edited);
    QCOMPARE(m_form->currentEditor()->selStart(), 3);
    QCOMPARE(m_form->currentEditor()->selLength(), 4);
    QVERIFY(!m_form->restoreButton()->isVisible());
}

void TestDocuments::dragTabKeepsEditors() {
    // Tabs: new document, a, b -> drag 0 onto 2 gives a, b, new document.
    m_form->openFile(writeFile(QStringLiteral("a.js"), "var a;"));
    m_form->openFile(writeFile(QStringLiteral("b.js"), "var b;"));
    m_form->moveDocumentTab(0, 2);
    const QStringList names = {QStringLiteral("a.js"), QStringLiteral("b.js"),
                               QStringLiteral("new_document.html")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(QFileInfo(m_form->documents().at(i).path).fileName(), names[i]);
        QCOMPARE(m_form->documentTabs()->tabText(i), names[i]);
        QCOMPARE(m_form->editorAt(i)->objectName(), QStringLiteral("MM%1").arg(i));
    }
    QCOMPARE(m_form->editorAt(0)->text(), QStringLiteral("var a;"));
    QCOMPARE(m_form->editorAt(1)->text(), QStringLiteral("var b;"));
    QCOMPARE(m_form->documentTabs()->currentIndex(), 2);
    QVERIFY(m_form->currentIsNew());
}

void TestDocuments::saveAsOverExistingFile() {
    const QString target = writeFile(QStringLiteral("old.html"), "<p>old</p>");
    const QString source = writeFile(QStringLiteral("src.html"), "<p>new</p>");
    QVERIFY(m_form->openFile(source));
    QSignalSpy replaced(m_form, &MainWindow::fileAboutToBeReplaced);
    QVERIFY(m_form->saveDocumentAs(target));
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(replaced.at(0).at(0).toString(), target);
    QCOMPARE(readFile(target), QByteArray("<p>new</p>"));
    QCOMPARE(m_form->currentPath(), target);
    QCOMPARE(m_form->documentTabs()->tabText(m_form->documentTabs()->currentIndex()),
             QStringLiteral("old.html"));
}

void TestDocuments::saveAsNewRemovesPlaceholder() {
    const QString placeholder = m_form->currentPath();
    QVERIFY(QFile::exists(placeholder));
    m_form->currentEditor()->replaceSelection(QStringLiteral("<p>Новый</p>"));
    const QString target = m_dir->filePath(QStringLiteral("saved.html"));
    QVERIFY(m_form->saveDocumentAs(target));
    QVERIFY(!QFile::exists(placeholder));
    QVERIFY(!m_form->currentIsNew());
    // A new document is saved as UTF-8? No: its record says Windows-1251.
    QCOMPARE(readFile(target), encodings::encode(QStringLiteral("<p>Новый</p>"), 1,
                                                 encodings::Unmappable::QuestionMark));
}

void TestDocuments::failedSaveKeepsText() {
    const QString path = writeFile(QStringLiteral("f.html"), "<p>a</p>");
    QVERIFY(m_form->openFile(path));
    m_form->currentEditor()->replaceSelection(QStringLiteral("x"));
    const QString before = m_form->currentEditor()->text();
    // A folder that cannot exist: its parent is a file.
    const QString impossible = path + QStringLiteral("/inside.html");
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    QVERIFY(!m_form->saveDocumentAs(impossible));
    QVERIFY(seen.startsWith(QStringLiteral("Не удалось сохранить документ")));
    QCOMPARE(m_form->currentEditor()->text(), before);
    QCOMPARE(m_form->currentPath(), path);
    QCOMPARE(readFile(path), QByteArray("<p>a</p>"));
}

void TestDocuments::saveAsOntoOwnPlaceholder() {
    const QString placeholder = m_form->currentPath();
    m_form->currentEditor()->replaceSelection(QStringLiteral("<p>keep</p>"));
    QVERIFY(m_form->saveDocumentAs(placeholder));
    QVERIFY(!m_form->currentIsNew());
    QCOMPARE(readFile(placeholder), QByteArray("<p>keep</p>"));
    // Closing everything must not take the user's file for a placeholder.
    QVERIFY(m_form->closeAll());
    QCOMPARE(readFile(placeholder), QByteArray("<p>keep</p>"));
}

void TestDocuments::charsetCommand() {
    const QString text = QStringLiteral("<meta charset=\"windows-1251\">\r\n<p>Ёжик</p>\r\n");
    const QString path = writeFile(QStringLiteral("k.html"),
                                   encodings::encode(text, 1, encodings::Unmappable::QuestionMark));
    QVERIFY(m_form->openFile(path));
    m_form->currentEditor()->setSelection(20, 3);
    m_form->setDocumentEncoding(3);
    QCOMPARE(m_form->currentEncoding(), 3);
    QCOMPARE(m_form->documents().at(m_form->documentTabs()->currentIndex()).encoding, 3);
    const QByteArray saved = readFile(path);
    QVERIFY(saved.contains("charset=\"KOI8-R\""));
    QVERIFY(saved.contains('\xB3')); // Ё
    QCOMPARE(m_form->currentEditor()->selLength(), 3);
    // Reopened, it reads as the same text.
    QVERIFY(m_form->closeDocument(m_form->documentTabs()->currentIndex()));
    QVERIFY(m_form->openFile(path));
    QCOMPARE(m_form->currentEncoding(), 3);
    QVERIFY(m_form->currentEditor()->text().contains(QStringLiteral("<p>Ёжик</p>")));
}

void TestDocuments::missingCharactersAreNotLost() {
    const QString html = writeFile(QStringLiteral("m.html"), "<p></p>");
    QVERIFY(m_form->openFile(html));
    m_form->currentEditor()->setCaret(3);
    m_form->currentEditor()->replaceSelection(QStringLiteral("✓"));
    QVERIFY(m_form->saveDocument(html));
    QCOMPARE(readFile(html), QByteArray("<p>&#10003;</p>"));

    const QString txt = writeFile(QStringLiteral("m.txt"), "abc");
    QVERIFY(m_form->openFile(txt));
    m_form->currentEditor()->replaceSelection(QStringLiteral("✓"));
    answerNextModal(QMessageBox::No);
    QVERIFY(!m_form->saveDocument(txt));
    QCOMPARE(readFile(txt), QByteArray("abc"));
    answerNextModal(QMessageBox::Yes);
    QVERIFY(m_form->saveDocument(txt));
    QCOMPARE(readFile(txt), QByteArray("?abc"));
}

void TestDocuments::ownNewDocumentFileIsNotDeleted() {
    const QString own = writeFile(QStringLiteral("new_document5.html"), "<p>mine</p>");
    QVERIFY(m_form->openFile(own));
    QVERIFY(!m_form->currentIsNew());
    QVERIFY(m_form->closeDocument(m_form->documentTabs()->currentIndex()));
    QVERIFY(QFile::exists(own));
}

void TestDocuments::unreadableFileIsReported() {
    // A folder is not a document.
    QVERIFY(!m_form->openFile(m_dir->path()));
    QVERIFY(!m_form->openFile(m_dir->filePath(QStringLiteral("missing.html"))));
    QCOMPARE(m_form->documentTabs()->count(), 1);
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
