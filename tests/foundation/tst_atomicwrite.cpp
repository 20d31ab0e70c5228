// Replacing files whole: the causes in words, and full, read-only and missing places.
#include "foundation/atomicwrite.h"
#include "foundation/htmlhelpers.h"
#include "foundation/jorverror.h"
#include "foundation/zkvstore.h"
#include "support/smallfilesystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

// A file that cannot be read gives a marker that matches no expected contents, including empty
// ones.
QByteArray readRaw(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TstAtomicWrite : public QObject {
    Q_OBJECT

private slots:
    void reasonText_data();
    void reasonText();
    void writesAndReplaces();
    void impossiblePlaces_data();
    void impossiblePlaces();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void readOnlyFileSystem();
};

// Each errno maps to a Russian phrase. EACCES and EPERM share one phrase, and any errno not listed
// falls back to the system's strerror text, decoded as local 8-bit.
void TstAtomicWrite::reasonText_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("no space") << ENOSPC << QStringLiteral("на диске нет свободного места");
    QTest::newRow("quota") << EDQUOT << QStringLiteral("исчерпана дисковая квота");
    QTest::newRow("access") << EACCES << QStringLiteral("нет прав на запись");
    QTest::newRow("not permitted") << EPERM << QStringLiteral("нет прав на запись");
    QTest::newRow("read-only") << EROFS
                               << QStringLiteral("файловая система доступна только для чтения");
    QTest::newRow("no folder") << ENOENT << QStringLiteral("папка не существует");
    QTest::newRow("long name") << ENAMETOOLONG << QStringLiteral("слишком длинное имя файла");
    QTest::newRow("input/output") << EIO
                                  << QStringLiteral("ошибка ввода-вывода: диск не принял данные");
    QTest::newRow("other: the system's words")
        << EBUSY << QString::fromLocal8Bit(std::strerror(EBUSY));
}

void TstAtomicWrite::reasonText() {
    QFETCH(int, error);
    QFETCH(QString, text);
    QCOMPARE(atomicwrite::reasonText(error), text);
}

void TstAtomicWrite::writesAndReplaces() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    // Writes a new file, then replaces it with shorter and then empty contents.
    QVERIFY(atomicwrite::writeFile(path, "first version").ok);
    QCOMPARE(readRaw(path), QByteArray("first version"));
    QVERIFY(atomicwrite::writeFile(path, "2").ok);
    QCOMPARE(readRaw(path), QByteArray("2"));
    QVERIFY(atomicwrite::writeFile(path, QByteArrayView()).ok);
    QCOMPARE(readRaw(path), QByteArray());
    // Only a.txt is left, so no temporary sibling survives a replace.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

void TstAtomicWrite::impossiblePlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::newRow("missing folder") << QStringLiteral("no/such/folder/a.txt") << ENOENT;
    // A 300-character name is longer than a file system will take as one name, so the write must
    // fail with ENAMETOOLONG.
    QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << ENAMETOOLONG;
}

void TstAtomicWrite::impossiblePlaces() {
    QFETCH(QString, name);
    QFETCH(int, error);
    QTemporaryDir dir;
    const atomicwrite::Result result = atomicwrite::writeFile(dir.filePath(name), "x");
    QVERIFY(!result.ok);
    QCOMPARE(result.error, error);
    // The reason in the result is the same phrase reasonText gives for that errno.
    QCOMPARE(result.reason, atomicwrite::reasonText(error));
    // The failure creates neither the missing folders nor a temporary file.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// The old file stays whole, the cause is told in Russian, and no temporary file is left to
// keep the disk full. Small texts once vanished here: they fit Qt's buffer and the failed
// flush at the end went unnoticed.
void TstAtomicWrite::fullDiskKeepsOldFile_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fillFirst");
    // fillFirst fills the disk before the write, so even a 100-byte write has no room; the false
    // rows instead write more than the small disk holds.
    QTest::newRow("text file, small, disk already full") << QStringLiteral("text") << 100 << true;
    QTest::newRow("text file, larger than the disk") << QStringLiteral("text") << 200000 << false;
    QTest::newRow("settings file, disk already full") << QStringLiteral("settings") << 10 << true;
    QTest::newRow("settings file, larger than the disk")
        << QStringLiteral("settings") << 200000 << false;
}

void TstAtomicWrite::fullDiskKeepsOldFile() {
    QFETCH(QString, writer);
    QFETCH(int, size);
    QFETCH(bool, fillFirst);
    // Mounts a small scratch file system; where that is not possible the test is skipped, giving
    // the disk's reason.
    SmallFileSystem disk;
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    const QString name = QStringLiteral("Old.ZKV");
    // Existing contents that must survive the failed write byte for byte.
    const QByteArray old = "[A]1\r\n[B]old value\r\n";
    QVERIFY(disk.put(name, old));
    if (fillFirst)
        disk.fill();
    const QString path = disk.filePath(name);
    QString message;
    if (writer == QLatin1String("text")) {
        // Text writes report failure by returning false and filling message.
        QVERIFY(!htmlhelpers::writeTextFile(path, QByteArray(size, 'n'), &message));
    } else {
        // Settings writes go to the selected file and report failure by throwing a JorvError of
        // kind FileWrite.
        zkv::select(path);
        try {
            zkv::write(QStringLiteral("B"), QString(size, QLatin1Char('n')));
            QFAIL("the write reported success");
        } catch (const JorvError &e) {
            QCOMPARE(e.kind(), JorvError::Kind::FileWrite);
            message = e.message();
        }
    }
    QVERIFY2(message.contains(QStringLiteral("на диске нет свободного места")),
             qPrintable(message));
    // The message also names the file it could not write.
    QVERIFY(message.contains(path));
    QCOMPARE(readRaw(path), old);
    // Only the original name remains, so no temporary file is left taking space.
    QCOMPARE(disk.names(), QStringList{name});
}

void TstAtomicWrite::readOnlyFileSystem() {
    // true mounts the small file system read-only, so any write fails with EROFS.
    SmallFileSystem disk(true);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    const atomicwrite::Result result = atomicwrite::writeFile(disk.filePath("a.txt"), "x");
    QVERIFY(!result.ok);
    QCOMPARE(result.error, EROFS);
    QCOMPARE(result.reason, QStringLiteral("файловая система доступна только для чтения"));
}

QTEST_GUILESS_MAIN(TstAtomicWrite)
#include "tst_atomicwrite.moc"
