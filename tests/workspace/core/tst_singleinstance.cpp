/*
 * Checks the single-instance start-up logic. It covers the clock stamp counted from the start of
 * the year and kept under the key Unical of the Running section, and the freshness window that
 * decides whether another copy counts as alive. It also covers the request lines handed to a
 * running copy, the encoded file that carries them, and settle's choice between running and
 * handing over. init gives each test its own temporary program folder, so stamps and hand-over
 * files from one test do not carry into the next. The settle tests set up a state first: a stale
 * stamp, a fresh stamp with nobody answering, or a fresh stamp plus a thread that removes the
 * hand-over file. They then check the outcome and the files left behind.
 */
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "workspace/core/singleinstance.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void clockStamp_data();
    void clockStamp();
    void freshness_data();
    void freshness();
    void firstStartStampsAtOnce();
    void staleStampRuns();
    void handOverLines_data();
    void handOverLines();
    void parseHandOver_data();
    void parseHandOver();
    void nonCodePagePathSurvives();
    void untakenHandOverIsRemovedAndRuns();
    void takenHandOverEnds();

private:
    // Replaced in every init; resetting the unique_ptr destroys the previous QTemporaryDir, which
    // by default removes its directory and every file in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSingleInstance::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Every path these tests look at, such as the Running section and handOverPath, is expected
    // under this folder, so it is set before any SingleInstance or zkv call.
    programfolder::setPath(m_dir->path());
}

// The stamp is seconds since the start of the year of the given time. For example, 01:02:03 on the
// first day gives 3600 + 120 + 3 = 3723, and the last second of 2026 gives 365 × 86400 − 1 =
// 31535999.
void TestSingleInstance::clockStamp_data() {
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<int>("stamp");
    QTest::newRow("new year") << QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0)) << 0;
    QTest::newRow("first day") << QDateTime(QDate(2026, 1, 1), QTime(1, 2, 3)) << 3723;
    QTest::newRow("second day") << QDateTime(QDate(2026, 1, 2), QTime(0, 0, 1)) << 86401;
    QTest::newRow("last second") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))
                                 << 365 * 86400 - 1;
}

void TestSingleInstance::clockStamp() {
    QFETCH(QDateTime, when);
    QFETCH(int, stamp);
    QCOMPARE(SingleInstance::clockStamp(when), stamp);
}

// Fresh means the two stamps lie at most 15 seconds apart in either direction: 1000 and 1015 are
// fresh, 1000 and 1016 are not, and a stored stamp ahead of now counts the same. today decides the
// length of the previous year once now has wrapped past new year.
void TestSingleInstance::freshness_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("now");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("fresh");
    const QDate summer(2026, 7, 1);
    QTest::newRow("15 s apart") << 1000 << 1015 << summer << true;
    QTest::newRow("16 s apart") << 1000 << 1016 << summer << false;
    QTest::newRow("stored ahead") << 1015 << 1000 << summer << true;
    QTest::newRow("same") << 5 << 5 << summer << true;
    // 2025 has 365 days; its last stamps against the first of 2026.
    QTest::newRow("across new year") << 365 * 86400 - 5 << 5 << QDate(2026, 1, 1) << true;
    // Thirty seconds before the end of 2025 plus five seconds into 2026 is 35 seconds apart, over
    // the limit.
    QTest::newRow("across new year, stale") << 365 * 86400 - 30 << 5 << QDate(2026, 1, 1) << false;
    // 2024 was a leap year.
    QTest::newRow("after leap year") << 366 * 86400 - 3 << 2 << QDate(2025, 1, 1) << true;
}

void TestSingleInstance::freshness() {
    QFETCH(int, stored);
    QFETCH(int, now);
    QFETCH(QDate, today);
    QFETCH(bool, fresh);
    QCOMPARE(SingleInstance::isFresh(stored, now, today), fresh);
}

void TestSingleInstance::firstStartStampsAtOnce() {
    // With no stamp in the folder, settle runs at once and writes its stamp straight away; that
    // stamp must be nonzero and fresh against the current clock.
    QCOMPARE(SingleInstance::settle({QStringLiteral("jorvhtml")}), SingleInstance::Outcome::Run);
    zkv::select(QStringLiteral("Running"));
    const int stamp = zkv::readInt(QStringLiteral("Unical"), -1);
    QVERIFY(stamp != 0);
    QVERIFY(SingleInstance::isFresh(stamp, SingleInstance::clockStamp(), QDate::currentDate()));
}

void TestSingleInstance::staleStampRuns() {
    zkv::select(QStringLiteral("Running"));
    // Moving 1000 seconds ahead puts the stamp far outside the 15-second window. The modulo keeps
    // it a valid stamp when now lies near the end of the year; for example, 31535500 + 1000 gives
    // 500.
    const int stale = (SingleInstance::clockStamp() + 1000) % (365 * 86400);
    zkv::write(QStringLiteral("Unical"), QString::number(stale));
    QCOMPARE(SingleInstance::settle({QStringLiteral("jorvhtml")}, 200),
             SingleInstance::Outcome::Run);
    // A stale stamp means no other copy is alive, so settle runs without leaving a hand-over file
    // and writes its own stamp over the stale one.
    QVERIFY(!QFile::exists(SingleInstance::handOverPath()));
    zkv::select(QStringLiteral("Running"));
    QVERIFY(zkv::readInt(QStringLiteral("Unical"), -1) != stale);
}

// Both rows expect OPEN: the request names the file whether or not it exists.
void TestSingleInstance::handOverLines_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("first");
    QTest::newRow("existing file") << true << "OPEN";
    // The running copy says why it cannot open it.
    QTest::newRow("missing file") << false << "OPEN";
}

void TestSingleInstance::handOverLines() {
    QFETCH(bool, existing);
    QFETCH(QString, first);
    const QString path = m_dir->filePath(QStringLiteral("page.html"));
    // Opening for writing creates an empty file; it closes when f leaves the block.
    if (existing) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QStringList lines = SingleInstance::handOverLines(path);
    QCOMPARE(lines.value(0), first);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1), path);
    // An empty path gives the single line RESTORE, a request with no file.
    QCOMPARE(SingleInstance::handOverLines(QString()), QStringList{QStringLiteral("RESTORE")});
}

// The request word must match exactly, so lowercase open gives None; the path is the second line,
// or empty when there is none. Requests travel as int because QTest columns need a registered
// metatype, and this file registers none for the enum.
void TestSingleInstance::parseHandOver_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("path");
    using R = SingleInstance::Request;
    QTest::newRow("open") << QStringList{"OPEN", "/a/b.html"} << int(R::Open) << "/a/b.html";
    QTest::newRow("open without path") << QStringList{"OPEN"} << int(R::Open) << "";
    QTest::newRow("restore") << QStringList{"RESTORE"} << int(R::Restore) << "";
    QTest::newRow("close copy") << QStringList{"CLOSE_PROGRAM_COPY", "/x.css"}
                                << int(R::CloseProgramCopy) << "/x.css";
    QTest::newRow("close copy, empty")
        << QStringList{"CLOSE_PROGRAM_COPY", ""} << int(R::CloseProgramCopy) << "";
    QTest::newRow("unknown") << QStringList{"open", "/a"} << int(R::None) << "";
    QTest::newRow("empty") << QStringList{} << int(R::None) << "";
}

void TestSingleInstance::parseHandOver() {
    QFETCH(QStringList, lines);
    QFETCH(int, request);
    QFETCH(QString, path);
    const auto h = SingleInstance::parseHandOver(lines);
    QCOMPARE(int(h.request), request);
    QCOMPARE(h.path, path);
}

// A path with characters outside the single-byte code page must come back unchanged through
// writeHandOver and readHandOver. A Cyrillic path must be written as single-byte bytes ending in
// CR LF.
void TestSingleInstance::nonCodePagePathSurvives() {
    const QStringList lines = {QStringLiteral("OPEN"), QStringLiteral("/сайт/页面 ✓.html")};
    QVERIFY(SingleInstance::writeHandOver(lines));
    QCOMPARE(SingleInstance::readHandOver(), lines);
    const QStringList cyr = {QStringLiteral("OPEN"), QStringLiteral("/сайт/страница.html")};
    QVERIFY(SingleInstance::writeHandOver(cyr));
    QFile f(SingleInstance::handOverPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    // Windows-1251 bytes, as the running copy of any version expects.
    QVERIFY(raw.contains("\xF1\xE0\xE9\xF2"));
    QVERIFY(raw.endsWith("\r\n"));
    QCOMPARE(SingleInstance::readHandOver(), cyr);
}

// A fresh stamp makes settle treat another copy as alive and write a request. As nothing removes
// that request, settle is expected to delete the file itself and run.
void TestSingleInstance::untakenHandOverIsRemovedAndRuns() {
    SingleInstance::writeStamp(); // a copy that died a moment ago
    QCOMPARE(SingleInstance::settle({QStringLiteral("jorvhtml")}, 300),
             SingleInstance::Outcome::Run);
    QVERIFY(!QFile::exists(SingleInstance::handOverPath()));
}

void TestSingleInstance::takenHandOverEnds() {
    SingleInstance::writeStamp();
    // Play the running copy: take the request as soon as it appears.
    QThread *taker = QThread::create([] {
        // The thread polls every 10 ms for at most three seconds. On seeing the file it waits 30
        // ms and deletes it, which settle must read as the request taken.
        QDeadlineTimer deadline(3000);
        while (!deadline.hasExpired()) {
            if (QFile::exists(SingleInstance::handOverPath())) {
                QThread::msleep(30);
                QFile::remove(SingleInstance::handOverPath());
                return;
            }
            QThread::msleep(10);
        }
    });
    taker->start();
    const auto outcome = SingleInstance::settle({QStringLiteral("jorvhtml")}, 2000);
    // The thread is joined before the outcome is compared, so a failing QCOMPARE never returns
    // while it still runs; deleting a QThread that is still running is not allowed.
    taker->wait();
    delete taker;
    QCOMPARE(outcome, SingleInstance::Outcome::HandedOver);
}

// QTEST_GUILESS_MAIN builds only a QCoreApplication; nothing here needs widgets.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
