#include "files/core/filereplace.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// "Привет" and "Мир" in the three 8-bit forms, written out so that no codec of the program
// checks itself.
const QByteArray kHelloUtf8 = u"Привет"_s.toUtf8();
const QByteArray kWorldUtf8 = u"Мир"_s.toUtf8();
const QByteArray kHello1251("\xCF\xF0\xE8\xE2\xE5\xF2");
const QByteArray kWorld1251("\xCC\xE8\xF0");
const QByteArray kHelloKoi8("\xF0\xD2\xC9\xD7\xC5\xD4");
const QByteArray kWorldKoi8("\xED\xC9\xD2");
const QByteArray kBom("\xEF\xBB\xBF");

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestFileReplace : public QObject {
    Q_OBJECT

private slots:
    void rewrite_data();
    void rewrite();
    void lineBreakOf_data();
    void lineBreakOf();
    void folderOfEncodings();
    void unchangedFileKeepsItsDate();
    void modeKept();
    void failures();
};

void TestFileReplace::rewrite_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("encoding");

    QTest::newRow("UTF-8, LF, no final break")
        << kHelloUtf8 + "\n" + u"привет"_s.toUtf8() << u"привет"_s << u"Мир"_s << false
        << kWorldUtf8 + "\n" + kWorldUtf8 << 2 << 2;
    QTest::newRow("UTF-8 with a byte-order mark, CR LF")
        << kBom + "a\r\n" + kHelloUtf8 + "\r\n"
        << u"привет"_s << u"Мир"_s << false << kBom + "a\r\n" + kWorldUtf8 + "\r\n"
        << 1 << 2;
    QTest::newRow("Windows-1251, CR LF")
        << "x\r\n" + kHello1251 + "\r\n"
        << u"привет"_s << u"Мир"_s << false << "x\r\n" + kWorld1251 + "\r\n"
        << 1 << 1;
    QTest::newRow("KOI8-R by its META")
        << "<meta charset=koi8-r>\n" + kHelloKoi8 << u"привет"_s << u"Мир"_s << true
        << "<meta charset=koi8-r>\n" + kWorldKoi8 << 1 << 3;
    // Read as Windows-1251, the lead byte D0 of UTF-8 letters is "Р": no such byte may change.
    QTest::newRow("UTF-8 lead bytes are no letters")
        << kHelloUtf8 << u"р"_s << u"p"_s << false << u"Пpивет"_s.toUtf8() << 1 << 2;
    QTest::newRow("marker in an LF file") << QByteArray("a\nb\n") << u"a[/]b"_s << u"c[/]d[-]"_s
                                          << false << QByteArray("c\nd\t\n") << 1 << 1;
    QTest::newRow("marker in a CR LF file") << QByteArray("a\r\nb") << u"a[/]b"_s << u"c[/]d"_s
                                            << false << QByteArray("c\r\nd") << 1 << 1;
    QTest::newRow("marker in a CR file")
        << QByteArray("a\rb\r") << u"a[/]b"_s << u"c"_s << false << QByteArray("c\r") << 1 << 1;
    QTest::newRow("HTML lacks a character in Windows-1251")
        << QByteArray("<p>x</p>") << u"x"_s << u"日"_s << true << QByteArray("<p>&#26085;</p>") << 1
        << 1;
    QTest::newRow("stray UTF-8 byte kept")
        << kHelloUtf8 + "\xFF" + kHelloUtf8 << u"привет"_s << u"Мир"_s << false
        << kWorldUtf8 + "\xFF" + kWorldUtf8 << 2 << 2;
    QTest::newRow("nothing matches")
        << QByteArray("abc\r\n") << u"x"_s << u"y"_s << false << QByteArray("abc\r\n") << 0 << 1;
}

void TestFileReplace::rewrite() {
    QFETCH(QByteArray, raw);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(bool, html);
    QFETCH(QByteArray, expected);
    QFETCH(int, count);
    QFETCH(int, encoding);
    const filereplace::Rewrite result = filereplace::rewrite(raw, search, replacement, false, html);
    QCOMPARE(result.bytes, expected);
    QCOMPARE(result.count, qsizetype(count));
    QCOMPARE(result.encoding, encoding);
    QCOMPARE(result.changed, expected != raw);
}

void TestFileReplace::lineBreakOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lineBreak");
    QTest::newRow("CR LF first") << u"a\r\nb\nc"_s << u"\r\n"_s;
    QTest::newRow("LF first") << u"a\nb\r\nc"_s << u"\n"_s;
    QTest::newRow("CR") << u"a\rb"_s << u"\r"_s;
    QTest::newRow("CR at the end") << u"a\r"_s << u"\r"_s;
    QTest::newRow("none") << u"ab"_s << u"\n"_s;
}

void TestFileReplace::lineBreakOf() {
    QFETCH(QString, text);
    QFETCH(QString, lineBreak);
    QCOMPARE(filereplace::lineBreakOf(text), lineBreak);
}

// One run over a folder of files in every encoding: each keeps its encoding, mark and breaks.
void TestFileReplace::folderOfEncodings() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    struct Case {
        const char *name;
        QByteArray before;
        QByteArray after;
    };
    const QList<Case> cases = {
        {"utf8.html", "<p>" + kHelloUtf8 + "</p>\n", "<p>" + kWorldUtf8 + "</p>\n"},
        {"bom.css", kBom + "/* " + kHelloUtf8 + " */", kBom + "/* " + kWorldUtf8 + " */"},
        {"cp1251.htm", kHello1251 + "\r\n" + kHello1251 + "\r\n",
         kWorld1251 + "\r\n" + kWorld1251 + "\r\n"},
        {"koi8.html",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=KOI8-R\">\r\n" +
             kHelloKoi8,
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=KOI8-R\">\r\n" +
             kWorldKoi8},
    };
    for (const Case &c : cases)
        writeAll(dir.filePath(QString::fromLatin1(c.name)), c.before);
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        const filereplace::Outcome outcome =
            filereplace::replaceInFile(path, u"ПРИВЕТ"_s, u"Мир"_s, false);
        QVERIFY2(outcome.status == filereplace::Outcome::Written, c.name);
        QCOMPARE(readAll(path), c.after);
        QVERIFY(outcome.text.contains(u"Мир"_s));
    }
}

void TestFileReplace::unchangedFileKeepsItsDate() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.html"_s);
    writeAll(path, "<p>abc</p>");
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    for (const QString &search : {u"zzz"_s, u"abc"_s}) {
        // "abc" by "abc" finds a match but changes no byte.
        const filereplace::Outcome outcome = filereplace::replaceInFile(path, search, search, true);
        QCOMPARE(outcome.status, filereplace::Outcome::Unchanged);
        QCOMPARE(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    }
}

void TestFileReplace::modeKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"run.php"_s);
    writeAll(path, "a");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(path, mode));
    QCOMPARE(filereplace::replaceInFile(path, u"a"_s, u"b"_s, true).status,
             filereplace::Outcome::Written);
    QCOMPARE(readAll(path), QByteArray("b"));
    // Owner, group and others; the "user" bits only echo whoever runs the test.
    const auto kept = QFileDevice::Permissions(0x7077);
    QCOMPARE(QFile::permissions(path) & kept, mode & kept);
}

void TestFileReplace::failures() {
    QTemporaryDir dir;
    // Gone since it was listed.
    filereplace::Outcome outcome =
        filereplace::replaceInFile(dir.filePath(u"gone.html"_s), u"a"_s, u"b"_s, false);
    QCOMPARE(outcome.status, filereplace::Outcome::Failed);
    QVERIFY(!outcome.reason.isEmpty());
    // A folder is no file to rewrite.
    outcome = filereplace::replaceInFile(dir.path(), u"a"_s, u"b"_s, false);
    QCOMPARE(outcome.status, filereplace::Outcome::Failed);
    // A text file would get "?" for a character Windows-1251 lacks: left alone.
    const QString text = dir.filePath(u"notes.txt"_s);
    writeAll(text, "a b");
    outcome = filereplace::replaceInFile(text, u"b"_s, u"日"_s, false);
    QCOMPARE(outcome.status, filereplace::Outcome::Failed);
    QVERIFY(outcome.reason.contains(u"Windows-1251"_s));
    QCOMPARE(readAll(text), QByteArray("a b"));
    // A folder that cannot be written to keeps the file whole.
    if (::geteuid() != 0) {
        QDir().mkpath(dir.filePath(u"ro"_s));
        const QString locked = dir.filePath(u"ro/a.html"_s);
        writeAll(locked, "a");
        QVERIFY(QFile::setPermissions(dir.filePath(u"ro"_s),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        outcome = filereplace::replaceInFile(locked, u"a"_s, u"b"_s, false);
        QFile::setPermissions(dir.filePath(u"ro"_s), QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner);
        QCOMPARE(outcome.status, filereplace::Outcome::Failed);
        QCOMPARE(readAll(locked), QByteArray("a"));
    }
}

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
