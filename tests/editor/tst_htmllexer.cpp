// The HTML highlighter knows current HTML: its elements and attributes, and today's
// JavaScript keywords inside script blocks.
#include "editor/codeeditor.h"
#include "editor/htmllexer.h"

#include <QTest>

// Every check uses a path ending in .html, so the "auto" type picks HtmlLexer.
class TestHtmlLexer : public QObject {
    Q_OBJECT
private slots:
    void namesGetTheirStyles_data();
    void namesGetTheirStyles();
    void keywordsAndAttributesStandOut();
};

void TestHtmlLexer::namesGetTheirStyles_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("style");
    const int tag = QsciLexerHTML::Tag;
    const int unknownTag = QsciLexerHTML::UnknownTag;
    const int attribute = QsciLexerHTML::Attribute;
    const int unknownAttribute = QsciLexerHTML::UnknownAttribute;
    const int jsKeyword = QsciLexerHTML::JavaScriptKeyword;
    const int jsWord = QsciLexerHTML::JavaScriptWord;
    QTest::newRow("header") << "<header>x</header>"
                            << "header" << tag;
    QTest::newRow("main") << "<main>x</main>"
                          << "main" << tag;
    QTest::newRow("section") << "<section>x</section>"
                             << "section" << tag;
    QTest::newRow("nav") << "<nav>x</nav>"
                         << "nav" << tag;
    // Tag names match without case, so "VIDEO" is a known tag.
    QTest::newRow("upper-case video") << "<VIDEO src=a></VIDEO>"
                                      << "VIDEO" << tag;
    QTest::newRow("classic div") << "<div>x</div>"
                                 << "div" << tag;
    // A made-up element gets the unknown-tag style instead of the plain tag style.
    QTest::newRow("made-up element") << "<blorp>x</blorp>"
                                     << "blorp" << unknownTag;
    QTest::newRow("placeholder") << "<input placeholder=\"a\">"
                                 << "placeholder" << attribute;
    QTest::newRow("required") << "<input required>"
                              << "required" << attribute;
    QTest::newRow("aria-label") << "<nav aria-label=\"m\">"
                                << "aria-label" << attribute;
    QTest::newRow("made-up attribute") << "<p blorp=\"1\">"
                                       << "blorp" << unknownAttribute;
    QTest::newRow("let in a script") << "<script>let a = 1;</script>"
                                     << "let" << jsKeyword;
    // The CR LF breaks put the keyword on a line of its own inside the script.
    QTest::newRow("const in a script") << "<script>\r\nconst a = 1;\r\n</script>"
                                       << "const" << jsKeyword;
    QTest::newRow("async function") << "<script>async function f() {}</script>"
                                    << "async" << jsKeyword;
    // An identifier after "let" gets the plain word style, not the keyword style.
    QTest::newRow("plain name in a script") << "<script>let total = 1;</script>"
                                            << "total" << jsWord;
}

void TestHtmlLexer::namesGetTheirStyles() {
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(int, style);
    CodeEditor editor;
    // With the "auto" type, the lexer is chosen from the path's extension.
    editor.setHighlightType(QStringLiteral("auto"), QStringLiteral("/w/page.html"));
    QVERIFY(qobject_cast<HtmlLexer *>(editor.lexer()));
    editor.setDocumentText(text);
    // Styling the whole document at once, from 0 to the end (-1), means GETSTYLEAT reads final
    // styles without a window being shown.
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    // The texts are ASCII: a character offset is a byte position.
    const qsizetype at = text.indexOf(word);
    QVERIFY(at >= 0);
    // Every character of the word is checked, so a style that changes partway through the word
    // fails.
    for (qsizetype i = at; i < at + word.size(); ++i)
        QCOMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, long(i))), style);
}

void TestHtmlLexer::keywordsAndAttributesStandOut() {
    CodeEditor editor;
    editor.setHighlightType(QStringLiteral("auto"), QStringLiteral("/w/page.html"));
    QsciLexer *lexer = editor.lexer();
    QVERIFY(lexer);
    // The editor's one font leaves colour as the only mark of a keyword.
    QVERIFY(lexer->color(QsciLexerHTML::JavaScriptKeyword) !=
            lexer->color(QsciLexerHTML::JavaScriptWord));
    QVERIFY(lexer->color(QsciLexerHTML::JavaScriptKeyword) !=
            lexer->color(QsciLexerHTML::JavaScriptDefault));
    // data-* and other custom attributes are not drawn as errors.
    QCOMPARE(lexer->color(QsciLexerHTML::UnknownAttribute), lexer->color(QsciLexerHTML::Attribute));
    // Unknown tags still look different from known ones, unlike attributes.
    QVERIFY(lexer->color(QsciLexerHTML::UnknownTag) != lexer->color(QsciLexerHTML::Tag));
}

QTEST_MAIN(TestHtmlLexer)
#include "tst_htmllexer.moc"
