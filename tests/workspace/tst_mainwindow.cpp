// The main window's life cycle over a real program folder in a temporary directory.
#include "editor/codeeditor.h"
#include "foundation/programfolder.h"
#include "foundation/programsettings.h"
#include "foundation/zkvstore.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "workspace/core/singleinstance.h"
#include "workspace/core/startupfolder.h"

#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// Runs the main window over a program folder that the fixture builds in a temporary directory,
// with the zkv settings store read and written in the same places the program uses.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hasEveryArea();
    void firstStartCreatesOneNewDocument();
    void closeWritesPlacementAndDocuments();
    void reopensPreviousDocuments();
    void handOver_data();
    void handOver();
    void unknownHandOverStays();
    void hiddenLog();
    void closeLogButtonRemembers();
    void garbageSettingsStartWithDefaults();
    void unreadableSettingsStartWithDefaults();
    void unwritableFolderIsReported();
    void newLookReachesEveryEditor();
    void clockPanel();
    void droppedFiles();
    void arrivalsWaitForALargeOpening_data();
    void arrivalsWaitForALargeOpening();
    void unopenablePathIsNamed_data();
    void unopenablePathIsNamed();
    void destroyClearsHeartbeat();

private:
    // Shows the window through the fixture and then gives the event loop 50 ms, so events queued
    // during start-up are handled before a slot inspects the window.
    MainWindow *showWindow();
    MainWindow *form() const { return m_fixture->window(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void TestMainWindow::init() {
    m_fixture = std::make_unique<WindowFixture>();
    // A fixture that is not ready has no usable program folder, and each slot depends on one.
    QVERIFY(m_fixture->isReady());
}

void TestMainWindow::cleanup() {
    m_fixture.reset();
}

MainWindow *TestMainWindow::showWindow() {
    MainWindow *window = m_fixture->showWindow();
    if (window)
        QTest::qWait(50);
    return window;
}

void TestMainWindow::hasEveryArea() {
    QVERIFY(showWindow());
    // Each area is found by its object name, so renaming a widget breaks this lookup.
    for (const char *name : {"TOOLBAR", "FOLDPAN", "SPLIT1", "BARPARENT", "BAR", "REDPAN", "MPAGES",
                             "RUN_HTML", "HELPLOG", "CLOSELOG", "BROWSPAN"})
        QVERIFY2(form()->findChild<QWidget *>(QLatin1String(name)), name);
    // The status bar has panels 0 to 3; clockPanel() reads the last one.
    for (int i = 0; i < 4; ++i)
        QVERIFY(form()->statusPanel(i));
    QVERIFY(form()->logList()->isVisible());
}

// With no saved documents, the start creates a placeholder file named new_document.html in the
// program folder and opens it in one tab.
void TestMainWindow::firstStartCreatesOneNewDocument() {
    QVERIFY(showWindow());
    QCOMPARE(form()->documentTabs()->count(), 1);
    QVERIFY(form()->currentIsNew());
    QCOMPARE(QFileInfo(form()->currentPath()).fileName(), QStringLiteral("new_document.html"));
    QVERIFY(QFile::exists(m_fixture->programFile(QStringLiteral("new_document.html"))));
    QCOMPARE(form()->currentEditor()->objectName(), QStringLiteral("MM0"));
}

void TestMainWindow::closeWritesPlacementAndDocuments() {
    const QString a = m_fixture->writeFile(QStringLiteral("a.html"), "<p>a</p>\n");
    const QString b = m_fixture->writeFile(QStringLiteral("b.css"), "p{}\n");
    // NORMAL is written first, so the close must write a normal state back, not maximised.
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("WINDOWSTATE"), QStringLiteral("NORMAL"));
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(a));
    QVERIFY(form()->openFile(b));
    // Tab order is the new document, then a.html, then b.css, so tab 1 is a.html.
    form()->documents().setCurrentTab(1); // a.html (tab 0 is the new document)
    form()->showNormal();
    form()->setGeometry(120, 130, 800, 600);
    // Lets the geometry change be handled before it is read back for comparison.
    QTest::qWait(20);
    const QRect g = form()->geometry();
    QVERIFY(form()->close());
    zkv::select(QStringLiteral("Program"));
    // Each open path is followed by "\r\n". The untouched new document is not listed, only a.html
    // and b.css.
    QCOMPARE(zkv::read(QStringLiteral("OPENED_DOCS")),
             a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n"));
    QCOMPARE(zkv::read(QStringLiteral("REDACTING_DOC")), a);
    QCOMPARE(zkv::read(QStringLiteral("WINDOWSTATE")), QStringLiteral("NORMAL"));
    QCOMPARE(zkv::readInt(QStringLiteral("LEFT"), -1), g.left());
    QCOMPARE(zkv::readInt(QStringLiteral("TOP"), -1), g.top());
    QCOMPARE(zkv::readInt(QStringLiteral("WIDTH"), -1), g.width());
    QCOMPARE(zkv::readInt(QStringLiteral("HEIGHT"), -1), g.height());
    // The untouched new document's placeholder is gone.
    QVERIFY(!QFile::exists(m_fixture->programFile(QStringLiteral("new_document.html"))));

    // The next start puts the window back where it was.
    m_fixture->closeWindow();
    QVERIFY(showWindow());
    // Only the size is compared after the restart, not the position.
    QCOMPARE(form()->geometry().size(), g.size());
}

void TestMainWindow::reopensPreviousDocuments() {
    const QString a = m_fixture->writeFile(QStringLiteral("a.html"), "<p>a</p>\n");
    const QString b = m_fixture->writeFile(QStringLiteral("b.html"), "<p>b</p>\n");
    zkv::select(QStringLiteral("Program"));
    // gone.html is never written, so it is in the list only as a path that no longer exists.
    zkv::write(QStringLiteral("OPENED_DOCS"),
               a + QStringLiteral("\r\n") + m_fixture->file(QStringLiteral("gone.html")) +
                   QStringLiteral("\r\n") + b + QStringLiteral("\r\n"));
    zkv::write(QStringLiteral("REDACTING_DOC"), a);
    QVERIFY(showWindow());
    // gone.html is skipped, leaving the two real files, with a.html current as REDACTING_DOC says.
    QCOMPARE(form()->documentTabs()->count(), 2);
    QCOMPARE(form()->currentPath(), a);
    zkv::select(QStringLiteral("Program"));
    // The list of opened documents is removed once it has been read, and since documents were
    // reopened no placeholder document is made.
    QVERIFY(!zkv::hasKey(QStringLiteral("OPENED_DOCS")));
    QVERIFY(!QFile::exists(m_fixture->programFile(QStringLiteral("new_document.html"))));
}

void TestMainWindow::handOver_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("opens");
    // OPEN and CLOSE_PROGRAM_COPY carry a path and open it; RESTORE carries no path and only
    // brings the window back.
    QTest::newRow("open") << "OPEN" << true;
    QTest::newRow("close program copy") << "CLOSE_PROGRAM_COPY" << true;
    QTest::newRow("restore") << "RESTORE" << false;
}

void TestMainWindow::handOver() {
    QFETCH(QString, request);
    QFETCH(bool, opens);
    const QString page = m_fixture->writeFile(QStringLiteral("handed.html"), "<p>x</p>\n");
    QVERIFY(showWindow());
    // Minimised first, so that the check at the end shows the hand-over restored the window in
    // every row.
    form()->showMinimized();
    QStringList lines{request};
    if (request != QLatin1String("RESTORE"))
        lines << page;
    QVERIFY(SingleInstance::writeHandOver(lines));
    // The folder watcher reports the new file; the window takes it within a second.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(SingleInstance::handOverPath()), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(form()->documents().indexOf(page) >= 0, opens, 1000);
    QVERIFY(!form()->isMinimized());
}

// An unknown request is not taken: the hand-over file is still there after 400 ms.
void TestMainWindow::unknownHandOverStays() {
    QVERIFY(showWindow());
    QVERIFY(SingleInstance::writeHandOver({QStringLiteral("SOMETHING")}));
    QTest::qWait(400);
    QVERIFY(QFile::exists(SingleInstance::handOverPath()));
}

void TestMainWindow::hiddenLog() {
    zkv::select(QStringLiteral("Program"));
    // A stored "0" starts the program with the log list and its close button hidden.
    zkv::write(QStringLiteral("HELPLOG"), QStringLiteral("0"));
    QVERIFY(showWindow());
    QVERIFY(!form()->logList()->isVisible());
    QVERIFY(!form()->closeLogButton()->isVisible());
}

void TestMainWindow::closeLogButtonRemembers() {
    QVERIFY(showWindow());
    // Clicking the close button hides the log and stores "0" under HELPLOG for the next start.
    QTest::mouseClick(form()->closeLogButton(), Qt::LeftButton);
    QVERIFY(!form()->logList()->isVisible());
    zkv::select(QStringLiteral("Program"));
    QCOMPARE(zkv::read(QStringLiteral("HELPLOG")), QStringLiteral("0"));
}

void TestMainWindow::garbageSettingsStartWithDefaults() {
    // Only the last line is a well-formed entry. LEFT is not a number, WIDTH is empty and FONTSIZE
    // is "x", so those values fall back to defaults.
    m_fixture->writeProgramFile(
        QStringLiteral("Program.ZKV"),
        "garbage\r\n[LEFT]left\r\n[WIDTH]\r\n[FONTSIZE]x\r\n[[[]]]\r\n[WINDOWSTATE]NORMAL\r\n");
    QVERIFY(showWindow());
    QCOMPARE(form()->documentTabs()->count(), 1);
    // 1155 is the default width, used because WIDTH held nothing usable.
    QCOMPARE(form()->width(), 1155);
    // Only the file that is there was read: nothing to complain about.
    QVERIFY(form()->startupProblems().isEmpty());
}

void TestMainWindow::unreadableSettingsStartWithDefaults() {
    // A folder where Program.ZKV should be: nothing can read it.
    QVERIFY(QFile::remove(m_fixture->programFile(QStringLiteral("Program.ZKV"))));
    QVERIFY(QDir(m_fixture->programFolder()).mkdir(QStringLiteral("Program.ZKV")));
    QString seen;
    // The modal box's text is kept in seen once it is answered with Ok.
    answerNextModal(QMessageBox::Ok, &seen, 400);
    QVERIFY(showWindow());
    // The box comes up after the window is shown, so the slot waits for its text.
    QTRY_VERIFY(!seen.isEmpty());
    QVERIFY2(seen.contains(QStringLiteral("Program.ZKV")), qPrintable(seen));
    QVERIFY(!form()->startupProblems().isEmpty());
    QCOMPARE(form()->documentTabs()->count(), 1);
}

// Nobody, root included, can create files under /proc: the start runs on in a folder of its
// own and tells the user why nothing will be kept.
void TestMainWindow::unwritableFolderIsReported() {
    // A path under /proc, where no file can be created.
    const QString folder = QStringLiteral("/proc/jorvhtml-test/");
    QStringList problems;
    // With the folder unwritable, settleProgramFolder returns a temporary folder for the session
    // and adds an entry to problems.
    const std::unique_ptr<QTemporaryDir> session = settleProgramFolder(folder, &problems);
    QVERIFY(session);
    // The program folder now points at the session folder, with a trailing slash.
    QCOMPARE(programfolder::path(), session->path() + QLatin1Char('/'));
    QVERIFY(QFile::exists(session->filePath(QStringLiteral("Program.ZKV"))));

    QString seen;
    answerNextModal(QMessageBox::Ok, &seen, 400);
    // The problems are handed to the window before it is shown, so it reports them in one modal
    // box.
    QVERIFY(m_fixture->showWindow([&problems](MainWindow *window) {
        for (const QString &problem : std::as_const(problems))
            window->addStartupProblem(problem);
    }));
    QTRY_VERIFY(!seen.isEmpty());
    QVERIFY2(seen.contains(QStringLiteral("Папка программы /proc/jorvhtml-test/ недоступна для "
                                          "записи: настройки этого сеанса не будут сохранены.")),
             qPrintable(seen));
    QVERIFY2(seen.contains(QStringLiteral("Программа работает с настройками по умолчанию.")),
             qPrintable(seen));
    // The session's own folder takes the settings meanwhile.
    QVERIFY(form()->close());
    m_fixture->closeWindow();
    QVERIFY(ProgramSettings::instance()->number(QStringLiteral("STARTCOUNT")) > 1230);
}

// A look written through the settings reaches every open editor, the hidden first one too.
void TestMainWindow::newLookReachesEveryEditor() {
    const QString a = m_fixture->writeFile(QStringLiteral("a.html"), "<p>a</p>\n");
    const QString b = m_fixture->writeFile(QStringLiteral("b.css"), "p{}\n");
    QVERIFY(showWindow());
    QVERIFY(form()->openFile(a));
    QVERIFY(form()->openFile(b));
    ProgramSettings *settings = ProgramSettings::instance();
    settings->setNumber(QStringLiteral("FONTSIZE"), 17);
    settings->setColour(QStringLiteral("BACKGROUNDCOLOR"), 0x00203040);
    settings->setNumber(QStringLiteral("TABSIZE"), 7);

    // The list holds firstEditor plus one editor per tab: the new document, a.html and b.css, so 1
    // + 3 = 4.
    QList<CodeEditor *> editors{form()->documents().firstEditor()};
    for (int i = 0; i < form()->documentTabs()->count(); ++i)
        editors << form()->documents().editorAt(i);
    QCOMPARE(editors.size(), 4);
    using B = QsciScintillaBase;
    for (CodeEditor *editor : std::as_const(editors)) {
        QVERIFY(editor);
        // The size and background are read back from Scintilla's default style, so these checks do
        // not depend on what the editor caches.
        QCOMPARE(editor->SendScintilla(B::SCI_STYLEGETSIZE, (unsigned long)B::STYLE_DEFAULT), 17L);
        QCOMPARE(editor->SendScintilla(B::SCI_STYLEGETBACK, (unsigned long)B::STYLE_DEFAULT),
                 0x00203040L);
        QCOMPARE(editor->tabWidth(), 7);
    }
    // A document opened later starts with it.
    QVERIFY(form()->openFile(m_fixture->writeFile(QStringLiteral("c.js"), "x;\n")));
    QCOMPARE(form()->currentEditor()->SendScintilla(B::SCI_STYLEGETSIZE,
                                                    (unsigned long)B::STYLE_DEFAULT),
             17L);
}

void TestMainWindow::clockPanel() {
    QVERIFY(showWindow());
    // Panel 3 shows the time as one or two digits for the hour, then a colon, two digits for the
    // minutes and a tab.
    const QString text = form()->statusPanel(3)->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d\\t$")).match(text).hasMatch(),
             qPrintable(text));
}

void TestMainWindow::droppedFiles() {
    const QString page = m_fixture->writeFile(QStringLiteral("dropped.html"), "<p>d</p>\n");
    // The bytes only need a picture extension: a .JPG file is not opened as a text document.
    const QString picture = m_fixture->writeFile(QStringLiteral("photo.JPG"), "\xFF\xD8\xFF");
    const QString target = m_fixture->writeFile(QStringLiteral("target.css"), "a{}\n");
    const QString link = m_fixture->file(QStringLiteral("link.css"));
    // link.css is a symbolic link to target.css.
    QVERIFY(QFile::link(target, link));
    QVERIFY(showWindow());
    const int before = form()->documentTabs()->count();
    // Of the four paths, only the page and the link open tabs. The picture is left out and the
    // missing file is skipped, so the count grows by 2.
    form()->dropFiles({page, picture, m_fixture->file(QStringLiteral("missing.html")), link});
    QCOMPARE(form()->documentTabs()->count(), before + 2);
    QVERIFY(form()->documents().indexOf(page) >= 0);
    QVERIFY(form()->documents().indexOf(picture) < 0);
    // The link opens its target.
    QCOMPARE(form()->currentPath(), target);
}

void TestMainWindow::arrivalsWaitForALargeOpening_data() {
    QTest::addColumn<bool>("handOver");
    QTest::newRow("drop") << false;
    QTest::newRow("hand-over") << true;
}

void TestMainWindow::arrivalsWaitForALargeOpening() {
    QFETCH(bool, handOver);
    // Large enough for the opening to show its wait window and let events run.
    const QString big =
        m_fixture->writeFile(QStringLiteral("big.html"), QByteArray(5 * 1024 * 1024, 'a'));
    const QString small = m_fixture->writeFile(QStringLiteral("small.html"), "<p>s</p>\n");
    QVERIFY(showWindow());
    DocumentManager &docs = form()->documents();
    const int before = docs.count();
    bool arrivedWhileOpening = false;
    int countOnArrival = -1;
    // A zero-delay timer fires only when events are processed, which happens here inside
    // openFile() while the large file loads.
    QTimer::singleShot(0, form(), [&] {
        arrivedWhileOpening = docs.isOpening();
        if (handOver) {
            SingleInstance::writeHandOver({QStringLiteral("OPEN"), small});
            form()->processHandOver();
        } else {
            form()->dropFiles({small});
        }
        // The count is read right after the arrival, which shows whether the small file was opened
        // at once.
        countOnArrival = docs.count();
    });
    QVERIFY(form()->openFile(big));
    QVERIFY(arrivedWhileOpening);
    // Nothing was opened inside the opening; the arrival came right after it.
    QCOMPARE(countOnArrival, before);
    // After the opening, big.html takes the next index and small.html the one after it.
    // small.html, the last opened, is current, and the large text is loaded in full.
    QCOMPARE(docs.count(), before + 2);
    QCOMPARE(docs.indexOf(big), before);
    QCOMPARE(docs.indexOf(small), before + 1);
    QCOMPARE(form()->currentPath(), small);
    QCOMPARE(docs.editorAt(before)->textLength(), 5 * 1024 * 1024);
}

void TestMainWindow::unopenablePathIsNamed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("reason");
    const QStringList ways = {QStringLiteral("command line"), QStringLiteral("drop"),
                              QStringLiteral("hand-over")};
    // Three kinds by three ways give nine rows. Each row expects the log to name the path and give
    // the reason the path could not be opened.
    for (const QString &way : ways) {
        QTest::addRow("missing, %s", qPrintable(way)) << "missing" << way << "файл не найден";
        QTest::addRow("folder, %s", qPrintable(way)) << "folder" << way << "это папка";
        QTest::addRow("loop, %s", qPrintable(way))
            << "loop" << way << "слишком много символических ссылок";
    }
}

void TestMainWindow::unopenablePathIsNamed() {
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(QString, reason);
    QString path = m_fixture->file(QStringLiteral("missing.html"));
    if (kind == QLatin1String("folder")) {
        path = m_fixture->file(QStringLiteral("folder.html"));
        QVERIFY(QDir(m_fixture->folder()).mkdir(QStringLiteral("folder.html")));
    } else if (kind == QLatin1String("loop")) {
        path = m_fixture->file(QStringLiteral("loop1.html"));
        // loop1.html and loop2.html point at each other, so resolving either never reaches a file.
        QVERIFY(QFile::link(m_fixture->file(QStringLiteral("loop2.html")), path));
        QVERIFY(QFile::link(path, m_fixture->file(QStringLiteral("loop2.html"))));
    }
    if (way == QLatin1String("command line")) {
        // A command-line file is set through the callback before the window is shown, so the start
        // itself tries to open it.
        QVERIFY(m_fixture->showWindow(
            [&path](MainWindow *window) { window->setCommandLineFile(path); }));
    } else {
        QVERIFY(showWindow());
        if (way == QLatin1String("drop")) {
            form()->dropFiles({path});
        } else {
            QVERIFY(SingleInstance::writeHandOver(SingleInstance::handOverLines(path)));
            form()->processHandOver();
        }
    }
    const QString expected =
        QStringLiteral("Не удалось открыть ") + path + QStringLiteral(": ") + reason;
    QStringList log;
    // The log items' tooltips carry the full message text, so the search reads tooltips rather
    // than item texts.
    for (int i = 0; i < form()->logList()->count(); ++i)
        log << form()->logList()->item(i)->toolTip();
    QVERIFY2(log.contains(expected), qPrintable(log.join(QLatin1Char('|'))));
    // The program goes on with its one new document.
    QCOMPARE(form()->documentTabs()->count(), 1);
    QVERIFY(form()->currentIsNew());
}

void TestMainWindow::destroyClearsHeartbeat() {
    QVERIFY(showWindow());
    // writeStamp() puts a heartbeat into the Running section; closing the window must reset its
    // Unical entry to "0".
    SingleInstance::writeStamp();
    m_fixture->closeWindow();
    zkv::select(QStringLiteral("Running"));
    QCOMPARE(zkv::read(QStringLiteral("Unical")), QStringLiteral("0"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
