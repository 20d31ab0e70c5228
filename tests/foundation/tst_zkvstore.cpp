/*
 * Exercises the zkv key-value store, which works on one selected file at a time. The file holds
 * lines of the form [key]value with CR LF endings, and brackets and line breaks inside keys and
 * values become escape tokens. Each test gets a fresh temporary directory as the program folder,
 * selects or hand-writes a file, calls the store and compares the raw bytes on disk, so encoding
 * and line layout are checked as well as the values read back. Failures arrive as JorvError kinds
 * caught by errorOf. Bulk reads answer from a copy taken by beginBulk, so init and cleanup both
 * call endBulk.
 */
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The UTF-8 byte order mark. Files that start with it are read and written as UTF-8.
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// When the file cannot be opened, a marker is returned instead of empty bytes, so a missing file
// never matches the expected contents, empty contents included.
QByteArray readRaw(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Writes the bytes exactly as given, bypassing the store, to build hand-edited or unusually
// encoded files.
void writeRaw(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs body and returns the kind of JorvError it threw; Other with "none" when it threw nothing.
template <typename F> std::pair<JorvError::Kind, QString> errorOf(F body) {
    // Only JorvError is caught, and any other exception passes through to the caller.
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
    void writeAtAddressesTheLine();
    void lineBreaksOnReading();
    void lineBreaksInValues_data();
    void lineBreaksInValues();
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
    // Joins the current temporary directory and a name. Relative store names resolve to the same
    // place because init points the program folder there.
    QString file(const QString &name) const { return m_dir->path() + QLatin1Char('/') + name; }

    // Created anew by init for each test function and dropped by cleanup, which removes every file
    // the test made.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// With the program folder set to the new directory, relative names land there. endBulk clears any
// bulk state left by an earlier test.
void TstZkvStore::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
    zkv::endBulk();
}

// Leaves bulk mode before the temporary directory and its files are deleted.
void TstZkvStore::cleanup() {
    zkv::endBulk();
    m_dir.reset();
}

// Escaping turns [, ] and the CR LF pair into tokens and adds tsnwstng after each literal #13 and
// #10. A lone CR, a lone LF and LF CR stay unchanged. For example, #1\r\n3 becomes #1#tsnwstng3,
// which contains no #13.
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

// Every row must round-trip, so that unescaping the escaped text gives back the original.
void TstZkvStore::escape() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(zkv::escape(text), escaped);
    QCOMPARE(zkv::unescape(escaped), text);
}

// The tokens are not themselves escaped, so a value that holds one comes back changed.
void TstZkvStore::unescapeTokens() {
    QCOMPARE(zkv::unescape(QStringLiteral("a#tsnwstngb")), QStringLiteral("a\r\nb"));
    QCOMPARE(zkv::unescape(QStringLiteral("#lftsqrbrckt#rghtsqrbrckt")), QStringLiteral("[]"));
    // A literal #tsnwstng escapes to itself and then unescapes to CR LF.
    QCOMPARE(zkv::unescape(zkv::escape(QStringLiteral("#tsnwstng"))), QStringLiteral("\r\n"));
}

// Only the last extension is dropped before .ZKV is added, so a.b.c becomes a.b.ZKV. Absolute
// paths keep their folder, a dot in a folder name stays, and bare names go to the program folder.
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
    // The @ in the expected column is replaced by the program folder path before the comparison.
    expected.replace(QLatin1Char('@'), programfolder::path());
    QCOMPARE(zkv::filePath(name), expected);
}

void TstZkvStore::plainFormForExistsAndReset() {
    writeRaw(file("X.txt.ZKV"), "[A]1\r\n");
    writeRaw(file("X.ZKV"), "[B]2\r\n");
    QVERIFY(zkv::exists("X.txt"));
    QVERIFY(zkv::exists("X"));
    QVERIFY(!zkv::exists("Y"));
    // With true, the file is deleted.
    zkv::reset("X.txt", true);
    QVERIFY(!QFileInfo::exists(file("X.txt.ZKV")));
    QCOMPARE(readRaw(file("X.ZKV")), QByteArray("[B]2\r\n"));
    // With false, the file is emptied to zero bytes. A missing file is not created.
    zkv::reset("X", false);
    QVERIFY(QFileInfo::exists(file("X.ZKV")));
    QCOMPARE(QFileInfo(file("X.ZKV")).size(), 0);
    zkv::reset("Missing", false); // nothing to reset, nothing created
    QVERIFY(!QFileInfo::exists(file("Missing.ZKV")));
}

// Key and value are both escaped on disk, blanks around them are kept, and an empty value leaves
// only the bracketed key.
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

// Both forms of read, hasKey and valueAt give the unescaped value, but keyAt gives the key in its
// escaped, stored form.
void TstZkvStore::writeStoresLine() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    zkv::select("Store");
    zkv::write(key, value);
    QCOMPARE(readRaw(file("Store.ZKV")), line + "\r\n");
    // The preset value shows whether read overwrote the variable.
    QString back = QStringLiteral("untouched");
    QVERIFY(zkv::read(key, back));
    QCOMPARE(back, value);
    QCOMPARE(zkv::read(key), value);
    QVERIFY(zkv::hasKey(key));
    QCOMPARE(zkv::valueAt(0), value);
    QCOMPARE(zkv::keyAt(0), zkv::escape(key));
}

// Rewriting B replaces its line in place, while the new key D is appended at the end. keys joins
// the keys with CR LF.
void TstZkvStore::rewriteKeepsPosition() {
    zkv::select("Order");
    zkv::write("A", "1");
    zkv::write("B", "2");
    zkv::write("C", "3");
    zkv::write("B", "two");
    QCOMPARE(readRaw(file("Order.ZKV")), QByteArray("[A]1\r\n[B]two\r\n[C]3\r\n"));
    zkv::write("D", "4");
    QCOMPARE(zkv::keys(), QStringLiteral("A\r\nB\r\nC\r\nD"));
    QCOMPARE(zkv::count(), 4);
    QCOMPARE(zkv::indexOf("C"), 2);
    QCOMPARE(zkv::indexOf("Z"), -1);
}

// Lookup matches the whole key, case-sensitively: AB on the first line does not answer for A, and
// KEY does not answer for KE. A key with an empty value still counts as present.
void TstZkvStore::lookupIsExactAndCaseSensitive() {
    writeRaw(file("Look.ZKV"), "[AB]x\r\n[A]1\r\n[KEY]\r\n[a b]2\r\n");
    zkv::select("Look");
    QCOMPARE(zkv::read("A"), QStringLiteral("1"));
    QCOMPARE(zkv::indexOf("A"), 1);
    QString value = QStringLiteral("untouched");
    // A failed read leaves the output variable as it was.
    QVERIFY(!zkv::read("a", value));
    QCOMPARE(value, QStringLiteral("untouched"));
    QVERIFY(!zkv::hasKey("ab"));
    QCOMPARE(zkv::read("missing"), QString());
    QVERIFY(zkv::read("KEY", value));
    QCOMPARE(value, QString());
    QVERIFY(zkv::hasKey("KEY"));
    QVERIFY(!zkv::hasKey("KE"));
    QCOMPARE(zkv::read("a b"), QStringLiteral("2"));
}

// The rows fix how irregular lines split into key and value. A line with no bracketed key yields
// an empty key and value, and tokens in the value are decoded.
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
    // The [Z]z line that follows shows that an irregular first line does not disturb the next one.
    writeRaw(file("Parts.ZKV"), line + "\r\n[Z]z\r\n");
    zkv::select("Parts");
    QCOMPARE(zkv::keyAt(0), key);
    QCOMPARE(zkv::valueAt(0), value);
    QCOMPARE(zkv::valueAt(1), QStringLiteral("z"));
}

// keys lists stored keys without decoding tokens, and the line without brackets has an empty
// keyAt. The trailing empty line is not counted, so count is 3.
void TstZkvStore::keysOfHandEditedLines() {
    writeRaw(file("Keys.ZKV"), "[a]b]c\r\nno bracket\r\n[x#lftsqrbrckt]1\r\n\r\n");
    zkv::select("Keys");
    QCOMPARE(zkv::keys(), QStringLiteral("a\r\na]b\r\nx#lftsqrbrckt"));
    QCOMPARE(zkv::count(), 3);
    QCOMPARE(zkv::keyAt(1), QString());
}

// read, indexOf, write and remove all act on the first line with the key, and once that line is
// removed the second A is found.
void TstZkvStore::duplicatesActOnFirst() {
    writeRaw(file("Dup.ZKV"), "[A]1\r\n[B]2\r\n[A]3\r\n");
    zkv::select("Dup");
    QCOMPARE(zkv::read("A"), QStringLiteral("1"));
    QCOMPARE(zkv::indexOf("A"), 0);
    zkv::write("A", "9");
    QCOMPARE(readRaw(file("Dup.ZKV")), QByteArray("[A]9\r\n[B]2\r\n[A]3\r\n"));
    zkv::remove("A");
    QCOMPARE(readRaw(file("Dup.ZKV")), QByteArray("[B]2\r\n[A]3\r\n"));
    QCOMPARE(zkv::read("A"), QStringLiteral("3"));
}

void TstZkvStore::writeAtAddressesTheLine() {
    writeRaw(file("At.ZKV"), "[A]1\r\nno key here\r\n[A]3\r\n");
    zkv::select("At");
    // The second A is replaced where it stands; the first stays.
    zkv::writeAt(2, "A", "x\ny");
    QCOMPARE(readRaw(file("At.ZKV")), QByteArray("[A]1\r\nno key here\r\n[A]x#tsnwstngy\r\n"));
    // writeAt replaces the line at the index whatever it held, even a line with no key.
    zkv::writeAt(1, "[b]", "2");
    QCOMPARE(readRaw(file("At.ZKV")),
             QByteArray("[A]1\r\n[#lftsqrbrcktb#rghtsqrbrckt]2\r\n[A]x#tsnwstngy\r\n"));
    // An index equal to the line count, 3 here, appends a new line.
    zkv::writeAt(3, "C", "4");
    QCOMPARE(zkv::count(), 4);
    QCOMPARE(zkv::valueAt(3), QStringLiteral("4"));
    // Beyond the end or before the start: nothing.
    zkv::writeAt(9, "D", "5");
    zkv::writeAt(-1, "D", "5");
    QCOMPARE(zkv::count(), 4);
}

// Every CR, LF or CR LF ends a line. The empty line counts toward 6, but keys lists no entry for
// it. The next write rewrites every break as CR LF and ends the last line.
void TstZkvStore::lineBreaksOnReading() {
    writeRaw(file("Breaks.ZKV"), "[A]1\r[B]2\n[C]3\r\n[D]4\n\r[E]5");
    zkv::select("Breaks");
    // LF CR is two breaks, so an empty line lies between D and E.
    QCOMPARE(zkv::count(), 6);
    QCOMPARE(zkv::keys(), QStringLiteral("A\r\nB\r\nC\r\nD\r\nE"));
    QCOMPARE(zkv::read("E"), QStringLiteral("5"));
    QCOMPARE(zkv::keyAt(4), QString());
    zkv::write("F", "6");
    QCOMPARE(readRaw(file("Breaks.ZKV")),
             QByteArray("[A]1\r\n[B]2\r\n[C]3\r\n[D]4\r\n\r\n[E]5\r\n[F]6\r\n"));
}

// Every break in a value is normalized to CR LF before escaping, with LF CR counting as two
// breaks, so the entry stays on one line.
void TstZkvStore::lineBreaksInValues_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    QTest::newRow("lf") << "a\nb"
                        << "a\r\nb";
    QTest::newRow("cr") << "a\rb"
                        << "a\r\nb";
    QTest::newRow("cr lf") << "a\r\nb"
                           << "a\r\nb";
    QTest::newRow("lf cr is two breaks") << "a\n\rb"
                                         << "a\r\n\r\nb";
    QTest::newRow("mixed") << "1\n2\r3\r\n4\n\n5"
                           << "1\r\n2\r\n3\r\n4\r\n\r\n5";
    QTest::newRow("at the start") << "\nx"
                                  << "\r\nx";
    QTest::newRow("at the end") << "x\r"
                                << "x\r\n";
    QTest::newRow("only breaks") << "\n\r\r\n"
                                 << "\r\n\r\n\r\n";
}

// A break typed into a multi-line field must not split the entry or the ones after it.
void TstZkvStore::lineBreaksInValues() {
    QFETCH(QString, value);
    QFETCH(QString, stored);
    zkv::select("Breaks");
    zkv::write("First", "1");
    zkv::write("Text", value);
    zkv::write("Next", "after");
    QCOMPARE(zkv::count(), 3);
    QCOMPARE(zkv::read("Text"), stored);
    QCOMPARE(zkv::read("Next"), QStringLiteral("after"));
    // Passing the value as typed, with unnormalized breaks, still finds it at index 1.
    QCOMPARE(zkv::indexOfValue(value), 1);
    // Rewritten in place, the value still takes one line.
    zkv::write("Text", value + value);
    QCOMPARE(zkv::count(), 3);
    QCOMPARE(zkv::read("Text"), stored + stored);
    QCOMPARE(zkv::keyAt(2), QStringLiteral("Next"));
    // Three line feeds on disk mean exactly three lines, since escaped breaks hold none.
    QCOMPARE(readRaw(file("Breaks.ZKV")).count('\n'), 3);
}

// A final empty line is neither counted nor listed by keys, and keyAt on it is empty.
void TstZkvStore::trailingEmptyLine() {
    writeRaw(file("Tail.ZKV"), "[A]1\r\n[B]2\r\n\r\n");
    zkv::select("Tail");
    QCOMPARE(zkv::count(), 2);
    QCOMPARE(zkv::keys(), QStringLiteral("A\r\nB"));
    QCOMPARE(zkv::keyAt(2), QString());
    // Operations other than count, keys, move and write keep the empty line.
    zkv::removeAt(2); // not a counted line
    zkv::removeAt(0);
    QCOMPARE(readRaw(file("Tail.ZKV")), QByteArray("[B]2\r\n\r\n"));
    // Rewriting B drops the trailing empty line.
    zkv::write("B", "3");
    QCOMPARE(readRaw(file("Tail.ZKV")), QByteArray("[B]3\r\n"));

    writeRaw(file("Tail.ZKV"), "[A]1\r\n\r\n");
    // The new key C lands directly after A, and the empty line is gone.
    zkv::write("C", "3");
    QCOMPARE(readRaw(file("Tail.ZKV")), QByteArray("[A]1\r\n[C]3\r\n"));

    writeRaw(file("Tail.ZKV"), "[A]1\r\n[B]2\r\n\r\n");
    // move drops the trailing empty line too.
    zkv::move(1, 0);
    QCOMPARE(readRaw(file("Tail.ZKV")), QByteArray("[B]2\r\n[A]1\r\n"));
}

// Negative indices, indices at or past the count, and unknown keys change nothing, as the
// byte-for-byte comparison with start shows. move(0, 2) takes A out and puts it at index 2, so B
// and C move up.
void TstZkvStore::outOfRangeAndMove() {
    const QByteArray start("[A]1\r\n[B]2\r\n[C]3\r\n");
    writeRaw(file("Move.ZKV"), start);
    zkv::select("Move");
    zkv::removeAt(-1);
    zkv::removeAt(3);
    zkv::move(0, 3);
    zkv::move(-1, 0);
    zkv::remove("missing");
    QCOMPARE(readRaw(file("Move.ZKV")), start);
    QCOMPARE(zkv::keyAt(-1), QString());
    QCOMPARE(zkv::keyAt(3), QString());
    QCOMPARE(zkv::valueAt(3), QString());
    zkv::move(0, 2);
    QCOMPARE(readRaw(file("Move.ZKV")), QByteArray("[B]2\r\n[C]3\r\n[A]1\r\n"));
    zkv::move(2, 0);
    QCOMPARE(readRaw(file("Move.ZKV")), start);
    zkv::remove("B");
    QCOMPARE(readRaw(file("Move.ZKV")), QByteArray("[A]1\r\n[C]3\r\n"));
}

// Value search ignores letter case, Cyrillic included, and compares unescaped values, so X[Y]
// finds x[y]. It needs the whole value and never matches keys: index does not find Index.html, and
// 3 exists only as a key.
void TstZkvStore::indexOfValue() {
    zkv::select("Values");
    zkv::write("1", "a");
    zkv::write("3", "Index.html");
    zkv::write("4", "Привет, ёж");
    zkv::write("5", "x[y]");
    QCOMPARE(zkv::indexOfValue("index.HTML"), 1);
    QCOMPARE(zkv::indexOfValue("ПРИВЕТ, ЁЖ"), 2);
    QCOMPARE(zkv::indexOfValue("X[Y]"), 3);
    QCOMPARE(zkv::indexOfValue("index"), -1);
    QCOMPARE(zkv::indexOfValue("3"), -1);
}

// Accepted are an optional sign, blanks around the number, leading zeros and the full 32-bit
// range. Anything else in the string, hex, fractions, digits of other scripts and values beyond
// int range are rejected.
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

// readInt returns the default only for a missing key and throws Conversion, naming the file, for
// an unparsable value. readIntOr falls back to its default in both cases, and the bulk variants
// behave the same between beginBulk and endBulk.
void TstZkvStore::readInt() {
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    zkv::select("Ints");
    zkv::write("N", value);
    QCOMPARE(zkv::readInt("absent", 5), 5);
    QCOMPARE(zkv::readIntOr("absent", 6), 6);
    QCOMPARE(zkv::readIntOr("N", -99), valid ? expected : -99);
    if (valid) {
        QCOMPARE(zkv::readInt("N", -99), expected);
    } else {
        const auto [kind, message] = errorOf([] { zkv::readInt("N", -99); });
        QCOMPARE(kind, JorvError::Kind::Conversion);
        QVERIFY2(message.contains(QLatin1String("Ints.ZKV")), qPrintable(message));
    }
    zkv::beginBulk();
    QCOMPARE(zkv::bulkReadInt("absent", 7), 7);
    QCOMPARE(zkv::bulkReadIntOr("N", -98), valid ? expected : -98);
    if (valid)
        QCOMPARE(zkv::bulkReadInt("N", -98), expected);
    else
        QCOMPARE(errorOf([] { zkv::bulkReadInt("N", -98); }).first, JorvError::Kind::Conversion);
    zkv::endBulk();
}

// select maps the name as filePath does and creates the .ZKV file if it is missing, but never a
// file under the given name.
void TstZkvStore::selectNames() {
    zkv::select("Bookmarks.txt");
    QCOMPARE(zkv::currentFile(), file("Bookmarks.ZKV"));
    QVERIFY(QFileInfo::exists(file("Bookmarks.ZKV")));
    QVERIFY(!QFileInfo::exists(file("Bookmarks.txt")));

    const QString inFolder = file("sub/y.dat");
    zkv::select(inFolder);
    QCOMPARE(zkv::currentFile(), file("sub/y.ZKV"));
    QVERIFY(QFileInfo(file("sub/y.ZKV")).isFile());

    // Selecting an existing file keeps its contents.
    zkv::write("K", "v");
    // Switching away and back still reads the earlier value, so select does not empty an existing
    // file.
    zkv::select("Program");
    zkv::select(inFolder);
    QCOMPARE(zkv::read("K"), QStringLiteral("v"));
}

// Missing parent folders are created, and the new store starts empty.
void TstZkvStore::selectCreatesMissingParents() {
    zkv::select(file("a/b/c/Закладки.txt"));
    QVERIFY(QFileInfo(file("a/b/c/Закладки.ZKV")).isFile());
    QCOMPARE(zkv::count(), 0);
}

void TstZkvStore::selectFailureThrows() {
    // /proc refuses new folders even to root.
    const auto [kind, message] = errorOf([] { zkv::select("/proc/jorv-no-such/x/Set.txt"); });
    // select throws FileCreate with the mapped .ZKV path, and a later read throws FileOpen.
    QCOMPARE(kind, JorvError::Kind::FileCreate);
    QVERIFY2(message.contains(QLatin1String("/proc/jorv-no-such/x/Set.ZKV")), qPrintable(message));
    QCOMPARE(errorOf([] { zkv::read("A"); }).first, JorvError::Kind::FileOpen);
}

// A fresh file has zero bytes. move and removeAt on the empty store keep it that way, and lookups
// return empty or -1.
void TstZkvStore::newFileIsEmpty() {
    QVERIFY(!zkv::exists("Fresh"));
    zkv::select("Fresh");
    QVERIFY(zkv::exists("Fresh"));
    QCOMPARE(QFileInfo(file("Fresh.ZKV")).size(), 0);
    QCOMPARE(zkv::count(), 0);
    QCOMPARE(zkv::keys(), QString());
    zkv::move(0, 0);
    zkv::removeAt(0);
    QCOMPARE(QFileInfo(file("Fresh.ZKV")).size(), 0);
    QCOMPARE(zkv::keyAt(0), QString());
    QCOMPARE(zkv::indexOfValue("x"), -1);
}

// Once the selected file is deleted, read, write, count and beginBulk all throw FileOpen with the
// path, and write does not recreate the file.
void TstZkvStore::missingCurrentFileThrows() {
    zkv::select("Gone");
    zkv::write("A", "1");
    QVERIFY(QFile::remove(file("Gone.ZKV")));
    const auto [kind, message] = errorOf([] { zkv::read("A"); });
    QCOMPARE(kind, JorvError::Kind::FileOpen);
    QVERIFY2(message.contains(file("Gone.ZKV")), qPrintable(message));
    QCOMPARE(errorOf([] { zkv::write("A", "2"); }).first, JorvError::Kind::FileOpen);
    QCOMPARE(errorOf([] { zkv::count(); }).first, JorvError::Kind::FileOpen);
    QCOMPARE(errorOf([] { zkv::beginBulk(); }).first, JorvError::Kind::FileOpen);
    QVERIFY(!QFileInfo::exists(file("Gone.ZKV")));
}

// [current] names the selected file. false empties it and keeps it selected, true deletes it while
// currentFile still names it, and other stores keep their contents.
void TstZkvStore::resetCurrent() {
    zkv::select("Cur");
    zkv::write("A", "1");
    zkv::select("Other");
    zkv::write("B", "2");
    zkv::select("Cur");
    zkv::reset("[current]", false);
    QCOMPARE(zkv::currentFile(), file("Cur.ZKV"));
    QCOMPARE(QFileInfo(file("Cur.ZKV")).size(), 0);
    QCOMPARE(zkv::count(), 0);
    zkv::write("C", "3");
    QCOMPARE(readRaw(file("Cur.ZKV")), QByteArray("[C]3\r\n"));
    QCOMPARE(readRaw(file("Other.ZKV")), QByteArray("[B]2\r\n"));

    zkv::reset("[current]", true);
    QVERIFY(!QFileInfo::exists(file("Cur.ZKV")));
    QCOMPARE(zkv::currentFile(), file("Cur.ZKV"));
}

// When every character fits Windows-1251, the file is written in that single-byte code with no
// mark, one byte per letter.
void TstZkvStore::cyrillicAsWindows1251Bytes() {
    zkv::select("Ru");
    zkv::write(QStringLiteral("Ключ"), QStringLiteral("Ёж ё №"));
    // К л ю ч, Ё ж, ё, №
    QCOMPARE(readRaw(file("Ru.ZKV")), QByteArray("[\xCA\xEB\xFE\xF7]\xA8\xE6 \xB8 \xB9\r\n"));
    QCOMPARE(zkv::read(QStringLiteral("Ключ")), QStringLiteral("Ёж ё №"));
    QCOMPARE(zkv::keys(), QStringLiteral("Ключ"));
}

// The bytes of an existing line come back unchanged when another line is added.
void TstZkvStore::undefinedByteRoundTrips() {
    const QByteArray line("[A]\x98\xFF\x80\r\n");
    writeRaw(file("Raw.ZKV"), line);
    zkv::select("Raw");
    zkv::write("B", "1");
    QCOMPARE(readRaw(file("Raw.ZKV")), line + "[B]1\r\n");
}

// A character outside Windows-1251 switches the whole file, earlier lines included, to UTF-8 with
// the mark. Removing that entry brings back the single-byte form.
void TstZkvStore::characterOutside1251WritesUtf8() {
    zkv::select("Wide");
    zkv::write("A", QStringLiteral("Ёж"));
    zkv::write("B", QStringLiteral("✓ 漢字 \U0001F600"));
    QCOMPARE(readRaw(file("Wide.ZKV")),
             kBom + QStringLiteral("[A]Ёж\r\n[B]✓ 漢字 \U0001F600\r\n").toUtf8());
    QCOMPARE(zkv::read("A"), QStringLiteral("Ёж"));
    QCOMPARE(zkv::read("B"), QStringLiteral("✓ 漢字 \U0001F600"));
    // Once nothing needs it any more, the file is Windows-1251 again.
    zkv::remove("B");
    QCOMPARE(readRaw(file("Wide.ZKV")), QByteArray("[A]\xA8\xE6\r\n"));
}

// A file with the mark is read as UTF-8 and stays UTF-8 with the mark when a line is added.
void TstZkvStore::bomFileIsReadAsUtf8() {
    writeRaw(file("Bom.ZKV"), kBom + QStringLiteral("[A]漢字\r\n[Б]Ёж\r\n").toUtf8());
    zkv::select("Bom");
    QCOMPARE(zkv::read("A"), QStringLiteral("漢字"));
    QCOMPARE(zkv::read(QStringLiteral("Б")), QStringLiteral("Ёж"));
    QCOMPARE(zkv::keys(), QStringLiteral("A\r\nБ"));
    zkv::write("C", "3");
    QCOMPARE(readRaw(file("Bom.ZKV")),
             kBom + QStringLiteral("[A]漢字\r\n[Б]Ёж\r\n[C]3\r\n").toUtf8());
}

// A Windows-1251 file that began with the bytes of the mark would be read back as UTF-8.
void TstZkvStore::bomLookalikeNotWrittenAs1251() {
    const QString first = QStringLiteral("п»їx");
    writeRaw(file("Look.ZKV"), kBom + (first + QStringLiteral("\r\n[A]1\r\n")).toUtf8());
    zkv::select("Look");
    // The rewrite keeps UTF-8 with the mark rather than the single-byte form. The first line has
    // no key but still counts, so count is 3.
    zkv::write("B", "2");
    QCOMPARE(readRaw(file("Look.ZKV")),
             kBom + (first + QStringLiteral("\r\n[A]1\r\n[B]2\r\n")).toUtf8());
    QCOMPARE(zkv::count(), 3);
    QCOMPARE(zkv::read("A"), QStringLiteral("1"));
}

// An atomic write first writes a temporary file named after the file with a suffix. Beside a
// file whose name is as long as the file system allows, that name is too long, whoever runs.
void TstZkvStore::failedWriteKeepsOldFile() {
    // 251 letters plus .ZKV make a 255-character name. select maps a .ZKV name to itself, so the
    // store uses this exact file.
    const QString path = file(QString(255 - 4, QLatin1Char('s')) + QStringLiteral(".ZKV"));
    writeRaw(path, "[A]1\r\n");
    zkv::select(path);
    QCOMPARE(zkv::read("A"), QStringLiteral("1"));
    // The write fails with FileWrite and a message naming the path.
    const auto [kind, message] = errorOf([] { zkv::write("A", "2"); });
    QCOMPARE(kind, JorvError::Kind::FileWrite);
    QVERIFY2(message.contains(path), qPrintable(message));
    // An emptying reset fails the same way, and afterwards both the file bytes and the value read
    // from it are unchanged.
    QCOMPARE(errorOf([] { zkv::reset("[current]", false); }).first, JorvError::Kind::FileWrite);
    QCOMPARE(readRaw(path), QByteArray("[A]1\r\n"));
    QCOMPARE(zkv::read("A"), QStringLiteral("1"));
    // No temporary file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 1);
}

// beginBulk takes a copy of the file. Later writes still reach the disk and read sees them, but
// bulkRead and bulkReadInt answer from the copy until endBulk.
void TstZkvStore::bulkModeDoesNotSeeLaterWrites() {
    zkv::select("Program");
    zkv::write("A", "1");
    zkv::write("N", "5");
    zkv::beginBulk();
    zkv::write("A", "2");
    zkv::write("New", "x");
    QCOMPARE(zkv::bulkRead("A"), QStringLiteral("1"));
    QString value = QStringLiteral("untouched");
    QVERIFY(!zkv::bulkRead("New", value));
    QCOMPARE(value, QStringLiteral("untouched"));
    QCOMPARE(zkv::bulkReadInt("N", 0), 5);
    QCOMPARE(zkv::read("A"), QStringLiteral("2"));
    QCOMPARE(readRaw(file("Program.ZKV")), QByteArray("[A]2\r\n[N]5\r\n[New]x\r\n"));
    zkv::endBulk();
    // Outside a bulk block a bulk read reads the file.
    QCOMPARE(zkv::bulkRead("A"), QStringLiteral("2"));
    QVERIFY(zkv::bulkRead("New", value));
    QCOMPARE(value, QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(TstZkvStore)
#include "tst_zkvstore.moc"
