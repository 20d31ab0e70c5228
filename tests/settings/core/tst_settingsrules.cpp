/*
 * Tests settingsrules and HighlighterScheme. settingsrules holds rules for font-size input, line
 * breaks in templates, browser commands and the program's Backup folder. HighlighterScheme reads
 * and writes the colour and style settings of one highlighter kind as ini-style bytes or a file in
 * a folder. Each test calls these functions directly on temporary folders or literal data.
 */
#include "settings/core/highlighterscheme.h"
#include "settings/core/settingsrules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsRules : public QObject {
    Q_OBJECT
private slots:
    void liveSizes_data();
    void liveSizes();
    void templateLineBreaks_data();
    void templateLineBreaks();
    void browsers();
    void removesOnlyTheOwnBackupFolder();
    void backupLinkIsRemovedNotItsTarget();
    void missingOrUnsetBackupFolder();
    void schemeRoundTrip();
    void schemeReaderIsTolerant_data();
    void schemeReaderIsTolerant();
};

void TestSettingsRules::liveSizes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: nothing applied
    // The second argument to liveSize, 10, is what text that is too long for an int or not a
    // number gives. Empty text gives nothing at all. In-range numbers pass through, and
    // out-of-range ones are clamped to kFontMin or kFontMax.
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("plain") << "14" << 14;
    QTest::newRow("huge") << "5000" << settingsrules::kFontMax;
    QTest::newRow("beyond int") << "99999999999" << 10;
    QTest::newRow("zero") << "0" << settingsrules::kFontMin;
    QTest::newRow("negative") << "-3" << settingsrules::kFontMin;
    QTest::newRow("not a number") << "abc" << 10;
}

void TestSettingsRules::liveSizes() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    const std::optional<int> got =
        settingsrules::liveSize(text, 10, settingsrules::kFontMin, settingsrules::kFontMax);
    QCOMPARE(got.value_or(-1), expected);
}

void TestSettingsRules::templateLineBreaks_data() {
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("stored");
    // storedTemplate turns LF and bare CR into CR LF and drops trailing blank lines and blanks.
    QTest::newRow("lf") << "<html>\n<body>\n</html>"
                        << "<html>\r\n<body>\r\n</html>";
    QTest::newRow("cr") << "a\rb"
                        << "a\r\nb";
    QTest::newRow("crlf") << "a\r\nb"
                          << "a\r\nb";
    QTest::newRow("trailing space") << "a\n  \n\t"
                                    << "a";
}

void TestSettingsRules::templateLineBreaks() {
    QFETCH(QString, edited);
    QFETCH(QString, stored);
    QCOMPARE(settingsrules::storedTemplate(edited), stored);
    // editedTemplate only turns CR LF back into LF, so the trimmed row expects just "a".
    QString memo = stored;
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(settingsrules::editedTemplate(stored), memo);
}

void TestSettingsRules::browsers() {
    // A bare name counts if the command is found on the search path, and a path counts if it names
    // an existing file.
    QVERIFY(settingsrules::browserExists(QStringLiteral("sh")));
    QVERIFY(settingsrules::browserExists(QStringLiteral("/bin/sh")));
    QVERIFY(!settingsrules::browserExists(QStringLiteral("/no/such/browser")));
    QVERIFY(!settingsrules::browserExists(QStringLiteral("no-such-browser-command")));
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("browser"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Without the owner's execute permission the file is not taken for a browser; adding it makes
    // the file count.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(!settingsrules::browserExists(plain));
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(settingsrules::browserExists(plain));
    QVERIFY(!settingsrules::browserExists(folder.path())); // a folder is no browser
    // A Windows-style path does not exist here, so it is rejected like any other missing file.
    QVERIFY(!settingsrules::browserExists(QStringLiteral("C:\\Program Files\\x.exe")));
    // The two-character separator between browser entries.
    const QString sep = QStringLiteral("\u00A4\u00AC");
    QCOMPARE(settingsrules::joinBrowsers({QStringLiteral("firefox"), QStringLiteral("/opt/b")}),
             QStringLiteral("firefox") + sep + QStringLiteral("/opt/b"));
    // Splitting drops the empty item between two separators, and an empty string gives an empty
    // list.
    QCOMPARE(settingsrules::splitBrowsers(QStringLiteral("a") + sep + sep + QStringLiteral("b")),
             (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(settingsrules::splitBrowsers(QString()).isEmpty());
}

void TestSettingsRules::removesOnlyTheOwnBackupFolder() {
    QTemporaryDir program;
    QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("Backup/deep"))));
    QFile f(program.filePath(QStringLiteral("Backup/deep/a.html")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QFile keep(program.filePath(QStringLiteral("Program.ZKV")));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    // Removes Backup with everything under it, here a nested folder and a file, but nothing else
    // in the program folder.
    QVERIFY(settingsrules::removeBackupFolder(program.path()));
    QVERIFY(!QFile::exists(program.filePath(QStringLiteral("Backup"))));
    QVERIFY(QFile::exists(program.filePath(QStringLiteral("Program.ZKV"))));
    // ensureBackupFolder creates the folder again after the removal.
    QVERIFY(settingsrules::ensureBackupFolder(program.path()));
    QVERIFY(QFileInfo(program.filePath(QStringLiteral("Backup"))).isDir());
}

void TestSettingsRules::backupLinkIsRemovedNotItsTarget() {
    QTemporaryDir program, elsewhere;
    const QString precious = elsewhere.filePath(QStringLiteral("precious.txt"));
    QFile f(precious);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(QFile::link(elsewhere.path(), program.filePath(QStringLiteral("Backup"))));
    // The Backup entry is a link to another folder: the link goes away and the file it pointed to
    // stays.
    QVERIFY(settingsrules::removeBackupFolder(program.path()));
    QVERIFY(!QFileInfo(program.filePath(QStringLiteral("Backup"))).isSymLink());
    QVERIFY(QFile::exists(precious));
}

void TestSettingsRules::missingOrUnsetBackupFolder() {
    QTemporaryDir program;
    // A program folder without a Backup counts as success.
    QVERIFY(settingsrules::removeBackupFolder(program.path()));
    // An unset program folder must never stand for the working folder.
    QTemporaryDir work;
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("keep"))));
    const QString before = QDir::currentPath();
    QDir::setCurrent(work.path());
    // An empty program folder path is refused, and the current folder, here work, keeps its
    // content.
    QVERIFY(!settingsrules::removeBackupFolder(QString()));
    QDir::setCurrent(before);
    QVERIFY(QFileInfo(work.filePath(QStringLiteral("keep"))).isDir());
}

void TestSettingsRules::schemeRoundTrip() {
    HighlighterScheme scheme(QStringLiteral("css"));
    QVERIFY(scheme.isEmpty());
    HighlighterScheme::Attribute a;
    a.foreground = 0x000000FF;
    a.bold = true;
    a.strikeOut = true;
    scheme.setAttribute(QStringLiteral("Property"), a);
    HighlighterScheme::Attribute c;
    c.background = 0x00E6E6E6;
    c.italic = true;
    scheme.setAttribute(QStringLiteral("Comment"), c);
    const QByteArray bytes = scheme.toBytes();
    // File order is the kinds' order, whatever order they were set in.
    QCOMPARE(bytes, QByteArray("[Comment]\r\nBackground=$00E6E6E6\r\nStyle=I\r\n"
                               "[Property]\r\nForeground=$000000FF\r\nStyle=BS\r\n"));
    const HighlighterScheme back = HighlighterScheme::parse(QStringLiteral("css"), bytes);
    // Parsing the bytes gives back equal attributes, and writing them again gives the same bytes.
    QCOMPARE(back.attribute(QStringLiteral("Property")), std::optional(a));
    QCOMPARE(back.attribute(QStringLiteral("Comment")), std::optional(c));
    QCOMPARE(back.toBytes(), bytes);

    QTemporaryDir folder;
    // write puts the kind's file into the folder, and read for another kind finds nothing there
    // and gives an empty scheme.
    QCOMPARE(scheme.write(folder.path()), QString());
    QCOMPARE(HighlighterScheme::read(QStringLiteral("css"), folder.path()).toBytes(), bytes);
    QVERIFY(HighlighterScheme::read(QStringLiteral("html"), folder.path()).isEmpty());
}

void TestSettingsRules::schemeReaderIsTolerant_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("hasTag");
    // A row's hasTag is true only when a valid [Tag] section can be read. Foreign bytes and
    // unknown sections give no Tag. Bare LF, an unknown key, lower-case keys and a named colour
    // such as "clRed" still give a Tag with a foreground.
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("foreign") << QByteArray("\x00\x01garbage=\xFF") << false;
    QTest::newRow("unknown section") << QByteArray("[Nope]\nForeground=$FF\n") << false;
    QTest::newRow("lf and unknown key")
        << QByteArray("[Tag]\nColour=1\nForeground=$0000FF00\n") << true;
    QTest::newRow("lower-case keys")
        << QByteArray("[Tag]\r\nforeground=clRed\r\nstyle=bu\r\n") << true;
}

void TestSettingsRules::schemeReaderIsTolerant() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, hasTag);
    const HighlighterScheme scheme = HighlighterScheme::parse(QStringLiteral("html"), bytes);
    QCOMPARE(scheme.attribute(QStringLiteral("Tag")).has_value(), hasTag);
    // Besides the section existing, its foreground must have been read from either colour form.
    if (hasTag)
        QVERIFY(scheme.attribute(QStringLiteral("Tag"))->foreground.has_value());
}

QTEST_GUILESS_MAIN(TestSettingsRules)
#include "tst_settingsrules.moc"
