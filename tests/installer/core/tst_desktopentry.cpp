/*
 * Checks DesktopEntry in two ways: execValue's quoting of a program and its arguments for an Exec
 * value, and a round trip through set, toUtf8 and read. The expected Exec strings are written with
 * the entry's string escapes already undone; writesAndReadsBack then shows the extra escaping
 * toUtf8 adds and read removes again.
 */
#include "installer/core/desktopentry.h"

#include <QTemporaryDir>
#include <QTest>

// Exec lines must reach the program with each path whole, whatever it holds.
class TestDesktopEntry : public QObject {
    Q_OBJECT
private slots:
    void execQuoting_data();
    void execQuoting();
    void writesAndReadsBack();
};

void TestDesktopEntry::execQuoting_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // the value after the string escapes are undone

    // A program with no arguments gives just the quoted path.
    QTest::newRow("plain") << "/opt/j/jorvhtml" << QStringList{} << "\"/opt/j/jorvhtml\"";
    QTest::newRow("blank and Cyrillic")
        << "/home/u/Мои программы/JorvHTML 4.5.1/jorvhtml-installer" << QStringList{"uninstall"}
        << "\"/home/u/Мои программы/JorvHTML 4.5.1/jorvhtml-installer\" \"uninstall\"";
    // For example /tmp/a"b`c$d\e/x becomes "/tmp/a\"b\`c\$d\\e/x".
    QTest::newRow("shell characters")
        << "/tmp/a\"b`c$d\\e/x" << QStringList{} << "\"/tmp/a\\\"b\\`c\\$d\\\\e/x\"";
    // An argument "%f" becomes "%%f", so it reaches the program as literal text and is not
    // replaced by a file name.
    QTest::newRow("percent is no field code")
        << "/tmp/100%/x" << QStringList{"%f"} << "\"/tmp/100%%/x\" \"%%f\"";
}

void TestDesktopEntry::execQuoting() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QCOMPARE(DesktopEntry::execValue(program, arguments), expected);
}

void TestDesktopEntry::writesAndReadsBack() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DesktopEntry entry;
    entry.set("Type", "Application");
    entry.set("Exec", DesktopEntry::execValue("/tmp/a\\b"));
    entry.set("Comment", "две\nстроки");
    entry.set("Type", "Link"); // a key set again keeps its place
    const QByteArray text = entry.toUtf8();
    // The header comes first, and Type still precedes Exec although it was set again last.
    QVERIFY(text.startsWith("[Desktop Entry]\nType=Link\nExec="));
    // The backslash quoted for Exec is escaped once more as a string value.
    QVERIFY(text.contains("Exec=\"/tmp/a\\\\\\\\b\"\n"));
    QVERIFY(text.contains("Comment=две\\nстроки\n"));

    QFile file(dir.filePath("e.desktop"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A comment line and a foreign group that also has a Type key are written before the entry;
    // only [Desktop Entry] values are read back.
    file.write("# comment\n[Other]\nType=Wrong\n" + text);
    file.close();
    const DesktopEntry back = DesktopEntry::read(file.fileName());
    QCOMPARE(back.value("Type"), QString("Link"));
    // read removes one level of escaping: the four backslashes in the file become the two that
    // execValue produced.
    QCOMPARE(back.value("Exec"), QString("\"/tmp/a\\\\b\""));
    // The "\n" escape in the file becomes a real line break again.
    QCOMPARE(back.value("Comment"), QString("две\nстроки"));
}

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
