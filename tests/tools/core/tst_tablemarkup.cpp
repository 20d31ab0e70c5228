/*
 * Tests for the table tool. TableGrid follows mouse moves and presses on a square picker grid,
 * first fixing the table size and then merging rectangles of cells into groups. tablemarkup::build
 * writes the HTML table from the grid and TableOptions. The play helper turns a short script into
 * move and press calls. The tests check the markup, the groups left after merge attempts, the
 * refusal messages, the shade of each place during selection and how the options reach the table
 * tag.
 */
#include "foundation/htmlhelpers.h"
#include "tools/core/tablegrid.h"
#include "tools/core/tablemarkup.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Mouse work as text: "m3,2" moves over column 3 row 2, "p3,2" presses there. The first press
// fixes the size where the last move left it.
QStringList play(TableGrid &grid, const QString &script) {
    // Only press can return a message, so only presses add to the list.
    QStringList messages;
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList xy = step.mid(1).split(u',');
        const int c = xy.at(0).toInt();
        const int r = xy.at(1).toInt();
        if (step.startsWith(u'm')) {
            grid.move(c, r);
        } else if (const auto message = grid.press(c, r)) {
            messages << *message;
        }
    }
    return messages;
}

// Expected cell with the default options: tab-indented, a comment naming row then column, and an
// empty tab-indented content line.
QString plainCell(int row, int column) {
    return u"\t<td> <!-- "_s + QString::number(row) + u" - "_s + QString::number(column) +
           u" -->\r\n\t\r\n\t</td>\r\n"_s;
}

// No two cells of the output cover one place of the grid, and every place is covered.
bool coversEachPlaceOnce(const TableGrid &grid) {
    // One counter per place, stored row by row at (r - 1) * columns + c - 1 for 1-based r and c.
    // For example, with 4 columns, place (3, 2) sits at index 6. Single cells count themselves,
    // and a group counts its whole rectangle only from its head so it is not counted again from
    // its other places.
    QList<int> count(grid.columns() * grid.rows(), 0);
    for (int r = 1; r <= grid.rows(); ++r) {
        for (int c = 1; c <= grid.columns(); ++c) {
            const auto group = grid.groupAt(c, r);
            if (!group) {
                ++count[(r - 1) * grid.columns() + c - 1];
            } else if (group->column == c && group->row == r) {
                for (int y = r; y < r + group->height; ++y)
                    for (int x = c; x < c + group->width; ++x)
                        ++count[(y - 1) * grid.columns() + x - 1];
            }
        }
    }
    // A place covered twice counts 2 and a gap counts 0, so every counter must be exactly 1.
    return std::all_of(count.cbegin(), count.cend(), [](int n) { return n == 1; });
}
} // namespace

class TableMarkupTest : public QObject {
    Q_OBJECT
private slots:
    void markup_data();
    void markup();
    void mergeRules_data();
    void mergeRules();
    void shadesWhileSelecting();
    void attributeValue_data();
    void attributeValue();
};

void TableMarkupTest::markup_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<QString>("expected");

    // The first press fixes the size at column 2, row 1, where the move left it.
    QTest::newRow("two columns, one row")
        << u"m2,1 p2,1"_s << true
        << (u"<table cellspacing=\"0\" cellpadding=\"0\">\r\n"
            "<tr>\r\n"_s +
            plainCell(1, 1) + plainCell(1, 2) + u"</tr>\r\n</table>\r\n"_s);
    QTest::newRow("one by one") << u"p1,1"_s << true
                                << (u"<table cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"_s +
                                    plainCell(1, 1) + u"</tr>\r\n</table>\r\n"_s);
    // A group covering every row below its head leaves no tr for those rows.
    QTest::newRow("three by two all merged")
        << u"m3,2 p3,2 p1,1 m3,2 p3,2"_s << true
        << u"<table cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"
           "\t<td colspan=\"3\" rowspan=\"2\"> <!-- 1 - 1 -->\r\n\r\n\t</td>\r\n"
           "</tr>\r\n</table>\r\n"_s;
    QTest::newRow("column pair in the second row")
        << u"m2,2 p2,2 p1,2 m2,2 p2,2"_s << true
        << (u"<table cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"_s + plainCell(1, 1) +
            plainCell(1, 2) +
            u"</tr>\r\n<tr>\r\n\t<td colspan=\"2\"> <!-- 2 - 1 -->\r\n\r\n\t</td>\r\n"
            "</tr>\r\n</table>\r\n"_s);
    // Without indent and comments, cells start at the line's beginning and their content line is a
    // single tab.
    QTest::newRow("no tabs, no comments")
        << u"p1,1"_s << false
        << u"<table cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n<td>\r\n\t\r\n</td>\r\n"
           "</tr>\r\n</table>\r\n"_s;
}

void TableMarkupTest::markup() {
    QFETCH(QString, script);
    QFETCH(bool, defaults);
    QFETCH(QString, expected);
    TableGrid grid;
    // None of these scripts expects a refusal.
    QVERIFY(play(grid, script).isEmpty());
    TableOptions options;
    if (!defaults) {
        options.indentCells = false;
        options.cellComments = false;
    }
    QCOMPARE(tablemarkup::build(grid, options), expected);
}

void TableMarkupTest::mergeRules_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("heads"); // "column,row:width x height" per group, in order

    const QString overlap = u"Невозможно объединить выбранные ячейки"_s;
    const QString otherStart = u"Выберите другую начальную ячейку"_s;
    // A merge closing above and left of its start makes no group and gives no message.
    QTest::newRow("backwards merges nothing")
        << u"m4,3 p4,3 p3,3 m1,1 p1,1"_s << QStringList() << QString();
    QTest::newRow("start pressed twice merges nothing")
        << u"m4,3 p4,3 p2,2 p2,2"_s << QStringList() << QString();
    // A double click with no move in between closes on the pressed cell, not on the end cell
    // the previous merge left.
    QTest::newRow("double click after a merge")
        << u"m4,3 p4,3 p3,1 m4,2 p4,2 p1,1 p1,1"_s << QStringList() << u"3,1:2x2"_s;
    // With no move, the second press sets the end, so 1,1 to 2,3 gives a 2 by 3 group.
    QTest::newRow("press without a move closes where pressed")
        << u"m4,3 p4,3 p1,1 p2,3"_s << QStringList() << u"1,1:2x3"_s;
    // Group 2,1 to 3,2 exists; the rectangle 1,1 to 2,2 touches it, so it is refused and only the
    // first group stays.
    QTest::newRow("overlapping a group is refused")
        << u"m4,3 p4,3 p2,1 m3,2 p3,2 p1,1 m2,2 p2,2"_s << QStringList{overlap} << u"2,1:2x2"_s;
    QTest::newRow("start inside a group")
        << u"m4,3 p4,3 p2,1 m3,2 p3,2 p3,2"_s << QStringList{otherStart} << u"2,1:2x2"_s;
    // The table is 2 by 2, so a press at 5,5 cannot start a merge.
    QTest::newRow("start outside the table")
        << u"m2,2 p2,2 p5,5"_s << QStringList{otherStart} << QString();
    // The end at 9,9 is clamped to the 3 by 3 table, giving a 2 by 2 group from 2,2.
    QTest::newRow("end clamped to the table")
        << u"m3,3 p3,3 p2,2 m9,9 p9,9"_s << QStringList() << u"2,2:2x2"_s;
    // "1_1" is no part of "1_10": a group in row 10 leaves row 1 alone.
    QTest::newRow("row ten beside row one")
        << u"m10,10 p10,10 p1,10 m2,10 p2,10"_s << QStringList() << u"1,10:2x1"_s;
    QTest::newRow("two groups side by side")
        << u"m4,2 p4,2 p1,1 m2,2 p2,2 p3,1 m4,2 p4,2"_s << QStringList() << u"1,1:2x2 3,1:2x2"_s;
}

void TableMarkupTest::mergeRules() {
    QFETCH(QString, script);
    QFETCH(QStringList, messages);
    QFETCH(QString, heads);
    TableGrid grid;
    QCOMPARE(play(grid, script), messages);
    QStringList got;
    // Each group is written as "column,row:width x height" to match the expected heads.
    for (const TableGrid::Group &g : grid.groups())
        got << u"%1,%2:%3x%4"_s.arg(g.column).arg(g.row).arg(g.width).arg(g.height);
    QCOMPARE(got.join(u' '), heads);
    QVERIFY(coversEachPlaceOnce(grid));
    // After every closing click the grid shows only the table and its groups.
    for (int r = 1; r <= TableGrid::kSize; ++r) {
        for (int c = 1; c <= TableGrid::kSize; ++c) {
            const auto shade = grid.shade(c, r);
            QVERIFY(shade != TableGrid::Shade::Overlapping);
            if (grid.mode() == TableGrid::Mode::WaitingForStart)
                QVERIFY(shade != TableGrid::Shade::Selecting);
        }
    }
}

void TableMarkupTest::shadesWhileSelecting() {
    TableGrid grid;
    // State: a 4 by 3 table, a group covering 3,1 to 4,2, and a merge started at 1,1.
    play(grid, u"m4,3 p4,3 p3,1 m4,2 p4,2 p1,1"_s);
    QCOMPARE(grid.shade(1, 1), TableGrid::Shade::Selecting);
    QCOMPARE(grid.shade(5, 1), TableGrid::Shade::Outside);
    // The rectangle 1,1 to 2,3 misses the group, so it shows as selecting while the group keeps
    // its merged shade.
    grid.move(2, 3);
    QCOMPARE(grid.shade(2, 3), TableGrid::Shade::Selecting);
    QCOMPARE(grid.shade(3, 1), TableGrid::Shade::Merged);
    grid.move(3, 3);
    // Touching the group turns the rest of the rectangle red; the group stays as it is.
    QCOMPARE(grid.shade(1, 1), TableGrid::Shade::Overlapping);
    QCOMPARE(grid.shade(3, 3), TableGrid::Shade::Overlapping);
    QCOMPARE(grid.shade(3, 2), TableGrid::Shade::Merged);
    // 4,3 lies in the table but outside the selection, so it is Inside, while 5,1 beyond the table
    // is Outside.
    QCOMPARE(grid.shade(4, 3), TableGrid::Shade::Inside);
    // sizeText reports the table size, not the current selection.
    QCOMPARE(grid.sizeText(), u"4 x 3"_s);
}

void TableMarkupTest::attributeValue_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QString>("indent");
    QTest::addColumn<QString>("expected");

    // Markup of a single 1 by 1 cell with cell indent and comments off.
    const QString body = u"<tr>\r\n<td>\r\n\t\r\n</td>\r\n</tr>\r\n</table>\r\n"_s;
    const QString head = u"<table cellspacing=\"0\" cellpadding=\"0\""_s;
    // The class-list prompt and the no-class entry give no class attribute, and a style of blanks
    // gives no style attribute.
    QTest::newRow("placeholder class")
        << u"Класс таблицы"_s << QString() << false << QString() << head + u">\r\n"_s + body;
    QTest::newRow("no class item")
        << u"Нет класса"_s << u"   "_s << false << QString() << head + u">\r\n"_s + body;
    // Attributes come in the order align, class, style, and the style is trimmed with its quotes
    // escaped.
    QTest::newRow("class and style, quotes escaped")
        << u"wide"_s << u"  font-family: \"A B\"; "_s << true << QString()
        << head +
               u" align=\"center\" class=\"wide\" style=\"font-family: &quot;A B&quot;;\">\r\n"_s +
               body;
    QString indented = head + u">\r\n"_s + body;
    // The indent follows every CRLF, the last one included, so the output also ends with the
    // indent.
    indented.replace(u"\r\n"_s, u"\r\n\t\t"_s);
    QTest::newRow("indent after every line break")
        << QString() << QString() << false << u"\t\t"_s << indented;
}

void TableMarkupTest::attributeValue() {
    QFETCH(QString, className);
    QFETCH(QString, style);
    QFETCH(bool, centred);
    QFETCH(QString, indent);
    QFETCH(QString, expected);
    TableGrid grid;
    // A press with no earlier move fixes a 1 by 1 table.
    grid.press(1, 1);
    TableOptions options;
    options.indentCells = false;
    options.cellComments = false;
    options.className = className;
    options.style = style;
    options.centred = centred;
    options.indent = indent;
    QCOMPARE(tablemarkup::build(grid, options), expected);
}

QTEST_GUILESS_MAIN(TableMarkupTest)
#include "tst_tablemarkup.moc"
