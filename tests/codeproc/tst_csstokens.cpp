// The CSS pieces of style elements and style attributes, as the embedded CSS is coloured.
#include "codeproc/csstokens.h"

#include <QtTest>

using csstokens::Kind;
using csstokens::Mode;

namespace {

// Indexes the array by the Kind value, so the twelve names must follow the order of the Kind
// enumerators.
const char *kindName(Kind kind) {
    static const char *const kNames[] = {"sel",  "class", "id",  "pseudo", "attr",    "at",
                                         "prop", "val",   "imp", "str",    "comment", "punct"};
    return kNames[int(kind)];
}

// The runs as "kind:text" words joined by spaces, for readable expectations.
QString describe(const QByteArray &text, const QList<csstokens::Run> &runs) {
    QStringList words;
    // Each run is cut from the byte text and decoded as UTF-8, so non-ASCII names such as ".ёж"
    // read whole.
    for (const csstokens::Run &r : runs)
        words << QStringLiteral("%1:%2").arg(QLatin1String(kindName(r.kind)),
                                             QString::fromUtf8(text.mid(r.start, r.length)));
    return words.join(QLatin1Char(' '));
}

} // namespace

class TestCssTokens : public QObject {
    Q_OBJECT
private slots:
    void scan_data();
    void scan();
    void runsStartAfterFrom();
    void runsAreOrderedAndDisjoint();
};

void TestCssTokens::scan_data() {
    QTest::addColumn<QByteArray>("text");
    // True selects Mode::Declarations, as for a style attribute; false selects Mode::StyleSheet.
    QTest::addColumn<bool>("attribute");
    QTest::addColumn<QString>("expected");

    QTest::newRow("simple rule") << QByteArray("p { color: red; }") << false
                                 << "sel:p punct:{ prop:color punct:: val:red punct:; punct:}";
    // Chained pseudo-classes and pseudo-elements form one run, and a bracketed attribute selector
    // together with its string is one run too.
    QTest::newRow("class, id, pseudo, attribute selectors")
        << QByteArray("a.link#top:hover::after, input[type=\"text\"] > b {}") << false
        << "sel:a class:.link id:#top pseudo::hover::after punct:, sel:input "
           "attr:[type=\"text\"] punct:> sel:b punct:{}";
    QTest::newRow("several values and important")
        << QByteArray("div{margin:0 auto;border:1px solid #fff !important}") << false
        << "sel:div punct:{ prop:margin punct:: val:0 val:auto punct:; prop:border punct:: "
           "val:1px val:solid val:#fff imp:!important punct:}";
    // "!" and a case-insensitive "important", with the blank between them, make one run.
    QTest::newRow("important with a space") << QByteArray("a{b:c ! IMPORTANT}") << false
                                            << "sel:a punct:{ prop:b punct:: val:c "
                                               "imp:! IMPORTANT punct:}";
    // A word running on past "important" is an ordinary value.
    QTest::newRow("exclamation that is not important")
        << QByteArray("a{b:c !importantly}") << false
        << "sel:a punct:{ prop:b punct:: val:c val:!importantly punct:}";
    QTest::newRow("comments anywhere")
        << QByteArray("/* a */ p /* b */ { /* c */ x: /* d */ y; }") << false
        << "comment:/* a */ sel:p comment:/* b */ punct:{ comment:/* c */ prop:x punct:: "
           "comment:/* d */ val:y punct:; punct:}";
    QTest::newRow("unclosed comment runs to the end")
        << QByteArray("p{} /* open") << false << "sel:p punct:{} comment:/* open";
    // The semicolon inside url() is not punctuation, and the commas inside rgb() stay in the value
    // runs, unlike the comma after the string.
    QTest::newRow("strings and functions in values")
        << QByteArray("q{font-family:'A B',serif;background:url(a;b.png) rgb(1, 2, 3)}") << false
        << "sel:q punct:{ prop:font-family punct:: str:'A B' punct:, val:serif punct:; "
           "prop:background punct:: val:url(a;b.png) val:rgb(1, val:2, val:3) punct:}";
    // The prelude's parentheses and colon are punctuation, and the block that follows holds full
    // rules with selectors.
    QTest::newRow("media block holds rules")
        << QByteArray("@media screen and (max-width: 600px) { p.x { top: 0 } }") << false
        << "at:@media val:screen val:and punct:( val:max-width punct:: val:600px punct:) "
           "punct:{ sel:p class:.x punct:{ prop:top punct:: val:0 punct:} punct:}";
    // "from" and "50%" are read as selectors.
    QTest::newRow("keyframes hold selectors")
        << QByteArray("@keyframes spin { from { left: 0 } 50% { left: 1px } }") << false
        << "at:@keyframes val:spin punct:{ sel:from punct:{ prop:left punct:: val:0 punct:} "
           "sel:50% punct:{ prop:left punct:: val:1px punct:} punct:}";
    // Unlike a media block, this block starts with declarations.
    QTest::newRow("font-face holds declarations")
        << QByteArray("@font-face { src: local(x) }") << false
        << "at:@font-face punct:{ prop:src punct:: val:local(x) punct:}";
    QTest::newRow("import ends at the semicolon")
        << QByteArray("@import \"a.css\"; b{}") << false
        << "at:@import str:\"a.css\" punct:; sel:b punct:{}";
    // A closing brace with no block open is punctuation, and the selector after it is read as
    // usual.
    QTest::newRow("custom property and a stray closing brace")
        << QByteArray("} :root{--main-c:#06c}") << false
        << "punct:} pseudo::root punct:{ prop:--main-c punct:: val:#06c punct:}";
    QTest::newRow("non-ASCII names") << QByteArray("p.ёж{a:b}") << false
                                     << "sel:p class:.ёж punct:{ prop:a punct:: val:b punct:}";
    // Attribute mode starts in a declaration, with no selector.
    QTest::newRow("attribute declarations") << QByteArray("margin:0; color : red") << true
                                            << "prop:margin punct:: val:0 punct:; prop:color "
                                               "punct:: val:red";
    // The value goes on past a brace.
    QTest::newRow("attribute braces change nothing")
        << QByteArray("a:b } c:d") << true << "prop:a punct:: val:b punct:} val:c:d";
    QTest::newRow("attribute with important and string")
        << QByteArray("font-family:\"X\" !important;") << true
        << "prop:font-family punct:: str:\"X\" imp:!important punct:;";
    // Without rules in this mode, the "@" is punctuation and "a" is a property.
    QTest::newRow("at sign in an attribute is no rule")
        << QByteArray("@a:b") << true << "punct:@ prop:a punct:: val:b";
    QTest::newRow("empty") << QByteArray() << false << "";
    // The value goes on after the broken string.
    QTest::newRow("unclosed string stops at the line end")
        << QByteArray("a{b:'c\nd:e}") << false
        << "sel:a punct:{ prop:b punct:: str:'c val:d:e punct:}";
}

void TestCssTokens::scan() {
    QFETCH(QByteArray, text);
    QFETCH(bool, attribute);
    QFETCH(QString, expected);
    // scan is called here without a from position.
    const auto runs = csstokens::scan(text, attribute ? Mode::Declarations : Mode::StyleSheet);
    QCOMPARE(describe(text, runs), expected);
}

// The state comes from the whole text, but only runs that reach past from are returned.
void TestCssTokens::runsStartAfterFrom() {
    const QByteArray text("a { bb: c } d { e: f }");
    // from is 12, the "d" of the second rule.
    const qsizetype from = text.indexOf('d');
    const auto runs = csstokens::scan(text, Mode::StyleSheet, from);
    // The runs of the first rule end before from and are dropped, yet "d" is still read as a
    // selector because the state came from the text before it.
    QCOMPARE(describe(text, runs), QStringLiteral("sel:d punct:{ prop:e punct:: val:f punct:}"));
    // A run that straddles from is kept whole.
    const auto straddling = csstokens::scan(text, Mode::StyleSheet, text.indexOf("bb") + 1);
    QCOMPARE(straddling.first().start, text.indexOf("bb"));
    QCOMPARE(straddling.first().kind, Kind::Property);
}

// Whatever the bytes, runs are in order, inside the text and never overlap.
void TestCssTokens::runsAreOrderedAndDisjoint() {
    const QByteArray samples[] = {QByteArray("}}}{{{::;;!!\"'/*"), QByteArray("a[b=\"c"),
                                  QByteArray("@media{@media{x{y:z(((}}}"), QByteArray("\\"),
                                  QByteArray("a{b:c\\")};
    for (const QByteArray &text : samples) {
        for (Mode mode : {Mode::StyleSheet, Mode::Declarations}) {
            // end is where the previous run stopped; it starts at the beginning of the text.
            qsizetype end = 0;
            for (const csstokens::Run &r : csstokens::scan(text, mode)) {
                // start >= end checks order and rules out overlap, and length > 0 rules out empty
                // runs; the sample is printed on failure.
                QVERIFY2(r.start >= end && r.length > 0, text.constData());
                end = r.start + r.length;
                // No run may reach past the last byte.
                QVERIFY2(end <= text.size(), text.constData());
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestCssTokens)
#include "tst_csstokens.moc"
