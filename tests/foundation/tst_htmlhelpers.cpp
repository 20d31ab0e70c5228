/*
 * Checks the HTML helper functions: the list of known tags, the tag ending that follows the global
 * XHTML switch, text escaping, class-name rules, window titles, the backup folder path and writing
 * files. The XHTML switch is global state, so escape() sets it for each row and cleanup() puts it
 * back after every test function. File tests work inside a QTemporaryDir that is removed with all
 * its files when it goes out of scope.
 */
#include "foundation/htmlhelpers.h"
#include "foundation/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestHtmlHelpers : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls cleanup after each test function, so an XHTML setting left on by one test
    // cannot change the output of the next.
    void cleanup() { htmlhelpers::setXhtml(false); }

    void knownTags();
    void tagEnd();
    void escape_data();
    void escape();
    void className_data();
    void className();
    void applicationTitle();
    void backupFolder();
    void writeTextFile();
    void writeTextFileFails();
};

void TestHtmlHelpers::knownTags() {
    const QStringList &tags = htmlhelpers::knownTags();
    // The list holds 103 tags with no duplicates, all in capitals, starting with the comment
    // marker "!--" and ending with NOINDEX.
    QCOMPARE(tags.size(), 103);
    QCOMPARE(tags.first(), u"!--"_s);
    QCOMPARE(tags.at(38), u"FIELDSET"_s);
    QCOMPARE(tags.last(), u"NOINDEX"_s);
    QCOMPARE(QSet<QString>(tags.begin(), tags.end()).size(), 103);
    for (const QString &tag : tags)
        QCOMPARE(tag, tag.toUpper());
    // Lookup ignores case, as td and !DocType show; a closing form such as "/td" is not in the
    // list.
    QVERIFY(htmlhelpers::isKnownTag(u"td"));
    QVERIFY(htmlhelpers::isKnownTag(u"!DocType"));
    QVERIFY(!htmlhelpers::isKnownTag(u"blink"));
    QVERIFY(!htmlhelpers::isKnownTag(u"/td"));
}

void TestHtmlHelpers::tagEnd() {
    htmlhelpers::setXhtml(false);
    QVERIFY(!htmlhelpers::isXhtml());
    QCOMPARE(htmlhelpers::tagEnd(), u">"_s);
    QCOMPARE(htmlhelpers::extraTagEndLength(), 0);
    htmlhelpers::setXhtml(true);
    QVERIFY(htmlhelpers::isXhtml());
    QCOMPARE(htmlhelpers::tagEnd(), u" />"_s);
    QCOMPARE(htmlhelpers::extraTagEndLength(), 2);
    // The extra length is what the ending adds beyond a single ">", so " />" of 3 characters gives
    // 2.
    QCOMPARE(htmlhelpers::extraTagEndLength(), htmlhelpers::tagEnd().size() - 1);
}

void TestHtmlHelpers::escape_data() {
    QTest::addColumn<bool>("xhtml");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("entities") << false << u"a<b & c"_s << u"a&lt;b &amp; c"_s;
    QTest::newRow("closing bracket") << false << u"x > y"_s << u"x &gt; y"_s;
    // An ampersand is escaped even when it starts an entity, so entity text shows up literally.
    QTest::newRow("entity text stays text") << false << u"&lt;"_s << u"&amp;lt;"_s;
    // Only a CR LF pair gets a line break tag in front of it; the tag follows the XHTML setting
    // and the pair itself is kept.
    QTest::newRow("two lines, XHTML") << true << u"one\r\ntwo"_s << u"one<br />\r\ntwo"_s;
    QTest::newRow("two lines, HTML") << false << u"one\r\ntwo"_s << u"one<br>\r\ntwo"_s;
    QTest::newRow("empty lines") << false << u"\r\n\r\n"_s << u"<br>\r\n<br>\r\n"_s;
    // A lone CR or LF is left without a break tag.
    QTest::newRow("lone CR and LF") << false << u"a\rb\nc"_s << u"a\rb\nc"_s;
    QTest::newRow("Cyrillic") << false << u"Ёж <b>"_s << u"Ёж &lt;b&gt;"_s;
    QTest::newRow("empty") << false << QString() << QString();
}

void TestHtmlHelpers::escape() {
    QFETCH(bool, xhtml);
    QFETCH(QString, text);
    QFETCH(QString, html);
    htmlhelpers::setXhtml(xhtml);
    QCOMPARE(htmlhelpers::escapeHtml(text), html);
}

void TestHtmlHelpers::className_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    // Valid names start with a letter or underscore, may hold hyphens and digits inside, and must
    // end with a letter or underscore.
    QTest::newRow("main-menu") << u"main-menu"_s << true;
    QTest::newRow("_x") << u"_x"_s << true;
    QTest::newRow("single letter") << u"a"_s << true;
    QTest::newRow("digit inside") << u"h1title"_s << true;
    QTest::newRow("1col") << u"1col"_s << false;
    QTest::newRow("menu-") << u"menu-"_s << false;
    // A trailing digit makes the name invalid, although a digit inside it is allowed.
    QTest::newRow("ends with digit") << u"col1"_s << false;
    QTest::newRow("my class") << u"my class"_s << false;
    // Only ASCII letters count; Cyrillic, spaces, dots and the empty string are refused.
    QTest::newRow("Cyrillic") << u"меню"_s << false;
    QTest::newRow("dot") << u".big"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestHtmlHelpers::className() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(htmlhelpers::isClassName(name), valid);
}

void TestHtmlHelpers::applicationTitle() {
    // A non-empty first argument is the title as it stands; otherwise the file name is followed by
    // " - " and the program's name, and with neither only the program's name is left.
    QCOMPARE(htmlhelpers::applicationTitle(u"Идёт проверка"_s, u"index.html"_s),
             u"Идёт проверка"_s);
    QCOMPARE(htmlhelpers::applicationTitle(QString(), u"index.html"_s), u"index.html - JorvHTML"_s);
    QCOMPARE(htmlhelpers::applicationTitle(QString(), QString()), u"JorvHTML"_s);
}

void TestHtmlHelpers::backupFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder path is set with a trailing slash, and the backup folder is that path plus
    // "Backup/".
    programfolder::setPath(dir.path() + u"/"_s);
    QCOMPARE(htmlhelpers::backupFolder(), dir.path() + u"/Backup/"_s);
}

void TestHtmlHelpers::writeTextFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"page.html"_s);
    QByteArray bytes;
    // All 256 byte values followed by CR LF and a lone LF show that the bytes are written without
    // any line-ending conversion.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    bytes += "\r\nend\n";

    // The error string is filled in on failure only; this call is expected to succeed, so its
    // content is not checked.
    QString error = u"untouched"_s;
    QVERIFY(htmlhelpers::writeTextFile(path, bytes, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    file.close();

    // Replacing a longer file leaves nothing of it behind.
    QVERIFY(htmlhelpers::writeTextFile(path, "short"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("short"));
    file.close();

    // Writing nothing leaves an empty file, and the listing proves no other file is left in the
    // folder.
    QVERIFY(htmlhelpers::writeTextFile(path, QByteArray()));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"page.html"_s});
}

void TestHtmlHelpers::writeTextFileFails() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    const QString missing = dir.filePath(u"no/such/folder/page.html"_s);
    QVERIFY(!htmlhelpers::writeTextFile(missing, "x", &error));
    // On failure the message names the path, and no file is created.
    QVERIFY(error.contains(missing));
    QVERIFY(!QFileInfo::exists(missing));

    // A folder in the way: nothing is written and the folder stays.
    const QString folder = dir.filePath(u"taken"_s);
    QVERIFY(QDir().mkpath(folder));
    error.clear();
    // A folder at the target path makes the write fail with a message, and the folder is not
    // removed.
    QVERIFY(!htmlhelpers::writeTextFile(folder, "x", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());
}

QTEST_GUILESS_MAIN(TestHtmlHelpers)
#include "tst_htmlhelpers.moc"
