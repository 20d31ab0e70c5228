/*
 * Tests programfolder: where settings resolve for a given executable folder, that JORVHTML_HOME
 * overrides that choice, and that fillDefaultsFrom fills a user folder from shipped files. Each
 * test runs in a fresh QTemporaryDir made by init, which also clears JORVHTML_HOME and points
 * XDG_DATA_HOME at its data subfolder. cleanup restores both variables and deletes the folder. The
 * touch, write and read helpers take paths relative to that folder.
 */
#include "foundation/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where the settings live for each way the editor can be laid out on disk.
class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void folderForLayout_data();
    void folderForLayout();
    void homeVariableWins();
    void fillingKeepsTheUsersSettings();

private:
    void touch(const QString &relative);
    void write(const QString &relative, const QByteArray &bytes);
    QByteArray read(const QString &relative) const;

    // Owned here: created by init and deleted by cleanup, so each test function starts with an
    // empty tree.
    QTemporaryDir *m_root = nullptr;
    // Null when the variable was unset before the test, so cleanup unsets it again instead of
    // setting it to an empty value.
    QByteArray m_savedHome;
    QByteArray m_savedData;
};

void TestProgramFolder::init() {
    m_root = new QTemporaryDir;
    QVERIFY(m_root->isValid());
    m_savedHome = qgetenv("JORVHTML_HOME");
    m_savedData = qgetenv("XDG_DATA_HOME");
    qunsetenv("JORVHTML_HOME");
    // This keeps the installed-prefix case inside the temporary tree, resolving to data/JorvHTML/
    // there as folderForLayout_data expects.
    qputenv("XDG_DATA_HOME", m_root->filePath(QStringLiteral("data")).toUtf8());
}

void TestProgramFolder::cleanup() {
    if (m_savedHome.isNull())
        qunsetenv("JORVHTML_HOME");
    else
        qputenv("JORVHTML_HOME", m_savedHome);
    if (m_savedData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_savedData);
    delete m_root;
    m_root = nullptr;
}

void TestProgramFolder::touch(const QString &relative) {
    const QString path = m_root->filePath(relative);
    // A QVERIFY failure inside a helper returns only from the helper; the calling test still
    // records the failure.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestProgramFolder::write(const QString &relative, const QByteArray &bytes) {
    const QString path = m_root->filePath(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray TestProgramFolder::read(const QString &relative) const {
    QFile file(m_root->filePath(relative));
    // A missing file reads as "<missing>", so a comparison fails with a readable value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A new version of the program (a package upgrade) ships files the user's folder lacks and a
// new default profile; what the user has set stays.
void TestProgramFolder::fillingKeepsTheUsersSettings() {
    write(QStringLiteral("share/Program.ZKV"), "[FONTSIZE]10\r\n");
    write(QStringLiteral("share/Macros.ZKV"), "[a]shipped\r\n");
    write(QStringLiteral("share/Default.zpr"), "new profile");
    const QString share = m_root->filePath(QStringLiteral("share"));
    const QString user = m_root->filePath(QStringLiteral("user"));

    QVERIFY(programfolder::fillDefaultsFrom(share, user).isEmpty());
    QCOMPARE(read(QStringLiteral("user/Program.ZKV")), QByteArray("[FONTSIZE]10\r\n"));
    QCOMPARE(read(QStringLiteral("user/Default.zpr")), QByteArray("new profile"));

    // Second round: the user changes the font size and deletes Macros.ZKV while the share folder
    // gains UserLinks.ZKV and a newer profile. The refill must restore and add the files, replace
    // Default.zpr and keep the edited font size.
    write(QStringLiteral("user/Program.ZKV"), "[FONTSIZE]14\r\n");
    QVERIFY(QFile::remove(m_root->filePath(QStringLiteral("user/Macros.ZKV"))));
    write(QStringLiteral("share/Default.zpr"), "newer profile");
    write(QStringLiteral("share/UserLinks.ZKV"), "[x]y\r\n");
    QVERIFY(programfolder::fillDefaultsFrom(share, user).isEmpty());
    QCOMPARE(read(QStringLiteral("user/Program.ZKV")), QByteArray("[FONTSIZE]14\r\n"));
    QCOMPARE(read(QStringLiteral("user/Macros.ZKV")), QByteArray("[a]shipped\r\n"));
    QCOMPARE(read(QStringLiteral("user/UserLinks.ZKV")), QByteArray("[x]y\r\n"));
    QCOMPARE(read(QStringLiteral("user/Default.zpr")), QByteArray("newer profile"));
}

void TestProgramFolder::folderForLayout_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("executableFolder");
    QTest::addColumn<QString>("expected");

    const QString xdg = QStringLiteral("data/JorvHTML/");
    QTest::newRow("flat folder of the installer")
        << QStringList{"opt/JorvHTML 4.5.1/jorvhtml"} << "opt/JorvHTML 4.5.1"
        << "opt/JorvHTML 4.5.1/";
    QTest::newRow("build tree") << QStringList{"build/bin/jorvhtml"} << "build/bin"
                                << "build/bin/";
    // A bin folder counts as an installed prefix only when the sibling share/jorvhtml holds
    // Program.ZKV; the settings then go to the XDG data folder.
    QTest::newRow("installed prefix")
        << QStringList{"usr/bin/jorvhtml", "usr/share/jorvhtml/Program.ZKV"} << "usr/bin" << xdg;
    // A prefix whose share folder lacks the defaults is not an installed copy.
    QTest::newRow("share folder without defaults")
        << QStringList{"usr/bin/jorvhtml", "usr/share/jorvhtml/Licese.txt"} << "usr/bin"
        << "usr/bin/";
}

void TestProgramFolder::folderForLayout() {
    QFETCH(QStringList, files);
    QFETCH(QString, executableFolder);
    QFETCH(QString, expected);
    for (const QString &file : files)
        touch(file);
    const QString folder = m_root->filePath(executableFolder);
    // isInstalledPrefix must be true exactly for the rows that expect the XDG folder.
    QCOMPARE(programfolder::resolveFor(folder), m_root->path() + u'/' + expected);
    QCOMPARE(programfolder::isInstalledPrefix(folder),
             expected.startsWith(QStringLiteral("data/")));
}

void TestProgramFolder::homeVariableWins() {
    // This layout alone would resolve to the XDG folder, so getting mine/ shows that the variable
    // is checked first.
    touch(QStringLiteral("usr/share/jorvhtml/Program.ZKV"));
    touch(QStringLiteral("usr/bin/jorvhtml"));
    qputenv("JORVHTML_HOME", m_root->filePath(QStringLiteral("mine")).toUtf8());
    QCOMPARE(programfolder::resolveFor(m_root->filePath(QStringLiteral("usr/bin"))),
             m_root->filePath(QStringLiteral("mine/")));
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
