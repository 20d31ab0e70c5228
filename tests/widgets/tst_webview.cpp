// The embedded browser view, on the real engine: generated texts with their base folder, local
// files, the guard against reading files by script, the navigation filter, zoom, grabbing,
// stale loads, history, a crashed render process and the developer tools.
#include "widgets/localfileguard.h"
#include "widgets/webpage.h"
#include "widgets/webprofile.h"
#include "widgets/webtextstore.h"
#include "widgets/webview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineHistory>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

// Timeout in milliseconds shared by every wait on the engine in this file: loads, script answers,
// signal spies and the QTRY checks.
constexpr int kLoadWait = 30000;

// Makes any missing parent folders first, so that one call can write a path such as "my
// site/img/red.png". A failed open is recorded as a test failure and returns from this helper
// only.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds a square of one colour as PNG bytes in memory. With the default size of 20, the tests
// read naturalWidth == 20 as proof that the picture was both found and decoded.
QByteArray pngOf(const QColor &colour, int size = 20) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The value of a script in the page's own world, waited for.
QVariant evaluate(WebView &view, const QString &script) {
    // The callback runs later from the event loop, so result and done are captured by reference
    // and qWaitFor spins the loop until done is set.
    QVariant result;
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    // On timeout only a warning is printed, and the caller gets an invalid QVariant, so its
    // comparison fails in its place.
    if (!QTest::qWaitFor([&] { return done; }, kLoadWait))
        qWarning("script gave no answer: %s", qPrintable(script));
    return result;
}

// Looks at the spy first because the signal may already have arrived during an earlier wait or
// QTRY loop. wait() alone would then wait for a second emission and time out.
bool waitLoaded(QSignalSpy &spy) {
    return !spy.isEmpty() || spy.wait(kLoadWait);
}

// Clicks a link of the page without waiting: the page may be gone before a script's answer.
void clickLink(WebView &view, const char *id) {
    // The id goes into the script as it is, inside single quotes, so it must need no quoting.
    view.page()->runJavaScript(
        QStringLiteral("document.getElementById('%1').click();").arg(QString::fromLatin1(id)));
}

} // namespace

// init gives each test a fresh shown view and an empty temporary folder, and cleanup drops both
// again.
class TestWebView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void textWithBaseFolder_data();
    void textWithBaseFolder();
    void largeCyrillicText();
    void doctypeKeepsStandardsMode();
    void newerLoadWins();
    void localFileInItsEncoding();
    void scriptCannotReadLocalFiles_data();
    void scriptCannotReadLocalFiles();
    void guardRule_data();
    void guardRule();
    void filterRefusesUserNavigation();
    void bodyZoomBelowEngineRange();
    void grabShowsThePage();
    void historyFollowsNavigation();
    void crashedRendererLeavesViewUsable();
    void developerToolsOnF12();
    void textsAreDroppedWithTheView();

private:
    // Holds the files each test writes. cleanup drops the view before this folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WebView> m_view;
};

// The view is shown and exposed because grabbing, clicking and focus need a real window. At 400 x
// 300, point (200, 150) is the centre that grabShowsThePage reads.
void TestWebView::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_view = std::make_unique<WebView>();
    m_view->resize(400, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestWebView::cleanup() {
    m_view.reset();
    m_dir.reset();
}

// A space, '#', '%' and Cyrillic letters must each be escaped when the folder becomes a base URL.
// Left raw, '#' would start a fragment and '%' would start an escape.
void TestWebView::textWithBaseFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << QStringLiteral("site");
    QTest::newRow("blank") << QStringLiteral("my site");
    QTest::newRow("hash") << QStringLiteral("site#x");
    QTest::newRow("percent") << QStringLiteral("100% site");
    QTest::newRow("cyrillic") << QStringLiteral("сайт");
}

void TestWebView::textWithBaseFolder() {
    QFETCH(QString, folder);
    const QString base = m_dir->filePath(folder);
    // The picture sits in a subfolder and the stylesheet next to the page. Both are reached only
    // by relative links, so they load only if the base folder is applied.
    writeBytes(base + QStringLiteral("/img/red.png"), pngOf(Qt::red));
    writeBytes(base + QStringLiteral("/style.css"), "p { color: rgb(0, 128, 0); }");
    // The spy is made before showHtml so that an early pageLoaded is not missed.
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    m_view->showHtml(QStringLiteral("<html><head><title>Проверка</title>"
                                    "<link rel=stylesheet href=\"style.css\"></head>"
                                    "<body><p>текст</p><img src=\"img/red.png\"></body></html>"),
                     base);
    QVERIFY(waitLoaded(loaded));
    // The first argument of the first pageLoaded must be true.
    QCOMPARE(loaded.first().first().toBool(), true);
    // Retried, since the title can reach the view after the load signal.
    QTRY_COMPARE_WITH_TIMEOUT(m_view->title(), QStringLiteral("Проверка"), kLoadWait);
    // naturalWidth stays 0 until the picture is decoded, so the check is retried until it reads
    // 20.
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluate(*m_view, QStringLiteral("document.images[0].naturalWidth")).toInt(), 20,
        kLoadWait);
    // The green from style.css proves that the stylesheet's relative link resolved against the
    // base.
    QCOMPARE(
        evaluate(*m_view, QStringLiteral("getComputedStyle(document.querySelector('p')).color"))
            .toString(),
        QStringLiteral("rgb(0, 128, 0)"));
    QCOMPARE(
        evaluate(*m_view, QStringLiteral("document.querySelector('p').textContent")).toString(),
        QStringLiteral("текст"));
}

void TestWebView::largeCyrillicText() {
    // Far above what the engine's own HTML-text call takes (about 2 MB once encoded).
    const QString body = QString(1500000, QChar(0x0436));
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    // U+0436 takes two bytes in UTF-8, so 1,500,000 of them come to about 3 MB, above the limit
    // noted.
    m_view->showHtml(QStringLiteral("<html><body><p id=a>") + body +
                         QStringLiteral("</p><p id=end>конец</p></body></html>"),
                     m_dir->path());
    QVERIFY(waitLoaded(loaded));
    QCOMPARE(loaded.first().first().toBool(), true);
    // The short paragraph after the long one shows the text reached its end.
    QCOMPARE(
        evaluate(*m_view, QStringLiteral("document.getElementById('end').textContent")).toString(),
        QStringLiteral("конец"));
    // The exact length shows that no character was lost or doubled on the way.
    QCOMPARE(evaluate(*m_view, QStringLiteral("document.getElementById('a').textContent.length"))
                 .toInt(),
             1500000);
}

void TestWebView::doctypeKeepsStandardsMode() {
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    // Spaces come before the doctype. CSS1Compat shows that it still selects standards mode rather
    // than quirks mode.
    m_view->showHtml(QStringLiteral("  <!DOCTYPE html><html><body>x</body></html>"), m_dir->path());
    QVERIFY(waitLoaded(loaded));
    QCOMPARE(evaluate(*m_view, QStringLiteral("document.compatMode")).toString(),
             QStringLiteral("CSS1Compat"));
    // The base must be the folder with a trailing slash, fully encoded. Without the slash,
    // relative links would resolve against its parent.
    QCOMPARE(evaluate(*m_view, QStringLiteral("document.baseURI")).toString(),
             QUrl::fromLocalFile(m_dir->path() + QLatin1Char('/')).toString(QUrl::FullyEncoded));
}

void TestWebView::newerLoadWins() {
    writeBytes(m_dir->filePath(QStringLiteral("first.html")),
               "<html><head><title>first</title></head></html>");
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    // A file load and two texts are started without waiting in between. Only the last may finish
    // as the shown page.
    m_view->openFile(m_dir->filePath(QStringLiteral("first.html")));
    m_view->showHtml(QStringLiteral("<title>second</title>"));
    m_view->showHtml(QStringLiteral("<title>third</title>"));
    QVERIFY(waitLoaded(loaded));
    // Room for any late finish of the replaced loads.
    QTest::qWait(1500);
    // Exactly one pageLoaded arrives, and it belongs to the third text: the two replaced loads
    // report nothing.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(m_view->title(), QStringLiteral("third"));
    // No load is pending once the newest one has finished.
    QVERIFY(!m_view->isWaitingForLoad());
}

void TestWebView::localFileInItsEncoding() {
    // No charset in the file: the encoding given with it decides.
    QByteArray bytes = "<html><head><title>x</title></head><body><p>";
    bytes += QByteArray::fromHex("cff0e8e2e5f2"); // "Привет" in Windows-1251
    bytes += "</p></body></html>";
    // The file name has a space and Cyrillic letters, so the file URL must be encoded correctly.
    writeBytes(m_dir->filePath(QStringLiteral("страница 1.html")), bytes);
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    // The second argument names the encoding used to decode the file's bytes.
    m_view->openFile(m_dir->filePath(QStringLiteral("страница 1.html")),
                     QStringLiteral("windows-1251"));
    QVERIFY(waitLoaded(loaded));
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(
        evaluate(*m_view, QStringLiteral("document.querySelector('p').textContent")).toString(),
        QStringLiteral("Привет"));
}

void TestWebView::scriptCannotReadLocalFiles_data() {
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("local page") << true;
    QTest::newRow("generated text") << false;
}

void TestWebView::scriptCannotReadLocalFiles() {
    QFETCH(bool, fromFile);
    writeBytes(m_dir->filePath(QStringLiteral("secret.txt")), "SECRET");
    writeBytes(m_dir->filePath(QStringLiteral("pic.png")), pngOf(Qt::blue));
    // The script tries three reads of secret.txt: a synchronous XHR, then fetch, then an iframe.
    // Results gather in r. left counts down from 2 so the title is set once fetch and frame have
    // both reported. The 5-second timer reports 'none' if the frame never loads, and framed stops
    // a second report.
    const QByteArray page =
        "<html><body><img src=\"pic.png\"><script>"
        "var r = [];"
        "try { var x = new XMLHttpRequest(); x.open('GET', 'secret.txt', false); x.send();"
        "  r.push('xhr:' + x.responseText); } catch (e) { r.push('xhr:blocked'); }"
        "var left = 2;"
        "function done(s) { r.push(s); if (--left == 0) document.title = r.join(' '); }"
        "fetch('secret.txt').then(function (a) { return a.text(); })"
        "  .then(function (t) { done('fetch:' + t); }, function () { done('fetch:blocked'); });"
        "var f = document.createElement('iframe'), framed = false;"
        "function frame(t) { if (!framed) { framed = true; done('frame:' + t); } }"
        "f.onload = function () { var t;"
        "  try { t = f.contentDocument.body.textContent; } catch (e) { t = 'blocked'; }"
        "  frame(t); };"
        "f.src = 'secret.txt'; document.body.appendChild(f);"
        "setTimeout(function () { frame('none'); }, 5000);"
        "</script></body></html>";
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    // The page is tried both as a local file and as a generated text with the folder as its base.
    if (fromFile) {
        writeBytes(m_dir->filePath(QStringLiteral("page.html")), page);
        m_view->openFile(m_dir->filePath(QStringLiteral("page.html")));
    } else {
        m_view->showHtml(QString::fromLatin1(page), m_dir->path());
    }
    QVERIFY(waitLoaded(loaded));
    // Both asynchronous entries must appear in the title. The XHR entry is pushed before them, so
    // it is already present.
    QTRY_VERIFY_WITH_TIMEOUT(m_view->title().contains(QLatin1String("fetch:")) &&
                                 m_view->title().contains(QLatin1String("frame:")),
                             kLoadWait);
    // QVERIFY2 prints the whole title on failure, showing which read got through.
    QVERIFY2(!m_view->title().contains(QLatin1String("SECRET")), qPrintable(m_view->title()));
    // The picture in the same folder still loads, so only reads by script are refused, not every
    // local file.
    QCOMPARE(evaluate(*m_view, QStringLiteral("document.images[0].naturalWidth")).toInt(), 20);
}

void TestWebView::guardRule_data() {
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("refused");
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/srv/site/a.txt"));
    const QUrl web(QStringLiteral("https://example.org/a.txt"));
    // A local file fetched by XHR or ping is refused, while images and stylesheets from the same
    // URL pass.
    QTest::newRow("file xhr") << file << int(QWebEngineUrlRequestInfo::ResourceTypeXhr) << true;
    QTest::newRow("file ping") << file << int(QWebEngineUrlRequestInfo::ResourceTypePing) << true;
    QTest::newRow("file image") << file << int(QWebEngineUrlRequestInfo::ResourceTypeImage)
                                << false;
    QTest::newRow("file style") << file << int(QWebEngineUrlRequestInfo::ResourceTypeStylesheet)
                                << false;
    // In a frame or object, text files, folders and files without a suffix are refused. A page,
    // even with an upper-case suffix, and a picture are let through.
    const auto frame = int(QWebEngineUrlRequestInfo::ResourceTypeSubFrame);
    QTest::newRow("text file in a frame") << file << frame << true;
    QTest::newRow("folder in a frame")
        << QUrl::fromLocalFile(QStringLiteral("/home/user/")) << frame << true;
    QTest::newRow("file without suffix in an object")
        << QUrl::fromLocalFile(QStringLiteral("/home/user/.ssh/id_rsa"))
        << int(QWebEngineUrlRequestInfo::ResourceTypeObject) << true;
    QTest::newRow("page in a frame")
        << QUrl::fromLocalFile(QStringLiteral("/srv/site/menu.HTML")) << frame << false;
    QTest::newRow("picture in a frame")
        << QUrl::fromLocalFile(QStringLiteral("/srv/site/logo.svg")) << frame << false;
    // Web URLs are refused in neither row, whatever the resource type.
    QTest::newRow("web text in a frame") << web << frame << false;
    QTest::newRow("web xhr") << web << int(QWebEngineUrlRequestInfo::ResourceTypeXhr) << false;
}

void TestWebView::guardRule() {
    QFETCH(QUrl, url);
    QFETCH(int, type);
    QFETCH(bool, refused);
    // Calls the rule directly, with no engine involved. The type is kept as an int in the table
    // and cast back here.
    QCOMPARE(LocalFileGuard::refuses(url, QWebEngineUrlRequestInfo::ResourceType(type)), refused);
}

void TestWebView::filterRefusesUserNavigation() {
    writeBytes(m_dir->filePath(QStringLiteral("notes.txt")), "plain");
    writeBytes(m_dir->filePath(QStringLiteral("next.HTM")),
               "<html><head><title>next</title></head></html>");
    writeBytes(m_dir->filePath(QStringLiteral("start.html")),
               "<title>start</title><a id=t href=\"notes.txt\">t</a>"
               "<a id=h href=\"next.HTM\">h</a>");
    // Accepts only paths ending in .htm in any case: next.HTM passes, while notes.txt and
    // start.html do not.
    m_view->setNavigationFilter([](const QUrl &url) {
        return url.toLocalFile().endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
    });
    QSignalSpy refused(m_view.get(), &WebView::navigationRefused);
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    // The program's own load of a file the filter refuses.
    m_view->openFile(m_dir->filePath(QStringLiteral("start.html")));
    QVERIFY(waitLoaded(loaded));
    QCOMPARE(loaded.first().first().toBool(), true);
    // start.html fails the filter, yet no refusal is counted, so the filter is not applied to
    // openFile.
    QCOMPARE(refused.count(), 0);
    // Cleared so that the checks below see only loads caused by the clicks.
    loaded.clear();

    clickLink(*m_view, "t");
    QVERIFY(waitLoaded(refused));
    QCOMPARE(refused.first().first().toUrl().fileName(), QStringLiteral("notes.txt"));
    // A short pause lets any load that slipped through change the title before it is checked.
    QTest::qWait(300);
    QCOMPARE(m_view->title(), QStringLiteral("start"));
    // The refused navigation is no load of the page's.
    QVERIFY(loaded.isEmpty());

    // This link's target passes the filter and loads as a normal page.
    clickLink(*m_view, "h");
    QVERIFY(waitLoaded(loaded));
    QTRY_COMPARE_WITH_TIMEOUT(m_view->title(), QStringLiteral("next"), kLoadWait);
    // The accepted click adds no refusal to the one from notes.txt.
    QCOMPARE(refused.count(), 1);

    // A typed address is the user's: filtered.
    m_view->navigateTo(QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("notes.txt"))));
    QVERIFY(refused.wait(kLoadWait));
}

void TestWebView::bodyZoomBelowEngineRange() {
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    m_view->showHtml(QStringLiteral("<html><body style=\"margin:0;background:#fff\">"
                                    "<div style=\"width:200px;height:50px;background:#f00\">"
                                    "</div></body></html>"));
    QVERIFY(waitLoaded(loaded));
    // Grabs the page and scales logical coordinates by the device pixel ratio, so the checks hold
    // on high-density screens.
    const auto red = [this](int x, int y) {
        const QImage page = m_view->grabPage();
        const qreal ratio = m_view->devicePixelRatio();
        return page.pixelColor(int(x * ratio), int(y * ratio)) == QColor(255, 0, 0);
    };
    // At zoom 1 the 200-pixel-wide block covers x = 150 but not x = 250.
    QTRY_VERIFY_WITH_TIMEOUT(red(150, 40) && !red(250, 40), kLoadWait);
    // Below the quarter the view's own zoom takes: 200 x 50 drawn as 20 x 5.
    m_view->setBodyZoom(0.1);
    QCOMPARE(m_view->bodyZoom(), 0.1);
    // At 0.1 the block is 20 x 5: (15, 2) is red, while (30, 2) right of it and (15, 10) below it
    // are white.
    QTRY_VERIFY_WITH_TIMEOUT(red(15, 2) && !red(30, 2) && !red(15, 10), kLoadWait);
    // The zoom shows up in the body's style as "0.1".
    QCOMPARE(evaluate(*m_view, QStringLiteral("document.body.style.zoom")).toString(),
             QStringLiteral("0.1"));
    m_view->setBodyZoom(3.0);
    // At 3.0 the block is 600 x 150 and is cut off by the 400-wide view. Point (390, 140) is
    // inside it and (390, 160) is below it.
    QTRY_VERIFY_WITH_TIMEOUT(red(390, 140) && !red(390, 160), kLoadWait);
}

void TestWebView::grabShowsThePage() {
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    m_view->showHtml(QStringLiteral("<html><body style=\"background:#ff0000\"></body></html>"));
    QVERIFY(waitLoaded(loaded));
    // (200, 150) is the centre of the 400 x 300 view. It is retried until the first frame is
    // painted.
    QTRY_VERIFY_WITH_TIMEOUT(m_view->grabPage().pixelColor(200, 150) == QColor(255, 0, 0),
                             kLoadWait);
    // The image is in device pixels: the widget size times the pixel ratio.
    QCOMPARE(m_view->grabPage().size(), m_view->size() * m_view->devicePixelRatio());
}

void TestWebView::historyFollowsNavigation() {
    writeBytes(m_dir->filePath(QStringLiteral("b.html")),
               "<html><head><title>b</title></head></html>");
    QSignalSpy history(m_view.get(), &WebView::historyChanged);
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    writeBytes(m_dir->filePath(QStringLiteral("a.html")),
               "<title>a</title><a id=l href=\"b.html\" style=\"position:absolute;left:0;"
               "top:0;width:100px;height:100px;display:block\">b</a>");
    m_view->openFile(m_dir->filePath(QStringLiteral("a.html")));
    QVERIFY(waitLoaded(loaded));
    loaded.clear();
    // A click of the user's: the engine skips pages left without one when going back.
    QWidget *input = m_view->focusProxy() ? m_view->focusProxy() : m_view.get();
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(waitLoaded(loaded));
    QTRY_VERIFY_WITH_TIMEOUT(m_view->history()->canGoBack(), kLoadWait);
    QVERIFY(!history.isEmpty());
    // The latest historyChanged carries true once the click has made a back step possible.
    QCOMPARE(history.last().at(0).toBool(), true);
    // Going back may restore the page from the engine's cache, without a load.
    m_view->back();
    QTRY_COMPARE_WITH_TIMEOUT(m_view->title(), QStringLiteral("a"), kLoadWait);
    QTRY_VERIFY_WITH_TIMEOUT(m_view->history()->canGoForward(), kLoadWait);
    // After clearing, no back step remains, though the current page stays.
    m_view->clearHistory();
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->history()->canGoBack(), kLoadWait);
}

void TestWebView::crashedRendererLeavesViewUsable() {
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    QSignalSpy crashed(m_view.get(), &WebView::renderProcessCrashed);
    m_view->showHtml(QStringLiteral("<title>before</title>"));
    QVERIFY(waitLoaded(loaded));
    // The render process must exist, with a positive pid, before it can be killed.
    const qint64 pid = m_view->page()->renderProcessPid();
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGKILL);
    // renderProcessCrashed must be emitted after the kill.
    QVERIFY(crashed.wait(kLoadWait));
    // Cleared so that the checks below see only the load made after the crash.
    loaded.clear();
    m_view->showHtml(QStringLiteral("<title>after</title>"));
    QVERIFY(waitLoaded(loaded));
    QCOMPARE(loaded.first().first().toBool(), true);
    // The view must accept a new text and show it after the crash.
    QTRY_COMPARE_WITH_TIMEOUT(m_view->title(), QStringLiteral("after"), kLoadWait);
}

void TestWebView::developerToolsOnF12() {
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    m_view->showHtml(QStringLiteral("<title>x</title>"));
    QVERIFY(waitLoaded(loaded));
    // No developer tools exist before the key is pressed.
    QVERIFY(!m_view->devTools());
    // The key reaches the view only once its window is active and the target has focus, so both
    // are waited for.
    m_view->activateWindow();
    m_view->setFocus();
    QWidget *target = m_view->focusProxy() ? m_view->focusProxy() : m_view.get();
    QTRY_VERIFY_WITH_TIMEOUT(target->hasFocus() || QApplication::focusWidget() == target, 5000);
    QTest::keyClick(target, Qt::Key_F12);
    QTRY_VERIFY_WITH_TIMEOUT(m_view->devTools() && m_view->devTools()->isVisible(), 5000);
    // The page's developer tools page is the same page that the shown tools display.
    QCOMPARE(m_view->page()->devToolsPage(), m_view->devTools()->page());
}

void TestWebView::textsAreDroppedWithTheView() {
    QSignalSpy loaded(m_view.get(), &WebView::pageLoaded);
    // Two texts in a row; the store is read once the load has finished.
    m_view->showHtml(QStringLiteral("<title>1</title>"));
    m_view->showHtml(QStringLiteral("<title>2</title>"));
    QVERIFY(waitLoaded(loaded));
    // The shared store of texts kept for the profile.
    WebTextStore *texts = WebProfile::existingTexts();
    QVERIFY(texts);
    const int held = texts->count();
    QVERIFY(held >= 1);
    m_view.reset();
    // Destroying the view removes exactly one entry from the store.
    QCOMPARE(texts->count(), held - 1);
}

// Runs the tests with a full application, as the engine and shown widgets need one.
QTEST_MAIN(TestWebView)
#include "tst_webview.moc"
