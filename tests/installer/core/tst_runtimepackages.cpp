/*
 * Checks the installer's small text formats: parseList reads the package list shipped with the
 * build, missingFrom compares it with dpkg status lines of name and state, installCommand builds
 * the apt-get hint, and InstallManifest parses and rewrites the install manifest.
 */
#include "installer/core/installmanifest.h"
#include "installer/core/runtimepackages.h"

#include <QTest>

// The small text formats of the installer: its manifest, the package list and dpkg's answer.
class TestRuntimePackages : public QObject {
    Q_OBJECT
private slots:
    void missingPackages_data();
    void missingPackages();
    void installCommand();
    void manifestLines();
};

// Each row pairs dpkg output with the names expected back, in list order; an architecture suffix
// such as :amd64 still matches, and config-files or not-installed count as missing.
void TestRuntimePackages::missingPackages_data() {
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QStringList>("missing");
    const QByteArray all = "libqt6core6 installed\nlibqscintilla2-qt6-15:amd64 installed\n"
                           "libqt6webenginecore6 installed\n";
    QTest::newRow("all there") << all << QStringList{};
    QTest::newRow("one unknown to dpkg")
        << QByteArray("libqt6core6 installed\nlibqt6webenginecore6 installed\n")
        << QStringList{"libqscintilla2-qt6-15"};
    QTest::newRow("removed but configured")
        << QByteArray("libqt6core6 installed\nlibqscintilla2-qt6-15 config-files\n"
                      "libqt6webenginecore6 not-installed\n")
        << QStringList{"libqscintilla2-qt6-15", "libqt6webenginecore6"};
}

void TestRuntimePackages::missingPackages() {
    QFETCH(QByteArray, status);
    QFETCH(QStringList, missing);
    // The comment line, the blank line and the repeated libqt6core6 are dropped, leaving three
    // names.
    const QStringList wanted = runtimepackages::parseList(
        "# from the build\nlibqt6core6\n\nlibqscintilla2-qt6-15\nlibqt6webenginecore6\n"
        "libqt6core6\n");
    QCOMPARE(wanted.size(), 3);
    QCOMPARE(runtimepackages::missingFrom(wanted, status), missing);
}

void TestRuntimePackages::installCommand() {
    QCOMPARE(runtimepackages::installCommand({"a", "b"}, false),
             QString("sudo apt-get install a b"));
    // With true the command has no sudo prefix; an empty list gives no command at all.
    QCOMPARE(runtimepackages::installCommand({"a"}, true), QString("apt-get install a"));
    QVERIFY(runtimepackages::installCommand({}, false).isEmpty());
}

void TestRuntimePackages::manifestLines() {
    InstallManifest manifest;
    // The 4.5.0 header still parses, but only three of the six item lines are kept, and the
    // rewritten text carries 4.5.1 with E directly after the first F, so neither the relative path
    // nor the X line is among them.
    QVERIFY(manifest.parse("JorvHTML 4.5.0\nF /opt/j/jorvhtml\nF relative/x\nX /opt/j/y\n"
                           "E /home/u/.local/bin/jorvhtml\nD /opt/j/Backup\nF /opt/j/jorvhtml\n"));
    QCOMPARE(manifest.items().size(), 3);
    QVERIFY(manifest.contains(InstallManifest::Kind::Entry, "/home/u/.local/bin/jorvhtml"));
    QVERIFY(manifest.toUtf8().startsWith("JorvHTML 4.5.1\nF /opt/j/jorvhtml\nE "));
    // A header naming another product, or no text at all, fails the parse.
    QVERIFY(!manifest.parse("Something 1\nF /opt/j/jorvhtml\n"));
    QVERIFY(!manifest.parse(""));
}

QTEST_GUILESS_MAIN(TestRuntimePackages)
#include "tst_runtimepackages.moc"
