/*
 * Checks filelisting: wildcard masks, the table of named filters, sorting by name or by type,
 * spotting preview copies and listing a real folder. maskMatches is the base that matchesAny and
 * selectNames build on. The folder rows show listFolder combining all of these: it keeps files
 * that match any mask of a filter, leaves out folders and temp_ preview copies, and sorts the rest
 * in the chosen order. Filters are picked by their index in the table, so the folder rows rely on
 * its order.
 */
#include "files/core/filelisting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestFileListing : public QObject {
    Q_OBJECT

private slots:
    void masks_data();
    void masks();
    void filterTable();
    void sorting_data();
    void sorting();
    void previewCopies_data();
    void previewCopies();
    void folder_data();
    void folder();
};

void TestFileListing::masks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("matches");
    // "*.*" also matches a name with no dot at all, so it works as "any file".
    QTest::newRow("star dot star, no dot") << u"README"_s << u"*.*"_s << true;
    QTest::newRow("star dot star, dot-file") << u".htaccess"_s << u"*.*"_s << true;
    QTest::newRow("case ignored") << u"INDEX.HTML"_s << u"*.htm*"_s << true;
    // Case folding covers Cyrillic as well as ASCII.
    QTest::newRow("Cyrillic case ignored") << u"СТРАНИЦА.HTM"_s << u"страница.htm"_s << true;
    QTest::newRow("dot-file") << u".htaccess"_s << u"*.htaccess"_s << true;
    // Each "*" may match nothing, so "*.s*tm*" takes both "shtml" and "stm".
    QTest::newRow("ssi mask") << u"b.shtml"_s << u"*.s*tm*"_s << true;
    QTest::newRow("stm") << u"c.stm"_s << u"*.s*tm*"_s << true;
    QTest::newRow("other extension") << u"d.txt"_s << u"*.htm*"_s << false;
    // The mask must reach the end of the name, so "*.htm" fails on "x.html.bak".
    QTest::newRow("extension inside the name") << u"x.html.bak"_s << u"*.htm"_s << false;
    QTest::newRow("question mark") << u"a1.js"_s << u"a?.js"_s << true;
    QTest::newRow("question mark needs a character") << u"a.js"_s << u"a?.js"_s << false;
    // The star's first try stops at "a." and must extend to "a.b" before ".css" can meet the end
    // of the name.
    QTest::newRow("star backtracks") << u"a.b.css"_s << u"*.css"_s << true;
    // The dot in the mask is literal, so "css" with no dot fails "*.css".
    QTest::newRow("no dot, extension mask") << u"css"_s << u"*.css"_s << false;
}

void TestFileListing::masks() {
    QFETCH(QString, name);
    QFETCH(QString, mask);
    QFETCH(bool, matches);
    QCOMPARE(filelisting::maskMatches(name, mask), matches);
}

void TestFileListing::filterTable() {
    const auto &filters = filelisting::filters();
    // The table holds nine filters, and the first is the web documents filter that the folder test
    // uses as index 0.
    QCOMPARE(filters.size(), 9);
    QCOMPARE(filters.first().caption, u"Веб документы"_s);
    const QStringList web = filters.first().masks;
    for (const QString &name : {u"a.html"_s, u"b.shtml"_s, u"c.css"_s, u".htaccess"_s})
        QVERIFY2(filelisting::matchesAny(name, web), qPrintable(name));
    QVERIFY(!filelisting::matchesAny(u"d.txt"_s, web));
    // Two masks of one filter select "x.htm.stm"; it is listed once.
    QCOMPARE(filelisting::selectNames({u"x.htm.stm"_s, u"d.txt"_s}, web),
             QStringList{u"x.htm.stm"_s});
}

void TestFileListing::sorting_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("byType");
    QTest::addColumn<QStringList>("sorted");
    // Names are compared without case, so "A.css" comes before "a.js".
    QTest::newRow("by name, case ignored")
        << QStringList{u"b.html"_s, u"A.css"_s, u"a.js"_s} << false
        << QStringList{u"A.css"_s, u"a.js"_s, u"b.html"_s};
    // By type, extensions are compared first. The folder rows show that a name with no dot uses
    // its whole name as its type: "README" sorts as "readme" between html and shtml, and "temp_x"
    // between shtml and txt.
    QTest::newRow("by type") << QStringList{u"a.html"_s, u"b.css"_s, u"README"_s, u"a.css"_s}
                             << true
                             << QStringList{u"a.css"_s, u"b.css"_s, u"a.html"_s, u"README"_s};
    // A dot-file's type is the text after its dot: "htaccess" sorts before "html".
    QTest::newRow("by type, dot-file")
        << QStringList{u"z.js"_s, u".htaccess"_s, u"a.html"_s} << true
        << QStringList{u".htaccess"_s, u"a.html"_s, u"z.js"_s};
    // Only the last dot counts, so "a.min.js" has type js. Within a type, names decide: "a.js"
    // before "a.min.js".
    QTest::newRow("by type, last dot decides")
        << QStringList{u"a.min.js"_s, u"b.css"_s, u"a.js"_s} << true
        << QStringList{u"b.css"_s, u"a.js"_s, u"a.min.js"_s};
}

void TestFileListing::sorting() {
    QFETCH(QStringList, names);
    QFETCH(bool, byType);
    QFETCH(QStringList, sorted);
    filelisting::sortNames(names, byType ? filelisting::Order::Type : filelisting::Order::Name);
    QCOMPARE(names, sorted);
}

void TestFileListing::previewCopies_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("copy");
    // A preview copy must start with "temp_" and must have an extension after it.
    QTest::newRow("preview copy") << u"temp_index.html"_s << true;
    QTest::newRow("no extension") << u"temp_x"_s << false;
    QTest::newRow("inside the name") << u"my_temp_a.html"_s << false;
    QTest::newRow("plain") << u"index.html"_s << false;
}

void TestFileListing::previewCopies() {
    QFETCH(QString, name);
    QFETCH(bool, copy);
    QCOMPARE(filelisting::isPreviewCopy(name), copy);
}

void TestFileListing::folder_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("byType");
    QTest::addColumn<QStringList>("listed");
    // Filter 0 lists the web documents sorted by name, dot-file first. It leaves out
    // temp_index.html as a preview copy, d.txt and README as non-matches, and the "sub.html"
    // folder.
    QTest::newRow("web documents")
        << 0 << false << QStringList{u".htaccess"_s, u"a.html"_s, u"b.shtml"_s, u"c.CSS"_s};
    // Filter 1 takes every file. Only temp_index.html is dropped, while temp_x, having no
    // extension, is no preview copy and stays.
    QTest::newRow("every file, by type")
        << 1 << true << QStringList{u"c.CSS"_s,   u".htaccess"_s, u"a.html"_s, u"README"_s,
                                    u"b.shtml"_s, u"temp_x"_s,    u"d.txt"_s};
    QTest::newRow("txt") << 8 << false << QStringList{u"d.txt"_s};
}

void TestFileListing::folder() {
    QFETCH(int, filter);
    QFETCH(bool, byType);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    for (const QString &name : {u"a.html"_s, u"b.shtml"_s, u"c.CSS"_s, u".htaccess"_s, u"d.txt"_s,
                                u"README"_s, u"temp_index.html"_s, u"temp_x"_s}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // A folder whose name matches is still no file.
    QVERIFY(QDir(dir.path()).mkdir(u"sub.html"_s));
    const auto order = byType ? filelisting::Order::Type : filelisting::Order::Name;
    QCOMPARE(filelisting::listFolder(dir.path(), filelisting::filters().at(filter).masks, order),
             listed);
    // A folder that does not exist gives an empty list rather than an error.
    QVERIFY(filelisting::listFolder(dir.filePath(u"missing"_s), {u"*.*"_s}, order).isEmpty());
}

QTEST_GUILESS_MAIN(TestFileListing)
#include "tst_filelisting.moc"
