/*
 * Exercises the textutil helpers through Qt Test data-driven slots: each *_data slot fills a table
 * of rows, and its partner fetches the columns and compares the helper's result row by row. The
 * rows cover replacement and case, delimited fields and parts, 1-based search, digit and word
 * extraction, boolean and integer parsing, Russian/English keyboard swapping, time stamps, path
 * parts and relative paths, percent-encoding for addresses, file and folder operations, size
 * texts, and colours in web, identifier, name, hue and HSB forms. Colour values keep red in the
 * low byte, as the webColour and colourFromWeb rows show. Slots share no state; filesAndFolders'
 * temporary folder lives only within that slot.
 */
#include "foundation/textutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace textutil;

// Each slot named X_data supplies rows for slot X, which QTest runs once per row.
class TestTextUtil : public QObject {
    Q_OBJECT
private slots:
    void replaceAllTexts_data();
    void replaceAllTexts();
    void caseKeepsLength();
    void fields_data();
    void fields();
    void parts_data();
    void parts();
    void startsAndFind();
    void smallTextOperations();
    void digits_data();
    void digits();
    void wordRuns_data();
    void wordRuns();
    void integerWithDefault_data();
    void integerWithDefault();
    void booleans_data();
    void booleans();
    void listIndexAndUpperChar();
    void keyboardTables();
    void keyboardSwap_data();
    void keyboardSwap();
    void timeStampFormat();
    void pathParts_data();
    void pathParts();
    void relative_data();
    void relative();
    void pathForAddress_data();
    void pathForAddress();
    void filesAndFolders();
    void sizeTexts_data();
    void sizeTexts();
    void webColours_data();
    void webColours();
    void colourFromWebText_data();
    void colourFromWebText();
    void switchLength_data();
    void switchLength();
    void hexToInteger_data();
    void hexToInteger();
    void colourNames_data();
    void colourNames();
    void identifiersAndParsing_data();
    void identifiersAndParsing();
    void hue_data();
    void hue();
    void hsbValues_data();
    void hsbValues();
};

void TestTextUtil::replaceAllTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<int>("resultCase");
    QTest::addColumn<QString>("expected");
    // ResultCase travels through an int column and is cast back in replaceAllTexts, so Keep is
    // stored as its int value.
    const int keep = int(ResultCase::Keep);
    // Trace: in "aab" the match "ab" at index 1 becomes "b", giving "ab"; the scan resumes after
    // the inserted text, so the newly formed "ab" is not matched again.
    QTest::newRow("scans on after insert") << "aab"
                                           << "ab"
                                           << "b" << false << keep << "ab";
    // Each "a" becomes "aa" exactly once; the scan must skip the inserted text or it would keep
    // matching its own output.
    QTest::newRow("replacement holds search") << "a-a"
                                              << "a"
                                              << "aa" << false << keep << "aa-aa";
    QTest::newRow("exact case") << "Ab ab"
                                << "ab"
                                << "x" << false << keep << "Ab x";
    QTest::newRow("ignore case") << "Ab aB"
                                 << "ab"
                                 << "x" << true << keep << "x x";
    QTest::newRow("ignore case cyrillic") << "Привет привет"
                                          << "ПРИВЕТ"
                                          << "мир" << true << keep << "мир мир";
    // Upper and Lower recase the whole result, not only the replacements: "тест" outside the match
    // comes back as "ТЕСТ".
    QTest::newRow("upper result") << "тест ab"
                                  << "ab"
                                  << "ё" << false << int(ResultCase::Upper) << "ТЕСТ Ё";
    QTest::newRow("lower result") << "ТЕСТ AB"
                                  << "AB"
                                  << "Ё" << false << int(ResultCase::Lower) << "тест ё";
    // An empty search leaves the text unchanged rather than matching between every character.
    QTest::newRow("empty search") << "abc"
                                  << ""
                                  << "x" << false << keep << "abc";
    QTest::newRow("delete") << "a b c"
                            << " "
                            << "" << false << keep << "abc";
}

void TestTextUtil::replaceAllTexts() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(bool, ignoreCase);
    QFETCH(int, resultCase);
    QFETCH(QString, expected);
    QCOMPARE(replaceAll(text, search, replacement, ignoreCase, ResultCase(resultCase)), expected);
}

void TestTextUtil::caseKeepsLength() {
    // "ß" upper-cases to "SS" as a whole string; per character the length must stay.
    const QString text = QStringLiteral("straße ёЁ Ωμ");
    QCOMPARE(upperCase(text).size(), text.size());
    // ё and Ё lie outside the contiguous а–я block, so these rows check that they are mapped too.
    QCOMPARE(upperCase(QStringLiteral("ёлка abc")), QStringLiteral("ЁЛКА ABC"));
    QCOMPARE(lowerCase(QStringLiteral("ЁЛКА ABC")), QStringLiteral("ёлка abc"));
}

void TestTextUtil::fields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << "a*b*c" << 0 << "a";
    QTest::newRow("middle") << "a*b*c" << 1 << "b";
    QTest::newRow("last") << "a*b*c" << 2 << "c";
    // Indexes are 0-based; one past the last field, or a negative index as in the last row, yields
    // an empty string.
    QTest::newRow("past end") << "a*b*c" << 3 << "";
    // Adjacent separators enclose an empty field, which still counts toward the index, so "c" is
    // field 2.
    QTest::newRow("empty field") << "a**c" << 1 << "";
    QTest::newRow("after empty field") << "a**c" << 2 << "c";
    QTest::newRow("leading separator") << "*a" << 0 << "";
    QTest::newRow("after leading separator") << "*a" << 1 << "a";
    QTest::newRow("trailing separator") << "a*" << 1 << "";
    QTest::newRow("no separator") << "abc" << 0 << "abc";
    QTest::newRow("negative") << "a*b" << -1 << "";
}

void TestTextUtil::fields() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(field(text, u'*', index), expected);
}

void TestTextUtil::parts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("expected");
    // "¤¬" is a two-character delimiter, so the delimiter is matched as a whole string.
    QTest::newRow("plain") << "a¤¬b¤¬c"
                           << "¤¬" << QStringList{"a", "b", "c"};
    QTest::newRow("empty middle") << "a||c"
                                  << "|" << QStringList{"a", "", "c"};
    // A single trailing delimiter ends the last part without opening an empty one; with two, only
    // the last is dropped, leaving one empty part.
    QTest::newRow("final delimiter adds no line") << "a|b|"
                                                  << "|" << QStringList{"a", "b"};
    QTest::newRow("two final delimiters") << "a||"
                                          << "|" << QStringList{"a", ""};
    // A CR LF inside the text also ends a part, so "a\r\nb|c" gives three parts.
    QTest::newRow("line breaks in text split too") << "a\r\nb|c"
                                                   << "|" << QStringList{"a", "b", "c"};
    QTest::newRow("empty text") << ""
                                << "|" << QStringList{};
    // An empty delimiter does not split, and the whole text is the only part.
    QTest::newRow("empty delimiter") << "a|b"
                                     << "" << QStringList{"a|b"};
}

void TestTextUtil::parts() {
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, expected);
    QCOMPARE(partsByDelimiter(text, delimiter), expected);
    // partByDelimiter must agree with partsByDelimiter at every index, and give an empty string
    // one past the end and at -1.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(partByDelimiter(text, delimiter, i), expected[i]);
    QCOMPARE(partByDelimiter(text, delimiter, int(expected.size())), QString());
    QCOMPARE(partByDelimiter(text, delimiter, -1), QString());
}

void TestTextUtil::startsAndFind() {
    // startsWith compares case-sensitively and fails when the prefix is longer than the text.
    QVERIFY(startsWith("<table>", "<tab"));
    QVERIFY(!startsWith("<table>", "<TAB"));
    QVERIFY(!startsWith("<t", "<table"));
    // startsWithAt takes a 1-based position: "<" is the third character of "ab<td>", so 3 matches
    // and 2 does not; position 0 never matches.
    QVERIFY(startsWithAt("ab<td>", "<td", 3));
    QVERIFY(!startsWithAt("ab<td>", "<td", 2));
    QVERIFY(!startsWithAt("ab<td>", "<td>x", 3));
    QVERIFY(!startsWithAt("ab", "a", 0));

    // find takes the needle first and returns a 1-based position, ignoring case unless the third
    // argument is true; in "вот привет", "при" starts at the fifth character. Not found and an
    // empty needle both give -1.
    QCOMPARE(find("b", "abc"), 2);
    QCOMPARE(find("B", "abc"), 2);
    QCOMPARE(find("B", "abc", true), -1);
    QCOMPARE(find("ПРИ", "вот привет"), 5);
    QCOMPARE(find("x", "abc"), -1);
    QCOMPARE(find("", "abc"), -1);
}

void TestTextUtil::smallTextOperations() {
    // Each run of the given character shrinks to one, and a single trailing blank stays.
    QCOMPARE(collapseRepeats("a  b    c ", u' '), QStringLiteral("a b c "));
    QCOMPARE(collapseRepeats("xx", u'x'), QStringLiteral("x"));
    QCOMPARE(collapseRepeats("abc", u' '), QStringLiteral("abc"));

    // trimC strips blanks and control characters, here \x01 too, from both ends, but not the
    // no-break space U+00A0.
    QCOMPARE(trimC(QStringLiteral("\t\r\n a b \x01")), QStringLiteral("a b"));
    QCOMPARE(trimC(QStringLiteral(" \t \r\n")), QString());
    QCOMPARE(trimC(QString()), QString());
    QCOMPARE(trimC(QStringLiteral("\u00A0x\u00A0")), QStringLiteral("\u00A0x\u00A0"));

    QString text = QStringLiteral("a\r\n\r\n");
    // One call removes only one final CR LF.
    dropFinalLineBreak(text);
    QCOMPARE(text, QStringLiteral("a\r\n"));
    // withoutFinalLineBreak removes a final CR LF only; a lone LF stays.
    QCOMPARE(withoutFinalLineBreak("a\n"), QStringLiteral("a\n"));
    QCOMPARE(withoutFinalLineBreak("a\r\n"), QStringLiteral("a"));

    // Each break character becomes one blank, so CR LF becomes two and the length is kept.
    QCOMPARE(lineBreaksToBlanks("a\r\nb\rc\nd"), QStringLiteral("a  b c d"));

    QCOMPARE(reversed("абв1"), QStringLiteral("1вба"));
    // The surrogate pair of U+1F600 must keep its order when the string is reversed, or it would
    // split into two lone surrogates.
    const QString smile = QString::fromUcs4(U"a\U0001F600b");
    QCOMPARE(reversed(smile), QString::fromUcs4(U"b\U0001F600a"));
}

void TestTextUtil::digits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Digits are kept in order, and a minus survives only once and only before the first digit; a
    // text with no digit, even one with a lone minus, gives "0".
    QTest::newRow("pixels") << "120px"
                            << "120";
    QTest::newRow("minus first") << "-12a3"
                                 << "-123";
    QTest::newRow("minus after digit dropped") << "1-2"
                                               << "12";
    QTest::newRow("leading junk") << "ab-5"
                                  << "-5";
    QTest::newRow("second minus dropped") << "--5"
                                          << "-5";
    QTest::newRow("nothing") << "abc"
                             << "0";
    QTest::newRow("lone minus") << "x-y"
                                << "0";
    QTest::newRow("empty") << ""
                           << "0";
}

void TestTextUtil::digits() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(digitsOf(text), expected);
}

void TestTextUtil::wordRuns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<QStringList>("expected");
    // Runs are made of letters, digits and hyphens; the final run is always appended, so a text
    // ending in "!" gives an empty last entry, as does an empty text.
    QTest::newRow("cyrillic and latin")
        << "Привет, world-wide web2!" << 1 << QStringList{"Привет", "world-wide", "web2", ""};
    QTest::newRow("yo counts as a letter") << "ёлка Ёж" << 1 << QStringList{"ёлка", "Ёж"};
    // Runs shorter than minLength are dropped except the final one, so "a" goes but "d" stays.
    QTest::newRow("short runs dropped, last kept")
        << "a bb ccc d" << 2 << QStringList{"bb", "ccc", "d"};
    // Only Latin and Cyrillic letters join a run, so "ß" splits "straße".
    QTest::newRow("other scripts split") << "straße" << 1 << QStringList{"stra", "e"};
    // The first word uses Latin "i" and stays whole; U+0456 in the second word splits it.
    QTest::newRow("latin i joins, ukrainian i splits")
        << "мiсто м\u0456ст" << 1 << QStringList{"мiсто", "м", "ст"};
    QTest::newRow("empty text") << "" << 3 << QStringList{""};
}

void TestTextUtil::wordRuns() {
    QFETCH(QString, text);
    QFETCH(int, minLength);
    QFETCH(QStringList, expected);
    QCOMPARE(words(text, minLength), expected);
}

void TestTextUtil::integerWithDefault_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // toIntDefault accepts only plain decimal digits: a sign, a blank, a letter or a value too
    // large for int gives the default -5.
    QTest::newRow("digits") << "120" << 120;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("empty") << "" << -5;
    QTest::newRow("negative") << "-3" << -5;
    QTest::newRow("inner minus") << "1-2" << -5;
    QTest::newRow("letters") << "12px" << -5;
    QTest::newRow("blank") << " 12" << -5;
    QTest::newRow("plus") << "+12" << -5;
    QTest::newRow("overflow") << "99999999999" << -5;
}

void TestTextUtil::integerWithDefault() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(toIntDefault(text, -5), expected);
}

void TestTextUtil::booleans_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    // Only the exact forms listed here read as true; "2", a leading blank or "okay" is false.
    for (const char *yes : {"1", "T", "t", "Y", "y", "TRUE", "True", "YES", "yes", "OK", "ok"})
        QTest::newRow(yes) << yes << true;
    for (const char *no : {"0", "", "F", "false", "no", "2", " 1", "okay"})
        QTest::newRow(*no ? no : "empty") << no << false;
}

void TestTextUtil::booleans() {
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(textToBool(text), expected);
    // boolToText must write text that textToBool reads back, and boolToSign maps true to 1 and
    // false to -1.
    QCOMPARE(textToBool(boolToText(expected)), expected);
    QCOMPARE(boolToSign(expected), expected ? 1 : -1);
}

void TestTextUtil::listIndexAndUpperChar() {
    const QStringList list{"a", "b", "B", "b"};
    // The search is case-sensitive and returns the first match: "b" is found at 1, not at its
    // later duplicate 3.
    QCOMPARE(indexInList(list, "b"), 1);
    QCOMPARE(indexInList(list, "B"), 2);
    QCOMPARE(indexInList(list, "c"), -1);
    QCOMPARE(indexInList({}, "a"), -1);

    // upperChar maps Latin and Cyrillic letters, ё included, and returns digits and capitals
    // unchanged.
    QCOMPARE(upperChar(u'a'), QChar(u'A'));
    QCOMPARE(upperChar(u'я'), QChar(u'Я'));
    QCOMPARE(upperChar(u'ё'), QChar(u'Ё'));
    QCOMPARE(upperChar(u'5'), QChar(u'5'));
    QCOMPARE(upperChar(u'Z'), QChar(u'Z'));
}

void TestTextUtil::keyboardTables() {
    // Both tables hold 95 keys aligned by position: a swap maps the character at position i of one
    // table to position i of the other.
    QCOMPARE(russianKeys().size(), 95);
    QCOMPARE(englishKeys().size(), 95);
    // Spot checks at the table's block boundaries (1-based positions).
    const auto at = [](const QString &keys, int position) { return keys[position - 1]; };
    QCOMPARE(at(russianKeys(), 14), QChar(u'№'));
    QCOMPARE(at(englishKeys(), 14), QChar(u'#'));
    QCOMPARE(at(russianKeys(), 26), QChar(u'Ё'));
    QCOMPARE(at(englishKeys(), 27), QChar(u'`'));
    QCOMPARE(at(russianKeys(), 51), QChar(u'/'));
    QCOMPARE(at(englishKeys(), 51), QChar(u'|'));
    QCOMPARE(at(russianKeys(), 61), QChar(u','));
    QCOMPARE(at(englishKeys(), 61), QChar(u'?'));
    QCOMPARE(at(russianKeys(), 84), QChar(u'э'));
    QCOMPARE(at(englishKeys(), 84), QChar(u'\''));
    QCOMPARE(at(russianKeys(), 85), QChar(u'\\'));
    QCOMPARE(at(russianKeys(), 95), QChar(u'.'));
    QCOMPARE(at(englishKeys(), 95), QChar(u'/'));
    // Each table lists every key once, so the swap is reversible.
    for (const QString *keys : {&russianKeys(), &englishKeys()}) {
        // indexOf returns the first occurrence, so equality with i at every position shows that no
        // character repeats.
        for (qsizetype i = 0; i < keys->size(); ++i)
            QCOMPARE(keys->indexOf(keys->at(i)), i);
    }
}

void TestTextUtil::keyboardSwap_data() {
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    QTest::newRow("word") << "привет"
                          << "ghbdtn";
    // Capitals map to capitals, and Russian punctuation maps to the English character at the same
    // position: "," gives "?" and "." gives "/".
    QTest::newRow("capitals and punctuation") << "ПРИВЕТ, Б.Ж"
                                              << "GHBDTN? </:";
    QTest::newRow("quote and numero") << "\"№;%:?"
                                      << "@#$%^&";
    QTest::newRow("yo") << "Ёё"
                        << "~`";
    QTest::newRow("brackets") << "хъХЪжэЖЭбюБЮ"
                              << "[]{};':\",.<>";
    // The Russian "/" pairs with the English "|", while the backslash maps to itself.
    QTest::newRow("slashes") << "/\\"
                             << "|\\";
}

void TestTextUtil::keyboardSwap() {
    QFETCH(QString, russian);
    QFETCH(QString, english);
    // Both directions are checked for each row, so the two swaps must be inverses on these texts.
    QCOMPARE(russianToEnglish(russian), english);
    QCOMPARE(englishToRussian(english), russian);
    QCOMPARE(englishToRussian("ghbdtn"), QStringLiteral("привет"));
    // Characters of no table pass through.
    QCOMPARE(russianToEnglish("€\t"), QStringLiteral("€\t"));
}

void TestTextUtil::timeStampFormat() {
    // The stamp is day.month.two-digit year, underscore, hour.minute, underscore, then seconds and
    // milliseconds run together as five digits: 9 s and 45 ms give "09045".
    const QDateTime time(QDate(2024, 3, 5), QTime(7, 8, 9, 45));
    QCOMPARE(timeStamp(time), QStringLiteral("05.03.24_07.08_09045"));
    // Without an argument timeStamp uses the current time, so only its shape is checked.
    QVERIFY(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d\\d_\\d\\d\\.\\d\\d_\\d{5}$")
                .match(timeStamp())
                .hasMatch());
}

void TestTextUtil::pathParts_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("stem");
    QTest::newRow("simple") << "/site/index.html"
                            << "html"
                            << "index";
    QTest::newRow("two dots") << "/site/a.tar.gz"
                              << "gz"
                              << "a.tar";
    // Only the last path component is examined: a dot in a folder name gives no extension, and a
    // name without an extension gives an empty stem, not the whole name.
    QTest::newRow("dot in folder only") << "/my.site/readme"
                                        << ""
                                        << "";
    QTest::newRow("no folder") << "style.css"
                               << "css"
                               << "style";
    // A backslash also counts as a folder separator.
    QTest::newRow("backslash folder") << "C:\\my.site\\readme"
                                      << ""
                                      << "";
    // A leading dot starts the extension, so ".bashrc" has the extension "bashrc" and an empty
    // stem.
    QTest::newRow("hidden file") << "/home/u/.bashrc"
                                 << "bashrc"
                                 << "";
    // A trailing dot gives an empty extension but still cuts the stem at the dot.
    QTest::newRow("trailing dot") << "/a/b."
                                  << ""
                                  << "b";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestTextUtil::pathParts() {
    QFETCH(QString, path);
    QFETCH(QString, ext);
    QFETCH(QString, stem);
    QCOMPARE(extension(path), ext);
    QCOMPARE(nameWithoutExtension(path), stem);
}

void TestTextUtil::relative_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("encodeBlanks");
    QTest::addColumn<QString>("expected");
    // The result climbs with ".." from the document's folder to the shared one: "/site/" is
    // common, so it goes up once from "pages" and then down into "img/a.gif".
    QTest::newRow("sibling folder") << "/site/pages/index.html"
                                    << "/site/img/a.gif" << false << "../img/a.gif";
    // With encodeBlanks a blank becomes %20, and letter case is left as it is.
    QTest::newRow("subfolder, blanks, case kept")
        << "/site/pages/index.html"
        << "/site/pages/img/My Pic.gif" << true << "img/My%20Pic.gif";
    QTest::newRow("blanks kept without flag") << "/site/pages/index.html"
                                              << "/site/pages/My Pic.gif" << false << "My Pic.gif";
    QTest::newRow("two levels up") << "/site/a/b/x.html"
                                   << "/site/img/x.gif" << false << "../../img/x.gif";
    QTest::newRow("same folder") << "/site/index.html"
                                 << "/site/style.css" << false << "style.css";
    // A target that is the document's own folder yields an empty path.
    QTest::newRow("the folder itself") << "/site/index.html"
                                       << "/site/" << false << "";
    // Folders are compared by whole name: "ab" and "abc" differ even though one is a prefix of the
    // other.
    QTest::newRow("shared name prefix") << "/site/ab/x.html"
                                        << "/site/abc/y.gif" << false << "../abc/y.gif";
    // Sharing only the leading "/" still produces a relative path.
    QTest::newRow("only the root shared") << "/site/x.html"
                                          << "/other/y.gif" << false << "../other/y.gif";
    // The comparison is case-sensitive, so "/Site" and "/site" count as different folders.
    QTest::newRow("case differs") << "/Site/x.html"
                                  << "/site/y.gif" << false << "../site/y.gif";
    // When the paths share nothing, or the document has no folder, the target comes back
    // unchanged, blanks included, despite encodeBlanks.
    QTest::newRow("nothing shared") << "/site/x.html"
                                    << "img/My Pic.gif" << true << "img/My Pic.gif";
    QTest::newRow("document without folder") << "new.html"
                                             << "/site/My Pic.gif" << true << "/site/My Pic.gif";
}

void TestTextUtil::relative() {
    QFETCH(QString, document);
    QFETCH(QString, target);
    QFETCH(bool, encodeBlanks);
    QFETCH(QString, expected);
    QCOMPARE(relativePath(document, target, encodeBlanks), expected);
}

void TestTextUtil::pathForAddress_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Letters of any case, digits, "/", ".." and the punctuation in the next row pass unchanged.
    QTest::newRow("plain kept") << "img/Logo.PNG"
                                << "img/Logo.PNG";
    QTest::newRow("folders up kept") << "../../a-b_c.d~e/f+g=h,i;j!k@l$m*.gif"
                                     << "../../a-b_c.d~e/f+g=h,i;j!k@l$m*.gif";
    QTest::newRow("Cyrillic and case kept") << "Фото/Ёлка.JPG"
                                            << "Фото/Ёлка.JPG";
    QTest::newRow("blank") << "My Pic.gif"
                           << "My%20Pic.gif";
    // Quotes, parentheses, angle brackets, "#", "?" and "&" are encoded, so the path cannot close
    // an attribute or a url(), cut off the address, or be read as a tag or an entity.
    QTest::newRow("attribute breakout") << "x\"onerror=\"alert(1)\".png"
                                        << "x%22onerror=%22alert%281%29%22.png";
    QTest::newRow("single quote") << "it's.png"
                                  << "it%27s.png";
    QTest::newRow("tags") << "<b>.png"
                          << "%3Cb%3E.png";
    QTest::newRow("url() closer") << "a).css"
                                  << "a%29.css";
    QTest::newRow("fragment and query signs") << "a#b?c.png"
                                              << "a%23b%3Fc.png";
    // The percent sign itself is encoded, so "100%20.png" stays a literal name instead of decoding
    // to "100 .png".
    QTest::newRow("percent, never left to look like an escape") << "100%20.png"
                                                                << "100%2520.png";
    QTest::newRow("ampersand as in an entity") << "a&copy.png"
                                               << "a%26copy.png";
    QTest::newRow("backslash, backtick, brackets, braces, bar, caret")
        << "a\\b`c[d]e{f}g|h^i"
        << "a%5Cb%60c%5Bd%5De%7Bf%7Dg%7Ch%5Ei";
    // Non-ASCII characters that are encoded are written as their UTF-8 bytes: U+0085 becomes
    // %C2%85, and U+3000 becomes %E3%80%80.
    QTest::newRow("control characters")
        << QString::fromUtf16(u"a\tb\nc\x7f\x85.png") << "a%09b%0Ac%7F%C2%85.png";
    QTest::newRow("no-break and wide blanks")
        << QString::fromUtf16(u"a\u00a0b\u3000c") << "a%C2%A0b%E3%80%80c";
    QTest::newRow("right-to-left override hides the extension")
        << QString::fromUtf16(u"a\u202egnp.exe") << "a%E2%80%AEgnp.exe";
    // Characters outside the basic plane are kept raw, as Cyrillic is.
    QTest::newRow("character beyond the basic plane kept")
        << QString::fromUtf16(u"\U0001F600.png") << QString::fromUtf16(u"\U0001F600.png");
    QTest::newRow("empty") << ""
                           << "";
}

void TestTextUtil::pathForAddress() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const QString encoded = textutil::pathForAddress(path);
    QCOMPARE(encoded, expected);
    // Nothing is lost: decoding gives the name back.
    QCOMPARE(QUrl::fromPercentEncoding(encoded.toUtf8()), path);
}

void TestTextUtil::filesAndFolders() {
    // withFinalSeparator appends "/" only when it is missing, and leaves an empty path empty.
    QCOMPARE(withFinalSeparator("/a"), QStringLiteral("/a/"));
    QCOMPARE(withFinalSeparator("/a/"), QStringLiteral("/a/"));
    QCOMPARE(withFinalSeparator(""), QString());

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = withFinalSeparator(temp.path());
    // QVERIFY and QCOMPARE inside the lambda return only from the lambda, so a failed write
    // records a failure while the slot goes on.
    const auto write = [](const QString &path, const QByteArray &data) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(data), data.size());
    };
    // The tree holds files with and without extensions, a hidden file and nested folders;
    // outside.txt lies beyond it and later shows whether deletion followed links.
    QVERIFY(QDir().mkpath(root + "tree/sub/deeper"));
    write(root + "tree/b.html", "12345");
    write(root + "tree/a.html", "");
    write(root + "tree/c.css", "x");
    write(root + "tree/.hidden.html", "x");
    write(root + "tree/noext", "x");
    write(root + "tree/sub/d.html", "x");
    write(root + "tree/sub/deeper/e.txt", "x");
    write(root + "outside.txt", "keep");

    // filesOfFolder returns sorted plain names from the folder itself only, so sub/d.html is
    // absent; hidden files match, and "*.*" also matches "noext".
    QCOMPARE(filesOfFolder(root + "tree", "*.html"),
             (QStringList{".hidden.html", "a.html", "b.html"}));
    QCOMPARE(filesOfFolder(root + "tree", "*.*"),
             (QStringList{".hidden.html", "a.html", "b.html", "c.css", "noext"}));
    // A missing folder yields an empty list.
    QCOMPARE(filesOfFolder(root + "missing", "*"), QStringList());

    // fileSize gives 0 for an empty file and -1 both for a missing path and for a folder.
    QCOMPARE(fileSize(root + "tree/b.html"), 5);
    QCOMPARE(fileSize(root + "tree/a.html"), 0);
    QCOMPARE(fileSize(root + "tree/none"), -1);
    QCOMPARE(fileSize(root + "tree"), -1);
    QVERIFY(!fileDateText(root + "tree/b.html").isEmpty());
    QCOMPARE(fileDateText(root + "tree/none"), QString());

    // longPath resolves ".." to the canonical path, and returns empty when the file does not
    // exist.
    QCOMPARE(longPath(root + "tree/sub/../b.html"),
             QFileInfo(root + "tree/b.html").canonicalFilePath());
    QCOMPARE(longPath(root + "tree/none"), QString());

    // Read-only file and a read-only folder inside the tree; a link out of the tree.
    QVERIFY(QFile::setPermissions(root + "tree/c.css", QFile::ReadOwner));
    // link.txt points outside the tree and rootlink points to the folder holding the tree, so a
    // deletion that followed links would reach outside.txt or loop back into the tree.
    QVERIFY(QFile::link(root + "outside.txt", root + "tree/sub/link.txt"));
    QVERIFY(QFile::link(root, root + "tree/sub/rootlink"));
    // Without write permission on deeper, e.txt cannot be unlinked from it, which deleteFolderTree
    // must cope with.
    QVERIFY(QFile::setPermissions(root + "tree/sub/deeper", QFile::ReadOwner | QFile::ExeOwner));

    // deleteFile removes a read-only file and returns false once the file is gone.
    QVERIFY(deleteFile(root + "tree/c.css"));
    QVERIFY(!QFileInfo::exists(root + "tree/c.css"));
    QVERIFY(!deleteFile(root + "tree/c.css"));

    // The whole tree must go while outside.txt keeps its 4 bytes, so the links were removed rather
    // than followed; a second call on the missing tree returns false.
    QVERIFY(deleteFolderTree(root + "tree"));
    QVERIFY(!QFileInfo::exists(root + "tree"));
    QCOMPARE(fileSize(root + "outside.txt"), 4);
    QVERIFY(!deleteFolderTree(root + "tree"));
}

void TestTextUtil::sizeTexts_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("comma");
    QTest::addColumn<QString>("point");
    // sizeText divides by 1024 and shows up to two decimals with trailing zeros dropped, in кбайт
    // below 1048576 bytes and in Мбайт from there on.
    QTest::newRow("kilobyte and a half") << qint64(1536) << "1,5 кбайт"
                                         << "1.5 кбайт";
    QTest::newRow("one megabyte") << qint64(1048576) << "1 Мбайт"
                                  << "1 Мбайт";
    QTest::newRow("zero") << qint64(0) << "0 кбайт"
                          << "0 кбайт";
    // 100 / 1024 = 0.0977, which rounds to 0.10 and is shown as 0.1.
    QTest::newRow("small") << qint64(100) << "0,1 кбайт"
                           << "0.1 кбайт";
    // 1300 / 1024 = 1.2695, which rounds to 1.27.
    QTest::newRow("two decimals") << qint64(1300) << "1,27 кбайт"
                                  << "1.27 кбайт";
    // 128 / 1024 = 0.125 exactly, and the half rounds up to 0.13.
    QTest::newRow("half rounds up") << qint64(128) << "0,13 кбайт"
                                    << "0.13 кбайт";
    QTest::newRow("leading decimal zero") << qint64(1034) << "1,01 кбайт"
                                          << "1.01 кбайт";
    // 1048575 bytes is 1023.999 kbytes, rounded to 1024, yet the unit stays кбайт because the
    // switch depends on the byte count.
    QTest::newRow("just below a megabyte") << qint64(1048575) << "1024 кбайт"
                                           << "1024 кбайт";
    // Five megabytes plus 262144 bytes, a quarter megabyte, give 5.25.
    QTest::newRow("megabytes") << qint64(5 * 1048576 + 262144) << "5,25 Мбайт"
                               << "5.25 Мбайт";
    // No digit grouping is applied, even in the Russian locale.
    QTest::newRow("no thousands separator") << qint64(12345) * 1048576 << "12345 Мбайт"
                                            << "12345 Мбайт";
}

void TestTextUtil::sizeTexts() {
    QFETCH(qint64, bytes);
    QFETCH(QString, comma);
    QFETCH(QString, point);
    QCOMPARE(sizeText(bytes, QLocale(QLocale::Russian, QLocale::Russia)), comma);
    QCOMPARE(sizeText(bytes, QLocale::c()), point);
    // The default follows the system's separator.
    QString expected = point;
    expected.replace(u'.', QLocale::system().decimalPoint());
    QCOMPARE(sizeText(bytes), expected);
}

void TestTextUtil::webColours_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Valid web colours are "#" followed by exactly three or six hex digits, in either case.
    QTest::newRow("six") << "#A1B2C3" << true;
    QTest::newRow("three lower") << "#abc" << true;
    QTest::newRow("four") << "#abcd" << false;
    QTest::newRow("no hash") << "abcdef" << false;
    QTest::newRow("not hex") << "#abg" << false;
    QTest::newRow("hash only") << "#" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTextUtil::webColours() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isWebColour(text), valid);

    // These fixed checks run again for each row. The value keeps red in the low byte: 0x00C3B2A1
    // is red A1, green B2 and blue C3, written as #A1B2C3 in upper case.
    QCOMPARE(webColour(rgb(0xA1, 0xB2, 0xC3)), QStringLiteral("#A1B2C3"));
    QCOMPARE(webColour(0x00C3B2A1), QStringLiteral("#A1B2C3"));
    QCOMPARE(webColour(rgb(0xAA, 0xBB, 0xCC)), QStringLiteral("#AABBCC"));
    // With the short flag, the three-digit form is used only when each pair repeats one digit;
    // otherwise the six-digit form stays.
    QCOMPARE(webColour(rgb(0xAA, 0xBB, 0xCC), true), QStringLiteral("#ABC"));
    QCOMPARE(webColour(rgb(0xAA, 0xBB, 0xCD), true), QStringLiteral("#AABBCD"));
    QCOMPARE(webColour(rgb(0, 0, 0), true), QStringLiteral("#000"));
}

void TestTextUtil::colourFromWebText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("colour");
    // Red lands in the low byte, so "#FF8000" gives 0x000080FF; in the short form each digit is
    // doubled, so "#F80" becomes FF 88 00.
    QTest::newRow("six") << "#FF8000" << quint32(0x000080FF);
    QTest::newRow("lower") << "#ff8000" << quint32(0x000080FF);
    QTest::newRow("three") << "#F80" << quint32(0x000088FF);
    // A text of the right shape with a bad digit yields 0, while a wrong shape (no "#", or a
    // length other than 3 or 6 digits) yields NotAColour.
    QTest::newRow("bad digit") << "#FF80G0" << quint32(0);
    QTest::newRow("bad short digit") << "#F8Z" << quint32(0);
    QTest::newRow("no hash") << "FF8000" << quint32(NotAColour);
    QTest::newRow("wrong length") << "#FF80" << quint32(NotAColour);
    QTest::newRow("empty") << "" << quint32(NotAColour);
}

void TestTextUtil::colourFromWebText() {
    QFETCH(QString, text);
    QFETCH(quint32, colour);
    QCOMPARE(colourFromWeb(text), colour);
}

void TestTextUtil::switchLength_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("valid");
    // Short to long doubles each digit and keeps its case. Long to short happens only when each
    // pair matches ignoring case, and it keeps the first character of each pair, so "aA" gives
    // "a".
    QTest::newRow("short to long") << "#a1F"
                                   << "#aa11FF" << true;
    QTest::newRow("long to short") << "#AA11FF"
                                   << "#A1F" << true;
    QTest::newRow("long to short, mixed case") << "#aA11fF"
                                               << "#a1f" << true;
    QTest::newRow("not reducible") << "#AA11FE"
                                   << "#AA11FE" << true;
    // Invalid text gives no value, and the message for it must quote the text.
    QTest::newRow("not a colour") << "red"
                                  << "" << false;
}

void TestTextUtil::switchLength() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, valid);
    const std::optional<QString> result = webColourSwitchLength(text);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, expected);
    else
        QVERIFY(notWebColourMessage(text).contains(text));
}

void TestTextUtil::hexToInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    // A trailing H or h marks hex and is dropped; a 0x prefix, any other non-hex character, "H"
    // alone or an empty text gives 0.
    QTest::newRow("plain") << "1F" << qint64(31);
    QTest::newRow("lower") << "ff" << qint64(255);
    QTest::newRow("trailing H") << "0FFH" << qint64(255);
    QTest::newRow("trailing h") << "10h" << qint64(16);
    QTest::newRow("bad character") << "1G" << qint64(0);
    QTest::newRow("H only") << "H" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("prefix not allowed") << "0x10" << qint64(0);
    QTest::newRow("largest") << "7FFFFFFFFFFFFFFF" << std::numeric_limits<qint64>::max();
    // Seventeen hex digits exceed 64 bits and give 0 rather than wrapping, while 7FFFFFFFFFFFFFFF
    // is still accepted.
    QTest::newRow("overflow") << "10000000000000000" << qint64(0);
}

void TestTextUtil::hexToInteger() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(hexToInt(text), value);
}

void TestTextUtil::colourNames_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    QTest::newRow("white") << quint32(rgb(255, 255, 255)) << "white"
                           << "белый";
    QTest::newRow("black") << quint32(rgb(0, 0, 0)) << "black"
                           << "черный";
    QTest::newRow("red") << quint32(rgb(255, 0, 0)) << "red"
                         << "красный";
    QTest::newRow("green") << quint32(rgb(0, 255, 0)) << "green"
                           << "зеленый";
    QTest::newRow("blue") << quint32(rgb(0, 0, 255)) << "blue"
                          << "синий";
    QTest::newRow("yellow") << quint32(rgb(255, 255, 0)) << "yellow"
                            << "желтый";
    QTest::newRow("magenta") << quint32(rgb(255, 0, 255)) << "magenta"
                             << "пурпурный";
    QTest::newRow("cyan") << quint32(rgb(0, 255, 255)) << "cyan"
                          << "цианистый";
    // Equal-channel grays other than white and black are named as a percentage of black; the four
    // rows fit rounding (255 − v) × 100 / 255, so C0 = 192 gives 24.7, shown as 25, and FE gives
    // 0.8, shown as 0.
    QTest::newRow("gray 808080") << quint32(0x808080) << "50 % black"
                                 << "50 % черного";
    QTest::newRow("gray 010101") << quint32(0x010101) << "100 % black"
                                 << "100 % черного";
    QTest::newRow("gray FEFEFE") << quint32(0xFEFEFE) << "0 % black"
                                 << "0 % черного";
    QTest::newRow("gray C0C0C0") << quint32(0xC0C0C0) << "25 % black"
                                 << "25 % черного";
    // Any other colour has no name in either language.
    QTest::newRow("other") << quint32(rgb(1, 2, 3)) << ""
                           << "";
}

void TestTextUtil::colourNames() {
    QFETCH(quint32, colour);
    QFETCH(QString, english);
    QFETCH(QString, russian);
    QCOMPARE(colourName(colour), english);
    QCOMPARE(colourName(colour, true), russian);
}

void TestTextUtil::identifiersAndParsing_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("hex");
    // colourIdentifier gives the cl name when the colour has one, otherwise "$" and eight
    // lower-case hex digits of the raw value; with false it always gives the hex form.
    QTest::newRow("red") << quint32(0x0000FF) << "clRed"
                         << "$000000ff";
    QTest::newRow("yellow") << quint32(0x00FFFF) << "clYellow"
                            << "$0000ffff";
    QTest::newRow("navy") << quint32(0x800000) << "clNavy"
                          << "$00800000";
    QTest::newRow("silver") << quint32(0xC0C0C0) << "clSilver"
                            << "$00c0c0c0";
    // A colour without a name uses the hex form in both columns.
    QTest::newRow("settings colour") << quint32(0xEAEEE8) << "$00eaeee8"
                                     << "$00eaeee8";
    QTest::newRow("none") << quint32(NotAColour) << "clNone"
                          << "$1fffffff";
    // The high byte is part of the value: 0xFF00000F has its own name, and its hex form keeps
    // "ff".
    QTest::newRow("button face") << quint32(0xFF00000F) << "clBtnFace"
                                 << "$ff00000f";
}

void TestTextUtil::identifiersAndParsing() {
    QFETCH(quint32, colour);
    QFETCH(QString, named);
    QFETCH(QString, hex);
    QCOMPARE(colourIdentifier(colour), named);
    QCOMPARE(colourIdentifier(colour, false), hex);
    // parseColour must read back both forms, including hex in upper case.
    QCOMPARE(parseColour(named), std::optional<ColourValue>(colour));
    QCOMPARE(parseColour(hex), std::optional<ColourValue>(colour));
    QCOMPARE(parseColour(hex.toUpper()), std::optional<ColourValue>(colour));

    // parseColour also takes names in any case, names beyond those in the rows, "0x" hex and
    // decimal; it refuses unknown names, "$" alone, more than eight hex digits, the "#" web form
    // and empty text.
    QCOMPARE(parseColour("$00EAEEE8"), std::optional<ColourValue>(0xEAEEE8));
    QCOMPARE(parseColour("clyellow"), std::optional<ColourValue>(0x00FFFF));
    QCOMPARE(parseColour("clMoneyGreen"), std::optional<ColourValue>(0xC0DCC0));
    QCOMPARE(parseColour("0xFF"), std::optional<ColourValue>(0xFF));
    QCOMPARE(parseColour("255"), std::optional<ColourValue>(255));
    QCOMPARE(parseColour("clNoSuch"), std::nullopt);
    QCOMPARE(parseColour("$"), std::nullopt);
    QCOMPARE(parseColour("$123456789"), std::nullopt);
    QCOMPARE(parseColour("#FF0000"), std::nullopt);
    QCOMPARE(parseColour(""), std::nullopt);
}

void TestTextUtil::hue_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<quint32>("expected");
    // The rows fit stretching each channel so that the smallest becomes 0 and the largest 255:
    // orange's green 125 lies halfway between 50 and 200, so it becomes 127.5 and rounds to 128.
    // Equal channels give white, except black, which stays black.
    QTest::newRow("black") << quint32(rgb(0, 0, 0)) << quint32(rgb(0, 0, 0));
    QTest::newRow("white") << quint32(rgb(255, 255, 255)) << quint32(rgb(255, 255, 255));
    QTest::newRow("gray") << quint32(rgb(90, 90, 90)) << quint32(rgb(255, 255, 255));
    QTest::newRow("dull yellow") << quint32(rgb(200, 200, 50)) << quint32(rgb(255, 255, 0));
    QTest::newRow("dull magenta") << quint32(rgb(120, 10, 120)) << quint32(rgb(255, 0, 255));
    QTest::newRow("dull cyan") << quint32(rgb(3, 90, 90)) << quint32(rgb(0, 255, 255));
    QTest::newRow("dull red") << quint32(rgb(200, 40, 40)) << quint32(rgb(255, 0, 0));
    // Even a near-black colour with one channel ahead, green 2 against 1, yields the pure hue.
    QTest::newRow("dull green") << quint32(rgb(1, 2, 1)) << quint32(rgb(0, 255, 0));
    QTest::newRow("dull blue") << quint32(rgb(30, 30, 31)) << quint32(rgb(0, 0, 255));
    QTest::newRow("orange") << quint32(rgb(200, 125, 50)) << quint32(rgb(255, 128, 0));
}

void TestTextUtil::hue() {
    QFETCH(quint32, colour);
    QFETCH(quint32, expected);
    QCOMPARE(hueColour(colour), expected);
}

void TestTextUtil::hsbValues_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("b");
    // Hue is in degrees, and saturation and brightness are in percent.
    QTest::newRow("red") << quint32(rgb(255, 0, 0)) << 0 << 100 << 100;
    QTest::newRow("green") << quint32(rgb(0, 255, 0)) << 120 << 100 << 100;
    QTest::newRow("blue") << quint32(rgb(0, 0, 255)) << 240 << 100 << 100;
    QTest::newRow("yellow") << quint32(rgb(255, 255, 0)) << 60 << 100 << 100;
    // rgb(255, 0, 128) is red with about half blue, hue 330.
    QTest::newRow("rose") << quint32(rgb(255, 0, 128)) << 330 << 100 << 100;
    // The largest channel, 128 of 255, gives brightness 50, and (128 − 64) / 128 gives saturation
    // 50.
    QTest::newRow("dark half red") << quint32(rgb(128, 64, 64)) << 0 << 50 << 50;
    // Colours with no saturation report hue 300, whatever their brightness.
    QTest::newRow("gray") << quint32(rgb(128, 128, 128)) << 300 << 0 << 50;
    QTest::newRow("black") << quint32(rgb(0, 0, 0)) << 300 << 0 << 0;
    QTest::newRow("white") << quint32(rgb(255, 255, 255)) << 300 << 0 << 100;
}

void TestTextUtil::hsbValues() {
    QFETCH(quint32, colour);
    QFETCH(int, h);
    QFETCH(int, s);
    QFETCH(int, b);
    const Hsb result = hsb(colour);
    QCOMPARE(result.hue, h);
    QCOMPARE(result.saturation, s);
    QCOMPARE(result.brightness, b);
}

QTEST_GUILESS_MAIN(TestTextUtil)
#include "tst_textutil.moc"
