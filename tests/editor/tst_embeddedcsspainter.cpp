// The CSS inside style elements and style attributes of a page, coloured in a real editor:
// which pieces get which mark, their colours, and how edits and scrolling move them.
#include "editor/codeeditor.h"
#include "editor/embeddedcsspainter.h"
#include "foundation/editorlook.h"

#include <QTest>
#include <Qsci/qscilexercss.h>

using csstokens::Kind;

namespace {

using Sci = QsciScintillaBase;

// The page holds every case the marks rows check: a style element, CSS inside script strings,
// double- and single-quoted style attributes, CSS-looking body text, a style element inside a
// comment, and "style=" inside another attribute's value. It is all ASCII, so text offsets equal
// Scintilla byte positions, CR of each CR LF included.
const QString kPage =
    QStringLiteral("<html><head>\r\n"
                   "<style>p { color: red; } .note { margin : 2px !important }</style>\r\n"
                   "<script>var s = \"q { font: x; }\"; el.style = \"top:y\";</script>\r\n"
                   "</head><body>\r\n"
                   "<p style=\"margin:0\">text z { left: 0 }</p>\r\n"
                   "<!-- <style>w { width: 1px }</style> -->\r\n"
                   "<div style='border : 1px' title=\"style=x\">x</div>\r\n"
                   "</body></html>\r\n");

// The kind whose mark is at pos, -1 for none, -2 for more than one.
int markAt(const CodeEditor &editor, qsizetype pos) {
    // Stays -1 when no indicator is set. The first hit stores its kind and any further hit turns
    // the result into -2, so a position marked twice never passes as one kind.
    int found = -1;
    for (int k = 0; k < csstokens::kKindCount; ++k) {
        // Each kind has its own indicator, and any nonzero value at pos counts as a mark.
        const int indicator = EmbeddedCssPainter::indicatorOf(static_cast<Kind>(k));
        if (editor.SendScintilla(Sci::SCI_INDICATORVALUEAT, (unsigned long)indicator, long(pos)))
            found = found == -1 ? k : -2;
    }
    return found;
}

// The position of the occurrence-th needle in the (ASCII) text.
qsizetype find(const CodeEditor &editor, const QString &needle, int occurrence = 0) {
    const QString text = editor.text();
    qsizetype at = -1;
    // Each search starts one past the previous hit: occurrence 0 gives the first match, 1 the
    // second.
    for (int i = 0; i <= occurrence; ++i)
        at = text.indexOf(needle, at + 1);
    return at;
}

// Draws the editor, which sends the update notices the painter follows.
void draw(CodeEditor &editor) {
    // Pending events are handled before the repaint. Tests call draw after each edit or scroll,
    // because the marks are read straight after.
    QCoreApplication::processEvents();
    editor.viewport()->repaint();
}

// Sets html highlighting, loads the page and waits until the window is exposed, since repaint
// draws nothing before that. The final draw lays down the first marks.
void showPage(CodeEditor &editor, const QString &page) {
    editor.resize(800, 600);
    editor.setHighlightType(QStringLiteral("html"), QString());
    editor.setDocumentText(page);
    editor.show();
    // On failure this returns only from showPage; the test is already marked failed when the
    // caller goes on.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    draw(editor);
}

} // namespace

// Each slot makes its own editor, so no marks carry over. The one static setting, the highlighter
// styler, is cleared inside the slot that sets it.
class TstEmbeddedCssPainter : public QObject {
    Q_OBJECT
private slots:
    void marks_data();
    void marks();
    void coloursComeFromTheCssHighlighter();
    void editsRepaint();
    void styleElementAboveTheScreen_data();
    void styleElementAboveTheScreen();
    void onlyPagesArePainted();
    void switchedOff();
};

void TstEmbeddedCssPainter::marks_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<int>("kind");

    // -1 is markAt's value for an unmarked position; no row expects -2, so every checked position
    // holds at most one mark.
    const int none = -1;
    QTest::newRow("selector in a style element") << "p { color" << 0 << int(Kind::Selector);
    QTest::newRow("property in a style element") << "color: red" << 0 << int(Kind::Property);
    QTest::newRow("value in a style element") << "red;" << 0 << int(Kind::Value);
    QTest::newRow("brace in a style element") << "{ color" << 0 << int(Kind::Punctuation);
    QTest::newRow("class selector") << ".note" << 0 << int(Kind::ClassSelector);
    QTest::newRow("important") << "!important" << 0 << int(Kind::Important);
    // The tags that open and close the element stay unmarked; only the CSS between them is
    // coloured.
    QTest::newRow("the style tag itself") << "<style>p" << 0 << none;
    QTest::newRow("the end tag") << "</style>\r\n<script" << 0 << none;
    QTest::newRow("CSS in a script string") << "font: x" << 0 << none;
    QTest::newRow("style property in a script") << "top:y" << 0 << none;
    QTest::newRow("property in a style attribute") << "margin:0" << 0 << int(Kind::Property);
    // Only the needle's first character is checked, here the value 0 just before the closing
    // quote.
    QTest::newRow("value in a style attribute") << "0\">text" << 0 << int(Kind::Value);
    QTest::newRow("attribute name") << "style=\"margin" << 0 << none;
    QTest::newRow("the attribute's quote") << "\"margin" << 0 << none;
    QTest::newRow("text after the tag") << "text z" << 0 << none;
    QTest::newRow("CSS-looking text") << "left: 0" << 0 << none;
    QTest::newRow("style element in a comment") << "width: 1px" << 0 << none;
    QTest::newRow("single-quoted attribute property") << "border :" << 0 << int(Kind::Property);
    QTest::newRow("single-quoted attribute value") << "1px'" << 0 << int(Kind::Value);
    // The needle starts at the x inside title="style=x", so a "style=" inside another attribute's
    // quotes starts no CSS.
    QTest::newRow("style= inside another attribute's value") << "x\">x" << 0 << none;
    QTest::newRow("tag outside") << "<body>" << 0 << none;
}

void TstEmbeddedCssPainter::marks() {
    QFETCH(QString, needle);
    QFETCH(int, occurrence);
    QFETCH(int, kind);
    CodeEditor editor;
    showPage(editor, kPage);
    // A null painter would mean html highlighting attached none, and every later check would read
    // no marks.
    QVERIFY(editor.embeddedCssPainter());
    const qsizetype at = find(editor, needle, occurrence);
    QVERIFY(at >= 0);
    QCOMPARE(markAt(editor, at), kind);
}

void TstEmbeddedCssPainter::coloursComeFromTheCssHighlighter() {
    CodeEditor editor;
    showPage(editor, kPage);
    // A standalone CSS lexer gives the built-in colours each indicator is expected to copy.
    QsciLexerCSS css;
    for (int k = 0; k < csstokens::kKindCount; ++k) {
        const auto kind = static_cast<Kind>(k);
        const unsigned long indicator = EmbeddedCssPainter::indicatorOf(kind);
        // Each indicator colours the text itself rather than drawing an underline or box, so it
        // looks like ordinary syntax colouring.
        QCOMPARE(editor.SendScintilla(Sci::SCI_INDICGETSTYLE, indicator),
                 long(Sci::INDIC_TEXTFORE));
        const QColor expected = css.defaultColor(EmbeddedCssPainter::cssStyleOf(kind));
        // Scintilla keeps colours as 0xBBGGRR with red in the low byte: QColor(0x12, 0x34, 0x56)
        // becomes 0x563412.
        const long bgr = expected.red() | (expected.green() << 8) | (expected.blue() << 16);
        QCOMPARE(editor.SendScintilla(Sci::SCI_INDICGETFORE, indicator), bgr);
    }
    // The user's colour for CSS properties applies once the look is set again.
    CodeEditor::setHighlighterStyler([](QsciLexer *lexer, const QString &highlighter) {
        if (highlighter == QLatin1String("css"))
            lexer->setColor(QColor(0x12, 0x34, 0x56), QsciLexerCSS::CSS1Property);
    });
    editor.applySettings(EditorLook());
    // The styler is static, so it is cleared right after use to keep it out of later editors.
    CodeEditor::setHighlighterStyler({});
    QCOMPARE(editor.SendScintilla(Sci::SCI_INDICGETFORE,
                                  (unsigned long)EmbeddedCssPainter::indicatorOf(Kind::Property)),
             long(0x12 | (0x34 << 8) | (0x56 << 16)));
    // The kinds the user left alone keep the built-in colour.
    const QColor value = css.defaultColor(QsciLexerCSS::Value);
    QCOMPARE(editor.SendScintilla(Sci::SCI_INDICGETFORE,
                                  (unsigned long)EmbeddedCssPainter::indicatorOf(Kind::Value)),
             long(value.red() | (value.green() << 8) | (value.blue() << 16)));
}

void TstEmbeddedCssPainter::editsRepaint() {
    CodeEditor editor;
    showPage(editor, kPage);
    // A declaration added to the style element is marked as soon as it is drawn.
    editor.setCaret(find(editor, "red;") + 4);
    editor.replaceSelection(QStringLiteral(" padding: 3px;"));
    draw(editor);
    QCOMPARE(markAt(editor, find(editor, "padding")), int(Kind::Property));
    QCOMPARE(markAt(editor, find(editor, "3px")), int(Kind::Value));
    // Breaking the start tag takes the marks of the whole element away.
    editor.setSelection(find(editor, "<style>p") + 1, 5);
    editor.replaceSelection(QStringLiteral("stylx"));
    draw(editor);
    QCOMPARE(markAt(editor, find(editor, "padding")), -1);
    QCOMPARE(markAt(editor, find(editor, "color: red")), -1);
    // The attribute is still painted; a value turned into a property name follows the edit.
    editor.setSelection(find(editor, "margin:0"), 8);
    // The attribute becomes "a:b;margin". The trailing "margin" has no colon after it, yet it is
    // still a property name.
    editor.replaceSelection(QStringLiteral("a:b;margin"));
    draw(editor);
    QCOMPARE(markAt(editor, find(editor, "a:b;")), int(Kind::Property));
    QCOMPARE(markAt(editor, find(editor, "b;margin")), int(Kind::Value));
    QCOMPARE(markAt(editor, find(editor, "margin\">")), int(Kind::Property));
}

// A long style element whose start tag is scrolled far above the screen: found while it is
// within the look-back, left plain beyond it.
void TstEmbeddedCssPainter::styleElementAboveTheScreen_data() {
    QTest::addColumn<int>("rules");
    QTest::addColumn<bool>("marked");
    // One rule is 12 bytes with its CR LF, which turns the look-back limit into a rule count. 1000
    // rules more put the start tag well beyond it.
    const qsizetype ruleBytes = QByteArrayLiteral("a { b: c }\r\n").size();
    // 2000 rules are 24000 bytes, which this row expects to lie within kLookBackBytes.
    QTest::newRow("within the look-back") << 2000 << true;
    QTest::newRow("beyond the look-back")
        << int(EmbeddedCssPainter::kLookBackBytes / ruleBytes + 1000) << false;
}

void TstEmbeddedCssPainter::styleElementAboveTheScreen() {
    QFETCH(int, rules);
    QFETCH(bool, marked);
    QString page = QStringLiteral("<html><style>\r\n");
    for (int i = 0; i < rules; ++i)
        page += QStringLiteral("a { b: c }\r\n");
    page += QStringLiteral("last { end: 1 }\r\n</style></html>\r\n");
    CodeEditor editor;
    showPage(editor, page);
    // The first rule is on screen right after loading, so it is marked.
    QCOMPARE(markAt(editor, find(editor, "b: c")), int(Kind::Property));
    QCOMPARE(markAt(editor, find(editor, "end: 1")), -1); // far below the screen
    // Five lines from the end shows the last rule, while the start tag stays far above the screen.
    editor.setTopLine(editor.lineCount() - 5);
    draw(editor);
    QCOMPARE(markAt(editor, find(editor, "end: 1")), marked ? int(Kind::Property) : -1);
    QCOMPARE(markAt(editor, find(editor, "last {")), marked ? int(Kind::Selector) : -1);
    if (!marked)
        return;
    // The start tag broken and mended far above, without scrolling.
    const auto retag = [&editor](const char *name) {
        // Offset 7 is just past "<html><", so 7 to 12 covers the five letters of "style".
        editor.SendScintilla(Sci::SCI_SETTARGETRANGE, 7UL, 12L);
        editor.SendScintilla(Sci::SCI_REPLACETARGET, 5UL, name);
        draw(editor);
    };
    const int top = editor.topLine();
    retag("stylx");
    // Replacing the target leaves the view where it was, so the next checks test marks changed by
    // an edit far above the screen.
    QCOMPARE(editor.topLine(), top);
    QCOMPARE(markAt(editor, find(editor, "end: 1")), -1);
    retag("style");
    QCOMPARE(markAt(editor, find(editor, "end: 1")), int(Kind::Property));
}

void TstEmbeddedCssPainter::onlyPagesArePainted() {
    CodeEditor editor;
    showPage(editor, kPage);
    const qsizetype at = find(editor, "color: red");
    QCOMPARE(markAt(editor, at), int(Kind::Property));
    // js highlighting removes the painter and its marks at once; php brings a painter back, which
    // marks only after the next draw.
    editor.setHighlightType(QStringLiteral("js"), QString());
    QVERIFY(!editor.embeddedCssPainter());
    QCOMPARE(markAt(editor, at), -1);
    editor.setHighlightType(QStringLiteral("php"), QString());
    QVERIFY(editor.embeddedCssPainter());
    draw(editor);
    QCOMPARE(markAt(editor, at), int(Kind::Property));
}

void TstEmbeddedCssPainter::switchedOff() {
    CodeEditor editor;
    showPage(editor, kPage);
    EmbeddedCssPainter *painter = editor.embeddedCssPainter();
    const qsizetype at = find(editor, "margin:0");
    QCOMPARE(markAt(editor, at), int(Kind::Property));
    // Switching off clears the marks at once, without a draw.
    painter->setEnabled(false);
    QCOMPARE(markAt(editor, at), -1);
    editor.setCaret(at);
    // The new declaration is typed while the painter is off; at now points to "top".
    editor.replaceSelection(QStringLiteral("top:1;"));
    draw(editor);
    QCOMPARE(markAt(editor, at), -1);
    painter->setEnabled(true);
    // Switching on marks again without a draw, and "top" counts as a property.
    QCOMPARE(markAt(editor, at), int(Kind::Property));
}

QTEST_MAIN(TstEmbeddedCssPainter)
#include "tst_embeddedcsspainter.moc"
