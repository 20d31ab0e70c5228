/*
 * Tests the line and selection transformations. Each one is reached through a table keyed by
 * command name, takes the text plus a selection start and length, and returns a TextChange.
 * Expected inputs and outputs mark the selection with ⟦ and ⟧. unmark strips the marks into a
 * Marked value, and marked rebuilds them from the result, so a whole result compares as one
 * string. checkConsistent checks the invariants every TextChange must keep: the replaced span, its
 * sizes and the selection range. Further tests cover blocks kept unchanged (pre, script, style,
 * textarea and comments), layout conversion over every UTF-16 unit, style attribute lookup and
 * extraction to a class, fitting of out-of-range selections, and large or malformed inputs.
 */
#include "codeproc/linetools.h"
#include "codeproc/selectiontools.h"
#include "codeproc/styleextract.h"
#include "foundation/htmlhelpers.h"
#include "foundation/textutil.h"

#include <QRandomGenerator>
#include <QTest>
#include <map>

using namespace Qt::StringLiterals;

namespace {

using Transformation = TextChange (*)(const QString &, qsizetype, qsizetype);

// Built once, as a function-local static. The std::map orders commands by name for the loops over
// all of them, and at() throws on a name that is not in the table.
const std::map<QString, Transformation> &commandTable() {
    static const std::map<QString, Transformation> table = {
        {u"code_lines_trimleft"_s, linetools::trimLineStarts},
        {u"code_lines_trim"_s, linetools::trimLines},
        {u"code_shortspaces"_s, linetools::collapseBlanks},
        {u"code_shortspaces2"_s, linetools::tidyBlanksKeepingIndent},
        {u"code_onestring"_s, linetools::joinLines},
        {u"code_del_emptylines"_s, linetools::deleteEmptyLines},
        {u"code_convert_html"_s, linetools::convertToHtmlText},
        {u"m_upcase"_s, selectiontools::toUpperCase},
        {u"m_lowcase"_s, selectiontools::toLowerCase},
        {u"m_en"_s, selectiontools::toLatinLayout},
        {u"m_ru"_s, selectiontools::toRussianLayout},
        {u"m_block_moveright"_s, selectiontools::indentBlock},
        {u"m_block_moveleft"_s, selectiontools::unindentBlock},
        {u"code_marklist"_s, selectiontools::makeBulletedList},
        {u"code_numlist"_s, selectiontools::makeNumberedList},
        {u"code_links"_s, selectiontools::makeLinks},
    };
    return table;
}

// A text with its selection marked: "⟦" where it starts and "⟧" where it ends. Without marks
// nothing is selected and the caret is at the start.
struct Marked {
    QString text;
    // Offsets into text, counted after both marks are removed.
    qsizetype start = 0;
    qsizetype length = 0;
};

// The close mark is searched after the open mark is removed, so close minus open is the selection
// length. For example, "x⟦ab⟧y" gives open 1, then "xab⟧y" gives close 3, so the result is text
// "xaby", start 1, length 2. An open mark is expected to have a matching close mark.
Marked unmark(const QString &marked) {
    Marked m;
    m.text = marked;
    const qsizetype open = m.text.indexOf(u'⟦');
    if (open < 0)
        return m;
    m.text.remove(open, 1);
    const qsizetype close = m.text.indexOf(u'⟧');
    m.text.remove(close, 1);
    m.start = open;
    m.length = close - open;
    return m;
}

// Inserts the close mark first so that start still points to the same place. For example, ("xaby",
// 1, 2) gives "xab⟧y" and then "x⟦ab⟧y".
QString mark(const QString &text, qsizetype start, qsizetype length) {
    QString out = text;
    out.insert(start + length, u'⟧');
    out.insert(start, u'⟦');
    return out;
}

// Text and selection in one string, for readable comparisons.
QString marked(const TextChange &c) {
    return mark(c.text, c.selStart, c.selLength);
}

// The promises every result keeps, whatever the input.
void checkConsistent(const QString &old, const TextChange &c) {
    // The change replaces removed characters at from with inserted ones and must fit inside the
    // old text.
    QVERIFY(c.from >= 0 && c.removed >= 0 && c.inserted >= 0);
    QVERIFY(c.from + c.removed <= old.size());
    QCOMPARE(c.text.size(), old.size() - c.removed + c.inserted);
    // Text before from and after the replaced span must be untouched.
    QVERIFY(c.text.left(c.from) == old.left(c.from));
    QVERIFY(c.text.mid(c.from + c.inserted) == old.mid(c.from + c.removed));
    QVERIFY(c.selStart >= 0 && c.selLength >= 0 && c.selStart + c.selLength <= c.text.size());
    // A whole-text change must claim to replace the entire old text.
    if (c.wholeText)
        QVERIFY(c.from == 0 && c.removed == old.size());
    // A change that does not apply must return the old text unchanged.
    if (!c.applies)
        QCOMPARE(c.text, old);
}

} // namespace

class TstTransformations : public QObject {
    Q_OBJECT

private slots:
    // XHTML output is a global setting, so it is reset after each test function to keep one row's
    // setting from reaching later tests.
    void cleanup() { htmlhelpers::setXhtml(false); }
    void transformations_data();
    void transformations();
    void keptBlocks_data();
    void keptBlocks();
    void layoutOfEveryCharacter();
    void deleteUnuseLinesOnText();
    void styleAt_data();
    void styleAt();
    void extractStyle();
    void selectionsAreFitted();
    void anyInput();
};

void TstTransformations::transformations_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after"); // empty: nothing to do
    QTest::addColumn<bool>("xhtml");

    // Rows default to HTML line breaks. Only the XHTML row passes true.
    const auto row = [](const char *name, const QString &command, const QString &before,
                        const QString &after, bool xhtml = false) {
        QTest::newRow(name) << command << before << after << xhtml;
    };

    // Trims and blanks.
    row("trim", u"code_lines_trim"_s, u"⟦  a  b ⟧"_s, u"a  b⟦⟧"_s);
    // Collapses each run of blanks to one space, leading ones included. shortspaces2 keeps the
    // indentation and drops trailing blanks.
    row("short spaces", u"code_shortspaces"_s, u"⟦  a  b ⟧"_s, u" a b ⟦⟧"_s);
    row("short spaces but indentation", u"code_shortspaces2"_s, u"⟦  a  b ⟧"_s, u"  a b⟦⟧"_s);
    row("short spaces2 blank line stays", u"code_shortspaces2"_s, u"⟦ \t  \r\n x  y⟧"_s,
        u" \t  \r\n x y⟦⟧"_s);
    row("short spaces2 control characters", u"code_shortspaces2"_s, u"⟦\t\u0001a  b\u0001 ⟧"_s,
        u"\ta b⟦⟧"_s);
    // Without a selection the whole document changes. Every line comes out ending in CRLF, with
    // the caret at the end.
    row("trim left on the document", u"code_lines_trimleft"_s, u"  a \r\n\tb"_s,
        u"a \r\nb\r\n⟦⟧"_s);
    // Lone CR and lone LF each count as a line break and are written back as CRLF.
    row("trim on the document with every kind of break", u"code_lines_trim"_s, u" a \r b \n c "_s,
        u"a\r\nb\r\nc\r\n⟦⟧"_s);
    // A selection that ends on a break keeps it. A selection that ends mid-line gains none.
    row("trim keeps the selection's final break", u"code_lines_trim"_s, u"x⟦  a \r\n b \r\n⟧y"_s,
        u"xa\r\nb\r\n⟦⟧y"_s);
    row("trim adds no break to a selection", u"code_lines_trim"_s, u"⟦ a\r\n b⟧c"_s,
        u"a\r\nb⟦⟧c"_s);
    row("trim with cyrillic and CR LF offsets", u"code_lines_trim"_s,
        u"Один\r\nДва\r\n⟦  три  \r\n  ёж ⟧!"_s, u"Один\r\nДва\r\nтри\r\nёж⟦⟧!"_s);
    // An empty document still gives an applied change: empty text with the caret at 0.
    row("empty document stays empty", u"code_lines_trim"_s, QString(), u"⟦⟧"_s);

    // Lines.
    row("delete empty lines", u"code_del_emptylines"_s, u"x\r\n   \r\ny"_s, u"x\r\ny\r\n⟦⟧"_s);
    // Empty lines are removed from the whole document whatever the selection.
    row("delete empty lines ignores the selection", u"code_del_emptylines"_s,
        u"⟦x\r\n\t\r\n⟧y\r\n\r\n"_s, u"x\r\ny\r\n⟦⟧"_s);
    row("one string of the document", u"code_onestring"_s, u"a\r\nb\r\n"_s, u"a b ⟦⟧"_s);
    row("one string of a selection", u"code_onestring"_s, u"x⟦a\r\nb⟧\r\ny"_s, u"xa b⟦⟧\r\ny"_s);
    // Only CRLF pairs are joined. Lone LF and lone CR stay as they are.
    row("one string leaves lone breaks", u"code_onestring"_s, u"a\nb\rc"_s, u"a\nb\rc⟦⟧"_s);

    // Convert to HTML.
    row("convert to html, xhtml", u"code_convert_html"_s, u"⟦a<b & c\r\n⟧"_s,
        u"a&lt;b &amp; c<br />\r\n⟦⟧"_s, true);
    row("convert to html", u"code_convert_html"_s, u"a>b\r\nc"_s, u"a&gt;b<br>\r\nc⟦⟧"_s);
    // Unlike the other line commands, this conversion escapes pre blocks too.
    row("convert keeps nothing back", u"code_convert_html"_s, u"<pre>a<b</pre>"_s,
        u"&lt;pre&gt;a&lt;b&lt;/pre&gt;⟦⟧"_s);

    // Case and keyboard layout.
    row("upper case", u"m_upcase"_s, u"x⟦привет ёж abc 1⟧y"_s, u"x⟦ПРИВЕТ ЁЖ ABC 1⟧y"_s);
    row("lower case", u"m_lowcase"_s, u"X⟦ПРИВЕТ ЁЖ ABC⟧Y"_s, u"X⟦привет ёж abc⟧Y"_s);
    // An empty expected text means the command must not apply.
    row("upper case without selection", u"m_upcase"_s, u"ab⟦⟧c"_s, QString());
    row("to russian layout", u"m_ru"_s, u"⟦ghbdtn⟧"_s, u"⟦привет⟧"_s);
    row("to latin layout", u"m_en"_s, u"⟦руддщ 123⟧"_s, u"⟦hello 123⟧"_s);
    // Characters with no counterpart in the other layout are kept as they are.
    row("layout keeps what it does not know", u"m_en"_s, u"⟦руддщ ⅛⟧"_s, u"⟦hello ⅛⟧"_s);

    // Block shifts.
    row("shift right", u"m_block_moveright"_s, u"⟦a\r\nb⟧"_s, u"\t⟦a\r\n\tb⟧"_s);
    // A selection that ends right after a break leaves the next line unindented.
    row("shift right leaves the next line", u"m_block_moveright"_s, u"⟦a\r\nb\r\n⟧c"_s,
        u"\t⟦a\r\n\tb\r\n⟧c"_s);
    row("shift right without selection", u"m_block_moveright"_s, u"a⟦⟧b"_s, QString());
    row("shift left", u"m_block_moveleft"_s, u"\t⟦a\r\n\tb⟧"_s, u"⟦a\r\nb⟧"_s);
    row("shift left of blank indentation", u"m_block_moveleft"_s, u"  ⟦a\r\n  b⟧"_s,
        u" ⟦a\r\n  b⟧"_s);
    // Shifting left removes one tab per line, not the whole indentation.
    row("shift left one tab per line", u"m_block_moveleft"_s, u"⟦\t\ta\r\n\t\tb⟧"_s,
        u"⟦\ta\r\n\tb⟧"_s);
    row("shift left without selection", u"m_block_moveleft"_s, u"\t⟦⟧a"_s, QString());

    // Lists and links.
    row("numbered list", u"code_numlist"_s, u"⟦Один\r\n  Два⟧"_s,
        u"<ol>\r\n<li>Один</li>\r\n  <li>Два</li>\r\n</ol>⟦⟧"_s);
    // The list tags take the first line's indentation, and item text loses trailing blanks.
    row("indented bulleted list", u"code_marklist"_s, u"⟦  a\r\n  b \r\n⟧x"_s,
        u"  <ul>\r\n  <li>a</li>\r\n  <li>b</li>\r\n  </ul>\r\n⟦⟧x"_s);
    row("list with an empty line", u"code_marklist"_s, u"⟦a\r\n\r\nb⟧"_s,
        u"<ul>\r\n<li>a</li>\r\n<li></li>\r\n<li>b</li>\r\n</ul>⟦⟧"_s);
    // Without a selection an empty list is still inserted at the caret.
    row("empty list without selection", u"code_marklist"_s, u"ab⟦⟧"_s, u"ab<ul>\r\n\r\n</ul>⟦⟧"_s);
    // Each line serves as both the href and the link text.
    row("links", u"code_links"_s, u"⟦site.html⟧"_s, u"<a href=\"site.html\">site.html</a>⟦⟧"_s);
    row("links of lines", u"code_links"_s, u"⟦a.html\r\nб.html\r\n⟧z"_s,
        u"<a href=\"a.html\">a.html</a>\r\n<a href=\"б.html\">б.html</a>\r\n⟦⟧z"_s);
    row("links without selection", u"code_links"_s, u"a⟦⟧"_s, QString());
}

void TstTransformations::transformations() {
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, xhtml);
    htmlhelpers::setXhtml(xhtml);
    const Marked in = unmark(before);
    const TextChange c = commandTable().at(command)(in.text, in.start, in.length);
    checkConsistent(in.text, c);
    // Rows with an empty expected text check only that nothing applies.
    if (after.isEmpty()) {
        QVERIFY(!c.applies);
        return;
    }
    QVERIFY(c.applies);
    QCOMPARE(marked(c), after);
}

// Text inside pre, script, style, textarea and comments must come through unchanged. Tag names
// match in any case, as with SCRIPT.
void TstTransformations::keptBlocks_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("trim around a script")
        << u"code_lines_trim"_s << u"  <script>\r\n   var x;   \r\n</script>  "_s
        << u"<script>\r\n   var x;   \r\n</script>\r\n⟦⟧"_s;
    QTest::newRow("trim left keeps pre")
        << u"code_lines_trimleft"_s << u" <p>\r\n <pre>\r\n  a\n  b</pre>\r\n c"_s
        << u"<p>\r\n<pre>\r\n  a\n  b</pre>\r\nc\r\n⟦⟧"_s;
    QTest::newRow("short spaces keep textarea and comments")
        << u"code_shortspaces"_s << u"a  b<textarea>x  y</textarea><!--  -->  c"_s
        << u"a b<textarea>x  y</textarea><!--  --> c⟦⟧"_s;
    QTest::newRow("short spaces2 keep style")
        << u"code_shortspaces2"_s << u"  a  <style>p  {}  </style>  b  "_s
        << u"  a <style>p  {}  </style> b\r\n⟦⟧"_s;
    // Breaks inside pre and script stay. The break between the two blocks becomes a space.
    QTest::newRow("one string keeps pre and script")
        << u"code_onestring"_s << u"a\r\nb<pre>c\r\nd</pre>\r\n<script>//x\r\ny()</script>"_s
        << u"a b<pre>c\r\nd</pre> <script>//x\r\ny()</script>⟦⟧"_s;
    QTest::newRow("empty lines stay in pre, script and comments")
        << u"code_del_emptylines"_s
        << u"a\r\n\r\n<pre>\r\n\r\n</pre>\r\n\t\r\n<SCRIPT>\r\n \r\n</SCRIPT>\r\n<!--\r\n\r\n-->b"_s
        << u"a\r\n<pre>\r\n\r\n</pre>\r\n<SCRIPT>\r\n \r\n</SCRIPT>\r\n<!--\r\n\r\n-->b\r\n⟦⟧"_s;
    // An unclosed pre keeps everything to the end of the text, and no final break is added after
    // it.
    QTest::newRow("unclosed pre runs to the end and gets no break")
        << u"code_lines_trim"_s << u" a \r\n<pre>  x  \r\n  "_s << u"a\r\n<pre>  x  \r\n  ⟦⟧"_s;
    QTest::newRow("blocks in a selection")
        << u"code_lines_trim"_s << u"⟦ <pre> a </pre> \r\n b ⟧"_s << u"<pre> a </pre>\r\nb⟦⟧"_s;
}

void TstTransformations::keptBlocks() {
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const Marked in = unmark(before);
    const TextChange c = commandTable().at(command)(in.text, in.start, in.length);
    checkConsistent(in.text, c);
    QCOMPARE(marked(c), after);
}

// The keyboard layout rewrites agree with the text utilities on every UTF-16 unit.
void TstTransformations::layoutOfEveryCharacter() {
    // Holds all 65536 code units, unpaired surrogates included, in one string.
    QString all(0x10000, Qt::Uninitialized);
    for (int c = 0; c < 0x10000; ++c)
        all[c] = QChar(char16_t(c));
    QCOMPARE(selectiontools::toLatinLayout(all, 0, all.size()).text,
             textutil::russianToEnglish(all));
    QCOMPARE(selectiontools::toRussianLayout(all, 0, all.size()).text,
             textutil::englishToRussian(all));
}

// Returns the non-blank lines, each ending in CRLF, and an empty string when every line is blank.
void TstTransformations::deleteUnuseLinesOnText() {
    QCOMPARE(linetools::withoutEmptyLines(u"x\r\n   \r\ny"_s), u"x\r\ny\r\n"_s);
    QCOMPARE(linetools::withoutEmptyLines(u"\r\n\t\r\n"_s), QString());
    QCOMPARE(linetools::withoutEmptyLines(u""_s), QString());
}

void TstTransformations::styleAt_data() {
    QTest::addColumn<QString>("text"); // "|" is the caret
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("found");
    // The caret may be anywhere from just after the opening quote up to the closing quote. Quotes
    // of the other kind belong to the value, and the attribute name matches in any case.
    QTest::newRow("inside") << u"<p style=\"color:red|\">"_s << u"color:red"_s << true;
    QTest::newRow("just after the quote")
        << u"<p style=\"|color:red\">"_s << u"color:red"_s << true;
    QTest::newRow("quotes inside the value")
        << u"<p style=\"font-family:'Arial'|;\">"_s << u"font-family:'Arial';"_s << true;
    QTest::newRow("caret inside the inner quotes")
        << u"<p style=\"font-family:'Ar|ial'\">"_s << u"font-family:'Arial'"_s << true;
    QTest::newRow("apostrophes") << u"<p STYLE='a:\"b\"|'>"_s << u"a:\"b\""_s << true;
    QTest::newRow("after another attribute") << u"<p title=\"t\" style=\"x|\">"_s << u"x"_s << true;
    // A caret after the closing quote, in another attribute's value, or where a '<' lies between
    // "style=" and the caret finds nothing.
    QTest::newRow("after the value") << u"<p style=\"x\"| title=\"t\">"_s << QString() << false;
    QTest::newRow("in another value") << u"<p style=\"x\" title=\"t|\">"_s << QString() << false;
    QTest::newRow("not a style") << u"<p title=\"a|\">"_s << QString() << false;
    QTest::newRow("unclosed") << u"<p style=\"a|"_s << QString() << false;
    QTest::newRow("at the start") << u"|style=\"a\""_s << QString() << false;
    QTest::newRow("quote at the start") << u"\"|a"_s << QString() << false;
    QTest::newRow("no quote") << u"abc|"_s << QString() << false;
    QTest::newRow("other tag before") << u"style=\"a <p title=x|\""_s << QString() << false;
}

void TstTransformations::styleAt() {
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, found);
    // The caret offset is where '|' stood, taken before the marker is removed.
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    const auto a = styleextract::styleAt(text, caret);
    QCOMPARE(a.has_value(), found);
    if (found) {
        QCOMPARE(a->value, value);
        // start is at the 's' of "style", so its seven characters are "style=" and the opening
        // quote. valueEnd is at the matching closing quote.
        QCOMPARE(text.mid(a->start, 7).toLower(), u"style="_s + text[a->valueStart - 1]);
        QCOMPARE(text[a->valueEnd], text[a->valueStart - 1]);
    }
}

void TstTransformations::extractStyle() {
    const QString text = u"<p style=\"color:red\">x</p>"_s;
    // Offset 12 lies inside "color:red". The whole attribute becomes an unquoted class, and the
    // caret ends after the class name.
    TextChange c = styleextract::extractStyleToClass(text, 12, u"red"_s);
    checkConsistent(text, c);
    QCOMPARE(marked(c), u"<p class=red⟦⟧>x</p>"_s);

    const QString quoted = u"<p style=\"font-family:'Arial'\">"_s;
    c = styleextract::extractStyleToClass(quoted, 15, u"f"_s);
    QCOMPARE(c.text, u"<p class=f>"_s);

    // An empty class name does not apply. Offset 22 is the '<' of "</p>", past the value, and 0
    // and 1000 lie outside any value.
    QVERIFY(!styleextract::extractStyleToClass(text, 12, QString()).applies);
    QVERIFY(!styleextract::extractStyleToClass(text, 22, u"red"_s).applies);
    QVERIFY(!styleextract::extractStyleToClass(text, 0, u"red"_s).applies);
    QVERIFY(!styleextract::extractStyleToClass(text, 1000, u"red"_s).applies);
}

// The text "ab\r\ncd" has 6 characters. Start 5 with length -3 is the backwards form of start 2
// with length 3.
void TstTransformations::selectionsAreFitted() {
    const QString text = u"ab\r\ncd"_s;
    for (const auto &[name, transform] : commandTable()) {
        // Backwards, out of range and overlong selections behave like their fitted forms.
        const TextChange backwards = transform(text, 5, -3);
        const TextChange forwards = transform(text, 2, 3);
        QCOMPARE(backwards.text, forwards.text);
        // Overlong selections clip to the whole text, and a start past the end becomes a caret at
        // the end.
        QCOMPARE(transform(text, -7, 100).text, transform(text, 0, text.size()).text);
        QCOMPARE(transform(text, 99, 5).text, transform(text, text.size(), 0).text);
    }
    // An end between the halves of a surrogate pair moves to the start of the pair.
    const QString emoji = u"a\U0001F600b"_s;
    // The emoji takes units 1 and 2, so an end at 2 splits it. The end moves back to 1, and only
    // "a" is upper-cased.
    const TextChange c = selectiontools::toUpperCase(emoji, 0, 2);
    QCOMPARE(c.selStart, 0);
    QCOMPARE(c.selLength, 1);
    QCOMPARE(c.text, u"A\U0001F600b"_s);
}

void TstTransformations::anyInput() {
    QStringList inputs = {QString(),
                          u"<"_s,
                          u"a<"_s,
                          u"<!--"_s,
                          u"<pre><pre>"_s,
                          u"\"'\"'"_s,
                          u"style=\""_s,
                          u"style='"_s,
                          QString(u"\0\0\r\n\0 \0\t\0"_s),
                          u"\r\r\n\n"_s,
                          QString(QChar(0xDC00)) + u"x"_s + QChar(0xD800)};
    // Inputs over 1000 characters get fewer starts and lengths, which keeps the loops short.
    inputs << QString(2 * 1024 * 1024, u' ') + u"x"_s;
    inputs << u"<!---->  "_s.repeated(50000);
    inputs << u"<pre>\r\n"_s.repeated(50000);
    inputs << u"\r\n \t"_s.repeated(100000);
    inputs << u"style=\"'"_s.repeated(50000);
    // A fixed seed makes the random start the same on every run.
    QRandomGenerator rng(77);
    for (const QString &text : std::as_const(inputs)) {
        const qsizetype n = text.size();
        const bool large = n > 1000;
        // bounded(n + 1) picks a start from 0 to n inclusive.
        QList<qsizetype> starts = {0, qsizetype(rng.bounded(int(n + 1)))};
        if (!large)
            starts << n / 3 << n;
        for (const auto &[name, transform] : commandTable()) {
            for (qsizetype start : starts) {
                QList<qsizetype> lengths = {0, n - start};
                if (!large)
                    lengths << 1 << -start;
                for (qsizetype length : lengths) {
                    const TextChange c = transform(text, start, length);
                    checkConsistent(text, c);
                    // A failed QVERIFY inside checkConsistent only leaves that helper, so the loop
                    // stops here and logs the failing command, start, length and size.
                    if (QTest::currentTestFailed()) {
                        qWarning() << name << start << length << n;
                        return;
                    }
                }
            }
        }
        for (qsizetype caret : {qsizetype(0), n / 2, n}) {
            const TextChange c = styleextract::extractStyleToClass(text, caret, u"c"_s);
            checkConsistent(text, c);
        }
    }
}

QTEST_GUILESS_MAIN(TstTransformations)
#include "tst_transformations.moc"
