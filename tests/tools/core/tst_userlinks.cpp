/*
 * Tests the user links store and the rule that turns a typed address into one that can be opened.
 * init points the program folder at a new temporary directory before each test, so files written
 * by one test are gone for the next. The address cases run against a file-existence check that
 * knows one path only, names are written and read back through put and load, and a copy of the
 * shipped store is loaded.
 */
#include "foundation/programfolder.h"
#include "tools/core/userlinks.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class UserLinksTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        programfolder::setPath(m_folder->path() + u'/');
    }
    void addressToOpen_data();
    void addressToOpen();
    void namesRoundTrip();
    void shippedFile();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void UserLinksTest::addressToOpen_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("web address") << u"https://a.example/x"_s << u"https://a.example/x"_s;
    QTest::newRow("no scheme") << u" a.example/x "_s << u"http://a.example/x"_s;
    QTest::newRow("host and port") << u"localhost:8080/x"_s << u"http://localhost:8080/x"_s;
    QTest::newRow("mail") << u"mailto:me@a.example"_s << u"mailto:me@a.example"_s;
    QTest::newRow("local file") << u"/etc/hostname"_s << u"/etc/hostname"_s;
    // Input of blanks alone yields a null string, not an address.
    QTest::newRow("empty") << u"  "_s << QString();
}

void UserLinksTest::addressToOpen() {
    QFETCH(QString, address);
    QFETCH(QString, expected);
    // Only "/etc/hostname" counts as an existing file, so the local file row does not depend on
    // the machine's files.
    const auto exists = [](const QString &path) { return path == u"/etc/hostname"_s; };
    QCOMPARE(userlinks::addressToOpen(address, exists), expected);
}

// Names the store must escape come back as typed, and entries keep their places.
void UserLinksTest::namesRoundTrip() {
    const QList<userlinks::Link> links{{u"[Почта]"_s, u"mailto:x"_s},
                                       {u"A & B"_s, u"a.example"_s},
                                       {u"#13 и #10"_s, u"b.example"_s}};
    for (const auto &link : links)
        userlinks::put(link.name, link.address);
    QCOMPARE(userlinks::load(), links);
    QVERIFY(userlinks::contains(u"[Почта]"_s));
    // Putting a name already stored replaces its address in its own place rather than adding an
    // entry, as the second load shows once removeAt(0) has dropped the first entry.
    userlinks::put(u"A & B"_s, u"c.example"_s);
    userlinks::removeAt(0);
    QCOMPARE(userlinks::load(), (QList<userlinks::Link>{{u"A & B"_s, u"c.example"_s},
                                                        {u"#13 и #10"_s, u"b.example"_s}}));
    // Qt menus read a single & as a shortcut marker, so the caption doubles it to show the name as
    // typed.
    QCOMPARE(userlinks::menuCaption(u"A & B"_s), u"A && B"_s);
}

void UserLinksTest::shippedFile() {
    // JORV_SOURCE_DATA names the folder that holds the shipped UserLinks.ZKV, which is copied into
    // the temporary program folder before loading.
    QFile::copy(qEnvironmentVariable("JORV_SOURCE_DATA") + u"/UserLinks.ZKV"_s,
                m_folder->filePath(u"UserLinks.ZKV"_s));
    const auto links = userlinks::load();
    QCOMPARE(links.size(), 2);
    QCOMPARE(links[0].name, u"Проверить HTML"_s);
    QCOMPARE(links[1].name, u"Проверить CSS"_s);
    QVERIFY(links[0].address.startsWith(u"https://"_s));
}

QTEST_GUILESS_MAIN(UserLinksTest)
#include "tst_userlinks.moc"
