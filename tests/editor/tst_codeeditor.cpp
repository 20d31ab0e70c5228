/*
 * Checks that CodeEditor, a QsciScintilla widget that also acts as an EditTarget, reports the same
 * UTF-16 offsets, selections and lines as StringEditTarget, the plain string implementation. It
 * also covers the pieces around it: the static line-break normaliser, storableText's replacement
 * of noncharacters and lone surrogates, the large-document limit counted in UTF-8 bytes,
 * bookmarks, change signals inside update brackets, view options, highlighter choice, styling of
 * long lines, stray-byte display, and EditorLook colour parsing and applying. Each private slot is
 * one QTest case, and a slot ending in _data supplies the rows for the slot of the same name. The
 * snapshot helper turns every observable query into one string list, so most cases compare the two
 * implementations with a single QCOMPARE.
 */
#include "editor/codeeditor.h"
#include "foundation/editorlook.h"
#include "foundation/programfolder.h"
#include "foundation/stringedittarget.h"
#include "foundation/zkvstore.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerxml.h>
#include <cctype>

namespace {

// Everything an EditTarget lets a caller observe, as one comparable list.
QStringList snapshot(const EditTarget &t) {
    // Every query goes into the list with a label, so a failing comparison shows which value
    // differs rather than just a position in the list.
    QStringList s;
    s << QStringLiteral("text=") + t.text() << QStringLiteral("length=%1").arg(t.textLength())
      << QStringLiteral("selStart=%1").arg(t.selStart())
      << QStringLiteral("selLength=%1").arg(t.selLength())
      << QStringLiteral("selected=") + t.selectedText() << QStringLiteral("caret=%1").arg(t.caret())
      << QStringLiteral("lines=%1").arg(t.lineCount())
      << QStringLiteral("caretLine=%1").arg(t.caretLine());
    // Runs from -1 up to lineCount inclusive, so one line number past each end is also queried;
    // both implementations must agree on what they return out of range. For a 3-line text that is
    // lines -1, 0, 1, 2 and 3.
    for (int line = -1; line <= t.lineCount(); ++line)
        s << QStringLiteral("line %1 at %2: %3")
                 .arg(line)
                 .arg(t.lineStart(line))
                 .arg(t.lineText(line));
    return s;
}

// One code point outside the first plane, so it takes two UTF-16 units (a surrogate pair) and four
// UTF-8 bytes; many rows rely on offsets landing between its halves.
const QString kEmoji = QStringLiteral("\U0001F600");

} // namespace

// QTest runs the slots in the order declared here, and feeds each _data slot's rows to its
// partner.
class TstCodeEditor : public QObject {
    Q_OBJECT

private slots:
    void lineIndexIsActive();
    void sameAsStringTarget_data();
    void sameAsStringTarget();
    void normalizeLineBreaks_data();
    void normalizeLineBreaks();
    void normalizeLongTexts_data();
    void normalizeLongTexts();
    void largeMeansUtf8Size_data();
    void largeMeansUtf8Size();
    void noncharactersKeepOffsets_data();
    void noncharactersKeepOffsets();
    void setDocumentText();
    void loadKeepsPairsAcrossPieces();
    void replaceSelectionIsOneUndoStep();
    void nulCharactersSurvive();
    void directEditAfterCarriageReturn();
    void pasteIsStoredLikeLoading();
    void offsetsNearEndOfLargeText();
    void bookmarks();
    void changeAnnouncements();
    void options();
    void topLine();
    void highlighterFor_data();
    void highlighterFor();
    void highlighterFollowsTypeAndSize();
    void longLinesAreShownInShortRuns_data();
    void longLinesAreShownInShortRuns();
    void strayBytesAreDrawnAsTheirValue();
    void parseColour_data();
    void parseColour();
    void applySettings();
};

// A fresh editor must already index lines in UTF-16, use CRLF breaks and hold UTF-8, because every
// offset comparison below depends on these three settings.
void TstCodeEditor::lineIndexIsActive() {
    CodeEditor editor;
    QVERIFY(editor.SendScintilla(QsciScintillaBase::SCI_GETLINECHARACTERINDEX) &
            QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    QCOMPARE(editor.eolMode(), QsciScintilla::EolWindows);
    QVERIFY(editor.isUtf8());
}

// Each row loads a text into both implementations and runs a script of operations; after
// every step the two must look the same, and "=" steps check the result outright.
//   sel S L | caret N | rep:TEXT | =sel:TEXT | =start N | =len N | =caret N | =lines N |
//   =line I:TEXT | =lineStart I N | =caretLine N
void TstCodeEditor::sameAsStringTarget_data() {
    // Script verbs not listed above: "=around B A:TEXT@S" asks textAroundCaret for B units before
    // and A after the caret, and expects TEXT back starting at offset S.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("script");

    QTest::newRow("cyrillic") << QStringLiteral("Привет, мир!\r\nВторая строка\r\n")
                              << QStringList{"caret 9",
                                             "=around 3 2:, мир@6",
                                             "=around 20 1:Привет, ми@0",
                                             "sel 8 3",
                                             "=sel:мир",
                                             "sel 14 6",
                                             "=sel:Вторая",
                                             "=caretLine 1",
                                             "sel 11 -3",
                                             "=start 8",
                                             "=caret 8",
                                             "=len 3",
                                             "caret 13",
                                             "=caretLine 0",
                                             "=lines 3",
                                             "=line 2:",
                                             "=lineStart 2 29",
                                             "rep:Ё",
                                             "=caret 14"};
    QTest::newRow("astral") << QStringLiteral("a") + kEmoji + QStringLiteral("b\r\n") + kEmoji +
                                   kEmoji + QStringLiteral("\r\nend")
                            << QStringList{"caret 3",
                                           "=around 2 1:" + kEmoji + "b@1",
                                           "=around 0 3:b\r\n@3",
                                           "sel 1 2",
                                           "=sel:" + kEmoji,
                                           "sel 2 0", // both ends inside the pair
                                           "=start 1",
                                           "=len 0",
                                           "sel 2 1",
                                           "=sel:" + kEmoji,
                                           "sel 1 3",
                                           "=sel:" + kEmoji + "b",
                                           "caret 7",
                                           "=caret 6",
                                           "=caretLine 1",
                                           "sel 6 4",
                                           "=sel:" + kEmoji + kEmoji,
                                           "rep:x" + kEmoji,
                                           "=caret 9",
                                           "=line 1:x" + kEmoji,
                                           "=lineStart 2 11",
                                           "caret 100",
                                           "=caret 14"};
    QTest::newRow("lf breaks") << QStringLiteral("one\ntwo\nthree")
                               << QStringList{
                                      "=lines 3",  "=lineStart 1 5", "=line 2:three",  "sel 3 2",
                                      "=sel:\r\n", "rep:",           "=line 0:onetwo", "=lines 2",
                                      "caret 0",   "rep:ноль\r\n",   "=caretLine 1"};
    // The CR text becomes "one\r\ntwo\r\n", 10 units; the trailing break yields an empty third
    // line starting at 10.
    QTest::newRow("cr breaks") << QStringLiteral("one\rtwo\r")
                               << QStringList{"=lines 3",   "=line 1:two",  "=lineStart 2 10",
                                              "caret 10",   "=caretLine 2", "rep:три",
                                              "=line 2:три"};
    // Text inserted by replaceSelection is not normalised: a lone LF or CR typed in still splits
    // lines. For example, CR inserted between CR and LF of "b\r\n" leaves an empty line between
    // the two breaks.
    QTest::newRow("lone breaks inserted")
        << QStringLiteral("ab\r\ncd")
        << QStringList{"caret 1",     "rep:\n",   "=lines 3",       "=line 0:a",    "=line 1:b",
                       "caret 4",     "rep:\r",   "=lines 4",       "=line 2:",     "caret 0",
                       "rep:\r\r\n",  "=lines 6", "caret 6",        "=caretLine 3", "sel 0 100",
                       "rep:x\ny\rz", "=lines 3", "=lineStart 2 4", "=caretLine 2"};
    QTest::newRow("inside crlf") << QStringLiteral("a\r\nb")
                                 << QStringList{"caret 2", "=caret 2", "=caretLine 0", "sel 2 1",
                                                "=sel:\n"};
    // Far into a long line the offset is counted over the bytes in one pass.
    QTest::newRow("long line")
        << QString(3000, QChar(0x0436)) + kEmoji + QString(2000, u'a') + QStringLiteral("\r\nx")
        << QStringList{"caret 3002",  "=caret 3002",  "=around 2 1:" + kEmoji + "a@3000",
                       "caret 5002",  "=caret 5002",  "sel 5001 1",
                       "=sel:a",      "=caretLine 0", "caret 5004",
                       "=caretLine 1"};
    // On empty text every offset clamps to 0; "sel -1 3" clips the range to 0..2 rather than
    // shifting it, so it picks two of the three inserted letters.
    QTest::newRow("empty") << QString() << QStringList{"=around 3 3:@0", "=lines 1", "=line 0:",
                                                       "=lineStart 0 0", "caret 5",  "=caret 0",
                                                       "rep:абв",        "=caret 3", "sel -1 3",
                                                       "=sel:аб"};
    // "Ёлка\r\nпалка" is 11 units. Range -3..2 is clipped to 0..2, so the selection is "Ёл". 4
    // plus 1000 is clipped to 11, length 7. 11 minus 3 selects backwards "лка" with the caret at
    // 8. 1000 minus 3 lies wholly past the end, so the selection is empty.
    QTest::newRow("clamped") << QStringLiteral("Ёлка\r\nпалка")
                             << QStringList{"sel -3 5", "=sel:Ёл",     "sel 4 1000",
                                            "=len 7",   "sel 11 -3",   "=sel:лка",
                                            "=caret 8", "sel 1000 -3", "=len 0"};
}

void TstCodeEditor::sameAsStringTarget() {
    QFETCH(QString, text);
    QFETCH(QStringList, script);

    CodeEditor editor;
    // The editor normalises breaks on load, so the plain target is built from the already
    // normalised text; both then hold identical strings.
    editor.setDocumentText(text);
    StringEditTarget plain(CodeEditor::normalizeLineBreaks(text));
    QCOMPARE(snapshot(editor), snapshot(plain));

    for (const QString &step : script) {
        // The verb is whatever precedes the first space or colon, so "rep:a b" yields "rep" and
        // "=lineStart 2 29" yields "=lineStart".
        const QString verb = step.section(QRegularExpression(QStringLiteral("[ :]")), 0, 0);
        // Everything after that one separator; rep uses it whole, so replacement text may contain
        // spaces or colons.
        const QString rest = step.mid(verb.size() + 1);
        const QStringList args = rest.split(QLatin1Char(' '));
        // Each step, actions and checks alike, runs on both targets, so an "=" step verifies both
        // implementations against the row's numbers.
        EditTarget *targets[] = {&editor, &plain};
        for (EditTarget *t : targets) {
            if (verb == QLatin1String("sel"))
                t->setSelection(args.at(0).toLongLong(), args.at(1).toLongLong());
            else if (verb == QLatin1String("caret"))
                t->setCaret(args.at(0).toLongLong());
            else if (verb == QLatin1String("rep"))
                t->replaceSelection(rest);
            else if (verb == QLatin1String("=sel"))
                QCOMPARE(t->selectedText(), rest);
            else if (verb == QLatin1String("=start"))
                QCOMPARE(t->selStart(), args.at(0).toLongLong());
            else if (verb == QLatin1String("=len"))
                QCOMPARE(t->selLength(), args.at(0).toLongLong());
            else if (verb == QLatin1String("=caret"))
                QCOMPARE(t->caret(), args.at(0).toLongLong());
            else if (verb == QLatin1String("=lines"))
                QCOMPARE(t->lineCount(), args.at(0).toInt());
            else if (verb == QLatin1String("=caretLine"))
                QCOMPARE(t->caretLine(), args.at(0).toInt());
            else if (verb == QLatin1String("=lineStart"))
                QCOMPARE(t->lineStart(args.at(0).toInt()), args.at(1).toLongLong());
            else if (verb == QLatin1String("=around")) {
                qsizetype start = -1;
                qsizetype caretAt = -1;
                // The after-count sits between the first space and the colon of the step's tail,
                // so "3 2:..." asks for 3 units before and 2 after.
                const QString around = t->textAroundCaret(args.at(0).toLongLong(),
                                                          rest.section(QLatin1Char(':'), 0, 0)
                                                              .section(QLatin1Char(' '), 1, 1)
                                                              .toLongLong(),
                                                          &start, &caretAt);
                // The caret's offset inside the returned text plus the text's start must give back
                // the caret itself.
                QCOMPARE(start + caretAt, t->caret());
                const QString expected = rest.section(QLatin1Char(':'), 1);
                // The expected text is everything before the last '@' and the start is what
                // follows it, so the text itself may contain '@'.
                QCOMPARE(around, expected.section(QLatin1Char('@'), 0, -2));
                QCOMPARE(start, expected.section(QLatin1Char('@'), -1).toLongLong());
            } else if (verb == QLatin1String("=line"))
                QCOMPARE(t->lineText(rest.section(QLatin1Char(':'), 0, 0).toInt()),
                         rest.section(QLatin1Char(':'), 1));
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // Compared after every step, so a divergence is caught at the step that caused it; the
        // warning names that step, since the list comparison alone does not.
        const QStringList seen = snapshot(editor);
        const QStringList expected = snapshot(plain);
        if (seen != expected)
            qWarning() << "after step" << step;
        QCOMPARE(seen, expected);
    }
}

void TstCodeEditor::normalizeLineBreaks_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // hadCrLf is true only when the first break in the input is a CRLF: "\r\r\n" starts with a
    // lone CR and gives false, while "a\r\n\nb\r" gives true although later breaks are lone.
    QTest::addColumn<bool>("hadCrLf");

    QTest::newRow("empty") << QString() << QString() << false;
    QTest::newRow("no break") << "абв"
                              << "абв" << false;
    QTest::newRow("crlf") << "a\r\nb\r\n"
                          << "a\r\nb\r\n"
                          << true;
    QTest::newRow("lf") << "a\nb\n"
                        << "a\r\nb\r\n"
                        << false;
    QTest::newRow("cr") << "a\rb"
                        << "a\r\nb" << false;
    QTest::newRow("lf then cr is two breaks") << "a\n\rb"
                                              << "a\r\n\r\nb" << false;
    QTest::newRow("mixed, crlf first") << "a\r\n\nb\r"
                                       << "a\r\n\r\nb\r\n"
                                       << true;
    QTest::newRow("lone cr before crlf") << "\r\r\n"
                                         << "\r\n\r\n"
                                         << false;
    QTest::newRow("only lf") << "\n"
                             << "\r\n"
                             << false;
    QTest::newRow("astral and lf") << kEmoji + "\n" + kEmoji << kEmoji + "\r\n" + kEmoji << false;
}

void TstCodeEditor::normalizeLineBreaks() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(bool, hadCrLf);

    // Seeded with the opposite of the expected value, so the check only passes if the function
    // actually writes the flag.
    bool crLf = !hadCrLf;
    const QString result = CodeEditor::normalizeLineBreaks(input, &crLf);
    QCOMPARE(result, expected);
    QCOMPARE(crLf, hadCrLf);
    // When nothing needs changing, the result must share the input's buffer through implicit
    // sharing rather than being a fresh copy.
    if (input == expected && !input.isEmpty())
        QVERIFY2(result.constData() == input.constData(), "an unchanged text is not copied");
}

// Long texts go through the counting loop eight units at a time; breaks are put at lane and
// block edges and at the very end.
void TstCodeEditor::normalizeLongTexts_data() {
    // Each list holds positions in a 70000-unit text; a crLf position p takes units p and p+1, so
    // 69990 puts the LF at 69991.
    QTest::addColumn<QList<int>>("loneLf");
    QTest::addColumn<QList<int>>("loneCr");
    QTest::addColumn<QList<int>>("crLf");

    QTest::newRow("crlf only, across lanes")
        << QList<int>{} << QList<int>{} << QList<int>{0, 7, 15, 17, 32767, 32775, 69990};
    QTest::newRow("lone lf at lane edges")
        << QList<int>{7, 8, 9, 32768} << QList<int>{} << QList<int>{100};
    QTest::newRow("lone cr at lane edges")
        << QList<int>{} << QList<int>{7, 8, 32767} << QList<int>{200};
    QTest::newRow("lone cr last") << QList<int>{} << QList<int>{69999} << QList<int>{5};
    QTest::newRow("lone lf first") << QList<int>{0} << QList<int>{} << QList<int>{};
}

void TstCodeEditor::normalizeLongTexts() {
    QFETCH(QList<int>, loneLf);
    QFETCH(QList<int>, loneCr);
    QFETCH(QList<int>, crLf);

    QString text;
    // Every third unit is a Cyrillic letter, so the text is not Latin-1 and the counting loop sees
    // non-ASCII lanes.
    for (int i = 0; i < 70000; ++i)
        text += QChar(i % 3 == 0 ? u'ж' : u'a');
    for (const int at : loneLf)
        text[at] = u'\n';
    for (const int at : loneCr)
        text[at] = u'\r';
    for (const int at : crLf) {
        text[at] = u'\r';
        text[at + 1] = u'\n';
    }
    QString expected = text;
    // The order matters: pairs become LF first, then lone CRs; if CRs were turned into LF first,
    // each CRLF would become two breaks.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.replace(u'\r', u'\n');
    expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));

    const QString result = CodeEditor::normalizeLineBreaks(text);
    QCOMPARE(result.size(), expected.size());
    QVERIFY(result == expected);
    // The input buffer is shared exactly when there are no lone breaks, that is, when every break
    // was already a CRLF.
    QCOMPARE(result.constData() == text.constData(), loneLf.isEmpty() && loneCr.isEmpty());
}

// A document is large by its size in UTF-8; the count must be exact on both sides of the limit.
void TstCodeEditor::largeMeansUtf8Size_data() {
    QTest::addColumn<QString>("pattern");
    QTest::newRow("two-byte letters") << QStringLiteral("ж");
    QTest::newRow("mixed widths") << QStringLiteral("ж€") + kEmoji + QStringLiteral("a\r\n");
    QTest::newRow("edges of the widths")
        << QStringLiteral("\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF") + kEmoji;
}

void TstCodeEditor::largeMeansUtf8Size() {
    QFETCH(QString, pattern);
    // UTF-8 bytes per pattern: "ж" is 2, and "ж€", emoji, "a\r\n" is 2+3+4+3 = 12 in 7 units.
    const qsizetype patternBytes = pattern.toUtf8().size();
    QString text;
    text.reserve(CodeEditor::kLargeDocumentBytes);
    // Whole patterns are added while the buffer needs no reallocation and one more pattern keeps
    // the UTF-8 size within the limit. For "ж" that is limit/2 copies.
    while (text.size() + pattern.size() <= text.capacity() &&
           (text.size() / pattern.size() + 1) * patternBytes <= CodeEditor::kLargeDocumentBytes)
        text += pattern;
    // The remainder is padded with single-byte 'x', so the UTF-8 size is exactly the limit; for
    // "ж" with an odd limit that is one 'x'.
    text += QString(CodeEditor::kLargeDocumentBytes - text.toUtf8().size(), QLatin1Char('x'));
    QCOMPARE(text.toUtf8().size(), CodeEditor::kLargeDocumentBytes);

    CodeEditor editor;
    editor.setDocumentText(text);
    // At exactly the limit the document is not large; the single 'x' appended below tips it over.
    QVERIFY(!editor.isLargeDocument());
    QCOMPARE(editor.textLength(), text.size());
    // U+FFFF in the last pattern is stored as U+FFFD; both are 3 UTF-8 bytes, so the replacement
    // does not change the byte count.
    QVERIFY(editor.text() == EditTarget::storableText(text));
    text += QLatin1Char('x');
    editor.setDocumentText(text);
    QVERIFY(editor.isLargeDocument());
    QCOMPARE(editor.textLength(), text.size());
}

// The component counts a noncharacter as several characters; stored as U+FFFD it keeps the
// offsets of both implementations in step. Positions cover the lanes of the counting loop.
void TstCodeEditor::noncharactersKeepOffsets_data() {
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("odd");
    QTest::addColumn<QString>("stored");

    // Each stored value has the same UTF-16 length as its odd input: one replacement per unit, so
    // U+1FFFF's two surrogates become two replacements and later offsets do not move.
    const QString r = QString(QChar::ReplacementCharacter);
    const QString planeEnd = QString::fromUcs4(U"\U0001FFFF");
    const QString skinTone = QString::fromUcs4(U"\U0001F3FF"); // low half DFFF, not odd
    // Positions 0, 7, 8 and 15 sit at lane edges of the eight-unit loop; 40 lies near the end of
    // the text.
    for (const int at : {0, 7, 8, 15, 40}) {
        const QByteArray tag = QByteArray::number(at);
        QTest::newRow("U+FFFF at " + tag) << at << QStringLiteral("\uFFFF") << r;
        QTest::newRow("U+FDD0 at " + tag) << at << QStringLiteral("\uFDD0") << r;
        QTest::newRow("plane end at " + tag) << at << planeEnd << r + r;
        QTest::newRow("lone high at " + tag) << at << QString(QChar(0xD83D)) << r;
        QTest::newRow("lone low at " + tag) << at << QString(QChar(0xDE00)) << r;
        QTest::newRow("skin tone at " + tag) << at << skinTone << skinTone;
    }
    QTest::newRow("lone high last") << 41 << QString(QChar(0xD83D)) << r;
}

void TstCodeEditor::noncharactersKeepOffsets() {
    QFETCH(int, at);
    QFETCH(QString, odd);
    QFETCH(QString, stored);

    const QString base = QStringLiteral("Строка с текстом\r\nи ещё одна строка: abcdef");
    QString text = base.left(at) + odd + base.mid(at);
    // An insertion point at or past the end simply appends the odd text.
    if (at >= base.size())
        text = base + odd;
    const QString expected = base.left(at) + stored + base.mid(at);
    QCOMPARE(EditTarget::storableText(text), at >= base.size() ? base + stored : expected);

    CodeEditor editor;
    editor.setDocumentText(text);
    // Built from the raw text, so the snapshot comparison also requires the plain target to store
    // the same replaced characters.
    StringEditTarget plain(text);
    QCOMPARE(editor.text(), EditTarget::storableText(text));
    QCOMPARE(snapshot(editor), snapshot(plain));

    // The same through an insertion.
    editor.setSelection(3, 2);
    plain.setSelection(3, 2);
    editor.replaceSelection(odd + QStringLiteral("ж"));
    plain.replaceSelection(odd + QStringLiteral("ж"));
    QCOMPARE(snapshot(editor), snapshot(plain));
    // Two units at 3 are replaced by odd plus "ж"; since the stored form keeps odd's length, the
    // caret lands at 3 + odd.size() + 1.
    QCOMPARE(editor.caret(), 3 + odd.size() + 1);
}

void TstCodeEditor::setDocumentText() {
    CodeEditor editor;
    editor.setDocumentText(QStringLiteral("old\r\ntext"));
    editor.setCaret(5);
    editor.replaceSelection(QStringLiteral("edited "));
    editor.setBookmark(1, 1);
    QVERIFY(editor.isModified());

    editor.setTabWidth(3);
    editor.setTabsToSpaces(true);
    // Created after the edits above, so it counts only the signal from the load.
    QSignalSpy changed(&editor, &QsciScintilla::textChanged);
    editor.setDocumentText(QStringLiteral("строка\nвторая\rтретья"));
    // Settings kept by the component's document survive the load.
    QCOMPARE(editor.tabWidth(), 3);
    QVERIFY(editor.tabsToSpaces());
    QCOMPARE(editor.eolMode(), QsciScintilla::EolWindows);
    QVERIFY(editor.SendScintilla(QsciScintillaBase::SCI_GETLINECHARACTERINDEX) &
            QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    // The LF and the lone CR of the loaded text both come out as CRLF.
    QCOMPARE(editor.text(), QStringLiteral("строка\r\nвторая\r\nтретья"));
    // A load announces itself with exactly one textChanged.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!editor.isModified());
    // A load is not an undoable step and clears earlier history, so neither the edit before it nor
    // the load itself can be undone.
    QVERIFY(!editor.isUndoAvailable());
    QCOMPARE(editor.caret(), 0);
    QCOMPARE(editor.bookmarkLine(1), -1);

    editor.setCaret(editor.textLength());
    editor.replaceSelection(QStringLiteral("!"));
    QVERIFY(editor.isModified());
    // Undoing the one edit made after the load returns to the unmodified state, with no further
    // step left.
    editor.undo();
    QVERIFY(!editor.isModified());
    QVERIFY(!editor.isUndoAvailable());
    QCOMPARE(editor.text(), QStringLiteral("строка\r\nвторая\r\nтретья"));
}

// The loader converts the text piece by piece; a surrogate pair at a piece boundary must
// arrive whole.
void TstCodeEditor::loadKeepsPairsAcrossPieces() {
    // 1 << 20 units. With piece-1 'x' first, the emoji's high surrogate is the last unit of the
    // first 1 << 20 units and its low surrogate the first of the next; a second emoji ends the
    // text.
    const qsizetype piece = 1 << 20;
    QString text(piece - 1, QLatin1Char('x'));
    text += kEmoji + QStringLiteral("ж") + QString(piece, QLatin1Char('y')) + kEmoji;
    CodeEditor editor;
    editor.setDocumentText(text);
    QCOMPARE(editor.textLength(), text.size());
    QVERIFY(editor.text() == text);
    // Offset piece-1 with length 3 covers both halves of the emoji and the "ж" after it, so a pair
    // split by the loader would show here.
    editor.setSelection(piece - 1, 3);
    QCOMPARE(editor.selectedText(), kEmoji + QStringLiteral("ж"));
}

void TstCodeEditor::replaceSelectionIsOneUndoStep() {
    CodeEditor editor;
    const QString original = QStringLiteral("<p>старый текст</p>\r\n");
    editor.setDocumentText(original);
    // "<p>" is 3 units and "старый текст" is 6 + 1 + 5 = 12.
    editor.setSelection(3, 12);
    QCOMPARE(editor.selectedText(), QStringLiteral("старый текст"));
    const QString inserted = QStringLiteral("новый\r\n") + kEmoji;
    editor.replaceSelection(inserted);
    const QString changed = QStringLiteral("<p>новый\r\n") + kEmoji + QStringLiteral("</p>\r\n");
    QCOMPARE(editor.text(), changed);
    // The caret ends after the inserted text: 3 + 5 + 2 + 2 = 12, with nothing selected.
    QCOMPARE(editor.caret(), 3 + inserted.size());
    QCOMPARE(editor.selLength(), 0);

    editor.undo();
    QCOMPARE(editor.text(), original);
    // The replacement is one undo step, and the load before it cannot be undone.
    QVERIFY(!editor.isUndoAvailable());
    editor.redo();
    QCOMPARE(editor.text(), changed);
}

void TstCodeEditor::nulCharactersSurvive() {
    // Three units with NUL in the middle; the text must keep its full length on load and on
    // insertion.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("б");
    CodeEditor editor;
    editor.setDocumentText(withNul);
    QCOMPARE(editor.text(), withNul);
    editor.setCaret(3);
    editor.replaceSelection(withNul);
    QCOMPARE(editor.text(), withNul + withNul);
    // Inserted at the end of the 3-unit text, so the caret moves to 6.
    QCOMPARE(editor.caret(), 6);
}

// Edits that bypass replaceSelection (typing, undo) right after a lone CR must leave the
// offsets right as well.
void TstCodeEditor::directEditAfterCarriageReturn() {
    using B = QsciScintillaBase;
    CodeEditor editor;
    editor.setDocumentText(QStringLiteral("ab\r\nжж\r\nend"));
    const QByteArray x = QByteArrayLiteral("x");
    // SCI_INSERTTEXT takes a byte position; "a", "b" and CR are one byte each, so byte 3 lies
    // between CR and LF and splits the break.
    editor.SendScintilla(B::SCI_INSERTTEXT, uintptr_t(3), x.constData()); // between CR and LF
    StringEditTarget plain(QStringLiteral("ab\rx\nжж\r\nend"));
    QCOMPARE(snapshot(editor), snapshot(plain));
    // Deletes the one-byte "x" at byte 3, rejoining the CRLF.
    editor.SendScintilla(B::SCI_DELETERANGE, 3UL, 1L);
    plain.setText(QStringLiteral("ab\r\nжж\r\nend"));
    QCOMPARE(snapshot(editor), snapshot(plain));
    editor.undo();
    editor.setCaret(0); // undo leaves the caret at the restored text
    // The undo restores the "x" between CR and LF, so the text with the split break must be
    // tracked again.
    plain.setText(QStringLiteral("ab\rx\nжж\r\nend"));
    QCOMPARE(snapshot(editor), snapshot(plain));
}

void TstCodeEditor::pasteIsStoredLikeLoading() {
    CodeEditor editor;
    editor.setDocumentText(QStringLiteral("начало\r\nконец"));
    // The clipboard text has a noncharacter and a lone LF, both of which must be stored as on
    // loading.
    QGuiApplication::clipboard()->setText(QStringLiteral("x\uFFFFy\nz"));
    editor.setCaret(6);
    editor.paste();
    // U+FFFF becomes U+FFFD and the LF becomes CRLF. The pasted six units x, U+FFFD, y, CR, LF, z
    // put the caret at 6 + 6 = 12.
    const QString expected = QStringLiteral("началоx\uFFFDy\r\nz\r\nконец");
    QCOMPARE(editor.text(), expected);
    StringEditTarget plain(expected);
    plain.setCaret(editor.caret());
    QCOMPARE(snapshot(editor), snapshot(plain));
    QCOMPARE(editor.caret(), 12);
}

void TstCodeEditor::offsetsNearEndOfLargeText() {
    QString text;
    const QString line =
        QStringLiteral("<p>Строка с символом ") + kEmoji + QStringLiteral(" и текстом, номер ");
    int lines = 0;
    // lines counts the lines ending in CRLF; the last line added after the loop has no break, so
    // lineCount is lines + 1.
    while (text.size() < 5 * 1024 * 1024)
        text += line + QString::number(lines++) + QStringLiteral("</p>\r\n");
    text += QStringLiteral("последняя ") + kEmoji + QStringLiteral(" строка");

    CodeEditor editor;
    editor.setDocumentText(text);
    StringEditTarget plain(text);
    QCOMPARE(editor.textLength(), text.size());
    QCOMPARE(editor.lineCount(), lines + 1);

    editor.setCaret(editor.textLength());
    QCOMPARE(editor.caret(), text.size());
    QCOMPARE(editor.caretLine(), lines);
    QCOMPARE(editor.lineText(lines), QStringLiteral("последняя ") + kEmoji + " строка");
    QCOMPARE(editor.lineStart(lines), text.lastIndexOf(QLatin1Char('\n')) + 1);

    const qsizetype emojiAt = text.lastIndexOf(kEmoji);
    // Starts before the last emoji, on its high half, on its low half and just after it, so both
    // snap-back cases are compared near the end of the text.
    for (const qsizetype start : {emojiAt - 3, emojiAt, emojiAt + 1, emojiAt + 2}) {
        editor.setSelection(start, 5);
        plain.setSelection(start, 5);
        QCOMPARE(editor.selStart(), plain.selStart());
        QCOMPARE(editor.selectedText(), plain.selectedText());
    }
    // Also edits the second-to-last line, so a change deep in a large text must keep the caret,
    // the line text and the whole text the same in both implementations.
    const int before = lines - 1;
    const qsizetype prev = editor.lineStart(before);
    QCOMPARE(prev, plain.lineStart(before));
    QCOMPARE(editor.lineText(before), plain.lineText(before));

    editor.setSelection(prev + 3, 6);
    editor.replaceSelection(QStringLiteral("ЗАМЕНА"));
    plain.setSelection(prev + 3, 6);
    plain.replaceSelection(QStringLiteral("ЗАМЕНА"));
    QCOMPARE(editor.caret(), plain.caret());
    QCOMPARE(editor.lineText(before), plain.lineText(before));
    QVERIFY(editor.text() == plain.text());
}

void TstCodeEditor::bookmarks() {
    CodeEditor editor;
    // Six lines, 0 to 5, each holding its own number.
    editor.setDocumentText(QStringLiteral("0\r\n1\r\n2\r\n3\r\n4\r\n5"));
    QCOMPARE(editor.bookmarkLine(3), -1);
    QVERIFY(!editor.gotoBookmark(3));

    // Two ids may sit on the same line; setting an id again moves it rather than adding another.
    editor.setBookmark(3, 2);
    editor.setBookmark(7, 2);
    QCOMPARE(editor.bookmarkLine(3), 2);
    QCOMPARE(editor.bookmarkLine(7), 2);
    editor.setBookmark(3, 4);
    QCOMPARE(editor.bookmarkLine(3), 4);
    QCOMPARE(editor.bookmarkLine(7), 2);

    editor.setBookmark(0, 99);
    editor.setBookmark(10, 1);
    editor.setBookmark(-1, 1);
    QCOMPARE(editor.bookmarkLine(0), -1);
    QCOMPARE(editor.bookmarkLine(10), -1);

    // Jumping to a bookmark puts the caret at the start of its line and returns true; an unset id
    // returns false.
    QVERIFY(editor.gotoBookmark(3));
    QCOMPARE(editor.caret(), editor.lineStart(4));
    QCOMPARE(editor.caretLine(), 4);

    // A bookmark follows its line when lines are inserted above it.
    editor.setCaret(0);
    editor.replaceSelection(QStringLiteral("new\r\n"));
    QCOMPARE(editor.bookmarkLine(3), 5);
    QCOMPARE(editor.bookmarkLine(7), 3);

    editor.clearBookmark(3);
    QCOMPARE(editor.bookmarkLine(3), -1);
    QCOMPARE(editor.bookmarkLine(7), 3);
    // Loading a new document drops every bookmark.
    editor.setDocumentText(QStringLiteral("a\r\nb"));
    QCOMPARE(editor.bookmarkLine(7), -1);
}

void TstCodeEditor::changeAnnouncements() {
    using B = QsciScintillaBase;
    CodeEditor editor;
    editor.setDocumentText(QStringLiteral("abc"));
    QSignalSpy changed(&editor, &QsciScintilla::textChanged);
    QSignalSpy lines(&editor, &QsciScintilla::linesChanged);

    // Edits through the class are announced before the call returns, once.
    editor.replaceSelection(QStringLiteral("x"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(lines.count(), 0);
    editor.setSelection(0, 2);
    // "xa" becomes "y\r\n", adding a line, so both signals fire once.
    editor.replaceSelection(QStringLiteral("y\r\n"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(lines.count(), 1);
    editor.undo();
    QCOMPARE(changed.count(), 3);
    QCOMPARE(lines.count(), 2);
    // Events processed afterwards must not deliver a second, deferred announcement.
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 3);

    // Inside an update bracket: nothing until the outermost end, then one announcement.
    changed.clear();
    lines.clear();
    editor.beginUpdate();
    editor.beginUpdate();
    editor.setCaret(0);
    // The bracket nests: the inner endUpdate below only lowers the depth.
    editor.replaceSelection(QStringLiteral("1\r\n"));
    editor.endUpdate();
    editor.setSelection(0, 2);
    editor.replaceSelection(QStringLiteral("2"));
    // The bracket covers undo and redo as well; the text ends as "2\nxabc". Net effect: one line
    // became two, hence one linesChanged at the outermost end.
    editor.undo();
    editor.redo();
    QCOMPARE(changed.count(), 0);
    // While a bracket is open, widget repainting is switched off as well.
    QVERIFY(!editor.updatesEnabled());
    editor.endUpdate();
    QVERIFY(editor.updatesEnabled());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(lines.count(), 1);
    QCOMPARE(editor.text(), QStringLiteral("2\nxabc"));
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 1);

    // A bracket without edits announces nothing; an unmatched end is ignored.
    changed.clear();
    editor.beginUpdate();
    editor.setCaret(1);
    editor.endUpdate();
    // The second endUpdate has no matching begin and must neither fire anything nor throw off the
    // depth.
    editor.endUpdate();
    QCOMPARE(changed.count(), 0);

    // Edits of the user (here straight into the component, and a key press) are announced
    // once after the event that made them.
    lines.clear();
    const QByteArray twoLines = QByteArrayLiteral("p\r\nq\r\n");
    // Two inserts of "p\r\nq\r\n" at byte 0 bypass the class; they are announced together once,
    // only after the event loop runs, which QTRY_COMPARE provides.
    editor.SendScintilla(B::SCI_INSERTTEXT, uintptr_t(0), twoLines.constData());
    editor.SendScintilla(B::SCI_INSERTTEXT, uintptr_t(0), twoLines.constData());
    QCOMPARE(changed.count(), 0);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(lines.count(), 1);
    // Lines now: p, q, p, q, "2", "xabc" = 6.
    QCOMPARE(editor.lineCount(), 6);

    editor.setCaret(0);
    // A key click without shift types a lower-case "z" at the caret.
    QTest::keyClick(&editor, Qt::Key_Z);
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(editor.lineText(0), QStringLiteral("zp"));
}

void TstCodeEditor::options() {
    CodeEditor editor;
    // Showing special characters turns on both whitespace and line-end display; hiding turns both
    // off.
    QVERIFY(!editor.specialCharsVisible());
    editor.setSpecialCharsVisible(true);
    QVERIFY(editor.specialCharsVisible());
    QCOMPARE(editor.whitespaceVisibility(), QsciScintilla::WsVisible);
    QVERIFY(editor.eolVisibility());
    editor.setSpecialCharsVisible(false);
    QCOMPARE(editor.whitespaceVisibility(), QsciScintilla::WsInvisible);
    QVERIFY(!editor.eolVisibility());

    // Word wrap also removes the horizontal scrollbar, and turning wrap off brings it back.
    editor.setWordWrap(true);
    QVERIFY(editor.wordWrap());
    QCOMPARE(editor.wrapMode(), QsciScintilla::WrapWord);
    QVERIFY(!editor.SendScintilla(QsciScintillaBase::SCI_GETHSCROLLBAR));
    editor.setWordWrap(false);
    QCOMPARE(editor.wrapMode(), QsciScintilla::WrapNone);
    QVERIFY(editor.SendScintilla(QsciScintillaBase::SCI_GETHSCROLLBAR));

    // Tabs-to-spaces is the inverse of the component's indentation-uses-tabs setting.
    editor.setTabsToSpaces(true);
    QVERIFY(editor.tabsToSpaces());
    QVERIFY(!editor.indentationsUseTabs());
    editor.setTabWidth(2);
    QCOMPARE(editor.tabWidth(), 2);
    QCOMPARE(editor.edgeMode(), QsciScintilla::EdgeNone);
}

void TstCodeEditor::topLine() {
    CodeEditor editor;
    // The widget is shown and exposed so that scroll positions have a real viewport to work on.
    editor.resize(500, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QStringLiteral("строка %1").arg(i);
    editor.setDocumentText(lines.join(QStringLiteral("\r\n")));
    editor.setTopLine(500);
    QCOMPARE(editor.topLine(), 500);
    // A negative top line clamps to 0.
    editor.setTopLine(-5);
    QCOMPARE(editor.topLine(), 0);

    // With wrapping on, setting and reading back the top line still uses document line numbers.
    editor.setWordWrap(true);
    editor.setTopLine(300);
    QCOMPARE(editor.topLine(), 300);
}

void TstCodeEditor::highlighterFor_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // Rule shown by the rows: the extension is matched without regard to case, and the known ones
    // map to html, php, css, js or xml. An unknown extension or an empty path yields "none", while
    // a file with no extension is treated as html.
    const QString a = QStringLiteral("auto");
    QTest::newRow("html") << a << "/w/index.html"
                          << "html";
    QTest::newRow("HTM upper") << a << "/w/INDEX.HTM"
                               << "html";
    QTest::newRow("htt") << a << "/w/a.htt"
                         << "html";
    QTest::newRow("shtml") << a << "/w/a.shtml"
                           << "html";
    QTest::newRow("shtm") << a << "/w/a.shtm"
                          << "html";
    QTest::newRow("stm") << a << "/w/a.stm"
                         << "html";
    QTest::newRow("htmlx is not html") << a << "/w/a.htmlx"
                                       << "none";
    QTest::newRow("php") << a << "/w/a.php"
                         << "php";
    QTest::newRow("php5") << a << "/w/a.php5"
                          << "php";
    QTest::newRow("phtml") << a << "/w/a.phtml"
                           << "php";
    QTest::newRow("css") << a << "/w/a.css"
                         << "css";
    QTest::newRow("js") << a << "/w/a.js"
                        << "js";
    // "json" maps to js, as the row name says, because it begins with "js", whereas "htmlx" is not
    // accepted as html.
    QTest::newRow("json begins with js") << a << "/w/a.json"
                                         << "js";
    QTest::newRow("xml") << a << "/w/feed.xml"
                         << "xml";
    QTest::newRow("txt") << a << "/w/a.txt"
                         << "none";
    QTest::newRow("no extension") << a << "/w/Makefile"
                                  << "html";
    // A dot or backslash in a folder name does not give the file an extension, so these paths
    // count as having none.
    QTest::newRow("dot in folder only") << a << "/w/site.html/readme"
                                        << "html";
    QTest::newRow("backslash folder") << a << "C:\\w.css\\page"
                                      << "html";
    QTest::newRow("no document") << a << ""
                                 << "none";
    // ".htaccess" gets "none", not the html of an extension-less file.
    QTest::newRow("hidden file") << a << "/w/.htaccess"
                                 << "none";
    // A fixed type overrides the file; only a type the function does not know falls back to the
    // file rules, as "auto" does.
    QTest::newRow("fixed type wins") << "css"
                                     << "/w/a.html"
                                     << "css";
    QTest::newRow("none") << "none"
                          << "/w/a.html"
                          << "none";
    QTest::newRow("php type") << "php"
                              << "/w/a.txt"
                              << "php";
    QTest::newRow("unknown type follows the file") << "pascal"
                                                   << "/w/a.xml"
                                                   << "xml";
}

void TstCodeEditor::highlighterFor() {
    QFETCH(QString, type);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(CodeEditor::highlighterFor(type, path), expected);
}

void TstCodeEditor::highlighterFollowsTypeAndSize() {
    CodeEditor editor;
    // With no type set the editor has no lexer and reports "none".
    QCOMPARE(editor.highlighter(), QStringLiteral("none"));
    QVERIFY(!editor.lexer());
    editor.setHighlightType(QStringLiteral("auto"), QStringLiteral("/w/a.html"));
    QVERIFY(qobject_cast<QsciLexerHTML *>(editor.lexer()));
    editor.setHighlightType(QStringLiteral("auto"), QStringLiteral("/w/a.php"));
    // PHP files use the HTML lexer too.
    QVERIFY(qobject_cast<QsciLexerHTML *>(editor.lexer()));
    editor.setHighlightType(QStringLiteral("css"), QStringLiteral("/w/a.php"));
    QVERIFY(qobject_cast<QsciLexerCSS *>(editor.lexer()));
    editor.setHighlightType(QStringLiteral("js"), QString());
    QVERIFY(qobject_cast<QsciLexerJavaScript *>(editor.lexer()));
    editor.setHighlightType(QStringLiteral("xml"), QString());
    QVERIFY(qobject_cast<QsciLexerXML *>(editor.lexer()));
    QCOMPARE(editor.highlightType(), QStringLiteral("xml"));

    // The lexer's styles take the editor's paper and font.
    const QColor paper = editor.lexer()->paper(1);
    // Matches the default background "$00EAEEE8" in the colour rows below: the hex reads blue,
    // green, red from high byte to low, giving red E8, green EE, blue EA.
    QCOMPARE(paper, QColor(0xE8, 0xEE, 0xEA));
    QVERIFY(editor.lexer()->font(1).fixedPitch() ||
            editor.lexer()->font(1).family() ==
                QFontDatabase::systemFont(QFontDatabase::FixedFont).family());

    editor.setHighlightType(QStringLiteral("html"), QString());
    // In short lines: a long line keeps its style bytes (see below).
    QString big = QString(78, QLatin1Char('a')) + QStringLiteral("\r\n");
    // Each 80-unit line is ASCII plus CRLF, so bytes equal units; one repeat more than limit/80
    // pushes the size past the limit without any long line.
    big = big.repeated(CodeEditor::kLargeDocumentBytes / big.size() + 1);
    editor.setDocumentText(big);
    QVERIFY(editor.isLargeDocument());
    // A large document without long lines keeps no style bytes, so the lexer is dropped and
    // highlighter() says "none", while highlightType() keeps the chosen type.
    QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETDOCUMENTOPTIONS),
             long(QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE));
    QCOMPARE(editor.textLength(), big.size());
    QCOMPARE(editor.highlighter(), QStringLiteral("none"));
    QVERIFY(!editor.lexer());
    QCOMPARE(editor.highlightType(), QStringLiteral("html"));
    // Loading a small text restores style bytes and brings the remembered lexer back.
    editor.setDocumentText(QStringLiteral("<p>"));
    QVERIFY(!editor.isLargeDocument());
    QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETDOCUMENTOPTIONS),
             long(QsciScintillaBase::SC_DOCUMENTOPTION_DEFAULT));
    QCOMPARE(editor.highlighter(), QStringLiteral("html"));
    QVERIFY(qobject_cast<QsciLexerHTML *>(editor.lexer()));
    editor.setHighlightType(QStringLiteral("none"), QString());
    QVERIFY(!editor.lexer());
}

void TstCodeEditor::longLinesAreShownInShortRuns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("longLines");
    // Eleven units, "ab, жук <p>", mixing letters, a blank and other signs, so all three styling
    // runs occur.
    const QString words = QStringLiteral("ab, \u0436\u0443\u043A <p>");
    const qsizetype limit = CodeEditor::kLongLineUnits;
    // One repeat more than limit/11 makes a line just longer than kLongLineUnits.
    QTest::newRow("one long line") << words.repeated(limit / words.size() + 1) << true;
    QTest::newRow("a long line among short ones")
        << QStringLiteral("<p>\r\n") + words.repeated(limit / words.size() + 1) +
               QStringLiteral("\r\nend")
        << true;
    // Two lines of exactly kLongLineUnits units each are not long: only a line above the limit
    // counts.
    QTest::newRow("line at the limit")
        << QString(limit, QLatin1Char('a')) + QStringLiteral("\r\n") +
               QString(limit, QLatin1Char('a'))
        << false;
    QTest::newRow("large document on one line")
        << words.repeated(CodeEditor::kLargeDocumentBytes / words.toUtf8().size() + 1) << true;
}

void TstCodeEditor::longLinesAreShownInShortRuns() {
    QFETCH(QString, text);
    QFETCH(bool, longLines);
    using Base = QsciScintillaBase;
    CodeEditor editor;
    editor.resize(400, 300);
    editor.setHighlightType(QStringLiteral("html"), QString());
    editor.setDocumentText(text);
    QCOMPARE(editor.hasLongLines(), longLines);
    QCOMPARE(editor.text(), text);
    QCOMPARE(editor.highlighter(), longLines ? QStringLiteral("none") : QStringLiteral("html"));
    QCOMPARE(editor.lexer() == nullptr, longLines);
    // Long lines switch the position cache from 1024 to 65536 and replace the lexer with the
    // editor's own run styling.
    QCOMPARE(editor.SendScintilla(Base::SCI_GETPOSITIONCACHE), longLines ? 65536L : 1024L);
    if (!longLines)
        return;
    // Style bytes even for a large document, and all of the text styled at once.
    QCOMPARE(editor.SendScintilla(Base::SCI_GETDOCUMENTOPTIONS),
             long(Base::SC_DOCUMENTOPTION_DEFAULT));
    const long length = editor.SendScintilla(Base::SCI_GETLENGTH);
    // The end of styled text equals the document length, so the whole text was styled on load.
    QCOMPARE(editor.SendScintilla(Base::SCI_GETENDSTYLED), length);
    // Words, blanks and other signs each in runs of their own, to the end of the text.
    const auto styleOf = [&](long pos) {
        return editor.SendScintilla(Base::SCI_GETSTYLEAT, (unsigned long)pos);
    };
    const auto charOf = [&](long pos) {
        return char(editor.SendScintilla(Base::SCI_GETCHARAT, (unsigned long)pos));
    };
    // Samples 40 bytes at the start, middle and end, so styling must reach all the way to the end
    // of the text.
    for (const long from : {0L, length / 2, length - 40}) {
        for (long pos = from; pos < from + 40 && pos < length; ++pos) {
            const char c = charOf(pos);
            // Style 0 for letters, digits and every byte of a multi-byte character (high bit set),
            // 1 for a blank, and 2 for anything else, CR and LF included. In "ab, жук <p>" that
            // gives a, b: 0; comma: 2; blank: 1; each byte of ж: 0; "<": 2.
            const long expected = (c & 0x80) || std::isalnum(static_cast<unsigned char>(c)) ? 0
                                  : c == ' '                                                ? 1
                                                                                            : 2;
            QCOMPARE(styleOf(pos), expected);
        }
    }
    // The three styles look alike.
    for (unsigned long style = 1; style < 3; ++style) {
        QCOMPARE(editor.SendScintilla(Base::SCI_STYLEGETSIZEFRACTIONAL, style),
                 editor.SendScintilla(Base::SCI_STYLEGETSIZEFRACTIONAL, 0UL));
        QCOMPARE(editor.SendScintilla(Base::SCI_STYLEGETFORE, style),
                 editor.SendScintilla(Base::SCI_STYLEGETFORE, 0UL));
        QCOMPARE(editor.SendScintilla(Base::SCI_STYLEGETBACK, style),
                 editor.SendScintilla(Base::SCI_STYLEGETBACK, 0UL));
        char font[128] = {}, plain[128] = {};
        editor.SendScintilla(Base::SCI_STYLEGETFONT, style, font);
        editor.SendScintilla(Base::SCI_STYLEGETFONT, 0UL, plain);
        QCOMPARE(QByteArray(font), QByteArray(plain));
    }
    // Typed text gets its runs when the component next asks for styles.
    editor.setSelection(text.size() / 2, 0);
    editor.replaceSelection(QStringLiteral(" ;;"));
    // Styling of the new bytes happens when the component is asked to colourise, as it would be
    // before painting.
    editor.SendScintilla(Base::SCI_COLOURISE, 0UL, -1L);
    // The caret sits right after the inserted text, so three bytes back is its blank: style 1,
    // then each ";" has style 2.
    const long typed = editor.SendScintilla(Base::SCI_GETCURRENTPOS) - 3;
    QCOMPARE(charOf(typed), ' ');
    QCOMPARE(styleOf(typed), 1L);
    QCOMPARE(styleOf(typed + 1), 2L);
    QCOMPARE(styleOf(typed + 2), 2L);

    // The next document without long lines is highlighted again.
    editor.setDocumentText(QStringLiteral("<p>"));
    QVERIFY(!editor.hasLongLines());
    QCOMPARE(editor.highlighter(), QStringLiteral("html"));
    QCOMPARE(editor.SendScintilla(Base::SCI_GETPOSITIONCACHE), 1024L);
}

void TstCodeEditor::strayBytesAreDrawnAsTheirValue() {
    using Base = QsciScintillaBase;
    CodeEditor editor;
    // Reads back the text the component draws in place of one code point's UTF-8 bytes; an empty
    // result means the character is drawn normally.
    const auto shown = [&](char32_t code) {
        const QByteArray character = QString::fromUcs4(&code, 1).toUtf8();
        char out[16] = {};
        editor.SendScintilla(Base::SCI_GETREPRESENTATION, character.constData(), out);
        return QByteArray(out);
    };
    // Code point base + (b - 0x80) is drawn as "x" followed by b in hex, for b from 0x80 to 0xFF.
    // For example, 0xF7C0 - 0xF780 = 0x40, and 0x40 + 0x80 = 0xC0 gives "xC0".
    editor.setStrayByteBase(0xF780);
    QCOMPARE(editor.strayByteBase(), char32_t(0xF780));
    QCOMPARE(shown(0xF780), QByteArray("x80"));
    QCOMPARE(shown(0xF7C0), QByteArray("xC0"));
    QCOMPARE(shown(0xF7FF), QByteArray("xFF"));
    QCOMPARE(shown(0xF77F), QByteArray()); // the block before is an ordinary character
    // Another block (also beyond the first plane): the old one is plain again.
    editor.setStrayByteBase(0xF0080);
    QCOMPARE(shown(0xF7C0), QByteArray());
    QCOMPARE(shown(0xF00C0), QByteArray("xC0"));
    editor.setStrayByteBase(0);
    QCOMPARE(shown(0xF00C0), QByteArray());
}

void TstCodeEditor::parseColour_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QColor>("colour");

    // Hex after "$" is read as $00BBGGRR, red in the lowest byte: "$00D0C1AC" gives red AC, green
    // C1, blue D0, and "$FF" is pure red.
    QTest::newRow("background default") << "$00EAEEE8" << true << QColor(0xE8, 0xEE, 0xEA);
    QTest::newRow("selection default") << "$00D0C1AC" << true << QColor(0xAC, 0xC1, 0xD0);
    QTest::newRow("short hex") << "$FF" << true << QColor(255, 0, 0);
    QTest::newRow("lower-case hex, blanks") << " $00ff0000 " << true << QColor(0, 0, 255);
    // Decimal uses the same layout: 65280 is 0x00FF00, which is green.
    QTest::newRow("decimal") << "65280" << true << QColor(0, 255, 0);
    QTest::newRow("clYellow") << "clYellow" << true << QColor(255, 255, 0);
    // Colour names start with "cl" and are matched without regard to case.
    QTest::newRow("any case") << "CLNAVY" << true << QColor(0, 0, 0x80);
    QTest::newRow("clBlack") << "clBlack" << true << QColor(0, 0, 0);
    QTest::newRow("clWhite") << "clWhite" << true << QColor(255, 255, 255);
    QTest::newRow("clMaroon") << "clMaroon" << true << QColor(0x80, 0, 0);
    QTest::newRow("clTeal") << "clTeal" << true << QColor(0, 0x80, 0x80);
    QTest::newRow("clFuchsia") << "clFuchsia" << true << QColor(255, 0, 255);
    QTest::newRow("clSilver") << "clSilver" << true << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("empty") << "" << false << QColor();
    QTest::newRow("dollar only") << "$" << false << QColor();
    QTest::newRow("not hex") << "$00GG0000" << false << QColor();
    // Rejected: more than eight hex digits, a nonzero top byte as in "$80000005", names outside
    // the known set, the "#" form and negative numbers.
    QTest::newRow("nine digits") << "$000000000" << false << QColor();
    QTest::newRow("system colour") << "$80000005" << false << QColor();
    QTest::newRow("unknown name") << "clWindowFrame" << false << QColor();
    QTest::newRow("css form") << "#FF0000" << false << QColor();
    QTest::newRow("negative") << "-1" << false << QColor();
}

void TstCodeEditor::parseColour() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QColor, colour);
    // An empty optional means the text was not accepted; red, green and blue then pick the low
    // three bytes.
    const std::optional<quint32> value = EditorLook::parseColour(text);
    QCOMPARE(value.has_value(), valid);
    if (valid)
        QCOMPARE(
            QColor(EditorLook::red(*value), EditorLook::green(*value), EditorLook::blue(*value)),
            colour);
}

void TstCodeEditor::applySettings() {
    EditorLook look;
    // 0x00302010 in the $00BBGGRR layout is red 0x10, green 0x20, blue 0x30.
    look.background = 0x00302010;
    look.currentLine = 0x00FFFF00;
    look.selectionBackground = 0x000000FF;
    look.fontSize = 13;
    look.tabSize = 3;
    look.tabsToSpaces = true;
    look.wordWrap = true;
    look.caretWithinLine = false;

    CodeEditor editor;
    editor.setHighlightType(QStringLiteral("html"), QString());
    editor.applySettings(look);
    using B = QsciScintillaBase;
    // Builds the component's colour value with red in the lowest byte, the same layout EditorLook
    // uses, so both sides compare as plain numbers.
    const auto colourRef = [](int r, int g, int b) { return long(r | (g << 8) | (b << 16)); };
    QCOMPARE(editor.SendScintilla(B::SCI_STYLEGETBACK, (unsigned long)B::STYLE_DEFAULT),
             colourRef(0x10, 0x20, 0x30));
    QCOMPARE(editor.SendScintilla(B::SCI_STYLEGETBACK, 1UL), colourRef(0x10, 0x20, 0x30));
    // currentLine 0x00FFFF00 means red 0, green FF and blue FF.
    QCOMPARE(editor.SendScintilla(B::SCI_GETCARETLINEBACK), colourRef(0, 0xFF, 0xFF));
    QCOMPARE(editor.SendScintilla(B::SCI_STYLEGETSIZE, (unsigned long)B::STYLE_DEFAULT), 13);
    QCOMPARE(editor.SendScintilla(B::SCI_STYLEGETSIZE, 1UL), 13);
    QVERIFY(editor.SendScintilla(B::SCI_GETCARETLINEVISIBLE));
    QCOMPARE(editor.tabWidth(), 3);
    QVERIFY(editor.tabsToSpaces());
    QVERIFY(editor.wordWrap());
    // With caretWithinLine false the caret may move into virtual space past the end of a line;
    // setting it true below turns that off.
    QCOMPARE(editor.SendScintilla(B::SCI_GETVIRTUALSPACEOPTIONS), long(B::SCVS_USERACCESSIBLE));

    // On a dark paper the text colour of every style turns light.
    const QColor paper(0x10, 0x20, 0x30);
    // Checks every style the HTML lexer describes; styles without a description are skipped.
    for (int style = 0; style < 128; ++style)
        if (!editor.lexer()->description(style).isEmpty())
            QVERIFY2(editor.lexer()->color(style).lightness() >= 150,
                     qPrintable(editor.lexer()->description(style)));

    // Without a lexer the plain text follows the paper as well.
    editor.setHighlightType(QStringLiteral("none"), QString());
    QCOMPARE(editor.SendScintilla(B::SCI_STYLEGETBACK, 0UL), colourRef(0x10, 0x20, 0x30));
    // The component's value has red in the low byte while QRgb has blue there, so red and blue
    // come out swapped; lightness depends only on the largest and smallest channel, so the check
    // still holds.
    QVERIFY(QColor::fromRgb(QRgb(editor.SendScintilla(B::SCI_STYLEGETFORE, 0UL))).lightness() >
            128);

    look.caretWithinLine = true;
    editor.applySettings(look);
    QCOMPARE(editor.SendScintilla(B::SCI_GETVIRTUALSPACEOPTIONS), long(B::SCVS_NONE));
}

// Creates the application object the widgets and clipboard need, then runs every slot in
// declaration order.
QTEST_MAIN(TstCodeEditor)
#include "tst_codeeditor.moc"
