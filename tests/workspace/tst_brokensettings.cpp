// The program started on a folder with a broken settings file: the user's file is kept
// aside and the program runs on a usable one.
#include "foundation/programfolder.h"
#include "foundation/settingsrepair.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using settingsrepair::Kind;

Q_DECLARE_METATYPE(settingsrepair::Kind)

namespace {

// Returns a marker instead of an empty array when the file cannot be read, so a missing file never
// matches a row whose broken bytes are empty.
QByteArray readRaw(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestBrokenSettings : public QObject {
    Q_OBJECT
private slots:
    void startKeepsBrokenFileAside_data();
    void startKeepsBrokenFileAside();
};

// Each row names the settings file to break and the exact bytes written into it. The cut-short row
// takes the first half of the default file from the program's default data folder.
void TestBrokenSettings::startKeepsBrokenFileAside_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray toolbar = readRaw(programfolder::defaultDataDir() + "/Interface.ZKV");
    QTest::newRow("toolbar cut short") << Kind::Interface << toolbar.left(toolbar.size() / 2);
    QTest::newRow("empty toolbar") << Kind::Interface << QByteArray();
    QTest::newRow("garbage program settings") << Kind::Program
                                              << QByteArray("\x7f"
                                                            "ELF\x02\x01");
    QTest::newRow("empty style reference") << Kind::StyleHelp << QByteArray();
    QTest::newRow("garbage recent list") << Kind::Recent << QByteArray(300, '\0');
    QTest::newRow("garbage heartbeat") << Kind::Running << QByteArray("Unical=5");
}

void TestBrokenSettings::startKeepsBrokenFileAside() {
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    // The test launches the built program as a separate process. Without its path in the
    // environment there is nothing to run, so the test is skipped.
    const QString bin = qEnvironmentVariable("JORV_BIN");
    if (bin.isEmpty() || !QFile::exists(bin))
        QSKIP("the program binary is not known (JORV_BIN)");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The home folder first gets every default file, and an empty list back from fillDefaults
    // counts as success. Only the chosen file is then overwritten.
    QVERIFY(programfolder::fillDefaults(home.path()).isEmpty());
    const QString path = home.filePath(settingsrepair::fileName(kind));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program runs in this home folder on the offscreen platform, prints ready and quits on
    // its own. It must therefore end within 60 seconds with exit code 0.
    env.insert(QStringLiteral("JORVHTML_HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("JORVHTML_REPORT_READY"), QStringLiteral("1"));
    env.insert(QStringLiteral("JORVHTML_QUIT_WHEN_READY"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.start(bin, {});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(program.readAllStandardOutput().startsWith("ready"));

    // The user's broken bytes are kept beside the file under the added .broken suffix, byte for
    // byte.
    QCOMPARE(readRaw(path + QStringLiteral(".broken")), bytes);
    // The recent list is only made again when a document is opened.
    if (kind != Kind::Recent || QFile::exists(path)) {
        const QByteArray now = readRaw(path);
        // An empty problem string means the file now in place passes the program's own check; its
        // first 200 bytes are shown on failure.
        QVERIFY2(settingsrepair::problemOf(kind, now).isEmpty(), now.left(200).constData());
    }
    // These two kinds are expected to be replaced by an exact copy of the default file.
    if (kind == Kind::Interface || kind == Kind::StyleHelp)
        QCOMPARE(readRaw(path),
                 readRaw(programfolder::defaultDataDir() + u'/' + settingsrepair::fileName(kind)));
}

QTEST_MAIN(TestBrokenSettings)
#include "tst_brokensettings.moc"
