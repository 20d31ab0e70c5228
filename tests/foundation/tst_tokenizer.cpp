/*
 * Drives HtmlTokenizer over fixed and random markup and checks its flat token list. lines()
 * renders each token as a zero-padded position, a space, a one-letter type and, when the payload
 * is non-empty, a space and that payload. position(), type() and payload() reach the same token by
 * index. The table rows fix the output for well-formed and malformed input, and accessors checks
 * index bounds and re-tokenizing. The last two tests compare payloads with the source text and run
 * seeded random input.
 */
#include "foundation/tokenizer.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestTokenizer : public QObject {
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void accessors();
    void payloadsComeFromTheText();
    void randomInput();
};

// Each expected line starts with the token's offset, padded to as many digits as the text length
// has. The 21-character paragraph uses two digits and the 5-character self-closed row one. The
// type letters are: < opening name, p attribute name, v value, t text with its length as payload,
// / closing name, . raw element content, ! comment body, ] self-closing slash, ? processing
// instruction, " quoted word without =.
void TestTokenizer::tokens_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // Names are lowered, and the value starts at 10, just inside the quote. The text token at 15
    // has payload 2, the length of Hi, and the closing token stands on the < at 17.
    QTest::newRow("paragraph") << u"<P class=\"big\">Hi</p>"_s
                               << QStringList{u"00 < p"_s, u"03 p class"_s, u"10 v big"_s,
                                              u"15 t 2"_s, u"17 / p"_s};
    // Script content becomes one . token with no payload at the first character after <script>,
    // and the closing tag is found at 9.
    QTest::newRow("script") << u"<script>x</script>"_s
                            << QStringList{u"00 < script"_s, u"08 ."_s, u"09 / script"_s};
    QTest::newRow("unquoted value")
        << u"<td width=25>"_s << QStringList{u"00 < td"_s, u"04 p width"_s, u"10 v 25"_s};
    // The comment payload is everything between the markers, blanks included, which is why two
    // spaces follow the !.
    QTest::newRow("comment") << u"<!-- note -->"_s << QStringList{u"00 !  note "_s};

    // Inside style, <b> is no tag, so the raw run lasts until </style> at 13. The x after the last
    // tag makes no text token.
    QTest::newRow("style with tags inside")
        << u"<style>a<b>{}</style>x"_s << QStringList{u"00 < style"_s, u"07 ."_s, u"13 / style"_s};
    // An empty raw element still gets its . token, at position 8 like the closing tag, and the
    // upper-case names come out lowered.
    QTest::newRow("empty script") << u"<SCRIPT></SCRIPT>"_s
                                  << QStringList{u"00 < script"_s, u"08 ."_s, u"08 / script"_s};
    // Only </script> ends a script, so the </style> at 9 stays raw content.
    QTest::newRow("script end only for its own name")
        << u"<script>a</style>b</script>"_s
        << QStringList{u"00 < script"_s, u"08 ."_s, u"18 / script"_s};
    // The ] token stands on the slash at 3, and a five-character text needs one digit.
    QTest::newRow("self-closed") << u"<br/>"_s << QStringList{u"0 < br"_s, u"3 ]"_s};
    QTest::newRow("XHTML image") << u"<img src=\"a.png\" />"_s
                                 << QStringList{u"00 < img"_s, u"05 p src"_s, u"10 v a.png"_s,
                                                u"17 ]"_s};
    // An unquoted value runs up to > and keeps its slash, yet that slash still yields a ] token at
    // 9.
    QTest::newRow("unquoted value keeps its slash")
        << u"<a href=x/>"_s << QStringList{u"00 < a"_s, u"03 p href"_s, u"08 v x/"_s, u"09 ]"_s};
    QTest::newRow("processing instruction")
        << u"<?php echo 1; ?>ok<b>"_s << QStringList{u"00 ? 13"_s, u"16 t 2"_s, u"18 < b"_s};
    // A quoted word with no = before it gives a " token, positioned after the opening quote and
    // lowered.
    QTest::newRow("quoted text without =")
        << u"<p \"Hello\">"_s << QStringList{u"00 < p"_s, u"04 \" hello"_s};
    // An empty value renders as a v line with nothing after the type letter.
    QTest::newRow("empty quotes") << u"<img alt=\"\">"_s
                                  << QStringList{u"00 < img"_s, u"05 p alt"_s, u"10 v"_s};
    // Blanks after = are skipped, so the value starts inside the quote at 7 and keeps its inner
    // blank.
    QTest::newRow("blanks before the value")
        << u"<a b= 'c d'>"_s << QStringList{u"00 < a"_s, u"03 p b"_s, u"07 v c d"_s};
    // A blank before = breaks the pair, so c becomes a second attribute name at 6 and not a value.
    QTest::newRow("blank before =")
        << u"<a b =c>"_s << QStringList{u"0 < a"_s, u"3 p b"_s, u"6 p c"_s};
    QTest::newRow("other quote inside") << u"<a title=\"it's\" x='say \"hi\"'>"_s
                                        << QStringList{u"00 < a"_s, u"03 p title"_s, u"10 v it's"_s,
                                                       u"16 p x"_s, u"19 v say \"hi\""_s};
    // A > inside quotes does not end the tag, and the z after the last tag gives no token.
    QTest::newRow("bracket inside quotes")
        << u"<a t=\"x>y\">z"_s << QStringList{u"00 < a"_s, u"03 p t"_s, u"06 v x>y"_s};
    QTest::newRow("attribute names with hyphen")
        << u"<div data-role=x hidden>"_s
        << QStringList{u"00 < div"_s, u"05 p data-role"_s, u"15 v x"_s, u"17 p hidden"_s};
    // Payloads are lower-cased, Cyrillic included. The text length 4 counts characters.
    QTest::newRow("upper case becomes lower")
        << u"<A HREF=\"X.HTML\">Ёлка</A>"_s
        << QStringList{u"00 < a"_s, u"03 p href"_s, u"09 v x.html"_s, u"17 t 4"_s, u"21 / a"_s};
    // CR and LF act as blanks between attributes, and the CR LF between the tags gives no text
    // token.
    QTest::newRow("line breaks are blanks")
        << u"<p\r\nclass=x>\r\n</p>"_s
        << QStringList{u"00 < p"_s, u"04 p class"_s, u"10 v x"_s, u"14 / p"_s};
    QTest::newRow("blank runs are no text")
        << u" <p> \t </p>"_s << QStringList{u"01 < p"_s, u"07 / p"_s};
    // Text is measured from the first character after the tag, so blanks on both sides count
    // toward the length 4.
    QTest::newRow("text keeps its leading blanks")
        << u"<b>  x </b>"_s << QStringList{u"00 < b"_s, u"03 t 4"_s, u"07 / b"_s};
    QTest::newRow("text after the last tag") << u"<p>tail"_s << QStringList{u"0 < p"_s};
    // A <! not followed by -- is read as a tag whose name keeps the !.
    QTest::newRow("doctype") << u"<!DOCTYPE html>"_s
                             << QStringList{u"00 < !doctype"_s, u"10 p html"_s};
    QTest::newRow("tags inside a comment")
        << u"<!-- <b> -->x<i>"_s << QStringList{u"00 !  <b> "_s, u"12 t 1"_s, u"13 < i"_s};
    QTest::newRow("empty comment") << u"<!---->"_s << QStringList{u"0 !"_s};
    // The 103-character text pads every position to three digits.
    QTest::newRow("three-digit positions")
        << QString(100, u'a') + u"<i>"_s << QStringList{u"000 t 100"_s, u"100 < i"_s};

    // Malformed input.
    QTest::newRow("empty text") << QString() << QStringList{};
    // Text before a < that ends the input is still emitted with length 3, while the < itself
    // yields nothing.
    QTest::newRow("lone < at the end") << u"abc<"_s << QStringList{u"0 t 3"_s};
    // An opening name that the end of the input cuts off yields no token at all.
    QTest::newRow("name cut by the end") << u"<tab"_s << QStringList{};
    // The quote never closes, so the name and the attribute name survive but the value and all
    // later markup are dropped.
    QTest::newRow("unbalanced quote")
        << u"<a href=\"x>text</a>"_s << QStringList{u"00 < a"_s, u"03 p href"_s};
    // The value runs to the next matching quote and swallows > and </a>. Tokenizing resumes after
    // it with the text at 18.
    QTest::newRow("quote closed later")
        << u"<a href=\"x>y</a>\">z<b>"_s
        << QStringList{u"00 < a"_s, u"03 p href"_s, u"09 v x>y</a>"_s, u"18 t 1"_s, u"19 < b"_s};
    QTest::newRow("unterminated comment") << u"x<!-- abc <b>"_s << QStringList{u"00 t 1"_s};
    // The search for --> starts after <!--, so the > at 4 does not close the comment and the
    // payload is >x.
    QTest::newRow("comment closed at once") << u"<!-->x-->"_s << QStringList{u"0 ! >x"_s};
    QTest::newRow("unterminated script") << u"<script>a<b>"_s << QStringList{u"00 < script"_s};
    QTest::newRow("unterminated processing") << u"<?>x"_s << QStringList{};
    // Empty names still give < and / tokens, with nothing after the type letter.
    QTest::newRow("empty tag names") << u"<></>"_s << QStringList{u"0 <"_s, u"2 /"_s};
    QTest::newRow("= without a value") << u"<a b=>"_s << QStringList{u"0 < a"_s, u"3 p b"_s};
}

void TestTokenizer::tokens() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    HtmlTokenizer tokenizer(text);
    // The whole rendered list is compared, and count() must agree with its size.
    QCOMPARE(tokenizer.lines(), lines);
    QCOMPARE(tokenizer.count(), lines.size());
}

// Index 2 of the paragraph is the value big at 10, and index 3 is the text token.
void TestTokenizer::accessors() {
    HtmlTokenizer tokenizer(u"<P class=\"big\">Hi</p>"_s);
    QCOMPARE(tokenizer.position(2), 10);
    QCOMPARE(tokenizer.type(2), QChar(u'v'));
    QCOMPARE(tokenizer.payload(2), u"big"_s);
    // HtmlTokenizer::Text is the letter rendered as t, and its payload 2 is the length of Hi.
    QCOMPARE(tokenizer.type(3), QChar(HtmlTokenizer::Text));
    QCOMPARE(tokenizer.payload(3), u"2"_s);
    // A negative index, the first index past the five tokens and a far one must all give 0, a null
    // QChar and a null QString.
    for (qsizetype outside : {qsizetype(-1), qsizetype(5), qsizetype(1000)}) {
        QCOMPARE(tokenizer.position(outside), 0);
        QCOMPARE(tokenizer.type(outside), QChar());
        QCOMPARE(tokenizer.payload(outside), QString());
    }

    // A new text replaces the old list.
    tokenizer.tokenize(u"<i>"_s);
    QCOMPARE(tokenizer.lines(), QStringList{u"0 < i"_s});
    QCOMPARE(tokenizer.payload(0), u"i"_s);
}

// Names and values are the document's own characters at the token's position, so the
// analysis can take their original letter case from there.
void TestTokenizer::payloadsComeFromTheText() {
    // The text mixes Latin and Cyrillic case so that lowering changes some payloads, and Class=Top
    // is unquoted.
    const QString text = u"<html><head><title>Сайт</title><meta name=\"Description\" "
                         u"content=\"О Нас\"></head><body><H1 Class=Top>Заголовок</H1></body>"_s;
    HtmlTokenizer tokenizer(text);
    int checked = 0;
    for (qsizetype i = 0; i < tokenizer.count(); ++i) {
        const QChar type = tokenizer.type(i);
        const QString payload = tokenizer.payload(i);
        // Name and value payloads must equal the lowered text at their position, which shows the
        // position points at the first character and not at a quote.
        if (type == u'p' || type == u'v') {
            QCOMPARE(text.mid(tokenizer.position(i), payload.size()).toLower(), payload);
            ++checked;
        } else if (type == u't') {
            // A text payload is a length, so position plus length must stay within the text.
            QVERIFY(tokenizer.position(i) + payload.toInt() <= text.size());
            ++checked;
        }
    }
    // Eight tokens are checked: two texts, the two name-value pairs of meta and the pair of H1.
    QCOMPARE(checked, 8);
}

// Arbitrary markup-like input: no crash, and every token lies inside the text.
void TestTokenizer::randomInput() {
    // Markup characters appear twice in the alphabet, so they are drawn twice as often as single
    // letters. CR, LF and ё are included as well.
    const QString alphabet = u"<<>>//==\"\"''!!--??  ab\r\nscriptstyleё"_s;
    // With a fixed seed every run produces the same 3000 texts, and QVERIFY2 prints the text that
    // failed.
    QRandomGenerator rng(99);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = int(rng.bounded(0, 80));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(int(rng.bounded(alphabet.size())));
        HtmlTokenizer tokenizer(text);
        // The position field is as wide as the length has digits, for example 2 for a 57-character
        // text and 1 for an empty one.
        const int width = int(QString::number(text.size()).size());
        qsizetype previous = 0;
        for (qsizetype i = 0; i < tokenizer.count(); ++i) {
            const qsizetype position = tokenizer.position(i);
            // Positions never decrease and stay below the length, and qMax keeps position 0
            // allowed when the text is empty.
            QVERIFY2(position >= previous && position < qMax<qsizetype>(text.size(), 1),
                     qPrintable(text));
            previous = position;
            const QString &line = tokenizer.lines().at(i);
            // The rendered line must match the accessors: the padded position first, then the type
            // letter after one space.
            QCOMPARE(line.left(width), QString::number(position).rightJustified(width, u'0'));
            QCOMPARE(line.at(width + 1), tokenizer.type(i));
            const QString payload = tokenizer.payload(i);
            const QChar type = tokenizer.type(i);
            // For these types the payload is copied from the document, so it must fit after its
            // position. A t payload is a length instead.
            if (type == u'p' || type == u'v' || type == u'"' || type == u'<')
                QVERIFY(position + payload.size() <= text.size());
            if (type == u't')
                QVERIFY(position + payload.toLongLong() <= text.size());
        }
    }
}

QTEST_GUILESS_MAIN(TestTokenizer)
#include "tst_tokenizer.moc"
