// What the key and mouse handlers decide without a window: typing hints, automatic quotes,
// the next value, the gutter zones and bookmark toggling.
#include "commands/core/editorkeyrules.h"

#include <QtTest>

using namespace editorkeyrules;

// Each pair of slots is a data table and the check that uses it: QTest calls the _data slot first
// and then runs the test slot once per row, handing the row's columns over through QFETCH.
class TestEditorKeyRules : public QObject {
    Q_OBJECT
private slots:
    void typingHints_data();
    void typingHints();
    void autoQuote_data();
    void autoQuote();
    void nextValue_data();
    void nextValue();
    void gutterAction_data();
    void gutterAction();
    void toggleBookmark_data();
    void toggleBookmark();
};

// Each row gives the text before the caret and the hints expected, as two parallel lists of texts
// and icon numbers; a text may end in a bar followed by a name, and that suffix is part of the
// compared string.
void TestEditorKeyRules::typingHints_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("icons");

    QTest::newRow("table") << "x <table"
                           << QStringList{"Вызвать инструмент создания таблиц|tools_table"}
                           << QList<int>{20};
    // Upper case matches the same way as lower case.
    QTest::newRow("case is ignored")
        << "<TABLE" << QStringList{"Вызвать инструмент создания таблиц|tools_table"}
        << QList<int>{20};
    QTest::newRow("style=")
        << "<p style="
        << QStringList{"Вызвать автоподстрочник CSS для легкой вставки параметров в стиль (Ctrl + "
                       "пробел)|fast_css"}
        << QList<int>{48};
    QTest::newRow("href=") << "<a href="
                           << QStringList{"Для выбора относительного пути через файловый диалог, "
                                          "нажмите Ctrl+Alt+P"}
                           << QList<int>{2};
    QTest::newRow("url(") << "a:url("
                          << QStringList{"Для выбора относительного пути через файловый "
                                         "диалог, нажмите Ctrl+Alt+P"}
                          << QList<int>{2};
    QTest::newRow("link") << "<a " << QStringList{"Вызвать инструмент создания ссылки|tools_link"}
                          << QList<int>{19};
    QTest::newRow("br") << "<br " << QStringList{"Для вставки <br> нажмите Ctrl+B."}
                        << QList<int>{54};
    QTest::newRow("comment")
        << "<!--" << QStringList{"Вызвать инструмент создания комментариев|tools_comment"}
        << QList<int>{17};
    QTest::newRow("list") << "<ul"
                          << QStringList{"Вызвать инструмент создания списков, в том числе "
                                         "для форм отправки данных|tools_list"}
                          << QList<int>{53};
    QTest::newRow("select") << "<select"
                            << QStringList{"Вызвать инструмент создания списков для "
                                           "формы отправки данных|tools_list_form"}
                            << QList<int>{53};
    // The text also holds a comment opener, yet only the list hint for the tag right before the
    // caret comes back, not the comment hint as well.
    QTest::newRow("chain and list hint together")
        << "<!--<ol"
        << QStringList{"Вызвать инструмент создания списков, в том числе для форм "
                       "отправки данных|tools_list"}
        << QList<int>{53};
    // A tag followed by other text gives no hint: only what ends exactly at the caret is looked
    // at.
    QTest::newRow("only the look-back counts") << "<table  xx" << QStringList{} << QList<int>{};
    QTest::newRow("nothing") << "plain" << QStringList{} << QList<int>{};
    // Empty text yields an empty list rather than failing.
    QTest::newRow("empty") << "" << QStringList{} << QList<int>{};
}

// Sizes are compared first so that indexing texts and icons below cannot run past their ends.
void TestEditorKeyRules::typingHints() {
    QFETCH(QString, before);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, icons);
    const QList<Hint> hints = editorkeyrules::typingHints(before);
    QCOMPARE(hints.size(), texts.size());
    for (qsizetype i = 0; i < hints.size(); ++i) {
        QCOMPARE(hints[i].text, texts[i]);
        QCOMPARE(hints[i].icon, icons[i]);
    }
}

// The key column holds the kEqualsKey or kColonKey constants, and the AutoQuote result is stored
// as an int so the table can hold it.
void TestEditorKeyRules::autoQuote_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("style=") << "<p style=" << kEqualsKey << int(AutoQuote::Style);
    QTest::newRow("STYLE= upper") << "<P STYLE=" << kEqualsKey << int(AutoQuote::Style);
    QTest::newRow("class=") << "<p class=" << kEqualsKey << int(AutoQuote::Class);
    QTest::newRow("color:") << "p{color:" << kColonKey << int(AutoQuote::Colour);
    QTest::newRow("background-color:")
        << "background-color:" << kColonKey << int(AutoQuote::Colour);
    // Nothing is needed before the name: the start of the text counts as a word boundary.
    QTest::newRow("at the line start") << "style=" << kEqualsKey << int(AutoQuote::Style);
    // Attribute names need the equals key and colour properties need the colon key; the other key
    // gives None.
    QTest::newRow("another key") << "<p style=" << kColonKey << int(AutoQuote::None);
    QTest::newRow("colour needs the colon key") << "color:" << kEqualsKey << int(AutoQuote::None);
    // A letter right before the name, as in xstyle or subclass, stops the match, so only whole
    // words count.
    QTest::newRow("part of a longer word") << "<p xstyle=" << kEqualsKey << int(AutoQuote::None);
    QTest::newRow("subclass=") << "subclass=" << kEqualsKey << int(AutoQuote::None);
    // The key must follow the name directly; a blank between them gives None.
    QTest::newRow("blank before =") << "style =" << kEqualsKey << int(AutoQuote::None);
    QTest::newRow("nothing typed") << "" << kEqualsKey << int(AutoQuote::None);
}

void TestEditorKeyRules::autoQuote() {
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(int, expected);
    QCOMPARE(int(editorkeyrules::autoQuote(before, key)), expected);
}

// "|" marks the caret; expected is the selected value, or "-" for none.
void TestEditorKeyRules::nextValue_data() {
    // The caret offset is where the bar stood, and the value searched for is the next quoted or
    // colon-led one from there onward.
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("expected");

    QTest::newRow("apostrophes") << "<a |href='a.html'>"
                                 << "a.html";
    QTest::newRow("double quotes") << "<a |href=\"a.html\">"
                                   << "a.html";
    QTest::newRow("colon before the value") << "style=\"|color:red;\""
                                            << "red";
    QTest::newRow("within a style attribute") << "|<p style=\"color:red;\">"
                                              << "red";
    QTest::newRow("css rule") << "|p{margin:0}"
                              << "0";
    // With the caret just past the opening quote, the value starting there is still found.
    QTest::newRow("caret just after the opening quote") << "a=\"|xy\""
                                                        << "xy";
    // The quote after "c" opens again, since "<" and ">" forgot the first one.
    QTest::newRow("tag end forgets the start") << "|\"a<b>c\" d;"
                                               << " d";
    // An empty pair of quotes gives a span of length zero, which counts as found and differs from
    // no span.
    QTest::newRow("empty value") << "|x=\"\" y"
                                 << "";
    // A colon-led value needs something to end it; here the text ends first, so no span comes
    // back.
    QTest::newRow("nothing closes") << "|a:b"
                                    << "-";
    QTest::newRow("caret at offset 0 before a value") << "|'v'"
                                                      << "v";
    // With the caret at the end there is nothing left to scan.
    QTest::newRow("caret at the end") << "a='b'|"
                                      << "-";
    QTest::newRow("empty text") << "|"
                                << "-";
}

// The bar is cut out and its index becomes the caret: for "<a |href='a.html'>" the caret is 3 in
// "<a href='a.html'>", and the expected value is read back from the span's start and length.
void TestEditorKeyRules::nextValue() {
    QFETCH(QString, marked);
    QFETCH(QString, expected);
    const qsizetype caret = marked.indexOf(u'|');
    const QString text = QString(marked).remove(caret, 1);
    const auto span = editorkeyrules::nextValue(text, caret);
    if (expected == QLatin1String("-")) {
        QVERIFY(!span);
        return;
    }
    QVERIFY(span);
    QCOMPARE(text.mid(span->start, span->length), expected);
}

// With a width of 60 the line-select zone runs from x 40 to 59, the last 20 pixels; with a width
// of 16 even x 0 lies inside it.
void TestEditorKeyRules::gutterAction_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("selectsLine");
    QTest::newRow("far left") << 0 << 60 << false;
    QTest::newRow("just left of the zone") << 39 << 60 << false;
    QTest::newRow("zone's left edge") << 40 << 60 << true;
    QTest::newRow("right edge") << 59 << 60 << true;
    QTest::newRow("narrow gutter is all zone") << 0 << 16 << true;
}

void TestEditorKeyRules::gutterAction() {
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(bool, selectsLine);
    // Only the SelectLine outcome is checked; any other result counts as false.
    QCOMPARE(editorkeyrules::gutterAction(x, width) == GutterAction::SelectLine, selectsLine);
}

// Each list holds ten slots, one per bookmark number, with the line it marks or -1 when free; a
// row gives the line clicked, the expected number and whether it gets set (true) or removed
// (false).
void TestEditorKeyRules::toggleBookmark_data() {
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("number"); // -1: nothing happens
    QTest::addColumn<bool>("set");

    const QList<int> none(10, -1);
    QTest::newRow("first bookmark") << none << 4 << 0 << true;
    QList<int> one = none;
    one[0] = 4;
    QTest::newRow("second line gets 1") << one << 7 << 1 << true;
    QTest::newRow("same line again removes it") << one << 4 << 0 << false;
    QList<int> gap = none;
    gap[0] = 1;
    gap[2] = 3;
    QTest::newRow("lowest free number") << gap << 9 << 1 << true;
    QTest::newRow("a set one on the line is removed") << gap << 3 << 2 << false;
    QList<int> full;
    for (int n = 0; n < 10; ++n)
        full << n;
    QTest::newRow("all ten in use elsewhere") << full << 20 << -1 << false;
    // Even with all ten in use, the line's own bookmark can still be removed.
    QTest::newRow("all ten, one on this line") << full << 6 << 6 << false;
}

void TestEditorKeyRules::toggleBookmark() {
    QFETCH(QList<int>, lines);
    QFETCH(int, line);
    QFETCH(int, number);
    QFETCH(bool, set);
    // The zero-filled array is overwritten by the row's list; every row supplies exactly ten
    // values.
    std::array<int, 10> marks{};
    std::copy(lines.begin(), lines.end(), marks.begin());
    const auto change = editorkeyrules::toggleBookmark(marks, line);
    // A negative expected number stands for no change, which must show up as an empty result.
    if (number < 0) {
        QVERIFY(!change);
        return;
    }
    QVERIFY(change);
    QCOMPARE(change->number, number);
    QCOMPARE(change->set, set);
}

QTEST_GUILESS_MAIN(TestEditorKeyRules)
#include "tst_editorkeyrules.moc"
