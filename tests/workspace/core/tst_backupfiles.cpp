/*
 * Checks how backup files are named, written, copied and cleared, using a fresh temporary program
 * folder for each test. The naming tests only compare strings, while the writing tests create the
 * backup folder and its files inside that temporary folder. init points the program folder there
 * and fills in its default settings, so every test sees the backup folder as it is on first use.
 * The expected names fix the stamp layout: the date as day.month.two-digit year, then hour.minute,
 * then seconds directly followed by three digits of milliseconds.
 */
#include "foundation/encodings.h"
#include "foundation/htmlhelpers.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "workspace/core/backupfiles.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// Backup names, the bytes written and the backup folder.
class TestBackupFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void names_data();
    void names();
    void sameMillisecondGetsTheNextOne();
    void bytesInTheDocumentsEncoding_data();
    void bytesInTheDocumentsEncoding();
    void reserveSetting();
    void writeAndClear();
    void cleanupThreshold_data();
    void cleanupThreshold();

private:
    // Replaced by init before each test, so every test gets an empty folder, and the previous one
    // is deleted with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBackupFiles::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
    // fillDefaults returns a list of problems, and an empty list means the defaults were written.
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
}

void TestBackupFiles::names_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QString>("beside");
    // A backup in the backup folder wraps the stamp in parentheses and joins it to the name with
    // one underscore; a copy beside the document uses the bare stamp and three underscores.
    QTest::newRow("example") << QDateTime(QDate(2026, 12, 11), QTime(18, 18, 29, 123))
                             << QStringLiteral("/b/(11.12.26_18.18_29123)_index.html")
                             << QStringLiteral("/site/11.12.26_18.18_29123___index.html");
    // Every field is zero-padded: 3:04:05.006 gives 03.04 and then 05006, seconds and milliseconds
    // run together.
    QTest::newRow("leading zeros") << QDateTime(QDate(2031, 1, 2), QTime(3, 4, 5, 6))
                                   << QStringLiteral("/b/(02.01.31_03.04_05006)_index.html")
                                   << QStringLiteral("/site/02.01.31_03.04_05006___index.html");
}

void TestBackupFiles::names() {
    QFETCH(QDateTime, time);
    QFETCH(QString, backup);
    QFETCH(QString, beside);
    QCOMPARE(
        backupfiles::backupName(QStringLiteral("/b/"), QStringLiteral("/site/index.html"), time),
        backup);
    QCOMPARE(backupfiles::besideName(QStringLiteral("/site/index.html"), time), beside);
}

void TestBackupFiles::sameMillisecondGetsTheNextOne() {
    const QDateTime t(QDate(2026, 12, 11), QTime(18, 18, 29, 123));
    const auto nameAt = [](const QDateTime &time) {
        return backupfiles::backupName(QStringLiteral("/b/"), QStringLiteral("a.html"), time);
    };
    // The stamps ending 123 and 124 are taken, so freeName steps one millisecond at a time and
    // settles on 125.
    QSet<QString> taken = {nameAt(t), nameAt(t.addMSecs(1))};
    QCOMPARE(backupfiles::freeName(nameAt, t, [&](const QString &n) { return taken.contains(n); }),
             QStringLiteral("/b/(11.12.26_18.18_29125)_a.html"));
    // With nothing taken, the first try at the given time is used unchanged.
    taken.clear();
    QCOMPARE(backupfiles::freeName(nameAt, t, [&](const QString &n) { return taken.contains(n); }),
             nameAt(t));
}

void TestBackupFiles::bytesInTheDocumentsEncoding_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("breaks");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("utf-8, LF") << 2 << int(DocumentList::Breaks::Lf)
                               << QByteArray(
                                      "<meta charset=windows-1251>\n\xD0\x96\xD1\x83\xD0\xBA");
    QTest::newRow("koi8-r, CR LF") << 3 << int(DocumentList::Breaks::CrLf)
                                   << QByteArray("<meta charset=windows-1251>\r\n\xF6\xD5\xCB");
    QTest::newRow("windows-1251, LF") << 1 << int(DocumentList::Breaks::Lf)
                                      << QByteArray("<meta charset=windows-1251>\n\xC6\xF3\xEA");
}

void TestBackupFiles::bytesInTheDocumentsEncoding() {
    QFETCH(int, encoding);
    QFETCH(int, breaks);
    QFETCH(QByteArray, expected);
    // The META charset is written as the text says, whatever the encoding.
    const QString text = QStringLiteral("<meta charset=windows-1251>\r\nЖук");
    // The expected bytes differ only in line breaks and encoding; the charset the META tag names
    // is left as the text has it.
    const QByteArray bytes =
        backupfiles::documentBytes(text, encoding, DocumentList::Breaks(breaks));
    QCOMPARE(bytes, expected);
    // Decoding with the same encoding and converting the breaks back must give the original text,
    // so no character is lost on the way out.
    QCOMPARE(DocumentList::toCrLf(encodings::decode(bytes, encoding), DocumentList::Breaks(breaks)),
             text);
}

void TestBackupFiles::reserveSetting() {
    // On by default after fillDefaults; only an explicit "0" turns it off, and removing the key
    // brings the default back.
    QVERIFY(backupfiles::reserveOn());
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("RESERVE"), QStringLiteral("0"));
    QVERIFY(!backupfiles::reserveOn());
    zkv::remove(QStringLiteral("RESERVE"));
    QVERIFY(backupfiles::reserveOn());
}

void TestBackupFiles::writeAndClear() {
    const QString folder = htmlhelpers::backupFolder();
    // The backup folder does not exist until the first backup is written.
    QVERIFY(!QDir(folder).exists());
    QString first;
    QString second;
    QVERIFY(backupfiles::writeBackup(QStringLiteral("/x/a.html"), "one", &first));
    // Two backups of one file in quick succession still get two different names.
    QVERIFY(backupfiles::writeBackup(QStringLiteral("/x/a.html"), "two", &second));
    QVERIFY(first != second);
    QVERIFY(first.startsWith(folder + QLatin1Char('(')));
    QVERIFY(first.endsWith(QStringLiteral(")_a.html")));
    QFile f(second);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("two"));
    f.close();

    // An existing file is copied byte for byte under its own name.
    const QString existing = m_dir->filePath(QStringLiteral("old.css"));
    QFile e(existing);
    QVERIFY(e.open(QIODevice::WriteOnly));
    e.write("p{color:red}\r\n\xE0");
    e.close();
    QString copy;
    QVERIFY(backupfiles::backupExistingFile(existing, &copy));
    QVERIFY(copy.endsWith(QStringLiteral(")_old.css")));
    QFile c(copy);
    QVERIFY(c.open(QIODevice::ReadOnly));
    QCOMPARE(c.readAll(), QByteArray("p{color:red}\r\n\xE0"));
    c.close();
    QString error;
    // A missing source file makes backupExistingFile return false and fills in the error text.
    QVERIFY(!backupfiles::backupExistingFile(m_dir->filePath(QStringLiteral("gone.css")), &copy,
                                             &error));
    QVERIFY(!error.isEmpty());

    QVERIFY(QDir().mkpath(folder + QStringLiteral("sub")));
    // Three files at this point: the two written backups and the copy; the subfolder is not
    // counted.
    QCOMPARE(backupfiles::fileCount(), 3);
    // clear removes only the files and leaves subfolders in place.
    QVERIFY(backupfiles::clear());
    QCOMPARE(backupfiles::fileCount(), 0);
    QVERIFY(QDir(folder + QStringLiteral("sub")).exists());

    // Beside the document: its own folder.
    QString beside;
    QVERIFY(backupfiles::writeBeside(existing, "x", &beside));
    QCOMPARE(QFileInfo(beside).absolutePath(), QFileInfo(existing).absolutePath());
    QVERIFY(QFileInfo(beside).fileName().endsWith(QStringLiteral("___old.css")));
}

void TestBackupFiles::cleanupThreshold_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("due");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("50") << 50 << false;
    // Cleanup becomes due only above 50 files, so exactly 50 is not enough.
    QTest::newRow("51") << 51 << true;
}

void TestBackupFiles::cleanupThreshold() {
    QFETCH(int, files);
    QFETCH(bool, due);
    const QString folder = htmlhelpers::backupFolder();
    QVERIFY(QDir().mkpath(folder));
    // Folders do not count.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("a folder")));
    for (int i = 0; i < files; ++i) {
        QFile f(folder + QStringLiteral("f%1.html").arg(i));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(backupfiles::fileCount(), files);
    QCOMPARE(backupfiles::cleanupDue(), due);
}

QTEST_GUILESS_MAIN(TestBackupFiles)
#include "tst_backupfiles.moc"
