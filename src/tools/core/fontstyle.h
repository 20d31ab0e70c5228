#pragma once

#include "foundation/textutil.h"

#include <QString>
#include <optional>

// The font window's style, templates and preview, apart from the window.
namespace fontstyle {

struct Measure {
    bool used = false;
    QString value;
    QString unit = QStringLiteral("px");
};

struct Choices {
    bool shortForm = true;
    bool useFontName = false;
    QString fontName;
    bool useAltFonts = false;
    QString altFonts;
    QString className; // as the class field shows it

    Measure fontSize{false, QStringLiteral("12")};
    Measure lineHeight{false, QStringLiteral("18")};
    Measure letterSpacing{false, QStringLiteral("0")};
    Measure wordSpacing{false, QStringLiteral("0")};

    bool bold = false, italic = false, underline = false, lineThrough = false, overline = false;
    bool capitalize = false, uppercase = false, lowercase = false, smallCaps = false;
    bool noWrap = false;
    bool normalWeight = false, normalStyle = false, noDecoration = false, normalCase = false;
    bool normalVariant = false, normalWrap = false;

    bool useColour = false;
    textutil::ColourValue colour = textutil::rgb(0, 0, 0);
    bool useBackground = false;
    textutil::ColourValue background = textutil::rgb(255, 255, 255);
    textutil::ColourValue previewBackground = textutil::rgb(255, 255, 255);

    bool operator==(const Choices &) const = default;
};

// The declarations. The short form uses the `font` shorthand only where CSS accepts it (a size
// and a family); otherwise it writes the long properties.
QString build(const Choices &choices);

// A number as typed, ready for CSS: a decimal comma becomes a point.
QString cssNumber(const QString &typed);

// The class name a field text stands for: empty for the placeholder, "Нет класса" or blanks.
QString chosenClass(const QString &fieldText);

// ---- Templates (FontTemplates.ZKV) ----
// The 26-field record, each field followed by "°".
QString record(const Choices &choices);
// The choices a record gives over the current ones; nothing for a record of fewer than 23
// fields. Settings and their "normal" partners never stay checked together.
std::optional<Choices> fromRecord(const QString &record, const Choices &current);
QString damagedTemplateMessage();

// ---- Output ----
// The result kinds of the result list: 0 the style, 1 a style attribute, 2 to 5 a font, p,
// span or div element around the selection.
QString output(const QString &style, int kind, const QString &className, const QString &selection);

// The preview page for a text (already HTML) with the head's style sheets.
QString previewPage(const QString &head, textutil::ColourValue background, const QString &className,
                    const QString &style, const QString &text);
// The preview text: the typed sample (line breaks as <br>), else the selection, else the
// program's sample.
QString previewText(const QString &typed, const QString &selection);

} // namespace fontstyle
