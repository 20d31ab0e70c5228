/*
 * Tests for the list tools. listmarkup::build writes a <ul> or <ol> from an ItemList and a
 * <select> from a SelectList. OptionGrid keeps the rows of the option editor, whose last row is an
 * add row, and listpreview builds a preview page from a document's stylesheet references and first
 * style block. The option-grid cases are step scripts that optionGrid replays through the grid's
 * calls, collecting refusal messages. The final options and messages are then compared, and the
 * grid must be back in adding mode.
 */
#include "tools/core/listmarkup.h"
#include "tools/core/listpreview.h"
#include "tools/core/optiongrid.h"

#include <QTest>

using namespace Qt::StringLiterals;
using listmarkup::Option;

// Both list records must be registered to be used as QTest column types.
Q_DECLARE_METATYPE(listmarkup::ItemList)
Q_DECLARE_METATYPE(listmarkup::SelectList)

namespace {
// Unnumbered list with the default bullet kind and the given item text.
listmarkup::ItemList bullets(const QString &items) {
    listmarkup::ItemList list;
    list.items = items;
    return list;
}
// Numbered list whose start is passed as typed text, so empty or malformed starts can be tested.
listmarkup::ItemList numbers(int kind, const QString &start, const QString &items = QString()) {
    listmarkup::ItemList list;
    list.numbered = true;
    list.numberKind = kind;
    list.start = start;
    list.items = items;
    return list;
}
} // namespace

class ListMarkupTest : public QObject {
    Q_OBJECT
private slots:
    void itemList_data();
    void itemList();
    void selectList_data();
    void selectList();
    void optionGrid_data();
    void optionGrid();
    void styleSheets_data();
    void styleSheets();
    void styleBlockAndPage();
};

void ListMarkupTest::itemList_data() {
    QTest::addColumn<listmarkup::ItemList>("list");
    QTest::addColumn<QString>("expected");
    // Even with no items, the tags and their CRLF breaks are written.
    QTest::newRow("empty") << bullets(QString()) << u"<ul>\r\n</ul>"_s;
    // Blank lines at both ends are dropped, while the blank line between a and b becomes an empty
    // item.
    QTest::newRow("empty middle line kept, outer lines dropped")
        << bullets(u"\n\na\n\nb\n\n"_s)
        << u"<ul>\r\n<li>a</li>\r\n<li></li>\r\n<li>b</li>\r\n</ul>"_s;
    // U+2029 splits items just as a newline does.
    QTest::newRow("paragraph separators")
        << bullets(u"a\u2029b"_s) << u"<ul>\r\n<li>a</li>\r\n<li>b</li>\r\n</ul>"_s;
    // Only blanks and control characters are trimmed: a leading no-break space is content.
    QTest::newRow("no-break space kept")
        << bullets(u"\u00A0a"_s) << u"<ul>\r\n<li>\u00A0a</li>\r\n</ul>"_s;
    listmarkup::ItemList square = bullets(u"x"_s);
    square.bulletKind = 2;
    square.classAttribute = listmarkup::classAttribute(u" menu "_s);
    square.bulletPicture = u" img/dot.png "_s;
    // Bullet kind 2 gives type square. The class and picture are trimmed, and the picture goes
    // into list-style-image as URL(...).
    QTest::newRow("square, class, picture")
        << square
        << u"<ul type=\"square\" class=\"menu\" style=\"list-style-image:URL(img/dot.png);\">\r\n"
           "<li>x</li>\r\n</ul>"_s;
    QTest::newRow("numbered from 1") << numbers(-1, u"1"_s) << u"<ol>\r\n</ol>"_s;
    QTest::newRow("roman from 5") << numbers(3, u"5"_s)
                                  << u"<ol type=\"I\" start=\"5\">\r\n</ol>"_s;
    QTest::newRow("negative start")
        << numbers(1, u"-3"_s) << u"<ol type=\"a\" start=\"-3\">\r\n</ol>"_s;
    // An empty start and a lone minus both count as 1, so no start attribute appears.
    QTest::newRow("emptied start means 1") << numbers(0, QString()) << u"<ol>\r\n</ol>"_s;
    QTest::newRow("lone minus means 1") << numbers(0, u"-"_s) << u"<ol>\r\n</ol>"_s;
}

void ListMarkupTest::itemList() {
    QFETCH(listmarkup::ItemList, list);
    QFETCH(QString, expected);
    QCOMPARE(listmarkup::build(list), expected);
}

void ListMarkupTest::selectList_data() {
    QTest::addColumn<listmarkup::SelectList>("list");
    QTest::addColumn<QString>("expected");
    listmarkup::SelectList empty;
    // A select with no name still gets an empty name attribute.
    QTest::newRow("no options") << empty << u"<select name=\"\">\r\n</select>"_s;
    listmarkup::SelectList full;
    full.name = u"  city "_s;
    full.visibleRows = u"4"_s;
    full.multiple = true;
    full.classAttribute = listmarkup::classAttribute(u"wide"_s);
    full.options = {Option{u" Москва "_s, u" msk "_s, u"Выбран"_s},
                    Option{u"Say \"hi\""_s, QString(), QString()}};
    // Name, text and value are trimmed, and the selected text marks the option as selected. Quotes
    // in option text stay raw, as they are element content.
    QTest::newRow("everything")
        << full
        << u"<select name=\"city\" size=\"4\" multiple=\"multiple\" class=\"wide\">\r\n"
           "<option value=\"msk\" selected=\"selected\">Москва</option>\r\n"
           "<option value=\"\">Say \"hi\"</option>\r\n</select>"_s;
    // Row counts of one, zero, empty or non-numeric text all give no size attribute, while 4 above
    // does.
    for (const QString &rows : {u"1"_s, u"abc"_s, u"0"_s, QString()}) {
        listmarkup::SelectList l;
        l.visibleRows = rows;
        // addRow's %s format needs a C string, hence qPrintable.
        QTest::addRow("rows '%s'", qPrintable(rows)) << l << u"<select name=\"\">\r\n</select>"_s;
    }
    listmarkup::SelectList quoted;
    quoted.name = u"a\"b"_s;
    quoted.options = {Option{u"t"_s, u"1\"2"_s, QString()}};
    QTest::newRow("quotes in attribute values")
        << quoted
        << u"<select name=\"a&quot;b\">\r\n<option value=\"1&quot;2\">t</option>\r\n</select>"_s;
}

void ListMarkupTest::selectList() {
    QFETCH(listmarkup::SelectList, list);
    QFETCH(QString, expected);
    QCOMPARE(listmarkup::build(list), expected);
}

// Grid work as steps: "a:text:value:sel" adds, "e<row>:text:value:sel" edits a row,
// "u<row>" / "d<row>" / "x<row>" move up, down or delete; "m" switches multiple choice on;
// "_" stands for a blank.
void ListMarkupTest::optionGrid_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("options"); // text=value* per option, * when selected
    QTest::addColumn<QStringList>("messages");

    const QString noMove =
        u"Перемещать последний пункт нельзя. Он добавляет пункт если кликнуть дважды."_s;
    // Without multiple choice, selecting b clears a's mark.
    QTest::newRow("second selection clears the first")
        << u"a:a:1:s a:b:2:s"_s << u"a=1 b=2*"_s << QStringList();
    QTest::newRow("multiple keeps both")
        << u"m a:a:1:s a:b:2:s"_s << u"a=1* b=2*"_s << QStringList();
    // "_" turns into a blank, so the second option is blank in both text and value and is dropped.
    // "c" with an empty value is kept.
    QTest::newRow("blank option dropped")
        << u"a:a:1: a:_:_: a:c::"_s << u"a=1 c="_s << QStringList();
    // Editing row 1 to blanks removes it rather than keeping an empty option.
    QTest::newRow("editing to blank removes it")
        << u"a:a:1: a:b:2: e1:_:_:"_s << u"b=2"_s << QStringList();
    QTest::newRow("first up, last down do nothing")
        << u"a:a:: a:b:: u1 d2"_s << u"a= b="_s << QStringList();
    // Trace: a b c; u3 gives a c b; d1 gives c a b.
    QTest::newRow("moves") << u"a:a:: a:b:: a:c:: u3 d1"_s << u"c= a= b="_s << QStringList();
    // With one option, row 2 is the add row: moving, deleting and editing it are each refused with
    // their own message, and the option is left untouched.
    QTest::newRow("add row refuses")
        << u"a:a:: u2 d2 x2 e2:z::"_s << u"a="_s
        << QStringList{
               noMove, noMove,
               u"Удалять последний пункт нельзя. Он добавляет пункт если кликнуть дважды."_s,
               u"Редактировать последний пункт нельзя. Он добавляет пункт если кликнуть дважды."_s};
    QTest::newRow("delete") << u"a:a:: a:b:: x1"_s << u"b="_s << QStringList();
}

void ListMarkupTest::optionGrid() {
    QFETCH(QString, steps);
    QFETCH(QString, options);
    QFETCH(QStringList, messages);
    OptionGrid grid;
    bool multiple = false;
    QStringList seen;
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        const QChar kind = step.at(0);
        // Blanks are put in before splitting, so a field of one blank reaches the grid. For 'a'
        // steps the first part is empty and its row number is unused.
        const QStringList parts = QString(step.mid(1)).replace(u'_', u' ').split(u':');
        const int row = parts.at(0).toInt();
        std::optional<QString> message;
        if (kind == u'm') {
            multiple = true;
        } else if (kind == u'a') {
            // A new step first makes the add row current, then switches the grid to adding before
            // accept takes the option. The mark "x" is passed for s, and the check below compares
            // stored marks with OptionGrid::selectedMark().
            grid.setCurrentRow(grid.addRow());
            grid.startAdding();
            grid.accept(
                Option{parts.at(1), parts.at(2), parts.at(3) == u"s"_s ? u"x"_s : QString()},
                multiple);
        } else if (kind == u'e') {
            grid.setCurrentRow(row);
            Option filled;
            // startEditing returns a message when the row may not be edited, and accept is called
            // only when it returns none. It also fills the row's current option, which is unused
            // here.
            message = grid.startEditing(&filled);
            if (!message)
                grid.accept(
                    Option{parts.at(1), parts.at(2), parts.at(3) == u"s"_s ? u"x"_s : QString()},
                    multiple);
        } else {
            grid.setCurrentRow(row);
            // u moves up, d moves down, and any other letter deletes.
            message = kind == u'u' ? grid.moveUp() : kind == u'd' ? grid.moveDown() : grid.remove();
        }
        if (message)
            seen << *message;
    }
    QStringList got;
    for (const Option &o : grid.options())
        got << o.text + u'=' + o.value +
                   (o.selectedMark == OptionGrid::selectedMark() ? u"*"_s : QString());
    QCOMPARE(got.join(u' '), options);
    QCOMPARE(seen, messages);
    QCOMPARE(grid.mode(), OptionGrid::EditorMode::Adding);
}

void ListMarkupTest::styleSheets_data() {
    QTest::addColumn<QString>("documentPath");
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<QStringList>("expected");
    // Only .css references, matched regardless of case, survive; the image and the rooted path are
    // dropped. Relative paths resolve against the document's folder, ../ included, and addresses
    // with a scheme pass unchanged.
    const QStringList refs{u"css/Main.CSS"_s, u"https://cdn.example/x.css"_s, u"/root/a.css"_s,
                           u"img/a.png"_s, u"../up.css"_s};
    QTest::newRow("plain folder") << u"/site/page.html"_s << refs
                                  << QStringList{u"file:///site/css/Main.CSS"_s,
                                                 u"https://cdn.example/x.css"_s,
                                                 u"file:///up.css"_s};
    // The folder's blank, hash and Cyrillic letters are percent-encoded in the file URL.
    QTest::newRow("folder with blank, hash and Cyrillic")
        << u"/home/u/Мой сайт #2/p.html"_s << QStringList{u"s.css"_s}
        << QStringList{
               u"file:///home/u/%D0%9C%D0%BE%D0%B9%20%D1%81%D0%B0%D0%B9%D1%82%20%232/s.css"_s};
    // With no document path, relative references cannot be resolved, so only the address with a
    // scheme remains.
    QTest::newRow("new document") << QString() << refs
                                  << QStringList{u"https://cdn.example/x.css"_s};
}

void ListMarkupTest::styleSheets() {
    QFETCH(QString, documentPath);
    QFETCH(QStringList, references);
    QFETCH(QStringList, expected);
    QCOMPARE(listpreview::styleSheetAddresses(documentPath, references), expected);
}

void ListMarkupTest::styleBlockAndPage() {
    const QString doc =
        u"<HTML><Style>.a{background:url(img/Bg.png)}</STYLE ><style>.b{}</style>"_s;
    // Copied unchanged: upper case would lose the picture on a case-sensitive file system.
    const QString block = listpreview::firstStyleBlock(doc);
    // The tag is found regardless of case, a blank before the closing > is accepted, and only the
    // first block is taken.
    QCOMPARE(block, u"<Style>.a{background:url(img/Bg.png)}</STYLE >"_s);
    // An unclosed block or a missing one gives an empty string.
    QCOMPARE(listpreview::firstStyleBlock(u"<style>.a{}"_s), QString());
    QCOMPARE(listpreview::firstStyleBlock(u"<p>"_s), QString());

    // The head is rebuilt whole each time: using it twice holds the block once.
    const QString head = listpreview::head({u"file:///s/a.css"_s}, block);
    // One link element per stylesheet, each ending with CRLF, then the style block.
    QCOMPARE(head, u"<link rel=\"stylesheet\" type=\"text/css\" href=\"file:///s/a.css\" />\r\n"_s +
                       block);
    const QString page =
        listpreview::page(listpreview::baseUrl(u"/s p/x.html"_s), head, u"<ul>\r\n</ul>"_s);
    QCOMPARE(page, u"<html><head><meta charset=\"utf-8\"><base href=\"file:///s%20p/\">"_s + head +
                       u"</head><body><ul>\r\n</ul></body></html>"_s);
    // The page holds the block exactly once.
    QCOMPARE(page.count(block), 1);
}

QTEST_GUILESS_MAIN(ListMarkupTest)
#include "tst_listmarkup.moc"
