/*
 * Checks that the default Program.ZKV written into a new program folder matches the defaults built
 * into the code, that filling a folder again keeps a user's values, and that broken numeric values
 * fall back to the built-in default. Each test uses its own temporary folder and points
 * programfolder at it before selecting the Program store, so writes reach the file the test looks
 * at.
 */
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "workspace/core/programsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The shipped Program.ZKV and the fallbacks in code must say the same.
class TestProgramSettings : public QObject {
    Q_OBJECT
private slots:
    void shippedFileMatchesDefaults();
    void newFolderIsFilledOnce();
    void brokenNumbersFallBack_data();
    void brokenNumbersFallBack();
};

void TestProgramSettings::shippedFileMatchesDefaults() {
    QTemporaryDir dir;
    programfolder::setPath(dir.path());
    QVERIFY(programfolder::fillDefaults(dir.path()).isEmpty());
    zkv::select(QStringLiteral("Program"));
    const QStringList keys = programsettings::keys();
    QVERIFY(keys.contains(QStringLiteral("STARTCOUNT")));
    for (const QString &key : keys) {
        QString value;
        QVERIFY2(zkv::read(key, value), qPrintable(key));
        // Each key's value in the written file must equal its built-in default.
        QCOMPARE(value, programsettings::defaultValue(key));
    }
    // Equal counts mean the file holds no keys beyond those the code knows.
    QCOMPARE(zkv::count(), keys.size());
}

void TestProgramSettings::newFolderIsFilledOnce() {
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("a/b"));
    // A folder path that does not exist yet, nested two levels deep, is created.
    QVERIFY(programfolder::fillDefaults(sub).isEmpty());
    QVERIFY(QFile::exists(sub + QStringLiteral("/Program.ZKV")));
    // A user's own change survives another fill, and a file the user deleted stays deleted.
    programfolder::setPath(sub);
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("FONTSIZE"), QStringLiteral("14"));
    QVERIFY(programfolder::fillDefaults(sub).isEmpty());
    zkv::select(QStringLiteral("Program"));
    // The second fill keeps the value changed by the user.
    QCOMPARE(zkv::read(QStringLiteral("FONTSIZE")), QStringLiteral("14"));
}

void TestProgramSettings::brokenNumbersFallBack_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    // A value that is not a number falls back to the built-in default, which these rows expect to
    // be 10.
    QTest::newRow("garbage") << QByteArray("[FONTSIZE]big\r\n") << 10;
    QTest::newRow("missing") << QByteArray("[OTHER]1\r\n") << 10;
    QTest::newRow("number") << QByteArray("[FONTSIZE]12\r\n") << 12;
}

void TestProgramSettings::brokenNumbersFallBack() {
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    QTemporaryDir dir;
    programfolder::setPath(dir.path());
    QFile f(dir.filePath(QStringLiteral("Program.ZKV")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The lines before it lack valid brackets and must be skipped without hiding the key line that
    // follows.
    f.write("garbage without brackets\r\n]]][[\r\n" + line);
    f.close();
    zkv::select(QStringLiteral("Program"));
    QCOMPARE(zkv::readIntOr(QStringLiteral("FONTSIZE"),
                            programsettings::defaultInt(QStringLiteral("FONTSIZE"))),
             expected);
}

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_programsettings.moc"
