#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

QByteArray readRaw(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

void writeRaw(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs body and returns the kind of JorvError it threw; Other with "none" when it threw nothing.
template <typename F> std::pair<JorvError::Kind, QString> errorOf(F body) {
    try {
        body();
    } catch (const JorvError &e) {
        return {e.kind(), e.message()};
    }
    return {JorvError::Kind::Other, QStringLiteral("none")};
}

} // namespace

class TstZkvStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void escape_data();
    void escape();
    void unescapeTokens();
    void path_data();
    void path();
    void plainFormForExistsAndReset();

    void writeStoresLine_data();
    void writeStoresLine();
    void rewriteKeepsPosition();
    void lookupIsExactAndCaseSensitive();
    void partsOfHandEditedLine_data();
    void partsOfHandEditedLine();
    void keysOfHandEditedLines();
    void duplicatesActOnFirst();
    void lineBreaksOnReading();
    void trailingEmptyLine();
    void outOfRangeAndMove();
    void indexOfValue();

    void readInt_data();
    void readInt();

    void selectNames();
    void selectCreatesMissingParents();
    void selectFailureThrows();
    void newFileIsEmpty();
    void missingCurrentFileThrows();
    void resetCurrent();

    void cyrillicAsWindows1251Bytes();
    void undefinedByteRoundTrips();
    void characterOutside1251WritesUtf8();
    void bomFileIsReadAsUtf8();
    void bomLookalikeNotWrittenAs1251();
    void failedWriteKeepsOldFile();

    void bulkModeDoesNotSeeLaterWrites();

private:
    QString file(const QString &name) const { return m_dir->path() + QLatin1Char('/') + name; }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstZkvStore::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
    ZkvEndBulk();
}

void TstZkvStore::cleanup() {
    ZkvEndBulk();
    m_dir.reset();
}

void TstZkvStore::escape_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "plain"
                           << "plain";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("brackets") << "x[y]"
                              << "x#lftsqrbrckty#rghtsqrbrckt";
    QTest::newRow("crlf") << "a\r\nb"
                          << "a#tsnwstngb";
    QTest::newRow("hash13") << "#13"
                            << "#13tsnwstng";
    QTest::newRow("hash10") << "#10"
                            << "#10tsnwstng";
    QTest::newRow("hash13 hash10") << "#13#10"
                                   << "#13tsnwstng#10tsnwstng";
    QTest::newRow("crlf then hash13") << "\r\n#13"
                                      << "#tsnwstng#13tsnwstng";
    QTest::newRow("hash1 crlf") << "#1\r\n3"
                                << "#1#tsnwstng3";
    QTest::newRow("lone cr and lf kept") << "a\rb\nc"
                                         << "a\rb\nc";
    QTest::newRow("lf cr is not a pair") << "a\n\rb"
                                         << "a\n\rb";
    QTest::newRow("cyrillic") << "Ключ [ё]"
                              << "Ключ #lftsqrbrcktё#rghtsqrbrckt";
    QTest::newRow("nested brackets") << "[[x]]"
                                     << "#lftsqrbrckt#lftsqrbrcktx#rghtsqrbrckt#rghtsqrbrckt";
}

void TstZkvStore::escape() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(ZkvEscape(text), escaped);
    QCOMPARE(ZkvUnescape(escaped), text);
}

// The tokens are not themselves escaped, so a value that holds one comes back changed.
void TstZkvStore::unescapeTokens() {
    QCOMPARE(ZkvUnescape(QStringLiteral("a#tsnwstngb")), QStringLiteral("a\r\nb"));
    QCOMPARE(ZkvUnescape(QStringLiteral("#lftsqrbrckt#rghtsqrbrckt")), QStringLiteral("[]"));
    QCOMPARE(ZkvUnescape(ZkvEscape(QStringLiteral("#tsnwstng"))), QStringLiteral("\r\n"));
}

void TstZkvStore::path_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // "@" stands for the program folder
    QTest::newRow("bare") << "Program"
                          << "@Program.ZKV";
    QTest::newRow("extension") << "Program.ini"
                               << "@Program.ZKV";
    QTest::newRow("txt") << "Bookmarks.txt"
                         << "@Bookmarks.ZKV";
    QTest::newRow("two dots") << "a.b.c"
                              << "@a.b.ZKV";
    QTest::newRow("folder") << "/x/y.dat"
                            << "/x/y.ZKV";
    QTest::newRow("folder no ext") << "/x/y"
                                   << "/x/y.ZKV";
    QTest::newRow("dotted folder") << "/x.d/y"
                                   << "/x.d/y.ZKV";
    QTest::newRow("cyrillic folder") << "/дом/Закладки.txt"
                                     << "/дом/Закладки.ZKV";
}

void TstZkvStore::path() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    expected.replace(QLatin1Char('@'), programfolder::path());
    QCOMPARE(ZkvPath(name), expected);
}

void TstZkvStore::plainFormForExistsAndReset() {
    writeRaw(file("X.txt.ZKV"), "[A]1\r\n");
    writeRaw(file("X.ZKV"), "[B]2\r\n");
    QVERIFY(ZkvExists("X.txt"));
    QVERIFY(ZkvExists("X"));
    QVERIFY(!ZkvExists("Y"));
    ZkvReset("X.txt", true);
    QVERIFY(!QFileInfo::exists(file("X.txt.ZKV")));
    QCOMPARE(readRaw(file("X.ZKV")), QByteArray("[B]2\r\n"));
    ZkvReset("X", false);
    QVERIFY(QFileInfo::exists(file("X.ZKV")));
    QCOMPARE(QFileInfo(file("X.ZKV")).size(), 0);
    ZkvReset("Missing", false); // nothing to reset, nothing created
    QVERIFY(!QFileInfo::exists(file("Missing.ZKV")));
}

void TstZkvStore::writeStoresLine_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("brackets") << "A"
                              << "x[y]" << QByteArray("[A]x#lftsqrbrckty#rghtsqrbrckt");
    QTest::newRow("two lines") << "A"
                               << "a\r\nb" << QByteArray("[A]a#tsnwstngb");
    QTest::newRow("empty value") << "E"
                                 << "" << QByteArray("[E]");
    QTest::newRow("key with brackets") << "k[1]"
                                       << "v" << QByteArray("[k#lftsqrbrckt1#rghtsqrbrckt]v");
    QTest::newRow("hash13") << "N"
                            << "#13#10" << QByteArray("[N]#13tsnwstng#10tsnwstng");
    QTest::newRow("blanks kept") << " K "
                                 << "  v  " << QByteArray("[ K ]  v  ");
}

void TstZkvStore::writeStoresLine() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    ZkvSelect("Store");
    ZkvWrite(key, value);
    QCOMPARE(readRaw(file("Store.ZKV")), line + "\r\n");
    QString back = QStringLiteral("untouched");
    QVERIFY(ZkvRead(key, back));
    QCOMPARE(back, value);
    QCOMPARE(ZkvRead(key), value);
    QVERIFY(ZkvHasKey(key));
    QCOMPARE(ZkvValueAt(0), value);
    QCOMPARE(ZkvKeyAt(0), ZkvEscape(key));
}

void TstZkvStore::rewriteKeepsPosition() {
    ZkvSelect("Order");
    ZkvWrite("A", "1");
    ZkvWrite("B", "2");
    ZkvWrite("C", "3");
    ZkvWrite("B", "two");
    QCOMPARE(readRaw(file("Order.ZKV")), QByteArray("[A]1\r\n[B]two\r\n[C]3\r\n"));
    ZkvWrite("D", "4");
    QCOMPARE(ZkvKeys(), QStringLiteral("A\r\nB\r\nC\r\nD"));
    QCOMPARE(ZkvCount(), 4);
    QCOMPARE(ZkvIndexOf("C"), 2);
    QCOMPARE(ZkvIndexOf("Z"), -1);
}

void TstZkvStore::lookupIsExactAndCaseSensitive() {
    writeRaw(file("Look.ZKV"), "[AB]x\r\n[A]1\r\n[KEY]\r\n[a b]2\r\n");
    ZkvSelect("Look");
    QCOMPARE(ZkvRead("A"), QStringLiteral("1"));
    QCOMPARE(ZkvIndexOf("A"), 1);
    QString value = QStringLiteral("untouched");
    QVERIFY(!ZkvRead("a", value));
    QCOMPARE(value, QStringLiteral("untouched"));
    QVERIFY(!ZkvHasKey("ab"));
    QCOMPARE(ZkvRead("missing"), QString());
    QVERIFY(ZkvRead("KEY", value));
    QCOMPARE(value, QString());
    QVERIFY(ZkvHasKey("KEY"));
    QVERIFY(!ZkvHasKey("KE"));
    QCOMPARE(ZkvRead("a b"), QStringLiteral("2"));
}

void TstZkvStore::partsOfHandEditedLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("key only") << QByteArray("[KEY]") << "KEY"
                              << "";
    QTest::newRow("bracket at end of value") << QByteArray("[K]a]") << "K"
                                             << "a]";
    QTest::newRow("value after last bracket") << QByteArray("[K]a]b") << "K"
                                              << "b";
    QTest::newRow("no bracket") << QByteArray("plain text") << ""
                                << "";
    QTest::newRow("single char") << QByteArray("]") << ""
                                 << "";
    QTest::newRow("escaped value") << QByteArray("[K]a#tsnwstngb") << "K"
                                   << "a\r\nb";
}

void TstZkvStore::partsOfHandEditedLine() {
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeRaw(file("Parts.ZKV"), line + "\r\n[Z]z\r\n");
    ZkvSelect("Parts");
    QCOMPARE(ZkvKeyAt(0), key);
    QCOMPARE(ZkvValueAt(0), value);
    QCOMPARE(ZkvValueAt(1), QStringLiteral("z"));
}

void TstZkvStore::keysOfHandEditedLines() {
    writeRaw(file("Keys.ZKV"), "[a]b]c\r\nno bracket\r\n[x#lftsqrbrckt]1\r\n\r\n");
    ZkvSelect("Keys");
    QCOMPARE(ZkvKeys(), QStringLiteral("a\r\na]b\r\nx#lftsqrbrckt"));
    QCOMPARE(ZkvCount(), 3);
    QCOMPARE(ZkvKeyAt(1), QString());
}

void TstZkvStore::duplicatesActOnFirst() {
    writeRaw(file("Dup.ZKV"), "[A]1\r\n[B]2\r\n[A]3\r\n");
    ZkvSelect("Dup");
    QCOMPARE(ZkvRead("A"), QStringLiteral("1"));
    QCOMPARE(ZkvIndexOf("A"), 0);
    ZkvWrite("A", "9");
    QCOMPARE(readRaw(file("Dup.ZKV")), QByteArray("[A]9\r\n[B]2\r\n[A]3\r\n"));
    ZkvDelete("A");
    QCOMPARE(readRaw(file("Dup.ZKV")), QByteArray("[B]2\r\n[A]3\r\n"));
    QCOMPARE(ZkvRead("A"), QStringLiteral("3"));
}

void TstZkvStore::lineBreaksOnReading() {
    writeRaw(file("Breaks.ZKV"), "[A]1\r[B]2\n[C]3\r\n[D]4\n\r[E]5");
    ZkvSelect("Breaks");
    // LF CR is two breaks, so an empty line lies between D and E.
    QCOMPARE(ZkvCount(), 6);
    QCOMPARE(ZkvKeys(), QStringLiteral("A\r\nB\r\nC\r\nD\r\nE"));
    QCOMPARE(ZkvRead("E"), QStringLiteral("5"));
    QCOMPARE(ZkvKeyAt(4), QString());
    ZkvWrite("F", "6");
    QCOMPARE(readRaw(file("Breaks.ZKV")),
             QByteArray("[A]1\r\n[B]2\r\n[C]3\r\n[D]4\r\n\r\n[E]5\r\n[F]6\r\n"));
}

void TstZkvStore::trailingEmptyLine() {
    writeRaw(file("Tail.ZKV"), "[A]1\r\n[B]2\r\n\r\n");
    ZkvSelect("Tail");
    QCOMPARE(ZkvCount(), 2);
    QCOMPARE(ZkvKeys(), QStringLiteral("A\r\nB"));
    QCOMPARE(ZkvKeyAt(2), QString());
    // Operations other than count, keys, move and write keep the empty line.
    ZkvDeleteAt(2); // not a counted line
    ZkvDeleteAt(0);
    QCOMPARE(readRaw(file("Tail.ZKV")), QByteArray("[B]2\r\n\r\n"));
    ZkvWrite("B", "3");
    QCOMPARE(readRaw(file("Tail.ZKV")), QByteArray("[B]3\r\n"));

    writeRaw(file("Tail.ZKV"), "[A]1\r\n\r\n");
    ZkvWrite("C", "3");
    QCOMPARE(readRaw(file("Tail.ZKV")), QByteArray("[A]1\r\n[C]3\r\n"));

    writeRaw(file("Tail.ZKV"), "[A]1\r\n[B]2\r\n\r\n");
    ZkvMove(1, 0);
    QCOMPARE(readRaw(file("Tail.ZKV")), QByteArray("[B]2\r\n[A]1\r\n"));
}

void TstZkvStore::outOfRangeAndMove() {
    const QByteArray start("[A]1\r\n[B]2\r\n[C]3\r\n");
    writeRaw(file("Move.ZKV"), start);
    ZkvSelect("Move");
    ZkvDeleteAt(-1);
    ZkvDeleteAt(3);
    ZkvMove(0, 3);
    ZkvMove(-1, 0);
    ZkvDelete("missing");
    QCOMPARE(readRaw(file("Move.ZKV")), start);
    QCOMPARE(ZkvKeyAt(-1), QString());
    QCOMPARE(ZkvKeyAt(3), QString());
    QCOMPARE(ZkvValueAt(3), QString());
    ZkvMove(0, 2);
    QCOMPARE(readRaw(file("Move.ZKV")), QByteArray("[B]2\r\n[C]3\r\n[A]1\r\n"));
    ZkvMove(2, 0);
    QCOMPARE(readRaw(file("Move.ZKV")), start);
    ZkvDelete("B");
    QCOMPARE(readRaw(file("Move.ZKV")), QByteArray("[A]1\r\n[C]3\r\n"));
}

void TstZkvStore::indexOfValue() {
    ZkvSelect("Values");
    ZkvWrite("1", "a");
    ZkvWrite("3", "Index.html");
    ZkvWrite("4", "Привет, ёж");
    ZkvWrite("5", "x[y]");
    QCOMPARE(ZkvIndexOfValue("index.HTML"), 1);
    QCOMPARE(ZkvIndexOfValue("ПРИВЕТ, ЁЖ"), 2);
    QCOMPARE(ZkvIndexOfValue("X[Y]"), 3);
    QCOMPARE(ZkvIndexOfValue("index"), -1);
    QCOMPARE(ZkvIndexOfValue("3"), -1);
}

void TstZkvStore::readInt_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("negative") << "-7" << true << -7;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("blanks") << "  42\t" << true << 42;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    QTest::newRow("too big") << "2147483648" << false << 0;
    QTest::newRow("far too big") << "99999999999999999999" << false << 0;
    QTest::newRow("other digits") << "١٢" << false << 0;
    QTest::newRow("two signs") << "--1" << false << 0;
}

void TstZkvStore::readInt() {
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    ZkvSelect("Ints");
    ZkvWrite("N", value);
    QCOMPARE(ZkvReadInt("absent", 5), 5);
    QCOMPARE(ZkvReadIntOr("absent", 6), 6);
    QCOMPARE(ZkvReadIntOr("N", -99), valid ? expected : -99);
    if (valid) {
        QCOMPARE(ZkvReadInt("N", -99), expected);
    } else {
        const auto [kind, message] = errorOf([] { ZkvReadInt("N", -99); });
        QCOMPARE(kind, JorvError::Kind::Conversion);
        QVERIFY2(message.contains(QLatin1String("Ints.ZKV")), qPrintable(message));
    }
    ZkvBeginBulk();
    QCOMPARE(ZkvBulkReadInt("absent", 7), 7);
    QCOMPARE(ZkvBulkReadIntOr("N", -98), valid ? expected : -98);
    if (valid)
        QCOMPARE(ZkvBulkReadInt("N", -98), expected);
    else
        QCOMPARE(errorOf([] { ZkvBulkReadInt("N", -98); }).first, JorvError::Kind::Conversion);
    ZkvEndBulk();
}

void TstZkvStore::selectNames() {
    ZkvSelect("Bookmarks.txt");
    QCOMPARE(ZkvCurrentFile(), file("Bookmarks.ZKV"));
    QVERIFY(QFileInfo::exists(file("Bookmarks.ZKV")));
    QVERIFY(!QFileInfo::exists(file("Bookmarks.txt")));

    const QString inFolder = file("sub/y.dat");
    ZkvSelect(inFolder);
    QCOMPARE(ZkvCurrentFile(), file("sub/y.ZKV"));
    QVERIFY(QFileInfo(file("sub/y.ZKV")).isFile());

    // Selecting an existing file keeps its contents.
    ZkvWrite("K", "v");
    ZkvSelect("Program");
    ZkvSelect(inFolder);
    QCOMPARE(ZkvRead("K"), QStringLiteral("v"));
}

void TstZkvStore::selectCreatesMissingParents() {
    ZkvSelect(file("a/b/c/Закладки.txt"));
    QVERIFY(QFileInfo(file("a/b/c/Закладки.ZKV")).isFile());
    QCOMPARE(ZkvCount(), 0);
}

void TstZkvStore::selectFailureThrows() {
    // /proc refuses new folders even to root.
    const auto [kind, message] = errorOf([] { ZkvSelect("/proc/jorv-no-such/x/Set.txt"); });
    QCOMPARE(kind, JorvError::Kind::FileCreate);
    QVERIFY2(message.contains(QLatin1String("/proc/jorv-no-such/x/Set.ZKV")), qPrintable(message));
    QCOMPARE(errorOf([] { ZkvRead("A"); }).first, JorvError::Kind::FileOpen);
}

void TstZkvStore::newFileIsEmpty() {
    QVERIFY(!ZkvExists("Fresh"));
    ZkvSelect("Fresh");
    QVERIFY(ZkvExists("Fresh"));
    QCOMPARE(QFileInfo(file("Fresh.ZKV")).size(), 0);
    QCOMPARE(ZkvCount(), 0);
    QCOMPARE(ZkvKeys(), QString());
    ZkvMove(0, 0);
    ZkvDeleteAt(0);
    QCOMPARE(QFileInfo(file("Fresh.ZKV")).size(), 0);
    QCOMPARE(ZkvKeyAt(0), QString());
    QCOMPARE(ZkvIndexOfValue("x"), -1);
}

void TstZkvStore::missingCurrentFileThrows() {
    ZkvSelect("Gone");
    ZkvWrite("A", "1");
    QVERIFY(QFile::remove(file("Gone.ZKV")));
    const auto [kind, message] = errorOf([] { ZkvRead("A"); });
    QCOMPARE(kind, JorvError::Kind::FileOpen);
    QVERIFY2(message.contains(file("Gone.ZKV")), qPrintable(message));
    QCOMPARE(errorOf([] { ZkvWrite("A", "2"); }).first, JorvError::Kind::FileOpen);
    QCOMPARE(errorOf([] { ZkvCount(); }).first, JorvError::Kind::FileOpen);
    QCOMPARE(errorOf([] { ZkvBeginBulk(); }).first, JorvError::Kind::FileOpen);
    QVERIFY(!QFileInfo::exists(file("Gone.ZKV")));
}

void TstZkvStore::resetCurrent() {
    ZkvSelect("Cur");
    ZkvWrite("A", "1");
    ZkvSelect("Other");
    ZkvWrite("B", "2");
    ZkvSelect("Cur");
    ZkvReset("[current]", false);
    QCOMPARE(ZkvCurrentFile(), file("Cur.ZKV"));
    QCOMPARE(QFileInfo(file("Cur.ZKV")).size(), 0);
    QCOMPARE(ZkvCount(), 0);
    ZkvWrite("C", "3");
    QCOMPARE(readRaw(file("Cur.ZKV")), QByteArray("[C]3\r\n"));
    QCOMPARE(readRaw(file("Other.ZKV")), QByteArray("[B]2\r\n"));

    ZkvReset("[current]", true);
    QVERIFY(!QFileInfo::exists(file("Cur.ZKV")));
    QCOMPARE(ZkvCurrentFile(), file("Cur.ZKV"));
}

void TstZkvStore::cyrillicAsWindows1251Bytes() {
    ZkvSelect("Ru");
    ZkvWrite(QStringLiteral("Ключ"), QStringLiteral("Ёж ё №"));
    // К л ю ч, Ё ж, ё, №
    QCOMPARE(readRaw(file("Ru.ZKV")), QByteArray("[\xCA\xEB\xFE\xF7]\xA8\xE6 \xB8 \xB9\r\n"));
    QCOMPARE(ZkvRead(QStringLiteral("Ключ")), QStringLiteral("Ёж ё №"));
    QCOMPARE(ZkvKeys(), QStringLiteral("Ключ"));
}

void TstZkvStore::undefinedByteRoundTrips() {
    const QByteArray line("[A]\x98\xFF\x80\r\n");
    writeRaw(file("Raw.ZKV"), line);
    ZkvSelect("Raw");
    ZkvWrite("B", "1");
    QCOMPARE(readRaw(file("Raw.ZKV")), line + "[B]1\r\n");
}

void TstZkvStore::characterOutside1251WritesUtf8() {
    ZkvSelect("Wide");
    ZkvWrite("A", QStringLiteral("Ёж"));
    ZkvWrite("B", QStringLiteral("✓ 漢字 \U0001F600"));
    QCOMPARE(readRaw(file("Wide.ZKV")),
             kBom + QStringLiteral("[A]Ёж\r\n[B]✓ 漢字 \U0001F600\r\n").toUtf8());
    QCOMPARE(ZkvRead("A"), QStringLiteral("Ёж"));
    QCOMPARE(ZkvRead("B"), QStringLiteral("✓ 漢字 \U0001F600"));
    // Once nothing needs it any more, the file is Windows-1251 again.
    ZkvDelete("B");
    QCOMPARE(readRaw(file("Wide.ZKV")), QByteArray("[A]\xA8\xE6\r\n"));
}

void TstZkvStore::bomFileIsReadAsUtf8() {
    writeRaw(file("Bom.ZKV"), kBom + QStringLiteral("[A]漢字\r\n[Б]Ёж\r\n").toUtf8());
    ZkvSelect("Bom");
    QCOMPARE(ZkvRead("A"), QStringLiteral("漢字"));
    QCOMPARE(ZkvRead(QStringLiteral("Б")), QStringLiteral("Ёж"));
    QCOMPARE(ZkvKeys(), QStringLiteral("A\r\nБ"));
    ZkvWrite("C", "3");
    QCOMPARE(readRaw(file("Bom.ZKV")),
             kBom + QStringLiteral("[A]漢字\r\n[Б]Ёж\r\n[C]3\r\n").toUtf8());
}

// A Windows-1251 file that began with the bytes of the mark would be read back as UTF-8.
void TstZkvStore::bomLookalikeNotWrittenAs1251() {
    const QString first = QStringLiteral("п»їx");
    writeRaw(file("Look.ZKV"), kBom + (first + QStringLiteral("\r\n[A]1\r\n")).toUtf8());
    ZkvSelect("Look");
    ZkvWrite("B", "2");
    QCOMPARE(readRaw(file("Look.ZKV")),
             kBom + (first + QStringLiteral("\r\n[A]1\r\n[B]2\r\n")).toUtf8());
    QCOMPARE(ZkvCount(), 3);
    QCOMPARE(ZkvRead("A"), QStringLiteral("1"));
}

void TstZkvStore::failedWriteKeepsOldFile() {
    QVERIFY(QDir(m_dir->path()).mkdir("locked"));
    const QString path = file("locked/Set.ZKV");
    ZkvSelect(path);
    ZkvWrite("A", "1");
    // Folder permissions do not stop root; the immutable flag does (where the file system
    // has it).
    const bool root = geteuid() == 0;
    const auto chattr = [&](const char *flag) {
        return QProcess::execute(QStringLiteral("chattr"), {QLatin1String(flag), file("locked")}) ==
               0;
    };
    QFile folder(file("locked"));
    if (root) {
        if (!chattr("+i"))
            QSKIP("the immutable flag is not available here");
    } else {
        QVERIFY(folder.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const auto [kind, message] = errorOf([] { ZkvWrite("A", "2"); });
    const auto reset = errorOf([] { ZkvReset("[current]", false); }).first;
    if (root)
        chattr("-i");
    else
        folder.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    QCOMPARE(kind, JorvError::Kind::FileWrite);
    QVERIFY2(message.contains(path), qPrintable(message));
    QCOMPARE(reset, JorvError::Kind::FileWrite);
    QCOMPARE(readRaw(path), QByteArray("[A]1\r\n"));
}

void TstZkvStore::bulkModeDoesNotSeeLaterWrites() {
    ZkvSelect("Program");
    ZkvWrite("A", "1");
    ZkvWrite("N", "5");
    ZkvBeginBulk();
    ZkvWrite("A", "2");
    ZkvWrite("New", "x");
    QCOMPARE(ZkvBulkRead("A"), QStringLiteral("1"));
    QString value = QStringLiteral("untouched");
    QVERIFY(!ZkvBulkRead("New", value));
    QCOMPARE(value, QStringLiteral("untouched"));
    QCOMPARE(ZkvBulkReadInt("N", 0), 5);
    QCOMPARE(ZkvRead("A"), QStringLiteral("2"));
    QCOMPARE(readRaw(file("Program.ZKV")), QByteArray("[A]2\r\n[N]5\r\n[New]x\r\n"));
    ZkvEndBulk();
    // Outside a bulk block a bulk read reads the file.
    QCOMPARE(ZkvBulkRead("A"), QStringLiteral("2"));
    QVERIFY(ZkvBulkRead("New", value));
    QCOMPARE(value, QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(TstZkvStore)
#include "tst_zkvstore.moc"
