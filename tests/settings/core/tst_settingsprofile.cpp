/*
 * Tests the settings profile, which packs a program folder's settings files into one text and
 * unpacks it into another folder. build packs the folder into bytes, save writes those bytes to a
 * file, and parse reads them back into entries. load checks the whole profile before it writes any
 * file. Each profile line is a file name, "^", and the file's content, with its line breaks and
 * carets written as escapes. save and load return an empty string on success and a message on
 * failure.
 */
#include "settings/core/settingsprofile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A missing file gives "<missing>", so a comparison can tell it apart from a file that exists but
// is empty.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestSettingsProfile : public QObject {
    Q_OBJECT
private slots:
    void roundTripsFileBytes_data();
    void roundTripsFileBytes();
    void otherBreaksComeBackAsCrLf();
    void buildsThePartsLayout();
    void missingFileGivesEmptyContentAndEmptyFile();
    void refusesHostileProfiles_data();
    void refusesHostileProfiles();
    void leavesUnnamedFilesAlone();
    void encodingOfTheProfile();
};

// Settings files as the store writes them: CR LF after every line, Windows-1251 or UTF-8 with
// a byte-order mark.
void TestSettingsProfile::roundTripsFileBytes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("crlf") << "Program.ZKV" << QByteArray("[FONTSIZE]12\r\n[XHTML]1\r\n");
    QTest::newRow("cyrillic 1251")
        << "Macros.ZKV" << QByteArray("[\xCF\xF0\xE8\xE2\xE5\xF2]<b>\r\n");
    QTest::newRow("outside 1251") << "Program.ZKV"
                                  << QByteArray("\xEF\xBB\xBF[FINDWORDS]\xE6\x97\xA5\xE6\x9C\xAC"
                                                "\xC2\xA4\xC2\xAC\r\n");
    QTest::newRow("caret in value") << "UserLinks.ZKV" << QByteArray("[a]x^y^^z\r\n");
    QTest::newRow("escaped breaks")
        << "Interface.ZKV" << QByteArray("[B1]line[/]next[-]tab\r\n[B2]\r\n");
    QTest::newRow("ini") << "HTMLSynt.ini"
                         << QByteArray("[Tag]\r\nForeground=$00800000\r\nStyle=B\r\n");
    QTest::newRow("empty") << "url_assigns.ZKV" << QByteArray();
}

void TestSettingsProfile::roundTripsFileBytes() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir from, to;
    QVERIFY(from.isValid() && to.isValid());
    writeAll(from.filePath(name), bytes);
    const QString profile = from.filePath(QStringLiteral("p.zpr"));
    // The profile is written into the source folder itself. The load below goes to a different
    // folder, so the bytes compared are the ones rebuilt from the profile.
    QCOMPARE(settingsprofile::save(from.path(), profile), QString());
    QCOMPARE(settingsprofile::load(profile, to.path()), QString());
    // Every row must come back byte for byte, including its encoding, its byte-order mark and its
    // final CR LF.
    QCOMPARE(readAll(to.filePath(name)), bytes);
}

void TestSettingsProfile::otherBreaksComeBackAsCrLf() {
    QTemporaryDir from, to;
    writeAll(from.filePath(QStringLiteral("CSSSynt.ini")), "[Tag]\nStyle=B\rx=1\r\n");
    const QString profile = from.filePath(QStringLiteral("p.zpr"));
    QCOMPARE(settingsprofile::save(from.path(), profile), QString());
    // One profile line per file, whatever breaks the file had.
    QVERIFY(readAll(profile).contains("CSSSynt.ini^[Tag]`z@Style=B`z@x=1\r\n"));
    QCOMPARE(settingsprofile::load(profile, to.path()), QString());
    QCOMPARE(readAll(to.filePath(QStringLiteral("CSSSynt.ini"))),
             QByteArray("[Tag]\r\nStyle=B\r\nx=1\r\n"));
}

void TestSettingsProfile::buildsThePartsLayout() {
    QTemporaryDir from;
    writeAll(from.filePath(QStringLiteral("Program.ZKV")), "\r\n  [A]1^2\r\n[B]\r\n\r\n");
    const QByteArray profile = settingsprofile::build(from.path());
    const QList<QByteArray> lines = profile.split('\n');
    // There is one line per known settings file in a fixed order: Program.ZKV first, CSSSynt.ini
    // second and UserLinks.ZKV last. Files missing from the folder still get an empty entry.
    QCOMPARE(lines.size(), 9); // eight lines and the empty text after the last break
    QCOMPARE(lines.at(0), QByteArray("Program.ZKV^[A]1`z#2`z@[B]\r"));
    QCOMPARE(lines.at(1), QByteArray("CSSSynt.ini^\r"));
    QCOMPARE(lines.at(7), QByteArray("UserLinks.ZKV^\r"));
    QVERIFY(lines.at(8).isEmpty());
}

void TestSettingsProfile::missingFileGivesEmptyContentAndEmptyFile() {
    QTemporaryDir from, to;
    const QString profile = from.filePath(QStringLiteral("p.zpr"));
    QCOMPARE(settingsprofile::save(from.path(), profile), QString());
    // The file does not exist in the source folder, yet it still gets a line with nothing after
    // the "^".
    QVERIFY(readAll(profile).contains("\r\nurl_assigns.ZKV^\r\n"));
    writeAll(to.filePath(QStringLiteral("url_assigns.ZKV")), "[old]1\r\n");
    QCOMPARE(settingsprofile::load(profile, to.path()), QString());
    // An empty entry overwrites an existing file with an empty one rather than leaving it alone.
    QCOMPARE(readAll(to.filePath(QStringLiteral("url_assigns.ZKV"))), QByteArray());
}

void TestSettingsProfile::refusesHostileProfiles_data() {
    QTest::addColumn<QByteArray>("profile");
    // Each row has a line that is not an exact known file name on its own: a parent folder, an
    // absolute path, a subfolder, an unknown name, other letter case, or no "^" at all. Some rows
    // begin with a valid Program.ZKV line that must not be applied either.
    QTest::newRow("parent folder") << QByteArray("Program.ZKV^[A]1\r\n../victim^x\r\n");
    QTest::newRow("absolute") << QByteArray("Program.ZKV^[A]1\r\n/tmp/victim^x\r\n");
    QTest::newRow("folder part") << QByteArray("sub/Program.ZKV^x\r\nProgram.ZKV^[A]1\r\n");
    QTest::newRow("unknown name") << QByteArray("Program.ZKV^[A]1\r\njorvhtml^#!/bin/sh\r\n");
    QTest::newRow("other case") << QByteArray("program.zkv^[A]1\r\n");
    QTest::newRow("not a profile") << QByteArray("<html>\r\n<head>\r\n</head>\r\n");
    QTest::newRow("empty") << QByteArray("\r\n\r\n");
    QTest::newRow("stray line") << QByteArray("Program.ZKV^[A]1\r\nno separator here\r\n");
}

void TestSettingsProfile::refusesHostileProfiles() {
    QFETCH(QByteArray, profile);
    QTemporaryDir folder;
    const QString inner = folder.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(inner + QStringLiteral("/sub")));
    writeAll(inner + QStringLiteral("/Program.ZKV"), "[A]old\r\n");
    const QString path = folder.filePath(QStringLiteral("p.zpr"));
    writeAll(path, profile);

    // One bad line rejects the whole profile before anything is written.
    const QString message = settingsprofile::load(path, inner);
    QVERIFY(!message.isEmpty());
    QCOMPARE(readAll(inner + QStringLiteral("/Program.ZKV")), QByteArray("[A]old\r\n"));
    const QStringList left = QDir(inner).entryList(QDir::Files | QDir::NoDotAndDotDot);
    // No new file may appear next to Program.ZKV, in sub, or in the folder above.
    QCOMPARE(left, QStringList{QStringLiteral("Program.ZKV")});
    QVERIFY(QDir(inner + QStringLiteral("/sub")).isEmpty());
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("victim"))));
}

void TestSettingsProfile::leavesUnnamedFilesAlone() {
    QTemporaryDir folder;
    writeAll(folder.filePath(QStringLiteral("Macros.ZKV")), "[m]keep\r\n");
    const QString path = folder.filePath(QStringLiteral("p.zpr"));
    // A bare LF also ends a profile line here. "`z@" turns back into CR LF, and the leading empty
    // line is skipped.
    writeAll(path, "\r\nProgram.ZKV^[A]new`z@[B]2\nInterface.ZKV^\r\n\r\n");
    QCOMPARE(settingsprofile::load(path, folder.path()), QString());
    QCOMPARE(readAll(folder.filePath(QStringLiteral("Program.ZKV"))),
             QByteArray("[A]new\r\n[B]2\r\n"));
    QCOMPARE(readAll(folder.filePath(QStringLiteral("Interface.ZKV"))), QByteArray());
    // Macros.ZKV has no line in this profile, so it keeps its old bytes.
    QCOMPARE(readAll(folder.filePath(QStringLiteral("Macros.ZKV"))), QByteArray("[m]keep\r\n"));
}

void TestSettingsProfile::encodingOfTheProfile() {
    QTemporaryDir folder;
    writeAll(folder.filePath(QStringLiteral("Program.ZKV")), "[A]\xCF\r\n");
    QByteArray profile = settingsprofile::build(folder.path());
    // While every file is single-byte, the profile has no byte-order mark and copies those bytes
    // unchanged.
    QVERIFY(!profile.startsWith("\xEF\xBB\xBF"));
    QVERIFY(profile.contains("Program.ZKV^[A]\xCF\r\n"));
    writeAll(folder.filePath(QStringLiteral("Macros.ZKV")), "\xEF\xBB\xBF[A]\xE6\x97\xA5\r\n");
    // Once one file is UTF-8 with a mark, the whole profile becomes UTF-8 with a mark.
    // Program.ZKV's single byte is then re-encoded into its two-byte UTF-8 form.
    profile = settingsprofile::build(folder.path());
    QVERIFY(profile.startsWith("\xEF\xBB\xBF"));
    QVERIFY(profile.contains("Program.ZKV^[A]\xD0\x9F\r\n"));
    const settingsprofile::Parsed parsed = settingsprofile::parse(profile);
    QCOMPARE(parsed.error, QString());
    QCOMPARE(parsed.entries.at(0).content, QStringLiteral("[A]П"));
    // Entry 5 is Macros.ZKV in the fixed file order; both entries decode to the same text they
    // started as.
    QCOMPARE(parsed.entries.at(5).content, QStringLiteral("[A]日"));
}

QTEST_GUILESS_MAIN(TestSettingsProfile)
#include "tst_settingsprofile.moc"
