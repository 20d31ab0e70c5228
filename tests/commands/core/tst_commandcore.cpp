// The command language without a window: parsing, markers, number arguments, the parameter
// message, and the editing commands on a plain-string edit target.
#include "commands/core/commandparser.h"
#include "commands/core/commandtable.h"
#include "commands/core/currentindent.h"
#include "commands/core/editcommands.h"
#include "foundation/stringedittarget.h"
#include "foundation/textutil.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace commandcore;

namespace {

const QString kBr = QStringLiteral("\r\n");

// A target holding text with the selection start..start+length.
StringEditTarget targetWith(const QString &text, qsizetype start, qsizetype length) {
    // Each call builds a fresh target, so test rows share no edit state.
    StringEditTarget t(text);
    t.setSelection(start, length);
    return t;
}

} // namespace

// Each X_data and X pair is a QtTest data-driven test: X runs once per row that X_data adds, and
// QFETCH or QTEST read that row's columns by name.
class TestCommandCore : public QObject {
    Q_OBJECT
private slots:
    void table();
    void parse_data();
    void parse();
    void numbers_data();
    void numbers();
    void parameterMessage_data();
    void parameterMessage();
    void indent_data();
    void indent();
    void textStyle_data();
    void textStyle();
    void markedText_data();
    void markedText();
    void codeCodeParts_data();
    void codeCodeParts();
    void codeCode_data();
    void codeCode();
    void codeInsert_data();
    void codeInsert();
    void codeIns_data();
    void codeIns();
    void caret_data();
    void caret();
    void conversion_data();
    void conversion();
    void fixedWraps_data();
    void fixedWraps();
    void fixedWrapCaretLandsInside_data();
    void fixedWrapCaretLandsInside();
};

// Checks the whole command table at once: name format, uniqueness, groups, captions, syntax for
// required arguments and lookup by name.
void TestCommandCore::table() {
    const auto &rows = commandTable();
    // QCOMPARE needs both sides of one type, hence the size_t cast.
    QCOMPARE(rows.size(), size_t(128));
    // A name starts with a lower-case Latin letter and goes on with lower-case letters, digits or
    // "_"; upper case and blanks fail.
    const QRegularExpression identifier(QStringLiteral("^[a-z][a-z0-9_]*$"));
    QSet<QString> seen;
    QStringList required;
    for (const CommandInfo &c : rows) {
        QVERIFY2(identifier.match(c.name).hasMatch(), qPrintable(c.name));
        QVERIFY2(!seen.contains(c.name), qPrintable(c.name));
        seen.insert(c.name);
        QVERIFY(!c.group.isEmpty());
        // These two are the only rows whose caption is empty; every other row must have one, and
        // these two must not.
        const bool withoutItem =
            c.name == QLatin1String("m_matchingbracket") || c.name == QLatin1String("m_open_path");
        QCOMPARE(c.caption.isEmpty(), withoutItem);
        if (c.argument == Argument::Required) {
            required << c.name;
            QVERIFY(!c.syntax.isEmpty());
        }
        // findCommand returns the address of the table row itself, so the pointer compares equal
        // to the loop's row.
        QCOMPARE(findCommand(c.name), &c);
    }
    // Sorting makes the check independent of the table's row order.
    required.sort();
    // Exactly these seven commands need an argument; adding or dropping Argument::Required
    // anywhere breaks this list.
    QCOMPARE(required, QStringList({"code_code", "code_ins", "code_insert", "m_caret", "m_scroll",
                                    "run_exe", "run_http"}));
    QCOMPARE(findCommand(QStringLiteral("doc_open"))->argument, Argument::Optional);
    // Names are compared exactly.
    QVERIFY(!findCommand(QStringLiteral("DOC_SAVE")));
    QVERIFY(!findCommand(QStringLiteral("doc_save ")));
    QVERIFY(!findCommand(QString()));
    QCOMPARE(commandNames().size(), 128);
    // Captions are kept as the Russian menu text, checked character for character.
    QCOMPARE(findCommand(QStringLiteral("tag_p"))->caption, QStringLiteral("<p> Параграф"));
    QCOMPARE(findCommand(QStringLiteral("code_style_params"))->caption,
             QStringLiteral("Вставка style=\"\" и вызов автоподстрочника"));
}

void TestCommandCore::parse_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("indent");
    QTest::addColumn<QString>("tagEnd");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("argument");

    // Empty input and input of white space only are invalid, so parseCommand returns no value.
    QTest::newRow("empty") << ""
                           << ""
                           << ">" << false << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << ""
                                 << ">" << false << ""
                                 << "";
    QTest::newRow("tab and line break") << "\t\r\n"
                                        << ""
                                        << ">" << false << ""
                                        << "";
    QTest::newRow("name alone") << "doc_save"
                                << ""
                                << ">" << true << "doc_save"
                                << "";
    // The name ends at the first blank; with nothing after that blank the argument is empty.
    QTest::newRow("name and blank") << "doc_open "
                                    << ""
                                    << ">" << true << "doc_open"
                                    << "";
    QTest::newRow("argument keeps its blanks") << "doc_open /tmp/a b  c.html"
                                               << ""
                                               << ">" << true << "doc_open"
                                               << "/tmp/a b  c.html";
    // A leading blank gives an empty name, and everything after that first blank becomes the
    // argument.
    QTest::newRow("leading blank leaves no name") << " doc_save"
                                                  << ""
                                                  << ">" << true << ""
                                                  << "doc_save";
    // "[/>]" in the argument becomes the given tag end: " />" for xhtml, ">" for html.
    QTest::newRow("tag end, xhtml") << "code_insert <hr[/>]"
                                    << ""
                                    << " />" << true << "code_insert"
                                    << "<hr />";
    QTest::newRow("tag end, html") << "code_insert <hr[/>]"
                                   << ""
                                   << ">" << true << "code_insert"
                                   << "<hr>";
    // "[-]" becomes the indent, while "[/]" is left for the command itself to turn into a line
    // break.
    QTest::newRow("indent") << "code_code <th>[/][-]|[/][-]</th>"
                            << "  "
                            << ">" << true << "code_code"
                            << "<th>[/]  |[/]  </th>";
    // The indent goes in first, so a "[/>]" that appears only then is a tag end too.
    QTest::newRow("indent before tag end") << "code_insert [[-]/>]"
                                           << ""
                                           << " />" << true << "code_insert"
                                           << " />";
    // Markers in the name are left alone; only the argument is rewritten, so " [-]" with a tab
    // indent gives the argument "\t".
    QTest::newRow("markers only in the argument") << "x[-][/>] [-]"
                                                  << "\t"
                                                  << ">" << true << "x[-][/>]"
                                                  << "\t";
    // A "[-]" with an empty indent leaves an empty argument, yet the command stays valid.
    QTest::newRow("indent leaves an empty argument") << "code_ins [-]"
                                                     << ""
                                                     << ">" << true << "code_ins"
                                                     << "";
    QTest::newRow("cyrillic argument") << "code_insert Привет[/]мир"
                                       << ""
                                       << ">" << true << "code_insert"
                                       << "Привет[/]мир";
}

void TestCommandCore::parse() {
    QFETCH(QString, command);
    QFETCH(QString, indent);
    QFETCH(QString, tagEnd);
    QFETCH(bool, valid);
    const auto parsed = parseCommand(command, indent, tagEnd);
    // A valid row must parse and an invalid one must not; invalid rows stop here without name or
    // argument checks.
    QCOMPARE(parsed.has_value(), valid);
    if (!valid)
        return;
    QTEST(parsed->name, "name");
    QTEST(parsed->argument, "argument");
}

// numberArgument accepts only plain decimal digits; any sign, blank, letter or digit of another
// script gives the default, and so does empty text.
void TestCommandCore::numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("def");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("empty") << "" << qint64(7) << qint64(7);
    QTest::newRow("zero") << "0" << qint64(7) << qint64(0);
    QTest::newRow("digits") << "42" << qint64(-1) << qint64(42);
    // Leading zeros are dropped: "007" gives 7.
    QTest::newRow("leading zeros") << "007" << qint64(-1) << qint64(7);
    QTest::newRow("minus") << "-5" << qint64(-1) << qint64(-1);
    QTest::newRow("plus") << "+5" << qint64(-1) << qint64(-1);
    QTest::newRow("trailing letter") << "5x" << qint64(0) << qint64(0);
    QTest::newRow("blank") << " 5" << qint64(0) << qint64(0);
    QTest::newRow("other script digit") << "\u0663" << qint64(3) << qint64(3);
    // A number beyond the range clamps to kMaxNumber instead of falling back to the default.
    QTest::newRow("huge") << "99999999999999999999999" << qint64(0) << kMaxNumber;
}

void TestCommandCore::numbers() {
    QFETCH(QString, text);
    QFETCH(qint64, def);
    QTEST(numberArgument(text, def), "expected");
}

// The expected message is the head with the name put in both %1 places, then the syntax, then, for
// the three code commands only, the list of markers.
void TestCommandCore::parameterMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // QString::arg fills every %1 with the same name; lines are joined with CR LF.
    const QString head = QStringLiteral("Функция %1 требует параметров.\r\n\r\n"
                                        "Синтаксис функции с параметрами:\r\n%1 (один пробел) ");
    const QString markers =
        QStringLiteral("\r\n\r\nСпецсимволы:\r\n[/] - новая строка\r\n[|] - вертикальная черта\r\n"
                       "[/>] - символы конца тега для поддержки xhtml\r\n"
                       "[-] - изначальный отступ, для сохранения визуального порядка");
    QTest::newRow("m_scroll") << "m_scroll"
                              << head.arg(QStringLiteral("m_scroll")) + "номер_строки";
    QTest::newRow("m_caret") << "m_caret"
                             << head.arg(QStringLiteral("m_caret")) +
                                    "позиция_каретки или +на_сколько_вправо или -на_сколько_влево";
    QTest::newRow("code_code") << "code_code"
                               << head.arg(QStringLiteral("code_code")) +
                                      "левый_код|правый_код|относительная_позиция_каретки\r\n"
                                      "(Не все параметры обязательны)" +
                                      markers;
    QTest::newRow("code_insert") << "code_insert"
                                 << head.arg(QStringLiteral("code_insert")) + "вставляемый_код" +
                                        markers;
    QTest::newRow("code_ins") << "code_ins"
                              << head.arg(QStringLiteral("code_ins")) + "вставляемый_код" + markers;
    QTest::newRow("run_http") << "run_http"
                              << head.arg(QStringLiteral("run_http")) + "адрес_страницы";
    QTest::newRow("run_exe") << "run_exe"
                             << head.arg(QStringLiteral("run_exe")) + "путь_к_программе_exe";
    // Commands with no argument, with an optional one, and unknown names all give an empty
    // message.
    QTest::newRow("no argument needed") << "doc_save"
                                        << "";
    QTest::newRow("optional argument") << "doc_open"
                                       << "";
    QTest::newRow("unknown") << "no_such"
                             << "";
}

void TestCommandCore::parameterMessage() {
    QFETCH(QString, name);
    QTEST(commandcore::parameterMessage(name), "expected");
}

// refreshIndent takes the whole leading run of blanks, tabs and control characters on the caret's
// line, whatever the caret's place in that line.
void TestCommandCore::indent_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("caret");
    QTest::addColumn<QString>("expected");

    QTest::newRow("blanks") << "  abc" << qsizetype(4) << "  ";
    QTest::newRow("tab") << "\tx" << qsizetype(2) << "\t";
    QTest::newRow("none") << "abc" << qsizetype(1) << "";
    // Caret 6 is on the second line, which starts at 3 after "\r\n"; its indent is the three
    // characters at 3..5.
    QTest::newRow("middle line of CR LF text") << "a\r\n\t \tb\r\nc" << qsizetype(6) << "\t \t";
    // The caret at 4 sits inside the indent, yet all four blanks are returned, not just those
    // before it.
    QTest::newRow("caret inside the indent") << "a\r\n    b" << qsizetype(4) << "    ";
    QTest::newRow("white line") << "x\r\n   \r\ny" << qsizetype(5) << "   ";
    // Caret 5 is after the final CR LF, on an empty line, so the indent is empty.
    QTest::newRow("empty last line") << "  a\r\n" << qsizetype(5) << "";
    // Characters \x01 and \x1f count as indent; the no-break space in the next row does not.
    QTest::newRow("control characters count") << "\x01\x1f a" << qsizetype(4) << "\x01\x1f ";
    QTest::newRow("no-break space does not") << "\u00a0a" << qsizetype(1) << "";
    QTest::newRow("cyrillic line") << "x\r\n  текст" << qsizetype(9) << "  ";
    // A lone LF also ends a line.
    QTest::newRow("lone LF") << "a\n\tb" << qsizetype(3) << "\t";
}

void TestCommandCore::indent() {
    QFETCH(QString, text);
    QFETCH(qsizetype, caret);
    StringEditTarget t(text);
    t.setCaret(caret);
    // Setting a stale value first proves refreshIndent overwrites the shared current indent, even
    // with an empty one.
    setCurrentIndent(QStringLiteral("stale"));
    refreshIndent(t);
    QTEST(currentIndent(), "expected");
}

// surroundSelection puts opening, selection and closing in place of the selection; caretOffset
// counts from the insertion start, and -1 selects the whole insertion.
void TestCommandCore::textStyle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<qsizetype>("caretOffset");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qsizetype>("afterStart");
    QTest::addColumn<qsizetype>("afterLength");

    QTest::newRow("caret at start")
        << "text" << qsizetype(0) << qsizetype(4) << "<b>"
        << "</b>" << qsizetype(0) << "<b>text</b>" << qsizetype(0) << qsizetype(0);
    QTest::newRow("caret inside") << "text" << qsizetype(0) << qsizetype(4) << "<b>"
                                  << "</b>" << qsizetype(3) << "<b>text</b>" << qsizetype(3)
                                  << qsizetype(0);
    QTest::newRow("whole result selected")
        << "text" << qsizetype(0) << qsizetype(4) << "<b>"
        << "</b>" << qsizetype(-1) << "<b>text</b>" << qsizetype(0) << qsizetype(11);
    QTest::newRow("no selection inserts the opening")
        << "abcd" << qsizetype(2) << qsizetype(0) << "<br>"
        << "" << qsizetype(0) << "ab<br>cd" << qsizetype(2) << qsizetype(0);
    // The insertion starts at 2, so offset 3 puts the caret at 5, between "<p>" and "</p>".
    QTest::newRow("after the opening")
        << "abcd" << qsizetype(2) << qsizetype(0) << "<p>"
        << "</p>" << qsizetype(3) << "ab<p></p>cd" << qsizetype(5) << qsizetype(0);
    // CR LF counts two units: the selection length is 3+2+2+5+2+2+4 = 20.
    QTest::newRow("CR LF and cyrillic selected")
        << "x\r\nтекст\r\ny" << qsizetype(3) << qsizetype(5) << "<p>\r\n  "
        << "\r\n  </p>" << qsizetype(-1) << "x\r\n<p>\r\n  текст\r\n  </p>\r\ny" << qsizetype(3)
        << qsizetype(20);
    // "я\r\n" is three units and "<ul>\r\n\t" is seven, so 3+7 = 10 puts the caret on the inner
    // line.
    QTest::newRow("caret on the inner line after CR LF")
        << "я\r\n"
        << qsizetype(3) << qsizetype(0) << "<ul>\r\n\t"
        << "\r\n</ul>" << qsizetype(7) << "я\r\n<ul>\r\n\t\r\n</ul>" << qsizetype(10)
        << qsizetype(0);
    // Start 3 with length -2 covers "bc"; the result's selection is forward, from 1 with length 4.
    QTest::newRow("backward selection")
        << "abc" << qsizetype(3) << qsizetype(-2) << "["
        << "]" << qsizetype(-1) << "a[bc]" << qsizetype(1) << qsizetype(4);
    // The offset is clamped to the end of the text: 0+100 becomes 3, the length of "xab".
    QTest::newRow("offset past the end is clamped")
        << "ab" << qsizetype(0) << qsizetype(0) << "x"
        << "" << qsizetype(100) << "xab" << qsizetype(3) << qsizetype(0);
}

void TestCommandCore::textStyle() {
    QFETCH(QString, text);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QFETCH(qsizetype, caretOffset);
    StringEditTarget t = targetWith(text, selStart, selLength);
    surroundSelection(t, opening, closing, caretOffset);
    QTEST(t.text(), "after");
    QTEST(t.selStart(), "afterStart");
    QTEST(t.selLength(), "afterLength");
    // An update depth of zero after the edit checks that every update the edit opened was closed.
    QCOMPARE(t.updateDepth(), 0);
}

// insertMarkedText puts each "#sel#" as the selection, takes the first "#|#" as the caret and
// drops any later ones; with no marker the caret goes to the insertion start.
void TestCommandCore::markedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qsizetype>("caret");

    // "<b>" plus the one-unit selection puts the caret at 0+3+1 = 4.
    QTest::newRow("selection and caret") << "x" << qsizetype(0) << qsizetype(1) << "<b>#sel##|#</b>"
                                         << "<b>x</b>" << qsizetype(4);
    QTest::newRow("no caret marker: caret before the text")
        << "ab" << qsizetype(1) << qsizetype(1) << "[#sel#]"
        << "a[b]" << qsizetype(1);
    // Both markers are removed, but the caret goes to the first: 1+1 = 2 in "-abc-".
    QTest::newRow("first caret marker counts")
        << "--" << qsizetype(1) << qsizetype(0) << "a#|#b#|#c"
        << "-abc-" << qsizetype(2);
    QTest::newRow("selection twice") << "x" << qsizetype(0) << qsizetype(1) << "#sel#-#sel#"
                                     << "x-x" << qsizetype(0);
    QTest::newRow("empty selection") << "" << qsizetype(0) << qsizetype(0) << "<b>#sel#</b>"
                                     << "<b></b>" << qsizetype(0);
    // "строка\r\n" is eight units and "<li>" four, so the caret lands at 12.
    QTest::newRow("CR LF and cyrillic before") << "строка\r\n"
                                               << qsizetype(8) << qsizetype(0) << "<li>#|#</li>\r\n"
                                               << "строка\r\n<li></li>\r\n"
                                               << qsizetype(12);
    // The caret lands after "<pre>" and the four-unit "a\r\nb": 5+4 = 9.
    QTest::newRow("marker after a multi-line selection")
        << "a\r\nb" << qsizetype(0) << qsizetype(4) << "<pre>#sel##|#</pre>"
        << "<pre>a\r\nb</pre>" << qsizetype(9);
    // The user's own "#|#" is text, not a marker, and is kept.
    QTest::newRow("selection holding the marker")
        << "a#|#b" << qsizetype(0) << qsizetype(5) << "<i>#sel#</i>#|#"
        << "<i>a#|#b</i>" << qsizetype(12);
    // The marker is found in the snippet before the selection goes in, so the user's "#|#" stays
    // literal and the caret goes to 0.
    QTest::newRow("selection holding the marker, marker before it")
        << "#|#" << qsizetype(0) << qsizetype(3) << "#|#(#sel#)"
        << "(#|#)" << qsizetype(0);
}

void TestCommandCore::markedText() {
    QFETCH(QString, text);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    QFETCH(QString, snippet);
    StringEditTarget t = targetWith(text, selStart, selLength);
    insertMarkedText(t, snippet);
    QTEST(t.text(), "after");
    QTEST(t.caret(), "caret");
    // After the insertion nothing is selected.
    QCOMPARE(t.selLength(), qsizetype(0));
    QCOMPARE(t.updateDepth(), 0);
}

// parseCodeCode splits at bars not written as "[|]": opening, closing, then a caret offset that is
// 0 when empty or missing and -1 when not plain digits.
void TestCommandCore::codeCodeParts_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<qsizetype>("caret");

    QTest::newRow("two parts") << "<b>|</b>"
                               << "<b>"
                               << "</b>" << qsizetype(0);
    QTest::newRow("caret") << "<b>|</b>|3"
                           << "<b>"
                           << "</b>" << qsizetype(3);
    QTest::newRow("caret not a number") << "<b>|</b>|x"
                                        << "<b>"
                                        << "</b>" << qsizetype(-1);
    QTest::newRow("negative caret is not a number") << "<b>|</b>|-2"
                                                    << "<b>"
                                                    << "</b>" << qsizetype(-1);
    QTest::newRow("empty caret part") << "<b>|</b>|"
                                      << "<b>"
                                      << "</b>" << qsizetype(0);
    QTest::newRow("opening only") << "<hr>"
                                  << "<hr>"
                                  << "" << qsizetype(0);
    // "[|]" gives a literal bar and is no split point: "a[|]b|[|]c" gives "a|b" and "|c".
    QTest::newRow("literal bars") << "a[|]b|[|]c"
                                  << "a|b"
                                  << "|c" << qsizetype(0);
    // "[/]" becomes CR LF in both parts.
    QTest::newRow("line breaks") << "<th>[/]  |[/]  </th>"
                                 << "<th>\r\n  "
                                 << "\r\n  </th>" << qsizetype(0);
    // Parts after the third are ignored.
    QTest::newRow("fourth part ignored") << "a|b|2|9"
                                         << "a"
                                         << "b" << qsizetype(2);
    // A "[" that starts no known marker stays as written, so "[/" survives unchanged.
    QTest::newRow("bracket without bar") << "[x]|[/"
                                         << "[x]"
                                         << "[/" << qsizetype(0);
    QTest::newRow("literal bar then split") << "[|]|]"
                                            << "|"
                                            << "]" << qsizetype(0);
}

void TestCommandCore::codeCodeParts() {
    QFETCH(QString, argument);
    const Wrap w = parseCodeCode(argument);
    QTEST(w.opening, "opening");
    QTEST(w.closing, "closing");
    QTEST(w.caretOffset, "caret");
}

// codeCode parses its argument as above and wraps the selection: caret 0 lands before the result,
// 3 after "<b>", and a non-number selects all 11 units.
void TestCommandCore::codeCode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qsizetype>("afterStart");
    QTest::addColumn<qsizetype>("afterLength");

    QTest::newRow("caret before") << "text" << qsizetype(0) << qsizetype(4) << "<b>|</b>"
                                  << "<b>text</b>" << qsizetype(0) << qsizetype(0);
    QTest::newRow("caret after opening") << "text" << qsizetype(0) << qsizetype(4) << "<b>|</b>|3"
                                         << "<b>text</b>" << qsizetype(3) << qsizetype(0);
    QTest::newRow("whole selected") << "text" << qsizetype(0) << qsizetype(4) << "<b>|</b>|x"
                                    << "<b>text</b>" << qsizetype(0) << qsizetype(11);
    QTest::newRow("literal bar") << "" << qsizetype(0) << qsizetype(0) << "a[|]b|c"
                                 << "a|bc" << qsizetype(0) << qsizetype(0);
    // The indent comes from the "  " written in the argument itself, so each new line gets it
    // after CR LF.
    QTest::newRow("indented lines")
        << "  x" << qsizetype(2) << qsizetype(1) << "<th>[/]  |[/]  </th>"
        << "  <th>\r\n  x\r\n  </th>" << qsizetype(2) << qsizetype(0);
    QTest::newRow("tab indent") << "\tx" << qsizetype(1) << qsizetype(1) << "<div>[/]\t|[/]\t</div>"
                                << "\t<div>\r\n\tx\r\n\t</div>" << qsizetype(1) << qsizetype(0);
    // The insertion starts at 3, after "а\r\n", so caret offset 1 puts the caret at 4, after "«".
    QTest::newRow("cyrillic after CR LF") << "а\r\nбв" << qsizetype(3) << qsizetype(2) << "«|»|1"
                                          << "а\r\n«бв»" << qsizetype(4) << qsizetype(0);
}

void TestCommandCore::codeCode() {
    QFETCH(QString, text);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    QFETCH(QString, argument);
    StringEditTarget t = targetWith(text, selStart, selLength);
    commandcore::codeCode(t, argument);
    QTEST(t.text(), "after");
    QTEST(t.selStart(), "afterStart");
    QTEST(t.selLength(), "afterLength");
}

// codeInsert puts the argument in place of the selection with "[|]" as "|" and "[/]" as CR LF, and
// leaves the caret after the insertion.
void TestCommandCore::codeInsert_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qsizetype>("caret");

    // "<hr />" replaces the selected "-" at 1, so the caret goes to 1+6 = 7.
    QTest::newRow("replaces the selection") << "a-b" << qsizetype(1) << qsizetype(1) << "<hr />"
                                            << "a<hr />b" << qsizetype(7);
    // "a|b\r\nc" is six units, hence caret 6.
    QTest::newRow("bars and breaks") << "" << qsizetype(0) << qsizetype(0) << "a[|]b[/]c"
                                     << "a|b\r\nc" << qsizetype(6);
    QTest::newRow("plain bar stays") << "" << qsizetype(0) << qsizetype(0) << "a|b"
                                     << "a|b" << qsizetype(3);
    // "[.]" and "[I]" are not markers for codeInsert and go in as text.
    QTest::newRow("no selection marker") << "x" << qsizetype(0) << qsizetype(1) << "[.][I]"
                                         << "[.][I]" << qsizetype(6);
}

void TestCommandCore::codeInsert() {
    QFETCH(QString, text);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    QFETCH(QString, argument);
    StringEditTarget t = targetWith(text, selStart, selLength);
    commandcore::codeInsert(t, argument);
    QTEST(t.text(), "after");
    QTEST(t.caret(), "caret");
    QCOMPARE(t.selLength(), qsizetype(0));
}

// codeIns puts each "[.]" as the selection, "[>]" as the tag end, "[-]" as the indent and "[/]" as
// CR LF; the first "[I]" places the caret, later ones are dropped.
void TestCommandCore::codeIns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qsizetype>("caret");

    QTest::newRow("list item, caret after")
        << "x" << qsizetype(0) << qsizetype(1) << "<li>[.]</li>[I]"
        << "<li>x</li>" << qsizetype(10);
    // The caret marker follows "<a href=\"", which is nine units, hence caret 9.
    QTest::newRow("caret between quotes")
        << "x" << qsizetype(0) << qsizetype(1) << "<a href=\"[I]\">[.]</a>"
        << "<a href=\"\">x</a>" << qsizetype(9);
    QTest::newRow("no caret marker") << "ab" << qsizetype(1) << qsizetype(0) << "<x>"
                                     << "a<x>b" << qsizetype(4);
    QTest::newRow("marker inside, text around") << "ab" << qsizetype(1) << qsizetype(0) << "<x[I]>"
                                                << "a<x>b" << qsizetype(3);
    // With no "[I]" the caret goes after the insertion: 6+2+1+6 = 15.
    QTest::newRow("break, indent, tag end")
        << "" << qsizetype(0) << qsizetype(0) << "<br[>][/][-]<hr[>]"
        << "<br />\r\n\t<hr />" << qsizetype(15);
    QTest::newRow("first marker counts") << "" << qsizetype(0) << qsizetype(0) << "a[I]b[I]c"
                                         << "abc" << qsizetype(1);
    // "[.]" is filled in at each place it appears.
    QTest::newRow("selection twice, cyrillic")
        << "я" << qsizetype(0) << qsizetype(1) << "[.][I]+[.]"
        << "я+я" << qsizetype(1);
    // "q\r\n" is three units and "<ul>\r\n\t" seven, so the caret lands at 10 on the inner line.
    QTest::newRow("caret on the inner line")
        << "q\r\n"
        << qsizetype(3) << qsizetype(0) << "<ul>[/][-][I][/]</ul>"
        << "q\r\n<ul>\r\n\t\r\n</ul>" << qsizetype(10);
    // "[|]" is not rewritten by codeIns and stays as four literal characters.
    QTest::newRow("bar markers are not for code_ins")
        << "" << qsizetype(0) << qsizetype(0) << "a[|]b"
        << "a[|]b" << qsizetype(5);
    // A selection that holds "[I]" keeps it; it is the user's text.
    QTest::newRow("selection holding the marker")
        << "see [I]" << qsizetype(0) << qsizetype(7) << "<b>[.]</b>"
        << "<b>see [I]</b>" << qsizetype(14);
}

void TestCommandCore::codeIns() {
    QFETCH(QString, text);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    QFETCH(QString, argument);
    StringEditTarget t = targetWith(text, selStart, selLength);
    // The context gives a tab indent and xhtml tag end, which the "[-]" and "[>]" rows expect.
    MarkupContext context;
    context.indent = QStringLiteral("\t");
    context.tagEnd = QStringLiteral(" />");
    context.xhtml = true;
    commandcore::codeIns(t, argument, context);
    QTEST(t.text(), "after");
    QTEST(t.caret(), "caret");
    QCOMPARE(t.selLength(), qsizetype(0));
    QCOMPARE(t.updateDepth(), 0);
}

// moveCaret reads "+n" and "-n" from the selection start and plain digits as an absolute place,
// clamps to the text and collapses the selection.
void TestCommandCore::caret_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<qsizetype>("afterStart");
    QTest::addColumn<qsizetype>("afterLength");

    const QString digits = QStringLiteral("0123456789");
    QTest::newRow("right") << digits << qsizetype(2) << qsizetype(0) << "+5" << qsizetype(7)
                           << qsizetype(0);
    QTest::newRow("left") << digits << qsizetype(7) << qsizetype(0) << "-5" << qsizetype(2)
                          << qsizetype(0);
    QTest::newRow("to start") << digits << qsizetype(6) << qsizetype(0) << "0" << qsizetype(0)
                              << qsizetype(0);
    QTest::newRow("absolute") << digits << qsizetype(0) << qsizetype(0) << "5" << qsizetype(5)
                              << qsizetype(0);
    // An argument starting with neither a sign nor a digit leaves both caret and selection as they
    // were.
    QTest::newRow("other first character does nothing")
        << digits << qsizetype(2) << qsizetype(3) << "x" << qsizetype(2) << qsizetype(3);
    // The move counts from the selection start: 2+1 = 3, and the selection collapses.
    QTest::newRow("from the selection start")
        << digits << qsizetype(2) << qsizetype(3) << "+1" << qsizetype(3) << qsizetype(0);
    // Moves past either end stop at 0 or at the text length, here 10.
    QTest::newRow("right past the end")
        << digits << qsizetype(8) << qsizetype(0) << "+100" << qsizetype(10) << qsizetype(0);
    QTest::newRow("left past the start")
        << digits << qsizetype(3) << qsizetype(0) << "-100" << qsizetype(0) << qsizetype(0);
    // A digit first with letters after it gives no number, which sends the caret to 0.
    QTest::newRow("digit first, not a number")
        << digits << qsizetype(4) << qsizetype(0) << "12abc" << qsizetype(0) << qsizetype(0);
    // A sign with no digits moves by nothing but still collapses the selection.
    QTest::newRow("sign without number")
        << digits << qsizetype(4) << qsizetype(0) << "+" << qsizetype(4) << qsizetype(0);
    // The huge number clamps and the caret stops at the end, 10.
    QTest::newRow("huge") << digits << qsizetype(4) << qsizetype(0) << "+99999999999999999999999"
                          << qsizetype(10) << qsizetype(0);
    // CR LF counts two units, so +5 from 0 lands at 5, after "в".
    QTest::newRow("across CR LF") << "ab\r\nвг" << qsizetype(0) << qsizetype(0) << "+5"
                                  << qsizetype(5) << qsizetype(0);
}

void TestCommandCore::caret() {
    QFETCH(QString, text);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    QFETCH(QString, argument);
    StringEditTarget t = targetWith(text, selStart, selLength);
    moveCaret(t, argument);
    QTEST(t.selStart(), "afterStart");
    QTEST(t.selLength(), "afterLength");
    // Moving the caret never changes the text.
    QCOMPARE(t.text(), text);
}

// convertSelection runs the given converter on the selected text only and keeps the selection as
// it was.
void TestCommandCore::conversion_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("selStart");
    QTest::addColumn<qsizetype>("selLength");
    QTest::addColumn<QString>("after");

    // The selection from 2 with length 14 leaves the leading "a " unchanged.
    QTest::newRow("upper") << "upper"
                           << "a привет World ё" << qsizetype(2) << qsizetype(14)
                           << "a ПРИВЕТ WORLD Ё";
    QTest::newRow("lower") << "lower"
                           << "ЁЛКА\r\nABC" << qsizetype(0) << qsizetype(9) << "ёлка\r\nabc";
    // The two layout rows map text typed on one keyboard layout to the keys of the other.
    QTest::newRow("to latin layout") << "en"
                                     << "руддщ" << qsizetype(0) << qsizetype(5) << "hello";
    QTest::newRow("to russian layout") << "ru"
                                       << "ghbdtn" << qsizetype(0) << qsizetype(6) << "привет";
    QTest::newRow("nothing selected") << "upper"
                                      << "abc" << qsizetype(1) << qsizetype(0) << "abc";
}

void TestCommandCore::conversion() {
    QFETCH(QString, which);
    QFETCH(QString, text);
    QFETCH(qsizetype, selStart);
    QFETCH(qsizetype, selLength);
    // Each row's "which" must be one of these keys; QHash::value would give an empty function
    // otherwise.
    const QHash<QString, std::function<QString(const QString &)>> converters = {
        {QStringLiteral("upper"), textutil::upperCase},
        {QStringLiteral("lower"), textutil::lowerCase},
        {QStringLiteral("en"), textutil::russianToEnglish},
        {QStringLiteral("ru"), textutil::englishToRussian},
    };
    StringEditTarget t = targetWith(text, selStart, selLength);
    convertSelection(t, converters.value(which));
    QTEST(t.text(), "after");
    // Selection start and length are compared unchanged after the conversion.
    QCOMPARE(t.selStart(), selStart);
    QCOMPARE(t.selLength(), selLength);
}

// fixedWrap gives each preset command its opening, closing and caret offset for the context and
// for whether text is selected.
void TestCommandCore::fixedWraps_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("indent");
    QTest::addColumn<bool>("xhtml");
    QTest::addColumn<bool>("hasSelection");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<qsizetype>("caret");

    // The command name doubles as the row tag; these rows use no indent, html, a selection, and
    // caret -1 to select the whole result.
    const auto simple = [](const char *name, const QString &open, const QString &close) {
        QTest::newRow(name) << name << "" << false << true << open << close << qsizetype(-1);
    };
    simple("code_bold", "<b>", "</b>");
    simple("code_italic", "<i>", "</i>");
    simple("code_underline", "<u>", "</u>");
    simple("code_strike", "<s>", "</s>");
    simple("code_quotes", "&laquo;", "&raquo;");
    simple("code_sup", "<sup>", "</sup>");
    simple("code_sub", "<sub>", "</sub>");
    // Each align row puts the indent after every CR LF inside the paragraph.
    for (const char *how : {"left", "center", "right", "justify"}) {
        const QByteArray name = QByteArray("code_align_") + how;
        QTest::newRow(name.constData())
            << QString::fromLatin1(name) << "  " << false << true
            << QStringLiteral("<p style=\"text-align:%1;\">\r\n  ").arg(QLatin1String(how))
            << "\r\n  </p>" << qsizetype(-1);
    }
    // The closing follows the tag end; caret 45 is the opening's length, which puts the caret
    // between the quotes.
    QTest::newRow("code_csslink xhtml")
        << "code_csslink"
        << "" << true << false << "<link rel=\"stylesheet\" type=\"text/css\" href=\""
        << "\" />" << qsizetype(45);
    QTest::newRow("code_csslink html")
        << "code_csslink"
        << "" << false << false << "<link rel=\"stylesheet\" type=\"text/css\" href=\""
        << "\">" << qsizetype(45);
    // Caret 27 is the opening's length: 23 units of tag, CR LF and the two tabs.
    QTest::newRow("code_styletag")
        << "code_styletag"
        << "\t\t" << false << false << "<style type=\"text/css\">\r\n\t\t"
        << "\r\n\t\t</style>" << qsizetype(27);
    // In html with nothing selected, tag_p gives no closing; with a selection, or in xhtml, it
    // gives "</p>".
    QTest::newRow("tag_p html, nothing selected") << "tag_p"
                                                  << "" << false << false << "<p>"
                                                  << "" << qsizetype(-1);
    QTest::newRow("tag_p html, selection") << "tag_p"
                                           << "" << false << true << "<p>"
                                           << "</p>" << qsizetype(-1);
    QTest::newRow("tag_p xhtml") << "tag_p"
                                 << "" << true << false << "<p>"
                                 << "</p>" << qsizetype(-1);
    // Caret 36 is the opening's length, just inside the empty src quotes.
    QTest::newRow("js_link") << "js_link"
                             << "" << false << false << "<script type=\"text/javascript\" src=\""
                             << "\"></script>" << qsizetype(36);
    // Caret 65 is the opening's full length, so the caret lands on the line inside the comment.
    QTest::newRow("js_template")
        << "js_template"
        << "  " << false << false
        << "<script language=\"JavaScript\" type=\"text/javascript\">\r\n  <!--\r\n  "
        << "\r\n  -->\r\n  </script>" << qsizetype(65);
    // Caret 9 is the length of "function ", so the caret lands before "()".
    QTest::newRow("js_function") << "js_function"
                                 << " " << false << false << "function (){\r\n "
                                 << "\r\n }" << qsizetype(9);
}

void TestCommandCore::fixedWraps() {
    QFETCH(QString, command);
    QFETCH(QString, indent);
    QFETCH(bool, xhtml);
    QFETCH(bool, hasSelection);
    // The context fields are indent, tag end and xhtml flag, with the tag end chosen to match the
    // flag.
    MarkupContext context{indent, xhtml ? QStringLiteral(" />") : QStringLiteral(">"), xhtml};
    const auto wrap = fixedWrap(command, context, hasSelection);
    QVERIFY(wrap);
    QTEST(wrap->opening, "opening");
    QTEST(wrap->closing, "closing");
    QTEST(wrap->caretOffset, "caret");
    // code_code has no preset, and names must match case exactly, so both lookups give no value.
    QVERIFY(!fixedWrap(QStringLiteral("code_code"), context, hasSelection));
    QVERIFY(!fixedWrap(QStringLiteral("CODE_BOLD"), context, hasSelection));
}

// The stated caret offsets put the caret where the markup wants typing: between the empty
// quotes, at the start of the inner line, before "()".
void TestCommandCore::fixedWrapCaretLandsInside_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("indent");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("code_csslink") << "code_csslink"
                                  << ""
                                  << "href=\""
                                  << "\" />";
    QTest::newRow("js_link") << "js_link"
                             << ""
                             << "src=\""
                             << "\"></script>";
    QTest::newRow("code_styletag") << "code_styletag"
                                   << "    "
                                   << "\r\n    "
                                   << "\r\n    </style>";
    QTest::newRow("js_template") << "js_template"
                                 << "\t"
                                 << "<!--\r\n\t"
                                 << "\r\n\t-->";
    QTest::newRow("js_function") << "js_function"
                                 << ""
                                 << "function "
                                 << "(){";
}

// Each preset wrap goes into "ж\r\n" at 3, after the CR LF with nothing selected, and the text on
// each side of the caret is checked.
void TestCommandCore::fixedWrapCaretLandsInside() {
    QFETCH(QString, command);
    QFETCH(QString, indent);
    QFETCH(QString, before);
    QFETCH(QString, after);
    MarkupContext context{indent, QStringLiteral(" />"), true};
    const auto wrap = fixedWrap(command, context, false);
    QVERIFY(wrap);
    StringEditTarget t(QStringLiteral("ж\r\n"));
    t.setCaret(3);
    surroundSelection(t, wrap->opening, wrap->closing, wrap->caretOffset);
    const QString text = t.text();
    // On failure QVERIFY2 prints the actual text before or after the caret.
    QVERIFY2(text.left(t.caret()).endsWith(before), qPrintable(text.left(t.caret())));
    QVERIFY2(text.mid(t.caret()).startsWith(after), qPrintable(text.mid(t.caret())));
}

QTEST_GUILESS_MAIN(TestCommandCore)
#include "tst_commandcore.moc"
