// The restart after loading a settings profile, with a second process standing in for the new
// copy: this test program started again with JORV_RESTART_PROBE stamps Running.ZKV as a
// starting copy does, and ends.
#include "support/windowfixture.h"

#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "workspace/core/singleinstance.h"

#include <QtTest>

namespace {

QString stamp() {
    zkv::select(QStringLiteral("Running"));
    return zkv::read(QStringLiteral("Unical"));
}

} // namespace

class TestRestart : public QObject {
    Q_OBJECT
private slots:
    void newCopysStampSurvivesTheOldCopy();
};

void TestRestart::newCopysStampSurvivesTheOldCopy() {
    WindowFixture fixture;
    QVERIFY(fixture.isReady());
    MainWindow *window = fixture.showWindow();
    QVERIFY(window);
    SingleInstance::writeStamp();
    window->newDocument();
    const QStringList placeholders =
        QDir(fixture.programFolder()).entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(!placeholders.isEmpty());

    qputenv("JORVHTML_HOME", fixture.programFolder().toUtf8());
    qputenv("JORV_RESTART_PROBE", "1");
    window->restart();
    qunsetenv("JORV_RESTART_PROBE");
    qunsetenv("JORVHTML_HOME");

    // The empty new-document files of this run are gone before the new copy starts.
    for (const QString &name : placeholders)
        QVERIFY2(!QFile::exists(fixture.programFile(name)), qPrintable(name));
    // The new copy stamps; the old one, ending afterwards, must leave that stamp alone.
    QTRY_VERIFY_WITH_TIMEOUT(stamp() != QLatin1String("0"), 10000);
    const QString newStamp = stamp();
    fixture.closeWindow();
    QCOMPARE(stamp(), newStamp);
}

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsSet("JORV_RESTART_PROBE")) {
        QCoreApplication app(argc, argv);
        programfolder::setPath(qEnvironmentVariable("JORVHTML_HOME"));
        SingleInstance::writeStamp();
        return 0;
    }
    QApplication app(argc, argv);
    TestRestart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_restart.moc"
