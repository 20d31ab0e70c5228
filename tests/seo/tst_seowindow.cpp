// The analysis window on the real main window: its commands, the page fields written back,
// the statistics, the phrase count, ratings with the address history, and the search links.
#include "commands/commandinterpreter.h"
#include "commands/commandpanel.h"
#include "commands/toolbarbuilder.h"
#include "editor/codeeditor.h"
#include "framework/featurecontext.h"
#include "framework/windowregistry.h"
#include "seo/core/ratingservice.h"
#include "seo/seoinstall.h"
#include "seo/seowindow.h"
#include "seo/textvariantspage.h"
#include "support/modalanswer.h"
#include "support/windowfixture.h"
#include "widgets/styledbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using seo::PageField;

namespace {

// Each test function is one round; a wait left over from a failed round gives up instead of
// acting on the next round's windows.
int g_round = 0;

// Polls every 10 ms, up to attempts more times, for an active modal widget of type T, and calls f
// with it once. It must be queued before the code that shows the window, since showing modally
// blocks; the timer then fires inside the modal event loop. The round is fixed when first queued
// and passed on to retries, so polls left from an earlier test function stop once init() has moved
// g_round on.
template <class T> void onModal(std::function<void(T *)> f, int attempts = 300, int round = -1) {
    if (round < 0)
        round = g_round;
    // Capturing by value keeps f, attempts and round alive after onModal returns.
    QTimer::singleShot(10, [=] {
        if (round != g_round)
            return;
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            f(w);
        else if (attempts > 0)
            onModal<T>(f, attempts - 1, round);
    });
}

// Answers the ratings with what the test says and remembers the addresses asked for.
class FixedRatings : public seo::RatingService {
public:
    // Answers at once, before rate returns, so the window shows the result within the same click.
    void rate(const QString &address, Done done) override {
        asked << address;
        done(answer);
    }
    // Set by the test before the window asks.
    seo::SiteRatings answer;
    // Every address passed to rate, in order, so a test can tell which inputs reached the service.
    QStringList asked;
};

// A page with a title, a description and keywords, with head and body split by CRLF; several tests
// open it.
const QString kPage = u"<html><head><title>Кот и пёс</title>"
                      "<meta name=\"description\" content=\"Про кота\">"
                      "<meta name=\"keywords\" content=\"кот, пёс\"></head>\r\n"
                      "<body><p>Кот и кот, и пёс.</p></body></html>"_s;

// Captions of the visible tabs in tab order, to compare which pages the window offers.
QStringList visiblePages(const SeoWindow *w) {
    QStringList shown;
    for (int i = 0; i < w->pages()->count(); ++i)
        if (w->pages()->isTabVisible(i))
            shown << w->pages()->tabText(i);
    return shown;
}

} // namespace

class TstSeoWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void reachedFromEveryRoad_data();
    void reachedFromEveryRoad();
    void pageParts();
    void applyField_data();
    void applyField();
    void applyRefused_data();
    void applyRefused();
    void pagesOffered_data();
    void pagesOffered();
    void statistics();
    void phrase();
    void ratingsAndHistory();
    void ratingAnswers_data();
    void ratingAnswers();
    void searchLinks_data();
    void searchLinks();
    void addressColour_data();
    void addressColour();

private:
    MainWindow *showWindow();
    // Opens a document with the text under name.
    CodeEditor *openPage(const QString &name, const QString &text);
    SeoWindow *seoWindow() const;
    // Runs the command and calls f with the window once it is shown modally; f closes it.
    bool runWithWindow(const QString &command, const std::function<void(SeoWindow *)> &f);

    MainWindow *form() const { return m_fixture->window(); }
    FeatureContext &context() const { return form()->featureContext(); }
    std::unique_ptr<WindowFixture> m_fixture;
    // Addresses the interpreter was asked to open, recorded instead of opened.
    QStringList m_opened;
};

// Moving g_round on ends any poll queued by the last test function. Each function and data row
// then gets a fresh main window with the recording opener.
void TstSeoWindow::init() {
    ++g_round;
    m_fixture = std::make_unique<WindowFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(showWindow());
}

// Dropping the fixture closes the main window; m_opened is cleared so addresses do not pass to the
// next row.
void TstSeoWindow::cleanup() {
    m_fixture.reset();
    m_opened.clear();
}

MainWindow *TstSeoWindow::showWindow() {
    // Replaces the interpreter's opener with one that records each address and returns true. No
    // browser starts, and searchLinks and ratingsAndHistory can check what would have opened.
    MainWindow *window = m_fixture->showWindow();
    if (window)
        window->featureContext().interpreter()->setOpener([this](const QString &address) {
            m_opened << address;
            return true;
        });
    return window;
}

CodeEditor *TstSeoWindow::openPage(const QString &name, const QString &text) {
    // Saves the text as UTF-8 through the fixture and opens it; returns null if opening fails, so
    // callers QVERIFY the result.
    const QString path = m_fixture->writeFile(name, text.toUtf8());
    if (!form()->openFile(path))
        return nullptr;
    return form()->currentEditor();
}

SeoWindow *TstSeoWindow::seoWindow() const {
    // The window registered as "TFSEO". It is the instance the commands show, since ratingAnswers
    // sets a rating service on it that tools_seo then uses, and tests can use it without showing
    // it.
    return context().windows()->window<SeoWindow>(u"TFSEO"_s);
}

bool TstSeoWindow::runWithWindow(const QString &command,
                                 const std::function<void(SeoWindow *)> &f) {
    // Stays false if no SeoWindow became the active modal widget in time, which the callers'
    // QVERIFY turns into a failure.
    bool shown = false;
    // Queued before runCommand, because the command shows the window modally and returns only
    // after it closes.
    onModal<SeoWindow>([&, f](SeoWindow *w) {
        shown = true;
        f(w);
        // Rejected only when f has not closed it already, so runCommand can return.
        if (w->isVisible())
            w->reject();
    });
    context().runCommand(command);
    return shown;
}

void TstSeoWindow::reachedFromEveryRoad_data() {
    // Six rows: toolbar, menu and command panel, each with both commands; page is the tab index
    // expected to be current.
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("page");
    for (const char *road : {"toolbar", "menu", "command panel"}) {
        QTest::addRow("%s, analysis", road)
            << QString::fromLatin1(road) << u"tools_seo"_s << int(SeoWindow::Parameters);
        QTest::addRow("%s, text variant", road)
            << QString::fromLatin1(road) << u"ftools_textversion"_s << int(SeoWindow::Variants);
    }
}

void TstSeoWindow::reachedFromEveryRoad() {
    QFETCH(QString, road);
    QFETCH(QString, command);
    QFETCH(int, page);
    QVERIFY(openPage(u"page.html"_s, kPage));
    int shownPage = -1;
    QString caption;
    // The callback records what was shown and closes the window, so the click or trigger below
    // returns.
    onModal<SeoWindow>([&](SeoWindow *w) {
        shownPage = w->pages()->currentIndex();
        caption = w->windowTitle();
        w->reject();
    });
    if (road == u"toolbar") {
        // The shipped toolbar's buttons "SEO" and "Вариант текста", clicked on their tab.
        const QRegularExpression name(
            u"^TOOLBUT\\d+_%1$"_s.arg(command == u"tools_seo" ? 96 : 143));
        const auto found = form()->findChildren<StyledButton *>(name);
        QCOMPARE(found.size(), 1);
        StyledButton *button = found.first();
        // The tab holding the button is made current so the button is visible and can take the
        // click; qWait lets the switch settle.
        const int tab = form()->toolbarTabs()->indexOf(button->parentWidget());
        if (tab >= 0)
            form()->toolbarTabs()->setCurrentIndex(tab);
        QTest::qWait(10);
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (road == u"menu") {
        auto *tools = form()->menuBar()->findChild<QMenu *>(u"MENU_TOOLS"_s);
        QVERIFY(tools);
        QAction *item = tools->findChild<QAction *>(
            command == u"tools_seo" ? u"MENU_SEO"_s : u"MENU_TEXTVARIANT"_s);
        QVERIFY(item);
        // The menu item must be enabled while a page is open.
        QVERIFY(item->isEnabled());
        item->trigger();
    } else {
        auto *toolbar = form()->findChild<ToolbarBuilder *>();
        QVERIFY(toolbar && toolbar->commandPanel());
        // Types the command name into the panel and runs it as if it had been entered.
        toolbar->commandPanel()->commandEdit()->setText(command);
        toolbar->commandPanel()->runTyped();
    }
    // Every road must show the same caption and open on the tab its command asks for.
    QCOMPARE(caption, u"Поисковая и контекстная оптимизация"_s);
    QCOMPARE(shownPage, page);
}

void TstSeoWindow::pageParts() {
    // 200 characters, longer than the answer preview shows.
    const QString description = QString(200, u'о');
    CodeEditor *editor =
        openPage(u"page.html"_s, u"<title>Заглавие</title><meta name=\"description\" content=\""_s +
                                     description + u"\"><body>Кот и кот, и пёс.</body>"_s);
    QVERIFY(editor);
    QVERIFY(runWithWindow(u"tools_seo"_s, [&](SeoWindow *w) {
        QCOMPARE(w->titleEdit()->text(), u"Заглавие"_s);
        QCOMPARE(w->descriptionEdit()->toPlainText(), description);
        QCOMPARE(w->keywordsEdit()->toPlainText(), QString());
        QCOMPARE(w->answerTitle()->text(), u"Заглавие"_s);
        // The preview shows the first 128 characters of the description followed by " ...".
        QCOMPARE(w->answerDescription()->text(), description.left(128) + u" ..."_s);
        QCOMPARE(w->pageTextMemo()->toPlainText(), u" Кот и кот, и пёс."_s);
        // Five words and three unique ones, as the word statistics count them with no filter on.
        QCOMPARE(w->wordCountLabel()->text(), u"Всего слов на странице: 5"_s);
        QCOMPARE(w->uniqueCountLabel()->text(), u"Уникальных с учетом настроек: 3"_s);
        // The memo shows the report with LF line ends rather than the report's CRLF.
        QCOMPARE(w->ratingMemo()->toPlainText(), u"%\tКол-во:\tСлово:\n"_s + QString(68, u'-') +
                                                     u"\n33\t2\tи\n33\t2\tкот\n17\t1\tпёс\n"_s);
        // An .html page is offered all five pages.
        QCOMPARE(visiblePages(w), (QStringList{u"Параметры"_s, u"Слова"_s, u"Содержимое"_s,
                                               u"Статистика"_s, u"Варианты текста"_s}));
    }));
}

void TstSeoWindow::applyField_data() {
    // Each row gives the page text, the field to write, what is typed, and the page expected after
    // applying.
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");
    // Blanks around the typed value are not written.
    QTest::newRow("empty title") << u"<title></title>"_s << int(PageField::Title) << u" Новое "_s
                                 << u"<title>Новое</title>"_s;
    // Upper-case tags and their attributes are kept; only the text between them changes.
    QTest::newRow("title tag with attributes")
        << u"<html><TITLE lang=\"ru\">Старое</TITLE></html>"_s << int(PageField::Title)
        << u"Новое"_s << u"<html><TITLE lang=\"ru\">Новое</TITLE></html>"_s;
    // A trailing line break is dropped as well.
    QTest::newRow("description") << kPage << int(PageField::Description) << u"Про пса\n"_s
                                 << QString(kPage).replace(u"Про кота"_s, u"Про пса"_s);
    QTest::newRow("keywords") << kPage << int(PageField::Keywords) << u"пёс"_s
                              << QString(kPage).replace(u"кот, пёс\""_s, u"пёс\""_s);
}

void TstSeoWindow::applyField() {
    QFETCH(QString, page);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, result);
    CodeEditor *editor = openPage(u"page.html"_s, page);
    QVERIFY(editor);
    QString shownAfter;
    QVERIFY(runWithWindow(u"tools_seo"_s, [&](SeoWindow *w) {
        if (field == int(PageField::Title))
            w->titleEdit()->setText(value);
        else
            (field == int(PageField::Description) ? w->descriptionEdit() : w->keywordsEdit())
                ->setPlainText(value);
        // Writes the typed value into the open page.
        w->applyButton(PageField(field))->click();
        // The window reads the page again.
        shownAfter = field == int(PageField::Title)         ? w->titleEdit()->text()
                     : field == int(PageField::Description) ? w->descriptionEdit()->toPlainText()
                                                            : w->keywordsEdit()->toPlainText();
    }));
    QCOMPARE(editor->text(), result);
    // The window reads back the trimmed value.
    QCOMPARE(shownAfter, value.trimmed());
    // One undo step brings the old page back.
    editor->undo();
    QCOMPARE(editor->text(), page);
}

void TstSeoWindow::applyRefused_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // A meta tag with content before name is not recognised, so nothing is written.
    QTest::newRow("content before name")
        << u"<meta content=\"x\" name=\"description\">"_s << int(PageField::Description) << u"y"_s
        << u"Не найден метатег описания <meta name=\"description\" content=\"\"> !"_s;
    QTest::newRow("no title") << u"<p>x</p>"_s << int(PageField::Title) << u"y"_s
                              << u"Не найден тег заглавия <title></title> !"_s;
    // Quotes in the value are refused with a message instead of being written into an attribute.
    QTest::newRow("quotes") << kPage << int(PageField::Keywords) << u"\"кот\""_s
                            << u"Здесь кавычки недопустимы! Если необходимо, впишите их "
                               "вручную в код."_s;
}

void TstSeoWindow::applyRefused() {
    QFETCH(QString, page);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    CodeEditor *editor = openPage(u"page.html"_s, page);
    QVERIFY(editor);
    QString seen;
    QVERIFY(runWithWindow(u"tools_seo"_s, [&](SeoWindow *w) {
        if (field == int(PageField::Title))
            w->titleEdit()->setText(value);
        else
            (field == int(PageField::Description) ? w->descriptionEdit() : w->keywordsEdit())
                ->setPlainText(value);
        // Queued before the click, because the message box is modal.
        answerNextModal(QMessageBox::Ok, &seen);
        w->applyButton(PageField(field))->click();
    }));
    QCOMPARE(seen, message);
    QCOMPARE(editor->text(), page);
    // A refusal leaves the editor text unchanged and not modified.
    QVERIFY(!editor->isModified());
}

void TstSeoWindow::pagesOffered_data() {
    QTest::addColumn<QString>("name");
    // welcome shows the window as if from the welcome window; all tells whether all five pages are
    // expected.
    QTest::addColumn<bool>("welcome");
    QTest::addColumn<bool>("all");
    QTest::newRow("HTML page") << u"a.html"_s << false << true;
    QTest::newRow("style sheet") << u"a.css"_s << false << false;
    // From the welcome window even an .htm page gets only the last two pages.
    QTest::newRow("from the welcome window") << u"a.htm"_s << true << false;
}

void TstSeoWindow::pagesOffered() {
    QFETCH(QString, name);
    QFETCH(bool, welcome);
    QFETCH(bool, all);
    QVERIFY(openPage(name, kPage));
    const QStringList everything = {u"Параметры"_s, u"Слова"_s, u"Содержимое"_s, u"Статистика"_s,
                                    u"Варианты текста"_s};
    QStringList shown;
    onModal<SeoWindow>([&](SeoWindow *w) {
        shown = visiblePages(w);
        w->reject();
    });
    // Shows the window directly with the welcome flag rather than through a command.
    showSeoWindow(context(), welcome);
    QCOMPARE(shown, all ? everything : (QStringList{u"Статистика"_s, u"Варианты текста"_s}));
    // Closing brings the pages back; the welcome flag lasts one showing.
    QCOMPARE(visiblePages(seoWindow()), everything);
    QVERIFY(!seoWindow()->welcome());
}

void TstSeoWindow::statistics() {
    QVERIFY(
        openPage(u"page.html"_s, u"<body>И в наш дом зашёл кот, и на дом лёг кот - на.</body>"_s));
    QStringList reports;
    QVERIFY(runWithWindow(u"tools_seo"_s, [&](SeoWindow *w) {
        w->pages()->setCurrentIndex(SeoWindow::Words);
        // The settings panel starts hidden and the settings button shows it; OK applies the
        // settings and hides it again.
        QVERIFY(!w->settingsPanel()->isVisible());
        w->settingsButton()->click();
        QVERIFY(w->settingsPanel()->isVisible());
        // The shipped stop list: whole entries only ("наш" stays while "на" goes).
        w->excludeStopWordsBox()->setChecked(true);
        w->settingsOkButton()->click();
        QVERIFY(!w->settingsPanel()->isVisible());
        // Only the report rows, past the header and the dash rule.
        reports << w->ratingMemo()->toPlainText().section(u'\n', 2);
        w->excludeStopWordsBox()->setChecked(false);
        w->excludeShortWordsBox()->setChecked(true);
        w->minLengthBox()->setValue(4);
        // OK hid the panel, so the button shows it again before the second OK.
        w->settingsButton()->click();
        w->settingsOkButton()->click();
        reports << w->ratingMemo()->toPlainText().section(u'\n', 2);
        reports << w->wordCountLabel()->text() + u'|' + w->uniqueCountLabel()->text();
    }));
    // Trace: the text holds 14 pieces counting the empty one before it, so 2 occurrences show 14
    // (14.3) and 1 shows 7 (7.1). "и", "в" and "на" are gone as stop words.
    QCOMPARE(reports.value(0), u"14\t2\tкот\n14\t2\tдом\n7\t1\tлёг\n7\t1\tзашёл\n7\t1\tнаш\n"_s);
    // With only the length filter at 4, "зашёл" is the only word left.
    QCOMPARE(reports.value(1), u"7\t1\tзашёл\n"_s);
    // Thirteen counts the lone hyphen too; the filters leave the page total untouched.
    QCOMPARE(reports.value(2), u"Всего слов на странице: 13|Уникальных с учетом настроек: 1"_s);
}

void TstSeoWindow::phrase() {
    QVERIFY(openPage(u"page.html"_s, u"<body>кот кот кот</body>"_s));
    QStringList seen;
    QVERIFY(runWithWindow(u"tools_seo"_s, [&](SeoWindow *w) {
        w->pages()->setCurrentIndex(SeoWindow::Words);
        QString message;
        // An empty phrase brings up a message box instead of a count.
        answerNextModal(QMessageBox::Ok, &message);
        w->phraseButton()->click();
        seen << message;
        w->phraseEdit()->setText(u" КОТ "_s);
        // Return counts the phrase, trimmed and regardless of case: three.
        QTest::keyClick(w->phraseEdit(), Qt::Key_Return);
        seen << w->phraseCountLabel()->text();
        // The dialog stayed open: Enter belongs to the phrase.
        seen << (w->isVisible() ? u"open"_s : u"closed"_s);
        // Changing the phrase resets the count to 0 until it is counted again.
        w->phraseEdit()->setText(u"кот кот"_s);
        seen << w->phraseCountLabel()->text();
        // "кот кот" occurs twice in "кот кот кот", the middle word serving both.
        w->phraseButton()->click();
        seen << w->phraseCountLabel()->text();
        w->pages()->setCurrentIndex(SeoWindow::Content);
        w->pages()->setCurrentIndex(SeoWindow::Words);
        // Leaving the Words page and coming back clears the phrase and its count.
        seen << w->phraseEdit()->text() + u'|' + w->phraseCountLabel()->text();
    }));
    QCOMPARE(seen, (QStringList{u"Введите фразу"_s, u"3"_s, u"open"_s, u"0"_s, u"2"_s, u"|0"_s}));
}

void TstSeoWindow::ratingsAndHistory() {
    QVERIFY(openPage(u"page.html"_s, kPage));
    QStringList seen;
    QVERIFY(runWithWindow(u"tools_seo"_s, [&](SeoWindow *w) {
        w->pages()->setCurrentIndex(SeoWindow::Statistics);
        // The same address with blanks, another address, then the first again, to check trimming
        // and duplicates in the history.
        for (const QString &address : {u" maya.ru "_s, u"ya.ru"_s, u"maya.ru"_s}) {
            w->addressBox()->setEditText(address);
            QString message;
            answerNextModal(QMessageBox::Ok, &message);
            QTest::keyClick(w->addressBox(), Qt::Key_Return);
            seen << message;
        }
        // The window's own rating service answers each request with the closed-services message,
        // and the labels show no service.
        seen << w->citationLabel()->text() << w->pageRankLabel()->text();
        QStringList items;
        for (int i = 0; i < w->addressBox()->count(); ++i)
            items << w->addressBox()->itemText(i);
        // The history keeps each trimmed address once, in the order first entered.
        seen << items.join(u',');
        w->pages()->setCurrentIndex(SeoWindow::Words);
        w->pages()->setCurrentIndex(SeoWindow::Statistics);
        // Switching pages clears the rating values and leaves the bare captions.
        seen << w->citationLabel()->text() + w->pageRankLabel()->text();
    }));
    const QString gone = u"Сервисы тИЦ и PageRank закрыты: оценки сайта больше не выдаются."_s;
    QCOMPARE(seen, (QStringList{gone, gone, gone, u"тИЦ:\tнет сервиса"_s, u"PR:\tнет сервиса"_s,
                                u"maya.ru,ya.ru"_s, u"тИЦ:PR:"_s}));
    // Rating opened no address.
    QVERIFY(m_opened.isEmpty());
    // The history in Program.ZKV, in Windows-1251 with its separator bytes.
    QFile program(m_fixture->programFile(u"Program.ZKV"_s));
    QVERIFY(program.open(QIODevice::ReadOnly));
    QVERIFY(program.readAll().contains("[SEOURLS]maya.ru\xA4\xACya.ru\xA4\xAC\r\n"));
    // The next opening lists the history.
    QStringList listed;
    QVERIFY(runWithWindow(u"tools_seo"_s, [&](SeoWindow *w) {
        for (int i = 0; i < w->addressBox()->count(); ++i)
            listed << w->addressBox()->itemText(i);
    }));
    // The next showing loads the stored history into the address box.
    QCOMPARE(listed, (QStringList{u"maya.ru"_s, u"ya.ru"_s}));
}

void TstSeoWindow::ratingAnswers_data() {
    // Each row gives the citation and PageRank statuses, the labels expected, and the message
    // expected, which is empty when no message box appears.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QString>("message");
    QTest::newRow("obtained") << int(seo::RatingStatus::Obtained)
                              << int(seo::RatingStatus::NotObtained) << u"тИЦ:\t40|PR:\t?"_s
                              << QString();
    // Without a connection both ratings show "?", and a message box asks the user to check the
    // connection.
    QTest::newRow("no connection")
        << int(seo::RatingStatus::NoConnection) << int(seo::RatingStatus::NoConnection)
        << u"тИЦ:\t?|PR:\t?"_s << u"Проверьте подключение к интернету!"_s;
}

void TstSeoWindow::ratingAnswers() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, labels);
    QFETCH(QString, message);
    // The window takes ownership of the service; the raw pointer stays valid so asked can be read
    // afterwards.
    auto service = std::make_unique<FixedRatings>();
    FixedRatings *ratings = service.get();
    ratings->answer.citationIndex = {seo::RatingStatus(first), 40};
    ratings->answer.pageRank = {seo::RatingStatus(second), 5};
    // Set on the registered window before showing it, so the showing uses this service.
    seoWindow()->setRatingService(std::move(service));
    QString shown;
    QString seen;
    QVERIFY(runWithWindow(u"tools_seo"_s, [&](SeoWindow *w) {
        w->pages()->setCurrentIndex(SeoWindow::Statistics);
        w->addressBox()->setEditText(u"site.ru"_s);
        // A message box answer is queued only when a message is expected.
        if (!message.isEmpty())
            answerNextModal(QMessageBox::Ok, &seen);
        w->rateButton()->click();
        shown = w->citationLabel()->text() + u'|' + w->pageRankLabel()->text();
        // An empty address asks nothing.
        w->addressBox()->setEditText(u"  "_s);
        w->rateButton()->click();
    }));
    QCOMPARE(shown, labels);
    QCOMPARE(seen, message);
    // The blank address never reached the service, so it was asked only once.
    QCOMPARE(ratings->asked, QStringList{u"site.ru"_s});
}

void TstSeoWindow::searchLinks_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened"); // empty: the service is gone
    // The address is trimmed and percent-encoded into the query, so its blanks, & and = stay
    // inside the search term.
    QTest::newRow("indexed pages, encoded")
        << u"GOOGLE_INDEXED"_s << u" a b&hl=en "_s
        << u"https://www.google.com/search?q=site:a%20b%26hl%3Den&hl=ru"_s;
    // Query statistics open a fixed address whatever the site.
    QTest::newRow("query statistics")
        << u"YANDEX_WORDSTAT"_s << u"site.ru"_s << u"https://wordstat.yandex.ru/"_s;
    QTest::newRow("the site itself") << u"OPENSITE"_s << u" site.ru "_s << u"https://site.ru"_s;
    QTest::newRow("gone: cache") << u"GOOGLE_CACHE"_s << u"site.ru"_s << QString();
    QTest::newRow("gone: live queries") << u"YANDEX_LIVE"_s << u"site.ru"_s << QString();
}

void TstSeoWindow::searchLinks() {
    QFETCH(QString, key);
    QFETCH(QString, address);
    QFETCH(QString, opened);
    QVERIFY(openPage(u"page.html"_s, kPage));
    QString seen;
    bool labelFound = false;
    QVERIFY(runWithWindow(u"tools_seo"_s, [&](SeoWindow *w) {
        QLabel *label = w->linkLabel(key);
        labelFound = label != nullptr;
        // Without a label the callback returns early, and the QVERIFY below fails once the window
        // has closed.
        if (!label)
            return;
        w->addressBox()->setEditText(address);
        if (opened.isEmpty())
            answerNextModal(QMessageBox::Ok, &seen);
        // Emitting linkActivated directly acts like a click on the link with its key.
        emit label->linkActivated(key);
    }));
    QVERIFY(labelFound);
    if (opened.isEmpty()) {
        QCOMPARE(seen, u"Этот сервис больше не существует."_s);
        QVERIFY(m_opened.isEmpty());
    } else {
        QCOMPARE(m_opened, QStringList{opened});
    }
}

void TstSeoWindow::addressColour_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QColor>("colour");
    // The box's base colour tells whether the address has a point with a non-empty part after it.
    QTest::newRow("site") << u"site.ru"_s << QColor(223, 255, 223);
    QTest::newRow("no point") << u"site"_s << QColor(255, 230, 217);
    QTest::newRow("empty second part") << u"site."_s << QColor(255, 230, 217);
}

void TstSeoWindow::addressColour() {
    QFETCH(QString, address);
    QFETCH(QColor, colour);
    // Uses the registered window without showing it; setting the edit text alone updates the
    // colour.
    SeoWindow *w = seoWindow();
    w->addressBox()->setEditText(address);
    QCOMPARE(w->addressBox()->lineEdit()->palette().color(QPalette::Base), colour);
}

// QTEST_MAIN builds a QApplication, which the widgets need.
QTEST_MAIN(TstSeoWindow)
#include "tst_seowindow.moc"
