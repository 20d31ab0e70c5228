/*
 * Checks the caret text for the status bar and the code shown for a character. fromTarget puts
 * text and a selection into a StringEditTarget and compares the full message; the other tests call
 * the text overload and characterCode directly. The rows show when the message gives the character
 * position, the character under the caret and its code, or a selection count. The character number
 * counts from the start of the whole text, the line number from one, and the position in the line
 * from one. The count's noun takes the Russian plural form for its number, as with 3, 5 and 21.
 */
#include "foundation/stringedittarget.h"
#include "workspace/core/caretinfo.h"

#include <QtTest>

// The status bar's caret information, read from the caret line only.
class TestCaretInfo : public QObject {
    Q_OBJECT
private slots:
    void fromTarget_data();
    void fromTarget();
    void selectionOfOneLineBreak();
    void characterCodes_data();
    void characterCodes();
};

void TestCaretInfo::fromTarget_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("expected");

    const QString q = QStringLiteral("\"");
    QTest::newRow("start of abc on line 3")
        << QStringLiteral("1234\r\n12\r\nabc") << qsizetype(10) << qsizetype(0)
        << QStringLiteral("Строка 3 символ 11, 1 символ в строке: ") + q + QStringLiteral("a") + q +
               QStringLiteral(" (код: 97)");
    QTest::newRow("empty line 5") << QStringLiteral("aaaa\r\naaaa\r\naa\r\naa\r\n\r\nx")
                                  << qsizetype(20) << qsizetype(0)
                                  << QStringLiteral("Строка 5 символ 21");
    QTest::newRow("three selected within a line")
        << QStringLiteral("abcdef") << qsizetype(1) << qsizetype(3)
        << QStringLiteral("Строка 1, выделено 3 символа");
    QTest::newRow("five selected") << QStringLiteral("abcdefgh") << qsizetype(1) << qsizetype(5)
                                   << QStringLiteral("Строка 1, выделено 5 символов");
    QTest::newRow("twenty-one selected")
        << QString(30, QLatin1Char('x')) << qsizetype(2) << qsizetype(21)
        << QStringLiteral("Строка 1, выделено 21 символ");
    QTest::newRow("one selected") << QStringLiteral("abcdef") << qsizetype(1) << qsizetype(1)
                                  << QStringLiteral("Строка 1 символ 2, 2 символ в строке: ") + q +
                                         QStringLiteral("b") + q +
                                         QStringLiteral(" (код: 98), выделено: 1 символ");
    QTest::newRow("end of a line")
        << QStringLiteral("abc\r\nd") << qsizetype(3) << qsizetype(0) << QStringLiteral("Строка 1");
    QTest::newRow("tab") << QStringLiteral("x\r\n\tp") << qsizetype(3) << qsizetype(0)
                         << QStringLiteral("Строка 2 символ 4, 1 символ в строке: ") + q +
                                QStringLiteral("отступ") + q + QStringLiteral(" (код: 9)");
    QTest::newRow("cyrillic letter")
        << QStringLiteral("дя") << qsizetype(1) << qsizetype(0)
        << QStringLiteral("Строка 1 символ 2, 2 символ в строке: ") + q + QStringLiteral("я") + q +
               QStringLiteral(" (код: 255)");
    QTest::newRow("selection from an earlier line")
        << QStringLiteral("ab\r\ncd") << qsizetype(1) << qsizetype(4) << QStringLiteral("Строка 2");
    QTest::newRow("backward selection into the next line")
        << QStringLiteral("ab\r\ncd") << qsizetype(5) << qsizetype(-4)
        << QStringLiteral("Строка 1, выделено 4 символа");
    QTest::newRow("character outside the code page")
        << QStringLiteral("a中") << qsizetype(1) << qsizetype(0)
        << QStringLiteral("Строка 1 символ 2, 2 символ в строке: ") + q + QStringLiteral("中") + q +
               QStringLiteral(" (код: 20013)");
    QTest::newRow("surrogate pair shown whole")
        << QStringLiteral("😀") << qsizetype(0) << qsizetype(0)
        << QStringLiteral("Строка 1 символ 1, 1 символ в строке: ") + q + QStringLiteral("😀") + q +
               QStringLiteral(" (код: 128512)");
}

void TestCaretInfo::fromTarget() {
    QFETCH(QString, text);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);
    QFETCH(QString, expected);
    StringEditTarget target(text);
    target.setSelection(start, length);
    QCOMPARE(caretinfo::text(target), expected);
}

void TestCaretInfo::selectionOfOneLineBreak() {
    // One character selected from the end of a line: the column is one past the line.
    QCOMPARE(caretinfo::text(0, 0, QStringLiteral("ab"), 2, 1),
             QStringLiteral("Строка 1 символ 3, выделено: 1 символ"));
    // The same position with nothing selected shows the line only.
    QCOMPARE(caretinfo::text(0, 0, QStringLiteral("ab"), 2, 0), QStringLiteral("Строка 1"));
}

void TestCaretInfo::characterCodes_data() {
    QTest::addColumn<uint>("character");
    QTest::addColumn<uint>("code");
    QTest::newRow("latin") << uint('A') << 65u;
    QTest::newRow("euro sign in the code page") << uint(0x20AC) << 0x88u;
    QTest::newRow("Ё") << uint(0x0401) << 0xA8u;
    // U+0100 has no byte in the code page, so its Unicode value comes back unchanged.
    QTest::newRow("outside") << uint(0x0100) << 0x100u;
}

void TestCaretInfo::characterCodes() {
    QFETCH(uint, character);
    QFETCH(uint, code);
    QCOMPARE(caretinfo::characterCode(char32_t(character)), code);
}

QTEST_GUILESS_MAIN(TestCaretInfo)
#include "tst_caretinfo.moc"
