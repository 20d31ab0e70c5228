// The preview's rules without a window: placements, preview copies, the unavailable page, the
// navigation filter, screenshot formats, the browser lists, URL assignments and the rulers.
#include "foundation/programfolder.h"
#include "preview/core/browserlist.h"
#include "preview/core/placement.h"
#include "preview/core/previewrules.h"
#include "preview/core/rulermarks.h"
#include "preview/core/urlassignments.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestPreviewCore : public QObject {
    Q_OBJECT
private slots:
    void placementDecisions_data();
    void placementDecisions();
    void runPressedRepeatedly();

    void previewable_data();
    void previewable();
    void previewCopyPath();
    void unavailablePage_data();
    void unavailablePage();
    void screenshotFormat_data();
    void screenshotFormat();

    void browsersValue_data();
    void browsersValue();
    void menuCaptionKeepsAmpersands();
    void browserFoundOnSearchPath();

    void assignments();
    void assignedAddress_data();
    void assignedAddress();

    void zoomInfo_data();
    void zoomInfo();
    void rulerTicks_data();
    void rulerTicks();
};

using placement::Closed;
using placement::Full;
using placement::Panel;

// Placements travel as ints, 0 closed, 1 panel and 2 full, as runPressedRepeatedly confirms;
// requesting full while already full goes back to the panel when panelOption is set and to closed
// otherwise, unless rerun keeps it full with a reload.
void TestPreviewCore::placementDecisions_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("rerun");
    QTest::addColumn<bool>("panelOption");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("load");
    QTest::addColumn<bool>("writeFlag");
    QTest::addColumn<bool>("flag");
    // The flag is written when a panel is closed or a panel is entered from closed or full view;
    // closing full view, entering it from a panel and a panel reload leave it alone.
    QTest::newRow("close panel") << 1 << 0 << false << true << 0 << false << true << false;
    QTest::newRow("close full") << 2 << 0 << false << true << 0 << false << false << false;
    // The only row that loads while the target stays closed: a closed request with rerun.
    QTest::newRow("closed stays, hidden load")
        << 0 << 0 << true << true << 0 << true << false << false;
    QTest::newRow("open panel") << 0 << 1 << false << false << 1 << true << true << true;
    QTest::newRow("full to panel") << 2 << 1 << false << true << 1 << true << true << true;
    QTest::newRow("panel reloads") << 1 << 1 << true << true << 1 << true << false << true;
    QTest::newRow("closed to full") << 0 << 2 << false << true << 2 << true << false << false;
    QTest::newRow("panel to full") << 1 << 2 << false << true << 2 << true << false << false;
    QTest::newRow("full back to panel") << 2 << 2 << false << true << 1 << true << true << true;
    QTest::newRow("full back to closed")
        << 2 << 2 << false << false << 0 << false << false << false;
    QTest::newRow("full re-run") << 2 << 2 << true << false << 2 << true << false << false;
}

void TestPreviewCore::placementDecisions() {
    QFETCH(int, current);
    QFETCH(int, request);
    QFETCH(bool, rerun);
    QFETCH(bool, panelOption);
    const placement::Decision d = placement::decide(
        placement::Placement(current), placement::Placement(request), rerun, panelOption);
    QTEST(int(d.target), "target");
    QTEST(d.load, "load");
    QTEST(d.writePanelFlag, "writeFlag");
    // Rows that write no flag are not checked against the flag column.
    if (d.writePanelFlag)
        QTEST(d.panelFlag, "flag");
}

void TestPreviewCore::runPressedRepeatedly() {
    // "run" three times from closed with the panel option on: full, panel, full.
    placement::Placement at = Closed;
    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        // Traced through the table: closed to full, full again with the option on goes to panel,
        // panel to full.
        at = placement::decide(at, Full, false, true).target;
        seen << at;
    }
    QCOMPARE(seen, (QList<int>{Full, Panel, Full}));
}

void TestPreviewCore::previewable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("previewable");
    // Matching ignores case; .htt, .shtml, .shtm and .stm count alongside .html, .htm and .xhtml.
    for (const char *ok : {"/s/a.html", "/s/A.HTML", "/s/page.HTM", "/s/x.htt", "/s/x.SHTML",
                           "/s/x.shtm", "/s/x.stm", "/s/x.xhtml", "/s/x.XHTML"})
        QTest::newRow(ok) << QString::fromLatin1(ok) << true;
    // Only the last suffix of the file name counts, so html as a folder suffix, a bare file named
    // html or a trailing .bak do not qualify.
    for (const char *no :
         {"/s/a.css", "/s/a.php", "/s/a.txt", "/s/a.pdf", "/s/html", "/s.html/a", "/s/a.html.bak"})
        QTest::newRow(no) << QString::fromLatin1(no) << false;
}

void TestPreviewCore::previewable() {
    QFETCH(QString, path);
    QFETCH(bool, previewable);
    QCOMPARE(previewrules::isPreviewable(path), previewable);
    // The same paths decide whether the preview may navigate there.
    QCOMPARE(previewrules::mayNavigateTo(path), previewable);
}

void TestPreviewCore::previewCopyPath() {
    // temp_ goes before the file name only; folder, case and non-ASCII letters are kept.
    QCOMPARE(previewrules::previewCopyPath(QStringLiteral("/srv/my site/Index.HTML")),
             QStringLiteral("/srv/my site/temp_Index.HTML"));
    QCOMPARE(previewrules::previewCopyPath(QStringLiteral("/srv/сайт/страница.html")),
             QStringLiteral("/srv/сайт/temp_страница.html"));
}

void TestPreviewCore::unavailablePage_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("box");
    // The box shows the extension as typed, stays empty when the file name has none even if a
    // folder has a dot, and escapes markup.
    QTest::newRow("css") << "/site/style.css"
                         << ">css</div>";
    QTest::newRow("case kept") << "/site/App.JS"
                               << ">JS</div>";
    QTest::newRow("none") << "/site/README"
                          << "color:#FFF;\"></div>";
    QTest::newRow("dot in folder only") << "/site.d/Makefile"
                                        << "color:#FFF;\"></div>";
    QTest::newRow("markup escaped") << "/site/a.<b>"
                                    << ">&lt;b&gt;</div>";
}

void TestPreviewCore::unavailablePage() {
    QFETCH(QString, path);
    QFETCH(QString, box);
    const QString page = previewrules::unavailablePage(path);
    // Whatever the path, the page starts and ends with the same fixed markup.
    QVERIFY(page.startsWith(QStringLiteral("<html><head><title>Просмотр недоступен</title>")));
    QVERIFY2(page.contains(box), qPrintable(page));
    QVERIFY(page.endsWith(QStringLiteral(
        "padding:15px;color:#FFF;\">Просмотр недоступен</div></div></div></body></html>")));
}

void TestPreviewCore::screenshotFormat_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    // The format follows the suffix without regard to case; any suffix other than jpg, jpeg, png
    // and bmp gets BMP, and a path with no suffix first gets .jpg.
    QTest::newRow("jpg") << "/t/a.jpg"
                         << "/t/a.jpg" << QByteArray("JPEG");
    QTest::newRow("JPG") << "/t/a.JPG"
                         << "/t/a.JPG" << QByteArray("JPEG");
    QTest::newRow("jpeg") << "/t/a.Jpeg"
                          << "/t/a.Jpeg" << QByteArray("JPEG");
    QTest::newRow("png") << "/t/a.png"
                         << "/t/a.png" << QByteArray("PNG");
    QTest::newRow("bmp") << "/t/a.bmp"
                         << "/t/a.bmp" << QByteArray("BMP");
    QTest::newRow("other") << "/t/a.gif"
                           << "/t/a.gif" << QByteArray("BMP");
    QTest::newRow("none gets jpg") << "/t/shot"
                                   << "/t/shot.jpg" << QByteArray("JPEG");
}

void TestPreviewCore::screenshotFormat() {
    QFETCH(QString, chosen);
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QCOMPARE(previewrules::screenshotPath(chosen), path);
    QCOMPARE(previewrules::screenshotFormat(path), format);
}

void TestPreviewCore::browsersValue_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("paths");
    // Entries are separated by the two-character mark ¤¬; empty and blank-only entries are dropped
    // while spaces inside a path stay.
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("one") << "/usr/bin/lynx" << QStringList{"/usr/bin/lynx"};
    QTest::newRow("order kept") << "/b/one¤¬/b/two¤¬/b/three"
                                << QStringList{"/b/one", "/b/two", "/b/three"};
    QTest::newRow("empty entries dropped") << "¤¬/b/one¤¬¤¬ ¤¬" << QStringList{"/b/one"};
    QTest::newRow("blanks inside kept")
        << "/opt/my browser/run" << QStringList{"/opt/my browser/run"};
}

void TestPreviewCore::browsersValue() {
    QFETCH(QString, value);
    QFETCH(QStringList, paths);
    QCOMPARE(browserlist::parse(value), paths);
}

void TestPreviewCore::menuCaptionKeepsAmpersands() {
    // An ampersand is doubled so the menu shows it instead of taking it as a shortcut mark.
    QCOMPARE(browserlist::menuCaption(QStringLiteral("/opt/a&b/browser")),
             QStringLiteral("/opt/a&&b/browser"));
}

void TestPreviewCore::browserFoundOnSearchPath() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList paths{dir.path()};
    QVERIFY(browserlist::find(browserlist::Browser::Firefox, paths).isEmpty());
    // The second name of the family is enough.
    QFile esr(dir.filePath(QStringLiteral("firefox-esr")));
    QVERIFY(esr.open(QIODevice::WriteOnly));
    esr.close();
    QVERIFY(esr.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(browserlist::find(browserlist::Browser::Firefox, paths), esr.fileName());
    QVERIFY(browserlist::find(browserlist::Browser::Opera, paths).isEmpty());
    QCOMPARE(browserlist::notFoundMessage(browserlist::Browser::Chromium),
             QStringLiteral("Браузер Chromium не найден. Установите его или выберите другой в "
                            "настройках."));
}

void TestPreviewCore::assignments() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Pointing the program folder at an empty temporary folder makes the count start at zero.
    programfolder::setPath(dir.path());
    const QString page = QStringLiteral("/srv/site/index.php");
    // A name with a space, brackets and non-ASCII letters is stored and read back unchanged, as is
    // its address.
    const QString other = QStringLiteral("/srv/site/про [1].php");
    QCOMPARE(urlassignments::count(), 0);
    QCOMPARE(urlassignments::assigned(page), QString());
    urlassignments::assign(page, QStringLiteral("localhost/index.php"));
    urlassignments::assign(other, QStringLiteral("http://127.0.0.1:8080/про.php"));
    QCOMPARE(urlassignments::assigned(page), QStringLiteral("localhost/index.php"));
    QCOMPARE(urlassignments::assigned(other), QStringLiteral("http://127.0.0.1:8080/про.php"));
    QCOMPARE(urlassignments::count(), 2);
    // An empty address keeps what was there.
    urlassignments::assign(page, QString());
    QCOMPARE(urlassignments::assigned(page), QStringLiteral("localhost/index.php"));
    urlassignments::unassign(page);
    QCOMPARE(urlassignments::assigned(page), QString());
    QCOMPARE(urlassignments::count(), 1);
    urlassignments::unassignAll();
    QCOMPARE(urlassignments::count(), 0);
    QCOMPARE(urlassignments::assigned(other), QString());
}

void TestPreviewCore::assignedAddress_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("url");
    QTest::newRow("host only") << "localhost/x.php"
                               << "http://localhost/x.php";
    QTest::newRow("port") << "127.0.0.1:8080/x.php"
                          << "http://127.0.0.1:8080/x.php";
    QTest::newRow("https kept") << "https://site.test/a"
                                << "https://site.test/a";
    QTest::newRow("blanks around") << "  http://localhost/  "
                                   << "http://localhost/";
}

void TestPreviewCore::assignedAddress() {
    QFETCH(QString, value);
    QFETCH(QString, url);
    QCOMPARE(urlassignments::toUrl(value).toString(), url);
}

void TestPreviewCore::zoomInfo_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("snapped");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("info");
    // snapZoom rounds down to a multiple of 10 (75 to 70, 299 to 290); the resolution is the
    // screen width times 100 over the zoom, rounded: 1280·100/70 = 1828.6 gives 1829 and
    // 1000·100/290 = 344.8 gives 345.
    QTest::newRow("75 snaps to 70") << 75 << 70 << 1280 << "Масштаб: 70 %, Разр: 1829";
    QTest::newRow("100") << 100 << 100 << 1920 << "Масштаб: 100 %, Разр: 1920";
    QTest::newRow("10") << 10 << 10 << 1280 << "Масштаб: 10 %, Разр: 12800";
    QTest::newRow("299 snaps to 290") << 299 << 290 << 1000 << "Масштаб: 290 %, Разр: 345";
}

void TestPreviewCore::zoomInfo() {
    QFETCH(int, position);
    QFETCH(int, snapped);
    QFETCH(int, screen);
    QFETCH(QString, info);
    QCOMPARE(rulermarks::snapZoom(position), snapped);
    QCOMPARE(rulermarks::zoomInfo(snapped, screen), info);
}

void TestPreviewCore::rulerTicks_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("majorPixels");
    QTest::addColumn<QList<int>>("majorValues");
    QTest::addColumn<int>("minorCount");
    // Unzoomed: numbers every 50, minor ticks every 10 between them.
    QTest::newRow("1.0") << 1.0 << 120 << QList<int>{0, 50, 100} << QList<int>{0, 50, 100} << 9;
    QTest::newRow("0 counts as 1")
        << 0.0 << 120 << QList<int>{0, 50, 100} << QList<int>{0, 50, 100} << 9;
    // 1280 / 1024: a pixel is 0.8 page pixels, still every 50; both pixels that round to 50
    // are marked.
    QTest::newRow("1.25") << 1.25 << 130 << QList<int>{0, 62, 63, 125} << QList<int>{0, 50, 50, 100}
                          << 12;
    // Zoomed out to half or less: numbers every 100.
    QTest::newRow("0.5") << 0.5 << 110 << QList<int>{0, 50, 100} << QList<int>{0, 100, 200} << 19;
}

void TestPreviewCore::rulerTicks() {
    QFETCH(double, factor);
    QFETCH(int, length);
    QFETCH(QList<int>, majorPixels);
    QFETCH(QList<int>, majorValues);
    QFETCH(int, minorCount);
    QList<int> pixels, values;
    int minors = 0;
    // Majors keep both pixel and value; minors are only counted.
    for (const rulermarks::Tick &t : rulermarks::ticks(factor, length)) {
        if (t.major) {
            pixels << t.pixel;
            values << t.value;
        } else {
            ++minors;
        }
    }
    QCOMPARE(pixels, majorPixels);
    QCOMPARE(values, majorValues);
    QCOMPARE(minors, minorCount);
}

QTEST_GUILESS_MAIN(TestPreviewCore)
#include "tst_previewcore.moc"
