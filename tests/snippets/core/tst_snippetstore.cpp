/*
 * Checks the snippet store and its text helpers against a Macros.ZKV file in a new temporary
 * program folder for each test. init points the program folder at that directory and fills it with
 * the shipped files, so a test that writes nothing reads the shipped snippets. writeMacros
 * replaces the file with CRLF lines encoded as cp1251. Entries carry the file line they came from,
 * and save, remove and entryAt address entries by that line, so skipped garbage lines shift the
 * expected numbers. names flattens the store into name=text strings, so a whole file state can be
 * compared in one QCOMPARE.
 */
#include "foundation/cp1251.h"
#include "foundation/programfolder.h"
#include "foundation/zkvstore.h"
#include "snippets/core/snippetstore.h"
#include "snippets/core/snippettext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Macros.ZKV through the snippet store: entries addressed by line, the editor's saving with
// its name question, and the texts shown and inserted.
class SnippetStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Replacing m_dir removes the previous test's folder, so each test starts from the shipped
    // files.
    void init();

    void shippedSnippets();
    void namesShowUnescapedAndLinesSkipGarbage();
    void lineBreaksOfEveryKindStayInOneLine_data();
    void lineBreaksOfEveryKindStayInOneLine();
    void save_data();
    void save();
    void renamingOntoAnotherAsksAndKeepsTheRest();
    void hintAndIndent_data();
    void hintAndIndent();
    void caretMarker_data();
    void caretMarker();
    void menuCaptionShowsAmpersands();

private:
    // Joins the lines with CRLF, adds a final CRLF and writes them as cp1251, replacing the whole
    // file.
    void writeMacros(const QStringList &lines);
    // Gives one "name=text" string per entry in file order.
    QStringList names();
    std::unique_ptr<QTemporaryDir> m_dir;
};

void SnippetStoreTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    programfolder::setPath(m_dir->path());
    // An empty result is required; the filled Macros.ZKV is what shippedSnippets reads.
    QVERIFY(programfolder::fillDefaults(m_dir->path()).isEmpty());
}

void SnippetStoreTest::writeMacros(const QStringList &lines) {
    QFile file(m_dir->filePath(u"Macros.ZKV"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(cp1251::encode(lines.join(u"\r\n"_s) + u"\r\n"_s));
}

QStringList SnippetStoreTest::names() {
    QStringList out;
    for (const snippetstore::Entry &e : snippetstore::entries())
        out << e.name + u'=' + e.text;
    return out;
}

void SnippetStoreTest::shippedSnippets() {
    const QList<snippetstore::Entry> entries = snippetstore::entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].name, u"Фрейм без скроллинга и рамок"_s);
    QCOMPARE(entries[0].text, u"<iframe src=\"\" scrolling=\"no\" frameborder=\"0\"></iframe>"_s);
    QCOMPARE(entries[1].name, u"<div> по центру"_s);
    // One stored line expands into text with CRLF breaks.
    QCOMPARE(entries[1].text,
             u"<div style=\"width:100%;text-align:center;\">\r\n"
             "<div style=\"width:500px;margin:0 auto;\">\r\n\r\n</div>\r\n</div>"_s);
}

void SnippetStoreTest::namesShowUnescapedAndLinesSkipGarbage() {
    writeMacros({u"[#lftsqrbrcktb#rghtsqrbrckt жирный]<b>#sel#</b>"_s, u"a line without a key"_s,
                 u"[A&B #13tsnwstng]x"_s, u"[plain]y"_s});
    const QList<snippetstore::Entry> entries = snippetstore::entries();
    QCOMPARE(entries.size(), 3);
    // Escape tokens in keys are shown unescaped in the name, as the expected values show.
    QCOMPARE(entries[0].name, u"[b] жирный"_s);
    QCOMPARE(entries[0].line, 0);
    QCOMPARE(entries[1].name, u"A&B #13"_s);
    QCOMPARE(entries[1].line, 2);
    QCOMPARE(entries[2].line, 3);

    // Edited in place under its own name: the entry stays on its line, nothing is added.
    snippetstore::SaveRequest edit{u"A&B #13"_s, u"new"_s, 2, false};
    // Fields are name, text, edited line and whether to replace a taken name.
    QCOMPARE(snippetstore::save(edit), snippetstore::SaveResult::Saved);
    QCOMPARE(names(), (QStringList{u"[b] жирный=<b>#sel#</b>"_s, u"A&B #13=new"_s, u"plain=y"_s}));
    // entryAt addresses by file line, the same numbering as save.
    QCOMPARE(snippetstore::entryAt(2).name, u"A&B #13"_s);

    // Deleting by line takes the right entry though a garbage line stands before it.
    snippetstore::remove(3);
    QCOMPARE(names(), (QStringList{u"[b] жирный=<b>#sel#</b>"_s, u"A&B #13=new"_s}));
}

// Every kind of break becomes CRLF; of trailing breaks, one is dropped, so "a\n\n" is stored as
// "a\r\n".
void SnippetStoreTest::lineBreaksOfEveryKindStayInOneLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("LF from the text field") << u"a\nb\nc"_s << u"a\r\nb\r\nc"_s;
    QTest::newRow("lone CR") << u"a\rb"_s << u"a\r\nb"_s;
    QTest::newRow("paragraph separator") << u"a\u2029b"_s << u"a\r\nb"_s;
    QTest::newRow("CR LF stays") << u"a\r\nb"_s << u"a\r\nb"_s;
    QTest::newRow("one final break dropped") << u"a\n\n"_s << u"a\r\n"_s;
}

void SnippetStoreTest::lineBreaksOfEveryKindStayInOneLine() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    writeMacros({});
    // A break in the name becomes a space, giving "new name".
    QCOMPARE(snippetstore::save({u"new\nname"_s, typed, -1, false}),
             snippetstore::SaveResult::Saved);
    QCOMPARE(snippetstore::save({u"y"_s, u"after"_s, -1, false}), snippetstore::SaveResult::Saved);
    const QList<snippetstore::Entry> entries = snippetstore::entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].name, u"new name"_s);
    QCOMPARE(entries[0].text, stored);
    QCOMPARE(entries[1].text, u"after"_s);
    QCOMPARE(entries[1].line, 1);
    QFile file(m_dir->filePath(u"Macros.ZKV"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Two LF bytes: one per entry, none from inside the text.
    QCOMPARE(file.readAll().count('\n'), 2);
}

void SnippetStoreTest::save_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("editedLine");
    QTest::addColumn<bool>("replace");
    // The result is compared as int so the column type stays plain.
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("after");
    const QStringList start = {u"A=1"_s, u"B=2"_s, u"C=3"_s};
    const int saved = int(snippetstore::SaveResult::Saved);
    const int taken = int(snippetstore::SaveResult::NameTaken);
    const int incomplete = int(snippetstore::SaveResult::Incomplete);
    QTest::newRow("a new name goes last") << u"D"_s << u"4"_s << -1 << false << saved
                                          << QStringList{u"A=1"_s, u"B=2"_s, u"C=3"_s, u"D=4"_s};
    QTest::newRow("adding under a taken name asks")
        << u"B"_s << u"9"_s << -1 << false << taken << start;
    QTest::newRow("adding under a taken name, agreed: replaced where it stands")
        << u"B"_s << u"9"_s << -1 << true << saved << QStringList{u"A=1"_s, u"B=9"_s, u"C=3"_s};
    QTest::newRow("editing keeps the place")
        << u"B"_s << u"9"_s << 1 << false << saved << QStringList{u"A=1"_s, u"B=9"_s, u"C=3"_s};
    QTest::newRow("renaming keeps the place")
        << u"Z"_s << u"9"_s << 1 << false << saved << QStringList{u"A=1"_s, u"Z=9"_s, u"C=3"_s};
    QTest::newRow("empty name") << QString() << u"9"_s << -1 << false << incomplete << start;
    // Even an edit of an existing line is refused when the text is empty, and the file is
    // unchanged.
    QTest::newRow("empty text") << u"E"_s << QString() << 1 << false << incomplete << start;
}

void SnippetStoreTest::save() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, editedLine);
    QFETCH(bool, replace);
    QFETCH(int, result);
    QFETCH(QStringList, after);
    writeMacros({u"[A]1"_s, u"[B]2"_s, u"[C]3"_s});
    QCOMPARE(int(snippetstore::save({name, text, editedLine, replace})), result);
    QCOMPARE(names(), after);
}

void SnippetStoreTest::renamingOntoAnotherAsksAndKeepsTheRest() {
    writeMacros({u"[A]1"_s, u"[B]2"_s, u"[C]3"_s, u"[D]4"_s});
    QCOMPARE(snippetstore::save({u"A"_s, u"2"_s, 1, false}), snippetstore::SaveResult::NameTaken);
    QCOMPARE(names(), (QStringList{u"A=1"_s, u"B=2"_s, u"C=3"_s, u"D=4"_s}));
    // With replace, the text goes to A where A stands and B's line is removed: A=2, C=3, D=4.
    QCOMPARE(snippetstore::save({u"A"_s, u"2"_s, 1, true}), snippetstore::SaveResult::Saved);
    QCOMPARE(names(), (QStringList{u"A=2"_s, u"C=3"_s, u"D=4"_s}));
    // Renamed onto an entry after it: that one gets the text where it stands.
    QCOMPARE(snippetstore::save({u"D"_s, u"x"_s, 0, true}), snippetstore::SaveResult::Saved);
    QCOMPARE(names(), (QStringList{u"C=3"_s, u"D=x"_s}));
}

// hint drops the #sel# and #|# markers and turns "#nstrb" into CRLF; indented puts the indent
// after each CRLF and keeps the markers.
void SnippetStoreTest::hintAndIndent_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("indented");
    QTest::newRow("two lines") << u"<div>\r\n</div>"_s << u"<div>\r\n</div>"_s
                               << u"<div>\r\n    </div>"_s;
    QTest::newRow("markers") << u"<b>#sel#</b>#|#"_s << u"<b></b>"_s << u"<b>#sel#</b>#|#"_s;
    QTest::newRow("old line-break marker") << u"a#nstrb"_s << u"a\r\nb"_s << u"a#nstrb"_s;
}

void SnippetStoreTest::hintAndIndent() {
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QString, indented);
    QCOMPARE(snippettext::hint(text), hint);
    QCOMPARE(snippettext::indented(text, u"    "_s), indented);
}

// Existing "#|#" markers are removed and one is put at the caret; the caret is counted in the text
// with markers. Example "#|#abc", caret 5: removing the marker before it gives caret 2, so
// "ab#|#c", new caret 2+3=5.
void SnippetStoreTest::caretMarker_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("newCaret");
    QTest::newRow("no marker yet") << u"abc"_s << 1 << u"a#|#bc"_s << 4;
    QTest::newRow("moved forward") << u"#|#abc"_s << 5 << u"ab#|#c"_s << 5;
    QTest::newRow("moved back") << u"abc#|#"_s << 1 << u"a#|#bc"_s << 4;
    QTest::newRow("several become one") << u"a#|#b#|#c"_s << 9 << u"abc#|#"_s << 6;
    // "@#$" is not a marker, so it stays; caret 0 gives "#|#x@#$y" and new caret 3.
    QTest::newRow("the user's own @#$ stays") << u"x@#$y#|#"_s << 0 << u"#|#x@#$y"_s << 3;
    // Caret 3 falls inside the marker; the marker stays at 2 and the new caret is 2+3=5.
    QTest::newRow("caret inside a marker") << u"ab#|#c"_s << 3 << u"ab#|#c"_s << 5;
}

void SnippetStoreTest::caretMarker() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    QFETCH(int, newCaret);
    qsizetype placed = -1;
    QCOMPARE(snippettext::placeCaretMarker(text, caret, &placed), expected);
    QCOMPARE(placed, qsizetype(newCaret));
}

// Every "&" is doubled so the menu shows it literally: "A&B && C" becomes "A&&B &&&& C".
void SnippetStoreTest::menuCaptionShowsAmpersands() {
    QCOMPARE(snippettext::menuCaption(u"A&B && C"_s), u"A&&B &&&& C"_s);
}

// Needs no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(SnippetStoreTest)
#include "tst_snippetstore.moc"
