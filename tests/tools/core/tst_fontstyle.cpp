/*
 * Tests for the font-style helpers. build turns a Choices record into CSS text, and record and
 * fromRecord write and read templates whose fields are separated by the degree sign U+00B0. output
 * wraps a style as a bare declaration, an attribute or an element, and previewText and previewPage
 * build the preview HTML. The build cases fix when the font shorthand is used and when it breaks
 * into single properties. The template cases check a round trip through record and fromRecord,
 * including damaged records and reset flags left in the starting Choices.
 */
#include "tools/core/fontstyle.h"

#include <QTest>

using namespace Qt::StringLiterals;
using fontstyle::Choices;
using textutil::rgb;

// Registering Choices lets whole choice sets go through QTest data columns.
Q_DECLARE_METATYPE(fontstyle::Choices)

namespace {
// Shared base for several cases: bold, size and family are on, with size and line height left at
// their default values. The expected strings show those defaults as 12px and 18px.
Choices arialBold12(bool shortForm) {
    Choices c;
    c.shortForm = shortForm;
    c.bold = true;
    c.fontSize.used = true;
    c.useFontName = true;
    c.fontName = u"Arial"_s;
    c.useAltFonts = true;
    c.altFonts = u"Tahoma"_s;
    return c;
}
} // namespace

class FontStyleTest : public QObject {
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void templates_data();
    void templates();
    void damagedTemplate();
    void output_data();
    void output();
    void preview();
};

void FontStyleTest::build_data() {
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QString>("style");

    QTest::newRow("nothing") << Choices{} << QString();
    // The shorthand puts weight, size and the family list (main name, then the alternates after a
    // comma) into one font declaration.
    QTest::newRow("shorthand") << arialBold12(true) << u"font:bold 12px Arial,Tahoma;"_s;
    QTest::newRow("long form") << arialBold12(false)
                               << u"font-weight:bold;font-size:12px;font-family:Arial,Tahoma;"_s;
    // A line height joins the size after a slash inside the shorthand, while underline still goes
    // out as its own text-decoration.
    Choices lineHeight = arialBold12(true);
    lineHeight.lineHeight.used = true;
    lineHeight.underline = true;
    QTest::newRow("shorthand with line height and underline")
        << lineHeight << u"font:bold 12px/18px Arial,Tahoma;text-decoration: underline;"_s;

    // No size or no family: the shorthand would be invalid CSS, so the parts go one by one.
    Choices boldOnly;
    boldOnly.bold = true;
    QTest::newRow("bold alone") << boldOnly << u"font-weight:bold;"_s;
    // Without a family, size and line height are written as separate properties.
    Choices noFamily = arialBold12(true);
    noFamily.useFontName = false;
    noFamily.lineHeight.used = true;
    QTest::newRow("size without family")
        << noFamily << u"font-weight:bold;font-size:12px;line-height:18px;"_s;
    Choices noSize = arialBold12(true);
    noSize.fontSize.used = false;
    noSize.lineHeight.used = true;
    noSize.underline = true;
    // Without a size, the family and line height come after text-decoration, so the long-form
    // order differs from the shorthand order.
    QTest::newRow("family and line height without size")
        << noSize
        << u"font-weight:bold;text-decoration: underline;font-family:Arial,Tahoma;"
           "line-height:18px;"_s;

    Choices colours;
    colours.useColour = true;
    colours.colour = rgb(255, 255, 255);
    colours.useBackground = true;
    colours.background = rgb(0x12, 0x34, 0x56);
    // The short form shortens #FFFFFF to #FFF and uses background. The long form below keeps six
    // digits and uses background-color.
    QTest::newRow("short colours") << colours << u"color:#FFF;background:#123456;"_s;
    colours.shortForm = false;
    QTest::newRow("long colours") << colours << u"color:#FFFFFF;background-color:#123456;"_s;

    Choices normals;
    normals.normalCase = true;
    QTest::newRow("case reset twice in the short form")
        << normals << u"text-transform:none;text-transform:none;"_s;
    Choices decimal;
    decimal.shortForm = false;
    // Brace order is used, value, unit. The decimal comma becomes a point and the blanks around "
    // 0,2 " are trimmed.
    decimal.fontSize = {true, u"1,5"_s, u"em"_s};
    decimal.letterSpacing = {true, u" 0,2 "_s, u"px"_s};
    QTest::newRow("decimal comma") << decimal << u"font-size:1.5em;letter-spacing:0.2px;"_s;
    Choices resets;
    resets.shortForm = false;
    resets.noDecoration = true;
    resets.normalWeight = true;
    resets.noWrap = true;
    QTest::newRow("long resets")
        << resets << u"font-weight:normal;text-decoration: none;white-space:nowrap;"_s;
}

void FontStyleTest::build() {
    QFETCH(Choices, choices);
    QFETCH(QString, style);
    // The expected strings carry a blank after the colon of text-decoration, which build does not
    // emit, so the blank is removed before comparing.
    QString expected = style;
    expected.replace(u": "_s, u":"_s);
    QCOMPARE(fontstyle::build(choices), expected);
}

void FontStyleTest::templates_data() {
    QTest::addColumn<Choices>("choices");
    // Preview background and class name go into the record but not into build's output, so
    // templates() checks them separately.
    Choices full = arialBold12(true);
    full.useColour = true;
    full.colour = rgb(0x3E, 0x3E, 0x3E);
    full.previewBackground = rgb(0xEE, 0xEE, 0xEE);
    full.className = u"menu"_s;
    full.wordSpacing = {true, u"2"_s, u"em"_s};
    full.noDecoration = true;
    QTest::newRow("full") << full;
    Choices plain;
    // A class text with a blank and Cyrillic letters; the read-back class is compared with
    // chosenClass of it, not with the raw text.
    plain.className = u"Выбор класса"_s;
    QTest::newRow("plain") << plain;
    Choices marked = arialBold12(false);
    // A field mark inside a font name would shift every later field if record kept it.
    marked.fontName = u"Odd°Font"_s;
    QTest::newRow("field mark in a name") << marked;
}

// A record read back gives the same style; the field mark never gets into a field.
void FontStyleTest::templates() {
    QFETCH(Choices, choices);
    const QString record = fontstyle::record(choices);
    // Every record here holds exactly 26 marks, so the mark in the font name must have been
    // dropped on writing.
    QCOMPARE(record.count(QChar(0x00B0)), 26);
    const auto back = fontstyle::fromRecord(record, Choices{});
    QVERIFY(back);
    QCOMPARE(back->className, fontstyle::chosenClass(choices.className));
    QCOMPARE(back->previewBackground, choices.previewBackground);
    Choices expected = choices;
    // The expected style drops the mark from the font name, as record does.
    expected.fontName.remove(QChar(0x00B0));
    QCOMPARE(fontstyle::build(*back), fontstyle::build(expected));
}

void FontStyleTest::damagedTemplate() {
    QString shortRecord;
    // Twenty-two "0" fields, each followed by a mark, are too few for fromRecord to load.
    for (int i = 0; i < 22; ++i)
        shortRecord += u"0°"_s;
    QVERIFY(!fontstyle::fromRecord(shortRecord, Choices{}));
    // 23 fields load; the missing end counts as empty.
    const auto loaded = fontstyle::fromRecord(shortRecord + u"$00FFFFFF°"_s, Choices{});
    QVERIFY(loaded);
    QVERIFY(!loaded->useAltFonts);
    QVERIFY(!loaded->noDecoration);

    // A template that sets a property drops its reset partner left from before.
    Choices before;
    before.normalWeight = true;
    before.normalWrap = true;
    Choices bold;
    bold.bold = true;
    bold.noWrap = true;
    // The starting Choices have normalWeight and normalWrap on. Loading a template that sets bold
    // and nowrap clears both, so build shows only the template's two properties.
    const auto applied = fontstyle::fromRecord(fontstyle::record(bold), before);
    QVERIFY(applied);
    QVERIFY(!applied->normalWeight);
    QCOMPARE(fontstyle::build(*applied), u"font-weight:bold;white-space:nowrap;"_s);
}

void FontStyleTest::output_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("expected");
    // Kind codes as used here: 0 and -1 return the bare style, 1 a style attribute, 4 a span with
    // an optional class, and 5 a div. The text goes inside the elements.
    QTest::newRow("style") << 0 << QString() << u"color:red;"_s;
    QTest::newRow("none chosen") << -1 << QString() << u"color:red;"_s;
    QTest::newRow("attribute") << 1 << QString() << u"style=\"color:red;\""_s;
    QTest::newRow("span with class")
        << 4 << u"menu"_s << u"<span class=\"menu\" style=\"color:red;\">текст</span>"_s;
    QTest::newRow("div") << 5 << QString() << u"<div style=\"color:red;\">текст</div>"_s;
}

void FontStyleTest::output() {
    QFETCH(int, kind);
    QFETCH(QString, className);
    QFETCH(QString, expected);
    QCOMPARE(fontstyle::output(u"color:red;"_s, kind, className, u"текст"_s), expected);
}

void FontStyleTest::preview() {
    // CRLF becomes <br> inside an opening <p>. Empty text falls back to the second argument, and
    // with both empty a default sample paragraph is used.
    QCOMPARE(fontstyle::previewText(u"a\r\nb"_s, u"sel"_s), u"<p>a<br>b"_s);
    QCOMPARE(fontstyle::previewText(QString(), u"sel"_s), u"sel"_s);
    QVERIFY(fontstyle::previewText(QString(), QString()).startsWith(u"<p>Пример строки."_s));
    // The style attribute is quoted with single quotes, so single quotes inside the style become
    // &#39;. The background goes into a bgcolor attribute as six hex digits.
    QCOMPARE(fontstyle::previewPage(u"<style>.m{}</style>"_s, rgb(255, 255, 255), u"m"_s,
                                    u"font-family:'A B';"_s, u"x"_s),
             u"<HTML><HEAD><meta charset=\"utf-8\"><style>.m{}</style></HEAD><BODY "
             "bgcolor=#FFFFFF><font class=\"m\" style='font-family:&#39;A B&#39;;'>x</font>"
             "</BODY></HTML>"_s);
}

QTEST_GUILESS_MAIN(FontStyleTest)
#include "tst_fontstyle.moc"
