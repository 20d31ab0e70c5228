/*
 * Checks bookmarks: toggling a numbered mark on a line, writing marks as text, reading that text
 * back with a count of rejected entries, and the file kept beside a document. Marks is indexed by
 * mark number and holds a line per number; the helper below starts from none() and sets only the
 * listed numbers. Lines are zero-based in memory and one-based in the text, so format adds one and
 * parse subtracts one. save and load go through that text and a per-document file in a data folder
 * next to the document.
 */
#include "workspace/core/bookmarks.h"

#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Needed so Marks can be a data column in QTest tables.
Q_DECLARE_METATYPE(bookmarks::Marks)

namespace {

// Only the listed mark numbers are set; all others keep what none() gives them.
bookmarks::Marks marks(std::initializer_list<std::pair<int, int>> set) {
    bookmarks::Marks m = bookmarks::none();
    for (const auto &[n, line] : set)
        m[n] = line;
    return m;
}

} // namespace

// Toggling, and the bookmarks file beside a document.
class TestBookmarks : public QObject {
    Q_OBJECT
private slots:
    void toggle_data();
    void toggle();
    void format();
    void parse_data();
    void parse();
    void saveAndLoad();
    void nothingSetWritesNothing();
    void savingSetting();
};

void TestBookmarks::toggle_data() {
    QTest::addColumn<bookmarks::Marks>("before");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("line");
    QTest::addColumn<bookmarks::Marks>("after");
    QTest::newRow("set on a free line") << marks({}) << 3 << 7 << marks({{3, 7}});
    QTest::newRow("3 on a line with 5 moves the mark")
        << marks({{5, 7}}) << 3 << 7 << marks({{3, 7}});
    QTest::newRow("3 again clears it") << marks({{3, 7}}) << 3 << 7 << marks({});
    QTest::newRow("0 on a line with 0 clears it") << marks({{0, 2}}) << 0 << 2 << marks({});
    QTest::newRow("set elsewhere moves it") << marks({{4, 1}}) << 4 << 9 << marks({{4, 9}});
    QTest::newRow("other lines keep theirs")
        << marks({{1, 1}, {2, 5}}) << 2 << 1 << marks({{2, 1}});
}

void TestBookmarks::toggle() {
    QFETCH(bookmarks::Marks, before);
    QFETCH(int, n);
    QFETCH(int, line);
    QFETCH(bookmarks::Marks, after);
    QCOMPARE(bookmarks::toggle(before, n, line), after);
}

void TestBookmarks::format() {
    QCOMPARE(bookmarks::format(marks({{7, 119}, {1, 0}})), QStringLiteral("1 1\r\n7 120\r\n"));
    // No marks give a null string, not an empty line.
    QCOMPARE(bookmarks::format(marks({})), QString());
}

void TestBookmarks::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bookmarks::Marks>("expected");
    QTest::addColumn<int>("skipped");
    QTest::newRow("two") << QStringLiteral("1 3\r\n7 6\r\n") << 10 << marks({{1, 2}, {7, 5}}) << 0;
    QTest::newRow("LF and blanks") << QStringLiteral(" 2  4 \n\n") << 10 << marks({{2, 3}}) << 0;
    QTest::newRow("not numbers") << QStringLiteral("x y\r\n1 3\r\n2\r\n3 4 5\r\n4 -1\r\n") << 10
                                 << marks({{1, 2}}) << 4;
    QTest::newRow("out of range") << QStringLiteral("10 1\r\n1 0\r\n2 11\r\n3 10\r\n") << 10
                                  << marks({{3, 9}}) << 3;
    QTest::newRow("huge number") << QStringLiteral("1 99999999999999999999\r\n") << 10 << marks({})
                                 << 1;
}

void TestBookmarks::parse() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(bookmarks::Marks, expected);
    QFETCH(int, skipped);
    int bad = -1;
    QCOMPARE(bookmarks::parse(text, lines, &bad), expected);
    QCOMPARE(bad, skipped);
}

void TestBookmarks::saveAndLoad() {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("page one.html"));
    // The file sits in a data folder beside the document and keeps the document's full name,
    // spaces included.
    QCOMPARE(bookmarks::fileFor(doc),
             dir.path() + QStringLiteral("/JorvHTML_Data/Bookmarks_page one.html.ZKV"));
    QVERIFY(bookmarks::save(doc, marks({{1, 2}, {7, 5}})));
    QFile f(bookmarks::fileFor(doc));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("1 3\r\n7 6\r\n"));
    f.close();
    int skipped = -1;
    QCOMPARE(bookmarks::load(doc, 10, &skipped), marks({{1, 2}, {7, 5}}));
    QCOMPARE(skipped, 0);
    // Loading deletes the bookmarks file, but the data folder stays.
    QVERIFY(!QFile::exists(bookmarks::fileFor(doc)));
    QVERIFY(QDir(dir.filePath(QStringLiteral("JorvHTML_Data"))).exists());
    // Nothing saved: nothing loaded.
    QCOMPARE(bookmarks::load(doc, 10), bookmarks::none());
}

void TestBookmarks::nothingSetWritesNothing() {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("a.html"));
    // Saving no marks counts as success and creates neither the file nor the folder.
    QVERIFY(bookmarks::save(doc, bookmarks::none()));
    QVERIFY(!QDir(dir.filePath(QStringLiteral("JorvHTML_Data"))).exists());
}

void TestBookmarks::savingSetting() {
    QTemporaryDir dir;
    programfolder::setPath(dir.path());
    QVERIFY(programfolder::fillDefaults(dir.path()).isEmpty());
    QVERIFY(bookmarks::savingOn());
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("SAVEBOOKMARKS"), QStringLiteral("0"));
    QVERIFY(!bookmarks::savingOn());
}

QTEST_GUILESS_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
