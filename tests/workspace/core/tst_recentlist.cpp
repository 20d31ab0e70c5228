/*
 * Checks the recent documents list kept in Recent.ZKV, where each key is the time a document was
 * first added and each value is its path. paths lists the documents newest first; adding one again
 * moves it to the top under its old key. The list is cut to a given length, or to the RECENTLEN
 * setting, and prune removes entries that no longer point to a file. init gives each test a fresh
 * program folder and saves the working directory, which one test changes and cleanup restores.
 */
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "workspace/core/recentlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Recent.ZKV: order, length, exact paths and pruning.
class TestRecentList : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyFormat_data();
    void keyFormat();
    void reopenedMovesToTop();
    void pathsDifferingInCaseAreTwoDocuments();
    void sameFileThroughALink();
    void lengthDropsOneEntryPerCall_data();
    void lengthDropsOneEntryPerCall();
    void lengthFromSettings();
    void sameMillisecondKeepsBoth();
    void pruneRemovesGoneAndEmpty();
    void clearEmpties();

private:
    // Creates a one-byte file in the temporary folder and returns its full path, so the entry
    // points to an existing, non-empty file.
    QString touch(const QString &name);
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_cwd;
};

void TestRecentList::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
    m_cwd = QDir::currentPath();
}

void TestRecentList::cleanup() {
    // Restores the directory changed by pruneRemovesGoneAndEmpty, so relative paths in later tests
    // resolve as before.
    QDir::setCurrent(m_cwd);
}

QString TestRecentList::touch(const QString &name) {
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("x");
    return path;
}

void TestRecentList::keyFormat_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("key");
    QTest::newRow("morning") << QDateTime(QDate(2026, 12, 11), QTime(8, 5, 9, 7))
                             << QStringLiteral("11.12.26 8:05:09.007");
    QTest::newRow("evening") << QDateTime(QDate(2026, 1, 2), QTime(18, 18, 29, 123))
                             << QStringLiteral("02.01.26 18:18:29.123");
}

void TestRecentList::keyFormat() {
    QFETCH(QDateTime, time);
    QFETCH(QString, key);
    QCOMPARE(recentlist::keyFor(time), key);
}

void TestRecentList::reopenedMovesToTop() {
    const QString a = touch(QStringLiteral("a.html"));
    const QString b = touch(QStringLiteral("b.html"));
    const QString c = touch(QStringLiteral("c.html"));
    const QDateTime t(QDate(2026, 3, 1), QTime(10, 0));
    recentlist::add(a, 15, t);
    recentlist::add(b, 15, t.addSecs(1));
    recentlist::add(c, 15, t.addSecs(2));
    QCOMPARE(recentlist::paths(), QStringList({c, b, a}));
    recentlist::add(a, 15, t.addSecs(3));
    QCOMPARE(recentlist::paths(), QStringList({a, c, b}));
    // The entry keeps the time it was first added.
    zkv::select(QStringLiteral("Recent"));
    QCOMPARE(zkv::keyAt(0), QStringLiteral("01.03.26 10:00:00.000"));
}

void TestRecentList::pathsDifferingInCaseAreTwoDocuments() {
    const QString lower = touch(QStringLiteral("index.html"));
    const QString upper = touch(QStringLiteral("INDEX.HTML"));
    recentlist::add(lower, 15, QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    recentlist::add(upper, 15, QDateTime(QDate(2026, 3, 1), QTime(10, 1)));
    // Different case gives two files and two entries here, and samePath tells them apart.
    QCOMPARE(recentlist::paths(), QStringList({upper, lower}));
    QVERIFY(!recentlist::samePath(lower, upper));
}

void TestRecentList::sameFileThroughALink() {
    const QString real = touch(QStringLiteral("real.html"));
    const QString link = m_dir->filePath(QStringLiteral("link.html"));
    QVERIFY(QFile::link(real, link));
    QVERIFY(recentlist::samePath(real, link));
    // Two empty paths do not count as the same file.
    QVERIFY(!recentlist::samePath(QString(), QString()));
    recentlist::add(real, 15);
    recentlist::add(link, 15);
    // A link to a file already listed does not add a second entry.
    QCOMPARE(recentlist::paths(), QStringList({real}));
}

void TestRecentList::lengthDropsOneEntryPerCall_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("after");
    QTest::newRow("full list of 15") << 15 << 15 << 15;
    QTest::newRow("room left") << 10 << 15 << 11;
    // Fifteen entries with a length of 5 still give fifteen after the add, since one entry goes
    // and one comes.
    QTest::newRow("lowered length shrinks by one") << 15 << 5 << 15;
}

void TestRecentList::lengthDropsOneEntryPerCall() {
    QFETCH(int, before);
    QFETCH(int, length);
    QFETCH(int, after);
    const QDateTime t(QDate(2026, 3, 1), QTime(10, 0));
    for (int i = 0; i < before; ++i)
        recentlist::add(touch(QStringLiteral("f%1.html").arg(i)), 100, t.addSecs(i));
    const QString fresh = touch(QStringLiteral("fresh.html"));
    recentlist::add(fresh, length, t.addSecs(100));
    const QStringList paths = recentlist::paths();
    QCOMPARE(paths.size(), after);
    QCOMPARE(paths.first(), fresh);
    if (before >= length)
        QVERIFY(!paths.contains(m_dir->filePath(QStringLiteral("f%1.html").arg(before - length))));
}

void TestRecentList::lengthFromSettings() {
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("RECENTLEN"), QStringLiteral("2"));
    recentlist::add(touch(QStringLiteral("a.html")));
    // The waits give the three adds different milliseconds, so their order follows the time of
    // each call.
    QTest::qWait(2);
    recentlist::add(touch(QStringLiteral("b.html")));
    QTest::qWait(2);
    recentlist::add(touch(QStringLiteral("c.html")));
    QCOMPARE(recentlist::paths(), QStringList({m_dir->filePath(QStringLiteral("c.html")),
                                               m_dir->filePath(QStringLiteral("b.html"))}));
}

void TestRecentList::sameMillisecondKeepsBoth() {
    const QDateTime t(QDate(2026, 3, 1), QTime(10, 0));
    const QString a = touch(QStringLiteral("a.html"));
    const QString b = touch(QStringLiteral("b.html"));
    recentlist::add(a, 15, t);
    recentlist::add(b, 15, t);
    QCOMPARE(recentlist::paths(), QStringList({b, a}));
    zkv::select(QStringLiteral("Recent"));
    // The second add at the same time gets its key one millisecond later, and this newest key
    // comes first.
    QCOMPARE(zkv::keyAt(0), QStringLiteral("01.03.26 10:00:00.001"));
}

void TestRecentList::pruneRemovesGoneAndEmpty() {
    QDir::setCurrent(m_dir->path());
    // A name beginning with "a:" is an ordinary file here, not a floppy drive.
    touch(QStringLiteral("a:notes.html"));
    const QString kept = touch(QStringLiteral("kept.html"));
    zkv::select(QStringLiteral("Recent"));
    zkv::write(QStringLiteral("1"), kept);
    zkv::write(QStringLiteral("2"), QString());
    zkv::write(QStringLiteral("3"), m_dir->filePath(QStringLiteral("gone.html")));
    zkv::write(QStringLiteral("4"), QStringLiteral("a:notes.html"));
    zkv::write(QStringLiteral("5"), m_dir->path());
    // The empty value, the missing file and the directory are dropped; the kept paths are returned
    // in list order, and the relative name stays as it was written.
    QCOMPARE(recentlist::prune(), QStringList({kept, QStringLiteral("a:notes.html")}));
    // prune also rewrites the stored list, so paths reads the same result back.
    QCOMPARE(recentlist::paths(), QStringList({kept, QStringLiteral("a:notes.html")}));
}

void TestRecentList::clearEmpties() {
    recentlist::add(touch(QStringLiteral("a.html")), 15);
    QCOMPARE(recentlist::count(), 1);
    recentlist::clear();
    QCOMPARE(recentlist::count(), 0);
}

QTEST_GUILESS_MAIN(TestRecentList)
#include "tst_recentlist.moc"
