/*
 * Builds the font window's CSS from a Choices set, saves Choices as a template record and restores
 * it, and wraps the style for output and preview. build chooses one of three layouts: the font
 * shorthand when the short form has both a size and a usable family, separate properties in the
 * short form otherwise, or the long form with its explicit resets. The remaining declarations
 * follow in a fixed order. record and fromRecord share one field layout in which every field ends
 * with kFieldEnd, so the field indexes each of them uses must stay the same.
 */
#include "tools/core/fontstyle.h"

#include "foundation/htmlhelpers.h"

#include <QStringList>

using namespace Qt::StringLiterals;
using textutil::ColourValue;

namespace fontstyle {

namespace {
// Ends every field of a record; it is removed from the free-text fields that record writes.
constexpr QChar kFieldEnd = QChar(0x00B0);

QString measure(const Measure &m) {
    // The value is normalised by cssNumber and the unit is appended unchanged, so " 1,5" with "em"
    // gives "1.5em".
    return cssNumber(m.value) + m.unit;
}
QString colourText(ColourValue colour, bool shortForm) {
    return textutil::webColour(colour, shortForm);
}
} // namespace

QString cssNumber(const QString &typed) {
    QString out = typed.trimmed();
    // A decimal comma becomes a point, so "1,5" is written as 1.5 in the CSS.
    out.replace(u',', u'.');
    return out;
}

QString chosenClass(const QString &fieldText) {
    const QString name = fieldText.trimmed();
    // The placeholder and the no-class item both count as no class.
    if (name.isEmpty() || name == u"Выбор класса"_s || name == u"Нет класса"_s)
        return {};
    return name;
}

namespace {
// The font properties one by one; withNormals adds the resets the long form writes among them.
QString longFont(const Choices &c, bool withNormals) {
    QString out;
    if (c.bold)
        out += u"font-weight:bold;"_s;
    if (withNormals && c.normalWeight)
        out += u"font-weight:normal;"_s;
    if (c.italic)
        out += u"font-style:italic;"_s;
    if (withNormals && c.normalStyle)
        out += u"font-style:normal;"_s;
    if (c.smallCaps)
        out += u"font-variant:small-caps;"_s;
    if (withNormals && c.normalVariant)
        out += u"font-variant:normal;"_s;
    if (c.fontSize.used)
        out += u"font-size:"_s + measure(c.fontSize) + u';';
    // Without withNormals, line-height is written here only next to a font-size. In the short form
    // without a size, build writes it separately.
    if (c.lineHeight.used && (withNormals || c.fontSize.used))
        out += u"line-height:"_s + measure(c.lineHeight) + u';';
    return out;
}
} // namespace

QString build(const Choices &c) {
    // The family counts only when it is switched on, not blank and not the default entry.
    const bool family =
        c.useFontName && !c.fontName.trimmed().isEmpty() && c.fontName != u"По умолчанию"_s;
    // Alternative fonts are joined to the family after a comma, so "Arial" with
    // "Tahoma,sans-serif" gives "Arial,Tahoma,sans-serif".
    const QString alt = c.useAltFonts ? u","_s + c.altFonts : QString();

    QString normals;
    // In the short form the resets are collected apart and appended after the font part; the long
    // form writes its weight, style and variant resets inside longFont.
    if (c.shortForm) {
        if (c.normalWeight)
            normals += u"font-weight:normal;"_s;
        if (c.normalStyle)
            normals += u"font-style:normal;"_s;
        if (c.normalVariant)
            normals += u"font-variant:normal;"_s;
        if (c.noDecoration)
            normals += u"text-decoration:none;"_s;
        if (c.normalWrap)
            normals += u"white-space:normal;"_s;
        if (c.normalCase)
            normals += u"text-transform:none;"_s;
    }

    // The `font` shorthand is valid CSS only with a size and a family; without them the short
    // form writes the same parts as separate properties.
    const bool shorthand = c.shortForm && c.fontSize.used && family;
    QString style;
    if (shorthand) {
        QString font;
        if (c.bold)
            font += u" bold"_s;
        if (c.italic)
            font += u" italic"_s;
        if (c.smallCaps)
            font += u" small-caps"_s;
        // The shorthand order is the style keywords, then the size, an optional /line-height and
        // the family. For example, bold with 12px, 1.5em and Arial gives "font: bold 12px/1.5em
        // Arial;" before the space after the colon is removed.
        font += u' ' + measure(c.fontSize);
        if (c.lineHeight.used)
            font += u'/' + measure(c.lineHeight);
        font += u' ' + c.fontName + alt;
        style = u"font:"_s + font + u';' + normals;
    } else if (c.shortForm) {
        style = longFont(c, false) + normals;
    } else {
        style = longFont(c, true);
    }

    QString decoration;
    if (c.underline)
        decoration += u" underline"_s;
    if (c.overline)
        decoration += u" overline"_s;
    if (c.lineThrough)
        decoration += u" line-through"_s;
    // Only the long form writes none inside text-decoration; in the short form it is among the
    // resets.
    if (!c.shortForm && c.noDecoration)
        decoration += u" none"_s;
    if (!decoration.isEmpty())
        style += u"text-decoration:"_s + decoration + u';';

    // The family is written here whenever the shorthand did not already carry it.
    if (family && !shorthand)
        style += u"font-family:"_s + c.fontName + alt + u';';
    // longFont left out a short-form line-height that has no size, so it is written here.
    if (c.shortForm && c.lineHeight.used && !c.fontSize.used)
        style += u"line-height:"_s + measure(c.lineHeight) + u';';
    if (c.letterSpacing.used)
        style += u"letter-spacing:"_s + measure(c.letterSpacing) + u';';
    if (c.wordSpacing.used)
        style += u"word-spacing:"_s + measure(c.wordSpacing) + u';';
    if (c.useColour)
        style += u"color:"_s + colourText(c.colour, c.shortForm) + u';';
    if (c.useBackground)
        style += c.shortForm ? u"background:"_s + colourText(c.background, true) + u';'
                             : u"background-color:"_s + colourText(c.background, false) + u';';
    // The white-space reset wins over nowrap. Of the case choices, only the first one set is
    // written, in the order none, capitalize, uppercase, lowercase.
    if (c.normalWrap)
        style += u"white-space:normal;"_s;
    else if (c.noWrap)
        style += u"white-space:nowrap;"_s;
    if (c.normalCase)
        style += u"text-transform:none;"_s;
    else if (c.capitalize)
        style += u"text-transform:capitalize;"_s;
    else if (c.uppercase)
        style += u"text-transform:uppercase;"_s;
    else if (c.lowercase)
        style += u"text-transform:lowercase;"_s;
    // Removes the space after the colon that the leading blanks produce, for example "font: bold"
    // or "text-decoration: underline".
    style.replace(u": "_s, u":"_s);
    return style;
}

namespace {
QString flag(bool on) {
    return on ? u"1"_s : u"0"_s;
}
// Removing the mark keeps a free-text value from adding a field to the record.
QString clean(QString text) {
    text.remove(kFieldEnd);
    return text;
}
void putMeasure(QStringList &fields, const Measure &m) {
    // An unused measure is written as two empty fields, which keeps the positions of the fields
    // after it.
    fields << (m.used ? clean(m.value) : QString()) << (m.used ? clean(m.unit) : QString());
}
void takeMeasure(const QStringList &f, int at, Measure &m) {
    const QString value = f.value(at);
    // An empty value field means the measure is unused; the unit then keeps its value from the
    // current Choices.
    m.used = !value.isEmpty();
    if (m.used) {
        m.value = value;
        m.unit = f.value(at + 1);
    }
}
} // namespace

QString record(const Choices &c) {
    QStringList f;
    // Unlike build, this check does not leave out the default entry name, so that name is stored.
    const bool family = c.useFontName && !c.fontName.trimmed().isEmpty();
    f << flag(c.shortForm) << (family ? clean(c.fontName) : QString())
      << clean(chosenClass(c.className))
      << (c.useColour ? textutil::colourIdentifier(c.colour) : QString())
      << (c.useBackground ? textutil::colourIdentifier(c.background) : QString()) << flag(c.italic)
      << flag(c.bold) << flag(c.underline) << flag(c.lineThrough) << flag(c.overline)
      << flag(c.capitalize) << flag(c.uppercase) << flag(c.lowercase) << flag(c.smallCaps)
      << flag(c.noWrap);
    putMeasure(f, c.fontSize);
    putMeasure(f, c.lineHeight);
    putMeasure(f, c.letterSpacing);
    putMeasure(f, c.wordSpacing);
    // A white preview background is stored as an empty field.
    f << (c.previewBackground == textutil::rgb(255, 255, 255)
              ? QString()
              : textutil::colourIdentifier(c.previewBackground))
      << (c.useAltFonts ? clean(c.altFonts) : QString()) << flag(c.noDecoration);
    // Every field, the last one included, is followed by the mark. A record holds 26 fields: the
    // form flag, family, class, two colours, ten flags, four measures of two fields each, the
    // preview background, the alternative fonts and no-decoration.
    return f.join(kFieldEnd) + kFieldEnd;
}

QString damagedTemplateMessage() {
    return u"Заготовка повреждена и не может быть использована"_s;
}

std::optional<Choices> fromRecord(const QString &text, const Choices &current) {
    QStringList f = text.split(kFieldEnd);
    // Every field ends with the mark, so the last piece is what follows the last field.
    if (f.size() > 1 && f.last().isEmpty())
        f.removeLast();
    // Indexes 0 to 22, everything up to the word spacing unit, are required. The last three fields
    // may be missing, and f.value then gives empty text for them.
    if (f.size() < 23)
        return std::nullopt;
    const auto on = [&f](int i) { return textutil::textToBool(f.value(i)); };
    // Starts from the current choices, so the resets that a record does not store keep their
    // present values unless the clean-up below clears them.
    Choices c = current;
    c.shortForm = on(0);
    c.fontName = f.value(1);
    c.useFontName = !c.fontName.isEmpty();
    c.className = f.value(2);
    // A colour is taken only when the field is not empty and parses. Otherwise the colour is
    // switched off and its stored value is kept.
    if (const auto colour = textutil::parseColour(f.value(3)); colour && !f.value(3).isEmpty()) {
        c.colour = *colour;
        c.useColour = true;
    } else {
        c.useColour = false;
    }
    if (const auto colour = textutil::parseColour(f.value(4)); colour && !f.value(4).isEmpty()) {
        c.background = *colour;
        c.useBackground = true;
    } else {
        c.useBackground = false;
    }
    c.italic = on(5);
    c.bold = on(6);
    c.underline = on(7);
    c.lineThrough = on(8);
    c.overline = on(9);
    c.capitalize = on(10);
    c.uppercase = on(11);
    c.lowercase = on(12);
    c.smallCaps = on(13);
    c.noWrap = on(14);
    takeMeasure(f, 15, c.fontSize);
    takeMeasure(f, 17, c.lineHeight);
    takeMeasure(f, 19, c.letterSpacing);
    takeMeasure(f, 21, c.wordSpacing);
    // The preview background falls back to white when its field does not parse as a colour.
    c.previewBackground = textutil::parseColour(f.value(23)).value_or(textutil::rgb(255, 255, 255));
    // An empty field switches the alternative fonts off but leaves the earlier altFonts text in
    // place.
    c.useAltFonts = !f.value(24).isEmpty();
    if (c.useAltFonts)
        c.altFonts = f.value(24);
    c.noDecoration = on(25);

    // A template sets what it names; the resets that contradict it go.
    if (c.bold)
        c.normalWeight = false;
    if (c.italic)
        c.normalStyle = false;
    if (c.smallCaps)
        c.normalVariant = false;
    if (c.noWrap)
        c.normalWrap = false;
    if (c.capitalize || c.uppercase || c.lowercase)
        c.normalCase = false;
    // No-decoration clears the stored underline, line-through and overline flags.
    if (c.noDecoration)
        c.underline = c.lineThrough = c.overline = false;
    return c;
}

QString output(const QString &style, int kind, const QString &className, const QString &selection) {
    // Kind 1 gives a style attribute, kinds 2 to 5 wrap the selection in font, p, span or div, and
    // any other kind returns the bare style. For example, kind 4 with class "a" gives <span
    // class="a" style="...">selection</span>.
    static const char *const tags[] = {"font", "p", "span", "div"};
    if (kind == 1)
        return u"style=\""_s + htmlhelpers::attributeValue(style) + u'"';
    if (kind < 2 || kind > 5)
        return style;
    const QString tag = QLatin1String(tags[kind - 2]);
    const QString classPart =
        className.isEmpty() ? QString()
                            : u"class=\""_s + htmlhelpers::attributeValue(className) + u"\" "_s;
    return u'<' + tag + u' ' + classPart + u"style=\""_s + htmlhelpers::attributeValue(style) +
           u"\">"_s + selection + u"</"_s + tag + u'>';
}

QString previewText(const QString &typed, const QString &selection) {
    // Typed line breaks become <br> after a leading <p>; CR LF is replaced first, so one break
    // gives one <br>.
    if (!typed.isEmpty()) {
        QString text = typed;
        text.replace(u"\r\n"_s, u"<br>"_s);
        text.replace(u'\n', u"<br>"_s);
        return u"<p>"_s + text;
    }
    // With nothing typed, the selection is shown as it is; the built-in sample appears only when
    // neither is there.
    if (!selection.isEmpty())
        return selection;
    return u"<p>Пример строки. String Example.<br>0123456789 @ &amp; &lt; &gt; &laquo; "
           "&raquo;</p><p>Несколько строк для проверки. Some strings to check. Несколько строк "
           "для проверки. Some strings to check. Несколько строк для проверки.</p>"_s;
}

QString previewPage(const QString &head, ColourValue background, const QString &className,
                    const QString &style, const QString &text) {
    const QString classPart =
        className.isEmpty() ? QString()
                            : u"class=\""_s + htmlhelpers::attributeValue(className) + u"\" "_s;
    QString quotedStyle = style;
    // The style goes into a single-quoted attribute, so its apostrophes are written as &#39; and
    // cannot end the attribute early.
    quotedStyle.replace(u'\'', u"&#39;"_s);
    return u"<HTML><HEAD><meta charset=\"utf-8\">"_s + head + u"</HEAD><BODY bgcolor="_s +
           textutil::webColour(background) + u"><font "_s + classPart + u"style='"_s + quotedStyle +
           u"'>"_s + text + u"</font></BODY></HTML>"_s;
}

} // namespace fontstyle
