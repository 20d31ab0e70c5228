// The preview on the real window and the real browser engine: the preview copy, placements,
// the sources of a preview, the questions and messages, the panel's controls, the view menu
// and the external browsers.
#include "commands/commandinterpreter.h"
#include "editor/codeeditor.h"
#include "foundation/encodings.h"
#include "foundation/programsettings.h"
#include "foundation/zkvstore.h"
#include "framework/featurecontext.h"
#include "preview/browserpanel.h"
#include "preview/core/urlassignments.h"
#include "preview/pixelruler.h"
#include "preview/previewcontroller.h"
#include "preview/urlassigndialog.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "widgets/webprofile.h"
#include "widgets/webview.h"
#include "workspace/documentmanager.h"
#include "workspace/mainwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

// Milliseconds to wait for anything the browser engine does, such as a page load, a script's
// answer or a title change; every engine wait below uses it as its timeout.
constexpr int kLoadWait = 30000;

// A file that cannot be opened reads as an empty array, so a check of its contents fails instead
// of stopping the run.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// runJavaScript answers asynchronously, so the callback stores the value and raises a flag.
// qWaitFor keeps the event loop turning until the flag is set or kLoadWait runs out. On a timeout
// only a warning is printed and an invalid QVariant comes back, so the caller's comparison is the
// check that fails.
QVariant evaluate(WebView *view, const QString &script) {
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, kLoadWait))
        qWarning("script gave no answer: %s", qPrintable(script));
    return result;
}

// Clicks a link of the page without waiting: the page may be gone before a script's answer.
void clickLink(WebView *view, const char *id) {
    // The id is placed inside a single-quoted script string, so it must not contain a quote
    // itself.
    view->page()->runJavaScript(
        QStringLiteral("document.getElementById('%1').click();").arg(QString::fromLatin1(id)));
}

// The text of a modal box that opens while work runs or within ms after it; the box is
// closed. Empty when none opened.
QString modalTextDuring(const std::function<void()> &work, int ms) {
    // Holds the last text recorded; when several boxes open, only the newest one's text is
    // returned.
    QString seen;
    // The timer is started before work runs, because a box opened inside work blocks in its own
    // event loop and only timer ticks can reach it there. At 10 ms, a box is closed within about
    // one tick.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        QWidget *modal = QApplication::activeModalWidget();
        // A standard box is answered No when it has that button, so a question is always declined;
        // boxes without No are rejected.
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen = box->text();
            if (QAbstractButton *no = box->button(QMessageBox::No))
                no->click();
            else
                box->reject();
        } else if (auto *mine = qobject_cast<MessageBoxDialog *>(modal)) {
            seen = mine->textLabel()->text();
            mine->accept();
        }
    });
    poll.start();
    work();
    // Keeps the event loop turning for ms more, so boxes that open after work has returned are
    // caught and closed too. The timer stops when poll goes out of scope.
    QTest::qWait(ms);
    return seen;
}

// Runs work on the next modal question while it is open, then answers it.
void duringNextQuestion(const std::function<void()> &work, QMessageBox::StandardButton answer,
                        QString *seen = nullptr, int attempts = 400) {
    // Everything is captured by value because the timer fires after this function has returned.
    // Each try waits 10 ms and a missing question retries with one attempt fewer, so the default
    // 400 attempts give up after about four seconds.
    QTimer::singleShot(10, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (attempts > 0)
                duringNextQuestion(work, answer, seen, attempts - 1);
            return;
        }
        if (seen)
            *seen = box->text();
        // work runs while the question is still open, inside its modal loop, so it sees the
        // program in the state it has while it waits for the answer.
        work();
        box->button(answer)->click();
    });
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and init and cleanup run around
// each one, so every test function gets a new window. noEngineBeforeFirstPreview is declared first
// because it checks that no engine exists yet in the process.
class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // First, while no engine has been made in this process.
    void noEngineBeforeFirstPreview();

    void previewCopyShowsTheDocument();
    void copyInDocumentEncodingWithoutCharset();
    void upperCaseAndOtherHtmlExtensions_data();
    void upperCaseAndOtherHtmlExtensions();
    void otherFilesShowTheUnavailablePage();
    void phpNeedsAnAddress();
    void assignedAddressIsLoaded();
    void foreignCopyAsksFirst_data();
    void foreignCopyAsksFirst();
    void documentClosedDuringQuestion();
    void secondRequestDuringQuestionIsDropped();
    void runTogglesFullPlacement_data();
    void runTogglesFullPlacement();
    void closeButton();
    void startupOpensPanelWhenOptionOn();
    void panelHeightIsClamped_data();
    void panelHeightIsClamped();
    void panelHeightWrittenOnRelease();
    void switchingTabsRefreshes_data();
    void switchingTabsRefreshes();
    void navigationFilterMessage();
    void zoomTrackBar();
    void resolutionsLeaveTrackBar();
    void rulersFollowZoom();
    void screenshot_data();
    void screenshot();
    void screenshotFailureIsReported();
    void renderCrashIsLoggedAndRecovered();
    void historyStartsFresh();
    void f12InThePanelOpensDeveloperTools();
    void viewMenuUserBrowsers();
    void externalBrowsers();
    void runOut();
    void urlAssignWindow();

private:
    MainWindow *form() const { return m_fixture->window(); }
    // Returns the controller found among the feature context's children; findChild returns null
    // when there is none.
    PreviewController *preview() const {
        return form()->featureContext().findChild<PreviewController *>();
    }
    // Runs a named command through the feature context, the same way a menu item or key would run
    // it.
    void run(const QString &command) { form()->featureContext().runCommand(command); }
    bool openDocument(const QString &name, const QByteArray &bytes);
    // Waits for the panel's next finished load.
    bool loadedAfter(const std::function<void()> &action);
    QStringList logLines() const;
    void setSetting(const QString &key, const QString &value);

    // Owns the window and the folder that documents are written to; resetting it closes both.
    std::unique_ptr<WindowFixture> m_fixture;
    // Each recorded launch has the form program|arguments joined by commas|working folder.
    QStringList m_started;
    // Targets given to the system opener, in the order they were opened.
    QStringList m_opened;
};

// A new fixture and a shown window for each test function, so no documents, panel or placement
// carry over. The size is fixed at 1000 by 800 because the tests check splitter heights and panel
// widths.
void TestPreview::init() {
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(m_fixture->showWindow());
    form()->resize(1000, 800);
    m_started.clear();
    m_opened.clear();
    // Replaces the program's launcher, so no real process is started; each launch is only
    // recorded.
    preview()->setStarter(
        [this](const QString &program, const QStringList &arguments, const QString &folder) {
            // For example, program /usr/bin/x with arguments a and b in folder /f is recorded as
            // /usr/bin/x|a,b|/f.
            m_started << program + QLatin1Char('|') + arguments.join(QLatin1Char(',')) +
                             QLatin1Char('|') + folder;
            // Reporting success lets the caller continue as if the program had started.
            return true;
        });
    preview()->setOpener([this](const QString &target) {
        m_opened << target;
        return true;
    });
    // The command interpreter has its own launcher. It records into the same list, so a test sees
    // launches from either path in one sequence.
    form()->featureContext().interpreter()->setStarter(
        [this](const QString &program, const QStringList &arguments, const QString &folder) {
            m_started << program + QLatin1Char('|') + arguments.join(QLatin1Char(',')) +
                             QLatin1Char('|') + folder;
            return true;
        });
}

void TestPreview::cleanup() {
    // Destroys the window and its folder before the next test's init makes new ones.
    m_fixture.reset();
}

bool TestPreview::openDocument(const QString &name, const QByteArray &bytes) {
    // Writes the bytes under name inside the fixture's folder, creating subfolders such as "my
    // site #1", and returns whether the window opened that file.
    return form()->openFile(m_fixture->writeFile(name, bytes));
}

// Two cases. When a view already exists, the spy is attached before the action, and a load that
// finishes while the action runs is already counted, which is why isEmpty is checked before
// waiting. When no view exists yet, the action has to create the panel first, so the spy can only
// be attached afterwards. False when the action made no view or no load finished within kLoadWait.
bool TestPreview::loadedAfter(const std::function<void()> &action) {
    BrowserPanel *panel = preview()->panel();
    if (panel && panel->existingView()) {
        QSignalSpy loaded(panel->existingView(), &WebView::pageLoaded);
        action();
        return !loaded.isEmpty() || loaded.wait(kLoadWait);
    }
    action();
    panel = preview()->panel();
    if (!panel || !panel->existingView())
        return false;
    QSignalSpy loaded(panel->existingView(), &WebView::pageLoaded);
    return loaded.wait(kLoadWait);
}

// Collects the tooltip of each log list item, in list order; the tests look for messages in these
// tooltips.
QStringList TestPreview::logLines() const {
    QStringList lines;
    for (int i = 0; i < form()->logList()->count(); ++i)
        lines << form()->logList()->item(i)->toolTip();
    return lines;
}

// The store must have the Program section selected before the write. The tests rely on
// ProgramSettings reading the same keys back, for example the BRPANEL flag.
void TestPreview::setSetting(const QString &key, const QString &value) {
    zkv::select(QStringLiteral("Program"));
    zkv::write(key, value);
}

// Opening a document must create no WebView, no profile texts and no panel; only a preview does
// that.
void TestPreview::noEngineBeforeFirstPreview() {
    QVERIFY(openDocument(QStringLiteral("a.html"), "<p>a</p>"));
    QTest::qWait(200);
    QVERIFY(form()->findChildren<WebView *>().isEmpty());
    QVERIFY(!WebProfile::existingTexts());
    QVERIFY(!preview()->panel());
    // The menu and the strip are there without it.
    QVERIFY(preview()->viewMenu());
    // Checked again after viewMenu, because building the menu must not create a view either.
    QVERIFY(form()->findChildren<WebView *>().isEmpty());
}

void TestPreview::previewCopyShowsTheDocument() {
    // The space and the # in the folder name check that the copy's path works as a file address
    // and the # is not taken as a fragment.
    QVERIFY(openDocument(QStringLiteral("my site #1/index.html"),
                         "<html><head><meta charset=\"utf-8\"><title>Главная</title></head>"
                         "<body><p id=p>Старый</p></body></html>"));
    CodeEditor *editor = form()->currentEditor();
    // Unsaved text is what the preview shows, and it stays unsaved.
    editor->setSelection(qsizetype(0), editor->textLength());
    editor->replaceSelection(
        QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Главная"
                       "</title></head><body><p id=p>Новый</p></body></html>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    // The copy is written next to the document under the name temp_ plus the document's name.
    const QString copy = m_fixture->file(QStringLiteral("my site #1/temp_index.html"));
    QVERIFY(QFile::exists(copy));
    QVERIFY(readFile(copy).contains("Новый"));
    // The preview is built from the editor's unsaved text without saving it, so the document still
    // counts as changed.
    QVERIFY(form()->documents().isDocumentChanged());
    QCOMPARE(preview()->current(), placement::Panel);
    QVERIFY(form()->browserPanel()->isVisible());
    QVERIFY(form()->documentTabs()->isVisible());
    // Opening the panel also turns the stored BRPANEL flag on.
    QVERIFY(ProgramSettings::instance()->flag(QStringLiteral("BRPANEL")));
    WebView *view = preview()->panel()->existingView();
    QCOMPARE(evaluate(view, QStringLiteral("document.getElementById('p').textContent")).toString(),
             QStringLiteral("Новый"));
    QTRY_COMPARE_WITH_TIMEOUT(preview()->panel()->titleLabel()->text(), QStringLiteral("Главная"),
                              kLoadWait);
    // The address field holds the copy's file address; read back as user input it must lead to the
    // same local path.
    QCOMPARE(QUrl::fromUserInput(preview()->panel()->addressField()->text()).toLocalFile(), copy);

    // Previewing again rewrites the copy; closing the document deletes it.
    editor->setSelection(qsizetype(0), editor->textLength());
    editor->replaceSelection(QStringLiteral("<p id=p>Третий</p>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_re")); }));
    QVERIFY(readFile(copy).contains("Третий"));
    // Marks the text as unmodified and answers No to the next modal question, so the close below
    // is not held up by a save question.
    editor->setModified(false);
    answerNextModal(QMessageBox::No);
    form()->documents().closeDocument(form()->documentTabs()->currentIndex());
    QVERIFY(!QFile::exists(copy));
}

// Writes the page in encoding 1 with no charset of its own, and any character the encoding lacks
// becomes a question mark. The text can only come back intact in the engine if the copy keeps the
// document's encoding and the engine is told to read it that way.
void TestPreview::copyInDocumentEncodingWithoutCharset() {
    // A Windows-1251 page with no charset of its own.
    QVERIFY(openDocument(QStringLiteral("w.html"),
                         encodings::encode(QStringLiteral("<html><body><p id=p>Съешь же ещё этих "
                                                          "мягких французских булок</p></body>"
                                                          "</html>"),
                                           1, encodings::Unmappable::QuestionMark)));
    // Confirms the editor detected encoding 1 before the preview is run.
    QCOMPARE(form()->currentEncoding(), 1);
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    QCOMPARE(evaluate(preview()->panel()->existingView(),
                      QStringLiteral("document.getElementById('p').textContent"))
                 .toString(),
             QStringLiteral("Съешь же ещё этих мягких французских булок"));
}

// Each row's extension differs from plain .html in case or in form; the title is checked after the
// load to show that the page was rendered as HTML.
void TestPreview::upperCaseAndOtherHtmlExtensions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("page");
    const QByteArray html = "<html><head><title>своя</title></head><body></body></html>";
    QTest::newRow("HTM") << "PAGE.HTM" << html;
    QTest::newRow("shtml") << "page.shtml" << html;
    QTest::newRow("shtm") << "page.shtm" << html;
    QTest::newRow("stm") << "page.STM" << html;
    QTest::newRow("htt") << "page.htt" << html;
    // XHTML is given as real XML, with a declaration and namespace, so it must be parsed as XHTML
    // and not shown as text.
    QTest::newRow("xhtml") << "page.xhtml"
                           << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                         "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
                                         "<title>своя</title></head><body/></html>");
}

void TestPreview::upperCaseAndOtherHtmlExtensions() {
    QFETCH(QString, name);
    QFETCH(QByteArray, page);
    QVERIFY(openDocument(name, page));
    bool loaded = false;
    // Any box that opens during the preview or within 300 ms after it is recorded and closed. An
    // HTML-like extension must raise none.
    const QString seen = modalTextDuring(
        [&] { loaded = loadedAfter([this] { run(QStringLiteral("run_panel")); }); }, 300);
    QVERIFY(loaded);
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    QTRY_COMPARE_WITH_TIMEOUT(preview()->panel()->existingView()->title(), QStringLiteral("своя"),
                              kLoadWait);
    // The copy keeps the name's own case, so PAGE.HTM gives temp_PAGE.HTM.
    QVERIFY(QFile::exists(m_fixture->file(QStringLiteral("temp_") + name)));
}

// A document that is not HTML-like shows a built-in page, not a copy of itself.
void TestPreview::otherFilesShowTheUnavailablePage() {
    QVERIFY(openDocument(QStringLiteral("style.css"), "p { color: red }"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    WebView *view = preview()->panel()->existingView();
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Просмотр недоступен"), kLoadWait);
    // Whitespace runs are collapsed to single spaces so the layout of the built-in page does not
    // affect the comparison; the text starts with the document's extension.
    QCOMPARE(evaluate(view, QStringLiteral("document.body.innerText.replace(/\\s+/g, ' ')"))
                 .toString()
                 .trimmed(),
             QStringLiteral("css Просмотр недоступен"));
    // No copy is written for a document that cannot be previewed.
    QVERIFY(!QFile::exists(m_fixture->file(QStringLiteral("temp_style.css"))));
}

// A PHP document with no assigned address gets only the message shown. The placement stays Closed,
// the panel is hidden, no copy is written and BRPANEL stays off.
void TestPreview::phpNeedsAnAddress() {
    QVERIFY(openDocument(QStringLiteral("page.php"), "<?php echo 1; ?>"));
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    run(QStringLiteral("run_panel"));
    QTRY_VERIFY(!seen.isEmpty());
    QCOMPARE(seen, QStringLiteral("Для просмотра PHP документов нужно назначать им URL просмотра "
                                  "от локального сервера."));
    QCOMPARE(preview()->current(), placement::Closed);
    QVERIFY(!form()->browserPanel()->isVisible());
    QVERIFY(!QFile::exists(m_fixture->file(QStringLiteral("temp_page.php"))));
    QVERIFY(!ProgramSettings::instance()->flag(QStringLiteral("BRPANEL")));
}

void TestPreview::assignedAddressIsLoaded() {
    QVERIFY(openDocument(QStringLiteral("page.php"), "<?php echo 1; ?>"));
    // Nothing listens there: the load fails, but it is the address that was asked for.
    urlassignments::assign(form()->currentPath(), QStringLiteral("127.0.0.1:9/page.php"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    QCOMPARE(preview()->panel()->addressField()->text(),
             QStringLiteral("http://127.0.0.1:9/page.php"));
    // An assigned address replaces the copy altogether.
    QVERIFY(!QFile::exists(m_fixture->file(QStringLiteral("temp_page.php"))));
}

void TestPreview::foreignCopyAsksFirst_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

// A temp_ file that the program did not write raises a question before it is replaced.
void TestPreview::foreignCopyAsksFirst() {
    QFETCH(bool, replace);
    const QString mine = m_fixture->writeFile(QStringLiteral("temp_index.html"), "my own draft");
    QVERIFY(openDocument(QStringLiteral("index.html"), "<title>preview</title>"));
    QString seen;
    answerNextModal(replace ? QMessageBox::Yes : QMessageBox::No, &seen);
    // Only a Yes answer leads to a load, so waiting for one after No would just run into the
    // timeout.
    if (replace)
        QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    else
        run(QStringLiteral("run_panel"));
    QTRY_VERIFY(!seen.isEmpty());
    QCOMPARE(seen, QStringLiteral("Файл temp_index.html уже существует и создан не программой. "
                                  "Заменить его копией для просмотра?"));
    // After No, the user's file keeps its bytes, nothing opens, and closing the document does not
    // delete the file.
    if (!replace) {
        QCOMPARE(readFile(mine), QByteArray("my own draft"));
        QCOMPARE(preview()->current(), placement::Closed);
        QVERIFY(!preview()->panel());
        // Closing the document leaves the user's file alone.
        form()->documents().closeDocument(form()->documentTabs()->currentIndex());
        QCOMPARE(readFile(mine), QByteArray("my own draft"));
        return;
    }
    // After Yes, the file holds the preview copy of the document.
    QVERIFY(readFile(mine).contains("<title>preview</title>"));
    // Written by this run now: no second question, and closing deletes it.
    bool loaded = false;
    seen = modalTextDuring([&] { loaded = loadedAfter([this] { run(QStringLiteral("run_re")); }); },
                           300);
    QVERIFY(loaded);
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    form()->documents().closeDocument(form()->documentTabs()->currentIndex());
    QVERIFY(!QFile::exists(mine));
}

// The document is closed while the replace question is open, and Yes is clicked only afterwards.
// The user's file must keep its bytes and no panel may open, so the answer must not act on a
// document that is gone.
void TestPreview::documentClosedDuringQuestion() {
    const QString mine = m_fixture->writeFile(QStringLiteral("temp_gone.html"), "mine");
    QVERIFY(openDocument(QStringLiteral("gone.html"), "<p>gone</p>"));
    duringNextQuestion(
        [this] { form()->documents().closeDocument(form()->documentTabs()->currentIndex()); },
        QMessageBox::Yes);
    run(QStringLiteral("run_panel"));
    // Gives any work queued after the answer time to run before the checks.
    QTest::qWait(300);
    QCOMPARE(readFile(mine), QByteArray("mine"));
    QCOMPARE(preview()->current(), placement::Closed);
    QVERIFY(!preview()->panel());
}

// While the question is open, run and run_panel are issued once more. questions counts how often
// the work ran; it stays 1, so neither of them raised a second question.
void TestPreview::secondRequestDuringQuestionIsDropped() {
    m_fixture->writeFile(QStringLiteral("temp_twice.html"), "mine");
    QVERIFY(openDocument(QStringLiteral("twice.html"), "<title>twice</title>"));
    int questions = 0;
    duringNextQuestion(
        [this, &questions] {
            ++questions;
            run(QStringLiteral("run"));
            run(QStringLiteral("run_panel"));
        },
        QMessageBox::Yes);
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    QCOMPARE(questions, 1);
    // The placement ends at Panel, not at the Full placement a run would give, so both requests
    // made during the question were dropped.
    QCOMPARE(preview()->current(), placement::Panel);
}

// Expected int values of current() after each of three runs. The second run leaves the full
// placement and goes back to the panel when the option is on; when it is off, it closes.
void TestPreview::runTogglesFullPlacement_data() {
    QTest::addColumn<bool>("panelOption");
    QTest::addColumn<QList<int>>("placements");
    QTest::newRow("panel option on") << true << QList<int>{2, 1, 2};
    QTest::newRow("panel option off") << false << QList<int>{2, 0, 2};
}

void TestPreview::runTogglesFullPlacement() {
    QFETCH(bool, panelOption);
    QFETCH(QList<int>, placements);
    // The option is written after the window is shown, so it only decides where run goes back to,
    // not whether the panel opens at startup.
    setSetting(QStringLiteral("BRPANEL"), panelOption ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY(openDocument(QStringLiteral("f.html"), "<title>f</title>"));
    QList<int> seen;
    for (int i = 0; i < placements.size(); ++i) {
        run(QStringLiteral("run"));
        seen << preview()->current();
        const bool full = preview()->current() == placement::Full;
        // The full placement hides the document tabs; any other placement shows them. The panel is
        // shown whenever the placement is not Closed.
        QCOMPARE(form()->documentTabs()->isVisible(), !full);
        QCOMPARE(form()->browserPanel()->isVisible(), preview()->current() != placement::Closed);
        // The strip stays, so the full placement can be left the way it was entered.
        QVERIFY(form()->previewStrip()->isVisible());
    }
    QCOMPARE(seen, placements);
    // The strip's left click is "run" too.
    QTest::mouseClick(form()->previewStrip(), Qt::LeftButton);
    // After three runs the placement is the full one again, so a click on the strip leaves it just
    // as the second run did.
    QCOMPARE(int(preview()->current()), placements.at(1));
}

// The close button closes the panel and clears the BRPANEL flag, so the panel does not open at the
// next startup.
void TestPreview::closeButton() {
    QVERIFY(openDocument(QStringLiteral("c.html"), "<title>c</title>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    preview()->panel()->closeButton()->click();
    QCOMPARE(preview()->current(), placement::Closed);
    QVERIFY(!form()->browserPanel()->isVisible());
    QVERIFY(!ProgramSettings::instance()->flag(QStringLiteral("BRPANEL")));

    // From Closed, run enters the full placement.
    run(QStringLiteral("run"));
    QCOMPARE(preview()->current(), placement::Full);
    preview()->panel()->closeButton()->click();
    // Closing from the full placement also writes a hint line to the log.
    QVERIFY(logLines().contains(QStringLiteral(
        "Закрывать и открывать внутренний браузер лучше кликом по правой кромке редактора")));
    QCOMPARE(preview()->current(), placement::Closed);
}

// The window is closed before BRPANEL is stored, so the flag is read at the next startup. The
// panel then opens on its own and has a view.
void TestPreview::startupOpensPanelWhenOptionOn() {
    m_fixture->closeWindow();
    setSetting(QStringLiteral("BRPANEL"), QStringLiteral("1"));
    QVERIFY(m_fixture->showWindow());
    QTRY_COMPARE_WITH_TIMEOUT(preview()->current(), placement::Panel, kLoadWait);
    QVERIFY(form()->browserPanel()->isVisible());
    QVERIFY(preview()->panel()->existingView());
}

// Heights stored in the settings. atMost marks the value larger than the window, where the
// document tabs must stay on screen.
void TestPreview::panelHeightIsClamped_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("atMost");
    QTest::newRow("huge") << "5000" << true;
    QTest::newRow("negative") << "-40" << false;
    QTest::newRow("tiny") << "20" << false;
    QTest::newRow("ordinary") << "250" << false;
}

void TestPreview::panelHeightIsClamped() {
    QFETCH(QString, stored);
    QFETCH(bool, atMost);
    setSetting(QStringLiteral("RUNPANELHEIGHT"), stored);
    QVERIFY(openDocument(QStringLiteral("h.html"), "<title>h</title>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    auto *splitter = qobject_cast<QSplitter *>(form()->browserPanel()->parentWidget());
    QVERIFY(splitter);
    // Waits until the splitter has laid out, which is once the tabs have at least their minimum
    // size.
    QTRY_VERIFY(form()->documentTabs()->height() >=
                form()->documentTabs()->minimumSizeHint().height());
    const int height = form()->browserPanel()->height();
    // Every stored value ends up at least 115 and at most the splitter's height; for example -40
    // and 20 both come out as at least 115. An ordinary 250 is kept exactly.
    QVERIFY2(height >= 115, qPrintable(QString::number(height)));
    QVERIFY(height <= splitter->height());
    if (stored == QLatin1String("250"))
        QCOMPARE(height, 250);
    if (atMost)
        QVERIFY(form()->documentTabs()->isVisible() && form()->documentTabs()->height() > 0);
    // Reading never writes back.
    QCOMPARE(ProgramSettings::instance()->text(QStringLiteral("RUNPANELHEIGHT")), stored);
}

void TestPreview::panelHeightWrittenOnRelease() {
    setSetting(QStringLiteral("RUNPANELHEIGHT"), QStringLiteral("200"));
    QVERIFY(openDocument(QStringLiteral("d.html"), "<title>d</title>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    auto *splitter = qobject_cast<QSplitter *>(form()->browserPanel()->parentWidget());
    // Handle 1 is the splitter handle between the first and second widgets. The drag starts from
    // its centre.
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint start(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // The move is sent as a hand-built event because QTest's mouse move does not carry the held
    // left button, and without it the handle would not drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, 60)),
                     handle->mapToGlobal(QPointF(start + QPoint(0, 60))), Qt::LeftButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    // While the button is still held, the setting keeps 200.
    QCOMPARE(ProgramSettings::instance()->number(QStringLiteral("RUNPANELHEIGHT")), 200);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, 60));
    // On release the stored height becomes the panel's real height. Starting from 200 and dragging
    // 60 pixels, it must end above 220.
    QTRY_COMPARE(ProgramSettings::instance()->number(QStringLiteral("RUNPANELHEIGHT")),
                 form()->browserPanel()->height());
    QVERIFY(form()->browserPanel()->height() > 220);
}

void TestPreview::switchingTabsRefreshes_data() {
    QTest::addColumn<bool>("refresh");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

// REFRESH_OTHERDOC decides whether switching to another document's tab previews that document. The
// panel's toggle shows the stored value.
void TestPreview::switchingTabsRefreshes() {
    QFETCH(bool, refresh);
    setSetting(QStringLiteral("REFRESH_OTHERDOC"),
               refresh ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY(openDocument(QStringLiteral("one.html"), "<title>one</title>"));
    QVERIFY(openDocument(QStringLiteral("two.html"), "<title>two</title>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    QCOMPARE(preview()->panel()->refreshToggle()->isChecked(), refresh);
    const int one = form()->documents().indexOf(m_fixture->file(QStringLiteral("one.html")));
    form()->documents().setCurrentTab(one);
    // With the option on, the switch writes temp_one.html and the view shows its title. With it
    // off, no copy exists after 500 ms.
    if (refresh) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_fixture->file(QStringLiteral("temp_one.html"))),
                                 kLoadWait);
        QTRY_COMPARE_WITH_TIMEOUT(preview()->panel()->existingView()->title(),
                                  QStringLiteral("one"), kLoadWait);
    } else {
        QTest::qWait(500);
        QVERIFY(!QFile::exists(m_fixture->file(QStringLiteral("temp_one.html"))));
        // Ticking the toggle stores the option and refreshes at once.
        preview()->panel()->refreshToggle()->click();
        QVERIFY(ProgramSettings::instance()->flag(QStringLiteral("REFRESH_OTHERDOC")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_fixture->file(QStringLiteral("temp_one.html"))),
                                 kLoadWait);
    }
}

void TestPreview::navigationFilterMessage() {
    // The pdf file only needs its signature bytes; the link is refused before anything would read
    // the file.
    m_fixture->writeFile(QStringLiteral("doc.pdf"), "%PDF-1.4");
    m_fixture->writeFile(QStringLiteral("next.HTM"), "<title>next</title>");
    QVERIFY(openDocument(QStringLiteral("links.html"),
                         "<title>links</title><a id=pdf href=\"doc.pdf\">pdf</a>"
                         "<a id=htm href=\"next.HTM\">htm</a>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    WebView *view = preview()->panel()->existingView();
    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    // The click is sent without waiting for an answer; the refusal shows the message and the view
    // stays on the links page.
    clickLink(view, "pdf");
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty(), kLoadWait);
    QCOMPARE(seen, QStringLiteral("Только HTML страницы могут быть отображены."));
    QCOMPARE(view->title(), QStringLiteral("links"));
    // An upper-case .HTM link counts as HTML and loads.
    QVERIFY(loadedAfter([view] { clickLink(view, "htm"); }));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("next"), kLoadWait);
}

void TestPreview::zoomTrackBar() {
    QVERIFY(openDocument(QStringLiteral("z.html"), "<title>z</title><body>z</body>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    BrowserPanel *panel = preview()->panel();
    WebView *view = panel->existingView();
    // The slider snaps its value, so 75 becomes 70.
    panel->zoomSlider()->setValue(75);
    QCOMPARE(panel->zoomSlider()->value(), 70);
    const int width = panel->screenWidth();
    // The resolution shown is the screen width divided by the zoom and rounded. For example, a
    // width of 1400 at 70 % gives 2000.
    QCOMPARE(panel->zoomInfo()->text(),
             QStringLiteral("Масштаб: 70 %, Разр: %1").arg(qRound(width / 0.7)));
    // The zoom reaches the page as the body's zoom style, 0.7 for 70; the wait allows the style to
    // be applied after the value changes.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.body.style.zoom")).toString(),
                              QStringLiteral("0.7"), kLoadWait);
    // The saved zoom comes back after the next load.
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_re")); }));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.body.style.zoom")).toString(),
                              QStringLiteral("0.7"), kLoadWait);
    // At 10 the zoom style is 0.1, so values this low are accepted as well.
    panel->zoomSlider()->setValue(10);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.body.style.zoom")).toString(),
                              QStringLiteral("0.1"), kLoadWait);
}

void TestPreview::resolutionsLeaveTrackBar() {
    QVERIFY(openDocument(QStringLiteral("r.html"), "<title>r</title><body>r</body>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    BrowserPanel *panel = preview()->panel();
    WebView *view = panel->existingView();
    QMenu *menu = preview()->viewMenu();
    // The menu sets enabled and checked states in aboutToShow, so the signal is emitted by hand to
    // refresh them without opening the menu.
    emit menu->aboutToShow();
    QAction *functions = menu->findChild<QAction *>(QStringLiteral("MENU_BROWSFUNC"));
    QVERIFY(functions && functions->isEnabled());
    panel->zoomSlider()->setValue(150);
    // A fixed resolution sets the zoom to screen width over 1024. For example, 1536 pixels gives
    // 1.5. The ruler follows this factor, while the slider keeps its 150.
    menu->findChild<QAction *>(QStringLiteral("RESOLUTION_1024"))->trigger();
    const double factor = panel->screenWidth() / 1024.0;
    QCOMPARE(panel->topRuler()->factor(), factor);
    QCOMPARE(panel->zoomSlider()->value(), 150);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.body.style.zoom")).toDouble(),
                              factor, kLoadWait);
    // The next load goes back to the track bar's zoom.
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_re")); }));
    // The next load takes the slider's 150 again, as 1.5.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.body.style.zoom")).toString(),
                              QStringLiteral("1.5"), kLoadWait);
    // "Мой монитор" resets the track bar.
    menu->findChild<QAction *>(QStringLiteral("RESOLUTION_0"))->trigger();
    QCOMPARE(panel->zoomSlider()->value(), 100);
    QCOMPARE(panel->topRuler()->factor(), 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.body.style.zoom")).toString(),
                              QStringLiteral("1"), kLoadWait);
    // A navigation that begins turns the functions off until it has finished.
    QSignalSpy ready(panel, &BrowserPanel::pageReadyChanged);
    view->navigateTo(QUrl(QStringLiteral("about:blank")));
    QVERIFY(ready.wait(kLoadWait));
    QCOMPARE(ready.first().first().toBool(), false);
}

// The rulers' factor is the slider's value over 100, so 200 gives 2.0 on both rulers.
void TestPreview::rulersFollowZoom() {
    QVERIFY(openDocument(QStringLiteral("u.html"), "<title>u</title>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    BrowserPanel *panel = preview()->panel();
    QCOMPARE(panel->topRuler()->factor(), 1.0);
    panel->zoomSlider()->setValue(200);
    QCOMPARE(panel->topRuler()->factor(), 2.0);
    QCOMPARE(panel->leftRuler()->factor(), 2.0);
    // The top ruler's major tick for page pixel 50 sits at screen pixel 100, in the tick
    // colour, from 10 to the inner edge.
    const QImage image = panel->topRuler()->grab().toImage();
    const qreal ratio = panel->topRuler()->devicePixelRatio();
    // At factor 2 the tick for page pixel 50 falls on screen pixels 100 and 101 at height 14. At
    // 120 there is no tick at that height, and at height 16 the background colour shows.
    QCOMPARE(image.pixelColor(int(100 * ratio), int(14 * ratio)), QColor(147, 149, 151));
    QCOMPARE(image.pixelColor(int(101 * ratio), int(14 * ratio)), QColor(147, 149, 151));
    QVERIFY(image.pixelColor(int(120 * ratio), int(14 * ratio)) != QColor(147, 149, 151));
    QCOMPARE(image.pixelColor(int(120 * ratio), int(16 * ratio)), QColor(179, 189, 206));
    // The ruler runs along the view.
    QCOMPARE(panel->topRuler()->width(), panel->existingView()->width());
    QCOMPARE(panel->leftRuler()->height(), panel->existingView()->height());
}

// Each row pairs a file name with the first bytes that file must start with; the JPG row checks
// that the extension's case does not matter.
void TestPreview::screenshot_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("jpg") << "shot.jpg" << QByteArray("\xFF\xD8\xFF", 3);
    QTest::newRow("JPG") << "shot.JPG" << QByteArray("\xFF\xD8\xFF", 3);
    QTest::newRow("png") << "shot.png" << QByteArray("\x89PNG", 4);
    QTest::newRow("bmp") << "shot.bmp" << QByteArray("BM");
}

void TestPreview::screenshot() {
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    QVERIFY(openDocument(QStringLiteral("s.html"),
                         "<html><body style=\"background:#0000ff\"></body></html>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    WebView *view = preview()->panel()->existingView();
    // Waits until the page is painted blue at (50, 50), so the screenshot cannot catch an empty
    // view.
    QTRY_VERIFY_WITH_TIMEOUT(view->grabPage().pixelColor(50, 50) == QColor(0, 0, 255), kLoadWait);
    QString error;
    const QString path = m_fixture->file(name);
    QVERIFY2(preview()->panel()->saveScreenshot(path, &error), qPrintable(error));
    QVERIFY(readFile(path).startsWith(magic));
    const QImage image(path);
    QCOMPARE(image.size(), view->grabPage().size());
    // The blue value is only required to be above 200 because the jpg row is lossy.
    QCOMPARE(image.pixelColor(50, 50).blue() > 200, true);
}

// A path in a folder that does not exist makes the save fail. The error starts with the message
// and includes the path, and no file is left behind.
void TestPreview::screenshotFailureIsReported() {
    QVERIFY(openDocument(QStringLiteral("s.html"), "<title>s</title>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    QString error;
    const QString path = m_fixture->file(QStringLiteral("no such folder/shot.png"));
    QVERIFY(!preview()->panel()->saveScreenshot(path, &error));
    QVERIFY(error.startsWith(QStringLiteral("Не удалось сохранить снимок страницы")));
    QVERIFY(error.contains(path));
    QVERIFY(!QFile::exists(path));
}

void TestPreview::renderCrashIsLoggedAndRecovered() {
    QVERIFY(openDocument(QStringLiteral("k.html"), "<title>k</title>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    WebView *view = preview()->panel()->existingView();
    QSignalSpy crashed(view, &WebView::renderProcessCrashed);
    ::kill(pid_t(view->page()->renderProcessPid()), SIGKILL);
    QVERIFY(crashed.wait(kLoadWait));
    // The crash must appear as a log line containing the text shown.
    QTRY_VERIFY(!logLines().filter(QStringLiteral("завершился аварийно")).isEmpty());
    // run_re reloads into the same view object, so the view outlives its render process.
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_re")); }));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("k"), kLoadWait);
}

void TestPreview::historyStartsFresh() {
    m_fixture->writeFile(QStringLiteral("next.html"), "<title>next</title>");
    QVERIFY(openDocument(QStringLiteral("start.html"),
                         "<title>start</title><a id=l href=\"next.html\" style=\"position:"
                         "absolute;left:0;top:0;width:100px;height:100px;display:block\">n</a>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    BrowserPanel *panel = preview()->panel();
    WebView *view = panel->existingView();
    QVERIFY(!panel->backButton()->isEnabled());
    // A click of the user's: the engine skips pages left without one when going back.
    QVERIFY(loadedAfter([view] {
        // The click goes to the focus proxy when there is one, which is where the view takes its
        // input, and it is a real mouse click rather than a script.
        QTest::mouseClick(view->focusProxy() ? view->focusProxy() : view, Qt::LeftButton, {},
                          QPoint(20, 20));
    }));
    QTRY_VERIFY_WITH_TIMEOUT(panel->backButton()->isEnabled(), kLoadWait);
    // Going back may restore the page from the engine's cache, without a load.
    panel->backButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("start"), kLoadWait);
    QTRY_VERIFY_WITH_TIMEOUT(panel->forwardButton()->isEnabled(), kLoadWait);
    // A new preview has nothing to go back to.
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_re")); }));
    QTRY_VERIFY_WITH_TIMEOUT(
        !panel->backButton()->isEnabled() && !panel->forwardButton()->isEnabled(), kLoadWait);
    // A typed address goes through the field.
    panel->addressField()->setText(QStringLiteral("next.html"));
    QVERIFY(loadedAfter([panel] { panel->goButton()->click(); }));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("next"), kLoadWait);
}

void TestPreview::f12InThePanelOpensDeveloperTools() {
    QVERIFY(openDocument(QStringLiteral("tools.html"), "<title>tools</title>"));
    QVERIFY(loadedAfter([this] { run(QStringLiteral("run_panel")); }));
    WebView *view = preview()->panel()->existingView();
    QVERIFY(view);
    bool help = false;
    // The help command's handler is replaced so that it only records that it was called.
    form()->featureContext().interpreter()->setHandler(QStringLiteral("windows_help"),
                                                       [&help](const QString &) { help = true; });
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    target->setFocus();
    // The key must go to the view's input widget, so focus is first confirmed there.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == target, 5000);
    QTest::keyClick(target, Qt::Key_F12);
    // F12 inside the view opens developer tools, and the help handler is not called.
    QTRY_VERIFY_WITH_TIMEOUT(view->devTools() && view->devTools()->isVisible(), 5000);
    QVERIFY(!help);
    view->devTools()->close();
    // Elsewhere in the window F12 is still the help.
    form()->currentEditor()->setFocus();
    // With focus in the editor, F12 runs the help command.
    QTest::keyClick(form()->currentEditor(), Qt::Key_F12);
    QVERIFY(help);
}

void TestPreview::viewMenuUserBrowsers() {
    QVERIFY(openDocument(QStringLiteral("m.html"), "<title>m</title>"));
    QMenu *menu = preview()->viewMenu();
    const auto userItems = [menu] {
        QList<QAction *> items;
        for (QAction *a : menu->actions())
            if (a->objectName().startsWith(QLatin1String("USERBROWSER_")))
                items << a;
        return items;
    };
    // An empty BROWSERS setting gives no user browser items.
    setSetting(QStringLiteral("BROWSERS"), QString());
    emit menu->aboutToShow();
    QVERIFY(userItems().isEmpty());
    // Two paths joined by the separator shown. aboutToShow is emitted twice to check that
    // rebuilding the items does not duplicate them, so there are exactly 2.
    setSetting(QStringLiteral("BROWSERS"), QStringLiteral("/opt/a&b/browser¤¬¤¬/usr/bin/lynx"));
    emit menu->aboutToShow();
    emit menu->aboutToShow();
    const QList<QAction *> items = userItems();
    QCOMPARE(items.size(), 2);
    // A & in the path is doubled in the item's text so it shows as itself and does not mark a
    // shortcut.
    QCOMPARE(items.at(0)->text(), QStringLiteral("/opt/a&&b/browser"));
    QCOMPARE(items.at(1)->text(), QStringLiteral("/usr/bin/lynx"));
    items.at(0)->trigger();
    // The program gets the document's path as its argument and runs in its own folder, here
    // /opt/a&b.
    QCOMPARE(m_started, QStringList{QStringLiteral("/opt/a&b/browser|") + form()->currentPath() +
                                    QStringLiteral("|/opt/a&b")});
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("MENU_URLASSIGN"))->isChecked());
    urlassignments::assign(form()->currentPath(), QStringLiteral("http://localhost/m.html"));
    emit menu->aboutToShow();
    // MENU_URLASSIGN is checked only while the current document has an assigned address.
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("MENU_URLASSIGN"))->isChecked());
    // No page yet: the browser functions are off.
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("MENU_BROWSFUNC"))->isEnabled());
}

void TestPreview::externalBrowsers() {
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // An empty file with owner execute permission in a temporary folder stands as the only browser
    // that can be found there.
    const QString firefox = bin.filePath(QStringLiteral("firefox-esr"));
    QFile exe(firefox);
    QVERIFY(exe.open(QIODevice::WriteOnly));
    exe.close();
    QVERIFY(exe.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    // The search is limited to the temporary folder, so only MENU_FOXVIEW becomes enabled. The
    // MENU_IEVIEW item carries the label shown.
    preview()->setBrowserSearchPaths({bin.path()});
    QVERIFY(openDocument(QStringLiteral("e.html"), "<title>e</title>"));

    QMenu *menu = preview()->viewMenu();
    emit menu->aboutToShow();
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("MENU_FOXVIEW"))->isEnabled());
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("MENU_OPERAVIEW"))->isEnabled());
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("MENU_IEVIEW"))->isEnabled());
    QCOMPARE(menu->findChild<QAction *>(QStringLiteral("MENU_IEVIEW"))->text(),
             QStringLiteral("• Chromium"));

    run(QStringLiteral("run_firefox"));
    // The browser is started with the document's path and runs in its own folder.
    QCOMPARE(m_started, QStringList{firefox + QLatin1Char('|') + form()->currentPath() +
                                    QLatin1Char('|') + bin.path()});
    // With an assignment the address goes instead of the file.
    urlassignments::assign(form()->currentPath(), QStringLiteral("http://localhost/e.html"));
    run(QStringLiteral("run_firefox"));
    QCOMPARE(m_started.last(), firefox + QStringLiteral("|http://localhost/e.html|") + bin.path());

    QString seen;
    answerNextModal(QMessageBox::Ok, &seen);
    // A browser not found in the search paths only shows the message shown; nothing is started, so
    // the list still holds the two earlier launches.
    run(QStringLiteral("run_opera"));
    QTRY_COMPARE(seen, QStringLiteral("Браузер Opera не найден. Установите его или выберите "
                                      "другой в настройках."));
    QCOMPARE(m_started.size(), 2);
}

// With SYSBROWSPATH empty, run_out gives the document to the system opener and starts nothing.
void TestPreview::runOut() {
    QVERIFY(openDocument(QStringLiteral("o.html"), "<title>o</title>"));
    setSetting(QStringLiteral("SYSBROWSPATH"), QString());
    run(QStringLiteral("run_out"));
    QCOMPARE(m_opened, QStringList{form()->currentPath()});
    QVERIFY(m_started.isEmpty());
    // The browser path has a space in it. Once it is set, run_out starts that program with the
    // document's path, in the program's own folder.
    const QString browser = m_fixture->writeFile(QStringLiteral("bin/my browser"), "#!/bin/sh\n");
    setSetting(QStringLiteral("SYSBROWSPATH"), browser);
    run(QStringLiteral("run_out"));
    QCOMPARE(m_started, QStringList{browser + QLatin1Char('|') + form()->currentPath() +
                                    QLatin1Char('|') + m_fixture->file(QStringLiteral("bin"))});
}

void TestPreview::urlAssignWindow() {
    QVERIFY(openDocument(QStringLiteral("x.php"), "<?php ?>"));
    const QString path = form()->currentPath();
    // An assignment for another file, so the counts in the dialog include one more than the
    // current document's.
    urlassignments::assign(QStringLiteral("/elsewhere/y.php"), QStringLiteral("localhost/y.php"));
    // The command opens the dialog modally, so run blocks. The work is scheduled 50 ms ahead to
    // act on the open dialog and close it.
    const auto withWindow = [](const std::function<void(UrlAssignDialog *)> &work) {
        QTimer::singleShot(50, [work] {
            auto *dialog = qobject_cast<UrlAssignDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            work(dialog);
        });
    };
    withWindow([](UrlAssignDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Назначить файлу URL для просмотра"));
        // With no assignment yet, the field is empty, unassign is off, and unassign-all counts
        // only the other file's 1.
        QVERIFY(dialog->addressField()->text().isEmpty());
        QVERIFY(!dialog->unassignButton()->isEnabled());
        QCOMPARE(dialog->unassignAllButton()->text(), QStringLiteral("Отменить все (1)"));
        dialog->addressField()->setText(QStringLiteral("localhost/x.php"));
        dialog->okButton()->click();
    });
    run(QStringLiteral("run_assign_url"));
    QCOMPARE(urlassignments::assigned(path), QStringLiteral("localhost/x.php"));

    // An empty field keeps the assignment.
    withWindow([](UrlAssignDialog *dialog) {
        QCOMPARE(dialog->addressField()->text(), QStringLiteral("localhost/x.php"));
        QVERIFY(dialog->unassignButton()->isEnabled());
        // Now 2 assignments exist. An empty field with OK leaves this file's assignment as it was.
        QCOMPARE(dialog->unassignAllButton()->text(), QStringLiteral("Отменить все (2)"));
        dialog->addressField()->clear();
        dialog->okButton()->click();
    });
    run(QStringLiteral("run_assign_url"));
    QCOMPARE(urlassignments::assigned(path), QStringLiteral("localhost/x.php"));

    // Unassign removes only this file's address and leaves the other, so the count drops to 1.
    withWindow([](UrlAssignDialog *dialog) { dialog->unassignButton()->click(); });
    run(QStringLiteral("run_assign_url"));
    QCOMPARE(urlassignments::assigned(path), QString());
    QCOMPARE(urlassignments::count(), 1);

    // Unassign-all removes every assignment, so the count reaches 0.
    withWindow([](UrlAssignDialog *dialog) { dialog->unassignAllButton()->click(); });
    run(QStringLiteral("run_assign_url"));
    QCOMPARE(urlassignments::count(), 0);
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
