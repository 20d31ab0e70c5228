// Two real program processes over one program folder.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

class TestSingleProcess : public QObject {
    Q_OBJECT
private slots:
    void secondStartHandsOverAndEnds();
    void unwritableFolderStillStarts();
    void startWithoutDisplayEndsPlainly();
    void rootStartKeepsThePreview();
    void optionsAnswerWithoutDisplay_data();
    void optionsAnswerWithoutDisplay();

private:
    QProcessEnvironment environment(const QString &home) const;
};

QProcessEnvironment TestSingleProcess::environment(const QString &home) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("JORVHTML_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("JORVHTML_REPORT_READY"), QStringLiteral("1"));
    return env;
}

void TestSingleProcess::secondStartHandsOverAndEnds() {
    const QString bin = qEnvironmentVariable("JORV_BIN");
    if (bin.isEmpty() || !QFile::exists(bin))
        QSKIP("the program binary is not known (JORV_BIN)");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString page = home.filePath(QStringLiteral("page.html"));
    {
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<p>hi</p>\n");
    }

    QProcess first;
    first.setProcessEnvironment(environment(home.path()));
    QByteArray firstOutput;
    connect(&first, &QProcess::readyReadStandardOutput, this,
            [&] { firstOutput += first.readAllStandardOutput(); });
    first.start(bin, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(firstOutput.contains("ready"), 20000);

    QProcess second;
    second.setProcessEnvironment(environment(home.path()));
    second.start(bin, {page});
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(second.exitCode(), 0);
    // The second start showed no window: it never reached the ready point.
    QVERIFY(!second.readAllStandardOutput().contains("ready"));
    // The running copy took the request.
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("msg.tmp"))));
    QVERIFY(first.state() == QProcess::Running);

    first.kill();
    first.waitForFinished();
}

void TestSingleProcess::unwritableFolderStillStarts() {
    const QString bin = qEnvironmentVariable("JORV_BIN");
    if (bin.isEmpty() || !QFile::exists(bin))
        QSKIP("the program binary is not known (JORV_BIN)");
    // Nobody, root included, can create files under /proc.
    QProcess p;
    p.setProcessEnvironment(environment(QStringLiteral("/proc/jorvhtml-test")));
    QByteArray output;
    connect(&p, &QProcess::readyReadStandardOutput, this,
            [&] { output += p.readAllStandardOutput(); });
    p.start(bin, {});
    QVERIFY(p.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("ready"), 20000);
    // Still running: it shows what it could not write and works on with the defaults.
    QTest::qWait(200);
    QCOMPARE(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished();
}

// The browser engine ends the whole program at its first start when root runs it with the
// sandbox; the shipped settings open the preview panel right after the start.
void TestSingleProcess::rootStartKeepsThePreview() {
    const QString bin = qEnvironmentVariable("JORV_BIN");
    if (bin.isEmpty() || !QFile::exists(bin))
        QSKIP("the program binary is not known (JORV_BIN)");
    if (geteuid() != 0)
        QSKIP("only root sees the engine refuse its sandbox");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = environment(home.path());
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    QProcess p;
    p.setProcessEnvironment(env);
    QByteArray output;
    connect(&p, &QProcess::readyReadStandardOutput, this,
            [&] { output += p.readAllStandardOutput(); });
    p.start(bin, {});
    QVERIFY(p.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("ready"), 20000);
    // The engine starts a moment after the window; it refused within a few seconds.
    QVERIFY2(!p.waitForFinished(12000), p.readAllStandardError().constData());
    p.kill();
    p.waitForFinished();
}

// A display that cannot be reached (an X server that is gone, or one a parallel start took
// over) used to end the start with SIGABRT and a core dump.
void TestSingleProcess::startWithoutDisplayEndsPlainly() {
    const QString bin = qEnvironmentVariable("JORV_BIN");
    if (bin.isEmpty() || !QFile::exists(bin))
        QSKIP("the program binary is not known (JORV_BIN)");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = environment(home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9417"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(bin, {});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("дисплея")));
    // The heartbeat was taken back: a start right after it does not wait for a dead copy.
    QFile running(home.filePath(QStringLiteral("Running.ZKV")));
    QVERIFY(running.open(QIODevice::ReadOnly));
    QVERIFY(running.readAll().trimmed().endsWith("[Unical]0"));
}

void TestSingleProcess::optionsAnswerWithoutDisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("version") << "--version"
                             << "JorvHTML ";
    QTest::newRow("help") << "--help"
                          << "Использование: jorvhtml [ФАЙЛ]";
    QTest::newRow("short help") << "-h"
                                << "--version";
}

// Both answer and end like any Linux program: no display is needed and the program folder is
// left alone (no settings are filled in, no heartbeat is written).
void TestSingleProcess::optionsAnswerWithoutDisplay() {
    QFETCH(QString, option);
    QFETCH(QString, expected);
    const QString bin = qEnvironmentVariable("JORV_BIN");
    if (bin.isEmpty() || !QFile::exists(bin))
        QSKIP("the program binary is not known (JORV_BIN)");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = environment(home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9417"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(bin, {option});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(expected));
    QVERIFY(p.readAllStandardError().isEmpty());
    QVERIFY(QDir(home.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestSingleProcess)
#include "tst_singleprocess.moc"
