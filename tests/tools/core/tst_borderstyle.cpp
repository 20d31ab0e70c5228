/*
 * Data-driven Qt tests for the border-style helpers. build turns a Rows collection into a CSS
 * border declaration plus a dotted-line note flag. arranged reformats that declaration for use in
 * a table, and previewPage wraps it in a small HTML page. The cases show that index 0 of Rows
 * gives the shorthand border, and indices 1 to 4 give the left, right, top and bottom sides. Each
 * _data slot fills a table of inputs and expected results, which the matching slot fetches and
 * compares.
 */
#include "tools/core/borderstyle.h"

#include <QTest>

using namespace Qt::StringLiterals;
using borderstyle::Line;
using textutil::rgb;

// Registering Rows lets QTest::addColumn and QFETCH carry whole arrays of rows as test data.
Q_DECLARE_METATYPE(borderstyle::Rows)

namespace {
// Builds one used row. Rows left as default-constructed add nothing to the style, as the "nothing
// used" case expects.
borderstyle::Row row(const QString &width, Line line, textutil::ColourValue colour) {
    borderstyle::Row r;
    r.used = true;
    r.width = width;
    r.line = line;
    r.colour = colour;
    return r;
}
} // namespace

class BorderStyleTest : public QObject {
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void arranged_data();
    void arranged();
    void previewPage();
};

void BorderStyleTest::build_data() {
    QTest::addColumn<borderstyle::Rows>("rows");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("note");

    // With no used row the style is an empty string and no note is raised.
    QTest::newRow("nothing used") << borderstyle::Rows{} << QString() << false;
    borderstyle::Rows all{};
    // Row 0 with only its used flag set falls back to 1px solid #808080 and is written with the
    // shorthand border property.
    all[0].used = true;
    QTest::newRow("all sides, defaults") << all << u"border:1px solid #808080;"_s << false;
    borderstyle::Rows sides{};
    sides[1] = row(u"2"_s, Line::Dashed, rgb(255, 0, 0));
    sides[4] = row(u"1"_s, Line::Dotted, rgb(0, 0, 0));
    // #FF0000 is written short as #F00. The note is expected here, where a side is 1px dotted, but
    // not in the next case, where the dotted side is 2px wide.
    QTest::newRow("left and bottom")
        << sides << u"border-left:2px dashed #F00;border-bottom:1px dotted #000;"_s << true;
    borderstyle::Rows wide{};
    wide[3] = row(u"2"_s, Line::Dotted, rgb(255, 255, 255));
    QTest::newRow("two pixel dotted, white") << wide << u"border-top:2px dotted #FFF;"_s << false;
    borderstyle::Rows order{};
    order[2] = row(u"3"_s, Line::Solid, rgb(0x12, 0x34, 0x56));
    order[1] = row(u"4"_s, Line::Solid, rgb(0x11, 0x22, 0x33));
    // Declarations follow row index, not the order of assignment, so left (1) comes before right
    // (2). #112233 shortens to #123, while #123456 has unequal digit pairs and stays long.
    QTest::newRow("written in row order")
        << order << u"border-left:4px solid #123;border-right:3px solid #123456;"_s << false;
}

void BorderStyleTest::build() {
    QFETCH(borderstyle::Rows, rows);
    QFETCH(QString, style);
    QFETCH(bool, note);
    const borderstyle::Result result = borderstyle::build(rows);
    QCOMPARE(result.style, style);
    QCOMPARE(result.dottedNote, note);
}

void BorderStyleTest::arranged_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("forTable");
    QTest::addColumn<QString>("expected");
    const QString two = u"border-left:2px dashed #F00;border-bottom:1px dotted #000;"_s;
    QTest::newRow("as built") << two << false << two;
    // For a table, each declaration after the first starts on a new line after a CRLF.
    QTest::newRow("for a table")
        << two << true << u"border-left:2px dashed #F00;\r\nborder-bottom:1px dotted #000;"_s;
    // An empty style stays empty, with no line break added.
    QTest::newRow("empty for a table") << QString() << true << QString();
}

void BorderStyleTest::arranged() {
    QFETCH(QString, style);
    QFETCH(bool, forTable);
    QFETCH(QString, expected);
    QCOMPARE(borderstyle::arranged(style, forTable), expected);
}

void BorderStyleTest::previewPage() {
    // The page writes both colours in full six-digit form, even #FFFFFF, which build would
    // shorten.
    QCOMPARE(borderstyle::previewPage(rgb(255, 255, 255), rgb(0xEF, 0xF2, 0xF5),
                                      u"border:1px solid #808080;"_s),
             u"<html><body style=\"margin:20px;background:#FFFFFF;\"><div style=\"width:80px;"
             "height:90px;background:#EFF2F5;border:1px solid #808080;\"></body></html>"_s);
}

QTEST_GUILESS_MAIN(BorderStyleTest)
#include "tst_borderstyle.moc"
