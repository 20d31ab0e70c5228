// Settings files the program cannot use: which ones, and what start-up does with them.
#include "foundation/cp1251.h"
#include "foundation/programfolder.h"
#include "foundation/settingsrepair.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using settingsrepair::Kind;

// Lets Kind serve as the type of a QTest data column.
Q_DECLARE_METATYPE(settingsrepair::Kind)

namespace {

QByteArray readRaw(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray shipped(Kind kind) {
    // The shipped copy in the program's default data folder; the usable rows and the repaired
    // files are compared against it.
    return readRaw(programfolder::defaultDataDir() + u'/' + settingsrepair::fileName(kind));
}

QByteArray text(const QString &lines) {
    // Encodes the Cyrillic test lines with cp1251::encode, so hand-written rows carry bytes in
    // that encoding.
    return cp1251::encode(lines);
}

// The first count lines of the shipped toolbar, then, optionally, part of the next line.
QByteArray shippedToolbarCut(int count, int partOfNext = 0) {
    const QByteArray all = shipped(Kind::Interface);
    // Advances past count line ends; for example, count 3 stops just after the third line feed.
    qsizetype end = 0;
    for (int i = 0; i < count; ++i)
        end = all.indexOf('\n', end) + 1;
    // partOfNext carries the cut into the next line, for example 8 bytes into it, leaving a
    // half-written line.
    return all.left(end + partOfNext);
}

void writeRaw(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // A failure here ends only this helper, but it is still recorded for the test.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TstSettingsRepair : public QObject {
    Q_OBJECT

private slots:
    void problemOf_data();
    void problemOf();
    void repairFolder();
    void repairKeepsEveryBrokenCopy();
};

void TstSettingsRepair::problemOf_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    // The expected problem texts, compared as exact strings; a null QString means the file is
    // usable.
    const QString empty = QStringLiteral("файл пуст");
    const QString noLines = QStringLiteral("в файле нет ни одной строки вида [ключ]значение");
    const QByteArray garbage("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x01]", 20);
    const QByteArray zeros(4096, '\0');

    // Each kind the program needs is tried with its shipped copy, which must pass, and with empty,
    // blank, arbitrary binary and all-zero contents.
    for (const Kind kind : {Kind::Program, Kind::Interface, Kind::StyleHelp}) {
        const QString name = settingsrepair::fileName(kind);
        QTest::addRow("%s shipped", qPrintable(name)) << kind << shipped(kind) << QString();
        QTest::addRow("%s empty", qPrintable(name)) << kind << QByteArray() << empty;
        // Lines holding only blanks count as an empty file, not as a file without [key]value
        // lines.
        QTest::addRow("%s blank lines", qPrintable(name))
            << kind << QByteArray("\r\n \r\n") << empty;
        QTest::addRow("%s garbage", qPrintable(name)) << kind << garbage << noLines;
        QTest::addRow("%s zeros after a crash", qPrintable(name)) << kind << zeros << noLines;
    }
    QTest::newRow("Program.ZKV one setting")
        << Kind::Program << QByteArray("[XHTML]1") << QString();
    // Text outside [key]value lines is tolerated when at least one valid line exists, and a UTF-8
    // byte-order mark is accepted too.
    QTest::newRow("Program.ZKV hand-edited with stray text")
        << Kind::Program << QByteArray("; my notes\r\n[XHTML]0\r\nTABSIZE=2\r\n") << QString();
    QTest::newRow("Program.ZKV as UTF-8 with byte-order mark")
        << Kind::Program << QByteArray("\xEF\xBB\xBF[FINDWORDS]\xE2\x82\xAC\r\n") << QString();

    QTest::newRow("Interface.ZKV smallest toolbar")
        << Kind::Interface << text(u"[Вкладки]Код|\r\n[Вкладки_КОД]5|-6|\r\n[5]|Тег|1|tag_p\r\n"_qs)
        << QString();
    QTest::newRow("Interface.ZKV quick panel only")
        << Kind::Interface << text(u"[Вкладки]Код|\r\n[БыстраяПанель]5|\r\n[5]|x|1|y\r\n"_qs)
        << QString();
    // The toolbar is checked beyond its lines: cut early it has no buttons, and cut later a tab
    // refers to a button whose description is missing. The message names that button's number.
    QTest::newRow("Interface.ZKV cut after its first lines")
        << Kind::Interface << shippedToolbarCut(3)
        << QStringLiteral("на панели инструментов нет ни одной кнопки");
    QTest::newRow("Interface.ZKV cut in the button definitions")
        << Kind::Interface << shippedToolbarCut(40)
        << QStringLiteral("нет описания кнопки 118: файл обрезан или испорчен");
    QTest::newRow("Interface.ZKV cut inside a tab line")
        << Kind::Interface << shippedToolbarCut(5, 8)
        << QStringLiteral("нет описания кнопки 1: файл обрезан или испорчен");
    // Button descriptions without the tab list are not enough.
    QTest::newRow("Interface.ZKV without the tab list")
        << Kind::Interface << text(u"[Версия]4.4\r\n[5]|x|1|y\r\n"_qs)
        << QStringLiteral("нет списка вкладок панели инструментов");

    QTest::newRow("StyleHelp.ZKV one property")
        << Kind::StyleHelp << text(u"[Текст]\r\n[-color]\r\n[=red]\r\n"_qs) << QString();
    // StyleHelp needs a group followed by properties; a group alone and properties alone give the
    // same message.
    QTest::newRow("StyleHelp.ZKV cut after its first group")
        << Kind::StyleHelp << text(u"[Отображение]\r\n"_qs)
        << QStringLiteral("нет ни одного раздела со свойствами");
    QTest::newRow("StyleHelp.ZKV properties without a group")
        << Kind::StyleHelp << text(u"[-color]\r\n[=red]\r\n"_qs)
        << QStringLiteral("нет ни одного раздела со свойствами");

    // The program empties these itself.
    for (const Kind kind : {Kind::Recent, Kind::Running}) {
        const QString name = settingsrepair::fileName(kind);
        QTest::addRow("%s empty", qPrintable(name)) << kind << QByteArray() << QString();
        QTest::addRow("%s garbage", qPrintable(name)) << kind << garbage << noLines;
        QTest::addRow("%s zeros after a crash", qPrintable(name)) << kind << zeros << noLines;
    }
    QTest::newRow("Recent.ZKV one document")
        << Kind::Recent << QByteArray("[01.02.24 9:05:01.000]/home/u/a.html|12\r\n") << QString();
    QTest::newRow("Running.ZKV heartbeat")
        << Kind::Running << QByteArray("[Unical]0\r\n") << QString();
}

void TstSettingsRepair::problemOf() {
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QCOMPARE(settingsrepair::problemOf(kind, bytes), problem);
}

void TstSettingsRepair::repairFolder() {
    QTemporaryDir dir;
    const QString defaults = programfolder::defaultDataDir();
    const QByteArray cutToolbar = shippedToolbarCut(40);
    const QByteArray recentGarbage("\x01\x02 not a list");
    // A usable Program.ZKV must come through unchanged and leave no .broken copy.
    const QByteArray program("[XHTML]0\r\n");
    writeRaw(dir.filePath("Interface.ZKV"), cutToolbar);
    writeRaw(dir.filePath("Recent.ZKV"), recentGarbage);
    writeRaw(dir.filePath("Program.ZKV"), program);
    writeRaw(dir.filePath("StyleHelp.ZKV"), QByteArray());
    // Running.ZKV missing: nothing to say about it.

    const QStringList messages = settingsrepair::repairFolder(dir.path(), defaults);
    // Three broken files give three messages in the order Interface, StyleHelp, Recent;
    // Program.ZKV is usable and Running.ZKV is absent.
    QCOMPARE(messages.size(), 3);
    const QString interfacePath = QDir::toNativeSeparators(dir.filePath("Interface.ZKV"));
    QCOMPARE(messages.at(0),
             QStringLiteral("Файл настроек «%1» испорчен (нет описания кнопки 118: "
                            "файл обрезан или испорчен). Он сохранён как «%1.broken»,"
                            " вместо него взят файл по умолчанию.")
                 .arg(interfacePath));
    QVERIFY(messages.at(1).contains(dir.filePath("StyleHelp.ZKV")));
    QVERIFY(messages.at(1).contains(QStringLiteral("файл пуст")));
    // Recent.ZKV is not replaced from the defaults: it is moved aside and left missing, and its
    // message names the .broken copy.
    QVERIFY(messages.at(2).contains(dir.filePath("Recent.ZKV.broken")));
    QVERIFY(messages.at(2).contains(QStringLiteral("заводит этот файл заново")));

    QCOMPARE(readRaw(dir.filePath("Interface.ZKV")), shipped(Kind::Interface));
    QCOMPARE(readRaw(dir.filePath("Interface.ZKV.broken")), cutToolbar);
    QCOMPARE(readRaw(dir.filePath("StyleHelp.ZKV")), shipped(Kind::StyleHelp));
    QCOMPARE(readRaw(dir.filePath("StyleHelp.ZKV.broken")), QByteArray());
    QVERIFY(!QFile::exists(dir.filePath("Recent.ZKV")));
    QCOMPARE(readRaw(dir.filePath("Recent.ZKV.broken")), recentGarbage);
    QCOMPARE(readRaw(dir.filePath("Program.ZKV")), program);
    QVERIFY(!QFile::exists(dir.filePath("Program.ZKV.broken")));
    QVERIFY(!QFile::exists(dir.filePath("Running.ZKV")));

    // Once repaired, nothing more to say.
    QCOMPARE(settingsrepair::repairFolder(dir.path(), defaults), QStringList());
}

void TstSettingsRepair::repairKeepsEveryBrokenCopy() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Running.ZKV");
    // Each round breaks Running.ZKV again. Earlier .broken copies are kept, and each new one is
    // numbered, starting from 2.
    for (const QByteArray &bytes :
         {QByteArray("first"), QByteArray("second"), QByteArray("third")}) {
        writeRaw(path, bytes);
        QCOMPARE(settingsrepair::repairFolder(dir.path(), programfolder::defaultDataDir()).size(),
                 1);
    }
    QCOMPARE(readRaw(path + ".broken"), QByteArray("first"));
    QCOMPARE(readRaw(path + ".2.broken"), QByteArray("second"));
    QCOMPARE(readRaw(path + ".3.broken"), QByteArray("third"));
}

QTEST_GUILESS_MAIN(TstSettingsRepair)
#include "tst_settingsrepair.moc"
