/*
 * Tests ProgramSettings, the service over Program.ZKV that knows each key's kind and shipped
 * value. init makes a temporary folder and points programfolder at it, so the singleton instance
 * reads and writes Program.ZKV there; cleanup ends any read still open before the folder is
 * removed. The tests write raw bytes with writeRaw or edit the file directly through zkv, then
 * check the typed getters, the bytes on disk and the changed and editorLookChanged signals.
 * typedValue turns any kind's reading into one string, so the data rows can state every
 * expectation the same way.
 */
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/programsettings.h"
#include "foundation/zkvstore.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QByteArray readRaw(const QString &path) {
    QFile file(path);
    // A marker string instead of an empty array, so a comparison against expected content fails
    // visibly when the file cannot be opened.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

bool writeRaw(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // Succeeds only when every byte is written; Truncate drops any earlier, longer content.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A value as its key's kind reads it, in one text form for comparing.
QString typedValue(const ProgramSettings &settings, const QString &key) {
    switch (ProgramSettings::kind(key)) {
    case ProgramSettings::Kind::Flag:
        return settings.flag(key) ? QStringLiteral("true") : QStringLiteral("false");
    case ProgramSettings::Kind::Number:
        return QString::number(settings.number(key));
    case ProgramSettings::Kind::Colour:
        // Six hex digits padded with zeros, so for example 0x00102030 gives #102030.
        return QStringLiteral("#%1").arg(settings.colour(key), 6, 16, QLatin1Char('0'));
    case ProgramSettings::Kind::Text:
        break;
    }
    // Text keys leave the switch and use the plain text reading.
    return settings.text(key);
}

} // namespace

// Program.ZKV behind its table of keys: the shipped file and the table agree, every kind
// falls back to the shipped value, writes happen only for a change and are announced.
class TestProgramSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shippedFileMatchesDefaults();
    void shippedValuesAreUsable();
    void newFolderIsFilledOnce();
    void reading_data();
    void reading();
    void unreadableFileGivesDefaults();
    void openReadTakesOneCopy();
    void writesOnlyChanges();
    void lookChangesAreAnnounced();
    void editorLook();

private:
    // The same folder that init gives programfolder, so this is the file the singleton reads and
    // writes.
    QString programFile() const { return m_dir->filePath(QStringLiteral("Program.ZKV")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProgramSettings::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
}

void TestProgramSettings::cleanup() {
    // Ends a read that a failed test may have left open, before its folder is deleted.
    ProgramSettings::instance()->endRead();
    m_dir.reset();
}

void TestProgramSettings::shippedFileMatchesDefaults() {
    // Copies the shipped files into the empty folder; an empty list of messages means the copy
    // worked.
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
    zkv::select(QStringLiteral("Program"));
    const QStringList keys = ProgramSettings::keys();
    QVERIFY(keys.contains(QStringLiteral("STARTCOUNT")));
    for (const QString &key : keys) {
        QString value;
        QVERIFY2(zkv::read(key, value), qPrintable(key));
        QCOMPARE(value, ProgramSettings::defaultValue(key));
    }
    // Every table key is present and the counts are equal, so the file holds no extra keys.
    QCOMPARE(zkv::count(), keys.size());
    // In the shipped file's order, so that a key added to one is added to the other.
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(zkv::keyAt(i), keys.at(i));
}

// A shipped value its own kind could not use would make the fallback differ from the file.
void TestProgramSettings::shippedValuesAreUsable() {
    for (const QString &key : ProgramSettings::keys()) {
        const QString shipped = ProgramSettings::defaultValue(key);
        switch (ProgramSettings::kind(key)) {
        case ProgramSettings::Kind::Flag:
            // The shipped flag must be exactly 0 or 1, although reading accepts other spellings
            // such as Yes.
            QVERIFY2(shipped == QLatin1String("0") || shipped == QLatin1String("1"),
                     qPrintable(key));
            break;
        case ProgramSettings::Kind::Number:
            QVERIFY2(zkv::toInt(shipped).has_value(), qPrintable(key));
            break;
        case ProgramSettings::Kind::Colour:
            QVERIFY2(EditorLook::parseColour(shipped).has_value(), qPrintable(key));
            break;
        // Any text is usable, so text keys are not checked.
        case ProgramSettings::Kind::Text:
            break;
        }
    }
}

void TestProgramSettings::newFolderIsFilledOnce() {
    const QString sub = m_dir->filePath(QStringLiteral("a/b"));
    // fillDefaults creates the missing a/b folders itself.
    QVERIFY(programfolder::fillDefaults(sub).isEmpty());
    QVERIFY(QFile::exists(sub + QStringLiteral("/Program.ZKV")));
    // A user's own change survives another fill.
    programfolder::setPath(sub);
    ProgramSettings::instance()->setNumber(QStringLiteral("FONTSIZE"), 14);
    // The second fill must leave the existing Program.ZKV alone, so FONTSIZE reads 14 and not its
    // shipped 10.
    QVERIFY(programfolder::fillDefaults(sub).isEmpty());
    QCOMPARE(ProgramSettings::instance()->number(QStringLiteral("FONTSIZE")), 14);
}

void TestProgramSettings::reading_data() {
    QTest::addColumn<QString>("key");
    // Null: the key is not in the file.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    // RESERVE ships switched on, so a missing key reads as true.
    QTest::newRow("flag missing") << "RESERVE" << QString() << "true";
    QTest::newRow("flag off") << "RESERVE"
                              << "0"
                              << "false";
    // Flag text is trimmed and a Yes word counts as on. Any other text, empty included, is off
    // instead of falling back to the shipped value.
    QTest::newRow("flag yes word") << "TABTOSPACES"
                                   << " Yes "
                                   << "true";
    QTest::newRow("flag other text is off") << "RESERVE"
                                            << "sometimes"
                                            << "false";
    QTest::newRow("flag empty is off") << "SAVEBOOKMARKS"
                                       << ""
                                       << "false";

    QTest::newRow("number") << "FONTSIZE"
                            << "12"
                            << "12";
    QTest::newRow("number with blanks") << "RECENTLEN"
                                        << " 7 "
                                        << "7";
    // Missing, unreadable, empty, hexadecimal and out-of-range numbers all fall back to the
    // shipped value. For example, TABSIZE 65 gives its shipped 4 while 64 is kept, so 64 is the
    // top of its range.
    QTest::newRow("number missing") << "FONTSIZE" << QString() << "10";
    QTest::newRow("number garbage") << "FONTSIZE"
                                    << "big"
                                    << "10";
    QTest::newRow("number empty") << "WIDTH"
                                  << ""
                                  << "1155";
    QTest::newRow("number hexadecimal") << "LEFT"
                                        << "0x10"
                                        << "95";
    QTest::newRow("number below range") << "FONTSIZE"
                                        << "0"
                                        << "10";
    QTest::newRow("number above range") << "TABSIZE"
                                        << "65"
                                        << "4";
    QTest::newRow("number at range end") << "TABSIZE"
                                         << "64"
                                         << "64";
    // A negative number is kept where the key's range allows it.
    QTest::newRow("negative number") << "LEFT"
                                     << "-8"
                                     << "-8";

    // Colours are stored as $ and eight hex digits, but a cl name is also accepted; unreadable
    // text falls back to the key's shipped colour.
    QTest::newRow("colour") << "SELBG"
                            << "$00102030"
                            << "#102030";
    QTest::newRow("colour name") << "BACKGROUNDCOLOR"
                                 << "clYellow"
                                 << "#00ffff";
    QTest::newRow("colour missing") << "SCOBBG" << QString() << "#00ffff";
    QTest::newRow("colour garbage") << "CURLINECOLOR"
                                    << "no colour"
                                    << "#dbe3d7";
    QTest::newRow("system colour") << "SELBG"
                                   << "$80000005"
                                   << "#d0c1ac";

    QTest::newRow("text") << "WINDOWSTATE"
                          << "NORMAL"
                          << "NORMAL";
    // A missing text key gets the shipped text, but a stored empty text stays empty.
    QTest::newRow("text missing") << "FONT_ALTFONTS" << QString() << "Arial,Tahoma";
    QTest::newRow("text empty stays empty") << "FONT_ALTFONTS"
                                            << ""
                                            << "";
    // Line breaks pass through zkv::escape when the row is written and come back unchanged.
    QTest::newRow("text with breaks") << "FINDWORDS"
                                      << "a\r\nb"
                                      << "a\r\nb";
    // Keys outside the table read as whatever the file holds, and as empty text when they are
    // absent.
    QTest::newRow("key outside the table") << "SOMETHINGELSE"
                                           << "x"
                                           << "x";
    QTest::newRow("key outside the table missing") << "SOMETHINGELSE" << QString() << "";
}

// Each row reads once key by key and once inside an open read: both must agree.
void TestProgramSettings::reading() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // Junk lines and an unrelated key come before the row's key, so the reader must skip lines
    // that are not [key]value and still find the key among others.
    QByteArray content = "garbage without brackets\r\n]]][[\r\n[OTHER]1\r\n";
    if (!stored.isNull())
        content += "[" + key.toLatin1() + "]" + zkv::escape(stored).toLatin1() + "\r\n";
    QVERIFY(writeRaw(programFile(), content));
    ProgramSettings *settings = ProgramSettings::instance();
    QCOMPARE(typedValue(*settings, key), expected);
    QVERIFY(settings->beginRead());
    QCOMPARE(typedValue(*settings, key), expected);
    settings->endRead();
}

void TestProgramSettings::unreadableFileGivesDefaults() {
    // A folder where the file should be: nothing can read it, root included.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Program.ZKV")));
    ProgramSettings *settings = ProgramSettings::instance();
    QString error;
    // beginRead fails and names the file in its error, yet the getters still answer with shipped
    // values inside the failed read and after endRead.
    QVERIFY(!settings->beginRead(&error));
    QVERIFY2(error.contains(QStringLiteral("Program.ZKV")), qPrintable(error));
    QVERIFY(settings->flag(QStringLiteral("HELPLOG")));
    QCOMPARE(settings->number(QStringLiteral("WIDTH")), 1155);
    QCOMPARE(settings->text(QStringLiteral("WINDOWSTATE")), QStringLiteral("MAXIMIZED"));
    settings->endRead();
    QCOMPARE(settings->number(QStringLiteral("HEIGHT")), 558);

    QString lookError;
    const EditorLook look = settings->editorLook(&lookError);
    // editorLook reports the same error text as beginRead and falls back to the look's own
    // defaults.
    QCOMPARE(lookError, error);
    QCOMPARE(look.fontSize, 10);
    QCOMPARE(look.background, EditorLook().background);

    // A write to the unreadable file throws JorvError, and changed must not be emitted.
    QSignalSpy spy(settings, &ProgramSettings::changed);
    bool threw = false;
    try {
        settings->setFlag(QStringLiteral("XHTML"), false);
    } catch (const JorvError &) {
        threw = true;
    }
    QVERIFY(threw);
    QCOMPARE(spy.count(), 0);
}

// Inside an open read the getters use the copy read at its start; a key outside the table
// still comes from the file.
void TestProgramSettings::openReadTakesOneCopy() {
    QVERIFY(writeRaw(programFile(), "[FONTSIZE]12\r\n[EXTRA]a\r\n"));
    ProgramSettings *settings = ProgramSettings::instance();
    // beginRead loads one copy of the file; the zkv writes below change the file behind that copy.
    QVERIFY(settings->beginRead());
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("FONTSIZE"), QStringLiteral("13"));
    zkv::write(QStringLiteral("EXTRA"), QStringLiteral("b"));
    QCOMPARE(settings->number(QStringLiteral("FONTSIZE")), 12);
    QCOMPARE(settings->editorLook().fontSize, 12);
    // EXTRA is not in the table, so it is not taken from the copy and already shows the new value
    // b.
    QCOMPARE(settings->text(QStringLiteral("EXTRA")), QStringLiteral("b"));
    // The service's own writes are seen inside the read.
    settings->setNumber(QStringLiteral("TABSIZE"), 8);
    QCOMPARE(settings->number(QStringLiteral("TABSIZE")), 8);
    settings->endRead();
    // Nothing is kept afterwards: a write by other means is read at once.
    QCOMPARE(settings->number(QStringLiteral("FONTSIZE")), 13);
}

void TestProgramSettings::writesOnlyChanges() {
    // No break after the last line: a rewrite of the file would add one.
    const QByteArray content = "[FONTSIZE]10\r\n[XHTML]1\r\n[FINDWORDS]a#tsnwstngb";
    QVERIFY(writeRaw(programFile(), content));
    ProgramSettings *settings = ProgramSettings::instance();
    QSignalSpy spy(settings, &ProgramSettings::changed);

    // Each of these writes matches what the file holds, and SEOURLS is absent, so none may rewrite
    // the file or emit changed.
    settings->setNumber(QStringLiteral("FONTSIZE"), 10);
    settings->setFlag(QStringLiteral("XHTML"), true);
    // A lone break is stored as CR LF, so the same text typed again is no change.
    settings->setText(QStringLiteral("FINDWORDS"), QStringLiteral("a\nb"));
    settings->remove(QStringLiteral("SEOURLS"));
    // Byte-for-byte equality also shows that no rewrite happened, because a rewrite would add the
    // missing final break.
    QCOMPARE(readRaw(programFile()), content);
    QCOMPARE(spy.count(), 0);

    // Four real changes: changed fires once for each one, in call order, with the key as its
    // argument.
    settings->setFlag(QStringLiteral("XHTML"), false);
    settings->setText(QStringLiteral("FINDWORDS"), QStringLiteral("a\rc"));
    settings->setColour(QStringLiteral("SELBG"), 0x00A0B0C0);
    settings->remove(QStringLiteral("FONTSIZE"));
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("XHTML"));
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("FINDWORDS"));
    QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("SELBG"));
    QCOMPARE(spy.at(3).at(0).toString(), QStringLiteral("FONTSIZE"));
    // Removing FONTSIZE drops its line and SELBG is appended last, written as $ and eight
    // uppercase hex digits. Every line ends in CR LF, and the lone CR in the text is stored like
    // the CR LF break before it.
    QCOMPARE(readRaw(programFile()),
             QByteArray("[XHTML]0\r\n[FINDWORDS]a#tsnwstngc\r\n[SELBG]$00A0B0C0\r\n"));
    QCOMPARE(settings->colour(QStringLiteral("SELBG")), 0x00A0B0C0u);
}

void TestProgramSettings::lookChangesAreAnnounced() {
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
    ProgramSettings *settings = ProgramSettings::instance();
    QSignalSpy look(settings, &ProgramSettings::editorLookChanged);
    // RESERVE and RECENTLEN are not part of the editor look, so changing them must not emit
    // editorLookChanged.
    settings->setFlag(QStringLiteral("RESERVE"), false);
    settings->setNumber(QStringLiteral("RECENTLEN"), 3);
    QCOMPARE(look.count(), 0);
    // Three colours, FONTSIZE, TABSIZE and three flags: eight look keys set to new values, each
    // expected to emit once.
    for (const char *key : {"BACKGROUNDCOLOR", "CURLINECOLOR", "SELBG"})
        settings->setColour(QLatin1String(key), 0x00010203);
    settings->setNumber(QStringLiteral("FONTSIZE"), 11);
    settings->setNumber(QStringLiteral("TABSIZE"), 2);
    settings->setFlag(QStringLiteral("TABTOSPACES"), true);
    settings->setFlag(QStringLiteral("SCROLL_ONLYVERTICAL"), true);
    settings->setFlag(QStringLiteral("CARETENDSTR"), false);
    QCOMPARE(look.count(), 8);
}

void TestProgramSettings::editorLook() {
    ProgramSettings *settings = ProgramSettings::instance();
    // An empty file: the table's shipped values, which must be the look's own defaults.
    QVERIFY(writeRaw(programFile(), ""));
    const EditorLook shipped = settings->editorLook();
    const EditorLook plain;
    QCOMPARE(shipped.background, plain.background);
    QCOMPARE(shipped.currentLine, plain.currentLine);
    QCOMPARE(shipped.selectionBackground, plain.selectionBackground);
    QCOMPARE(shipped.fontSize, plain.fontSize);
    QCOMPARE(shipped.tabSize, plain.tabSize);
    QCOMPARE(shipped.tabsToSpaces, plain.tabsToSpaces);
    QCOMPARE(shipped.wordWrap, plain.wordWrap);
    QCOMPARE(shipped.caretWithinLine, plain.caretWithinLine);

    // Written through zkv, bypassing the service. Selecting another section afterwards checks that
    // editorLook reads Program no matter which section zkv has selected.
    zkv::select(QStringLiteral("Program"));
    zkv::write(QStringLiteral("BACKGROUNDCOLOR"), QStringLiteral("$00102030"));
    zkv::write(QStringLiteral("CURLINECOLOR"), QStringLiteral("clYellow"));
    zkv::write(QStringLiteral("SELBG"), QStringLiteral("no colour"));
    zkv::write(QStringLiteral("FONTSIZE"), QStringLiteral("14"));
    zkv::write(QStringLiteral("TABSIZE"), QStringLiteral("zwei"));
    zkv::write(QStringLiteral("TABTOSPACES"), QStringLiteral("1"));
    zkv::write(QStringLiteral("SCROLL_ONLYVERTICAL"), QStringLiteral("1"));
    zkv::write(QStringLiteral("CARETENDSTR"), QStringLiteral("0"));
    zkv::select(QStringLiteral("Other"));
    const EditorLook look = settings->editorLook();
    QCOMPARE(look.background, 0x00102030u);
    // clYellow reads as 0x0000FFFF. The unreadable SELBG and TABSIZE fall back to the shipped
    // values, TABSIZE to 4.
    QCOMPARE(look.currentLine, 0x0000FFFFu);
    QCOMPARE(look.selectionBackground, plain.selectionBackground);
    QCOMPARE(look.fontSize, 14);
    QCOMPARE(look.tabSize, 4);
    QVERIFY(look.tabsToSpaces);
    // wordWrap follows SCROLL_ONLYVERTICAL, and caretWithinLine follows CARETENDSTR, so
    // CARETENDSTR 0 turns it off.
    QVERIFY(look.wordWrap);
    QVERIFY(!look.caretWithinLine);

    // Missing keys keep the shipped values.
    settings->remove(QStringLiteral("FONTSIZE"));
    settings->remove(QStringLiteral("CARETENDSTR"));
    const EditorLook second = settings->editorLook();
    QCOMPARE(second.fontSize, 10);
    QVERIFY(second.caretWithinLine);
    // BACKGROUNDCOLOR was not removed, so the value written directly still holds.
    QCOMPARE(second.background, 0x00102030u);
}

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_programsettings.moc"
