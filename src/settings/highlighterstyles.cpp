/*
 * Lays the user's highlighter colours over the editor component's built-in styles. Each kind name
 * maps to one or more lexer style numbers in htmlStyles or cssStyles, and "php" uses the "html"
 * table and scheme. load reads both files into the two static schemes that scheme() returns,
 * registers style as the CodeEditor styler and sets every editor's look again. stylesOf and
 * kindOfStyle search the same tables in either direction.
 */
#include "settings/highlighterstyles.h"

#include "editor/codeeditor.h"
#include "foundation/programsettings.h"

#include <QApplication>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>

#include <algorithm>

namespace {

// One kind of a scheme and the lexer styles it colours together.
struct KindStyles {
    const char *kind;
    QList<int> styles;
};

const QList<KindStyles> &htmlStyles() {
    static const QList<KindStyles> list = {
        {"Tag", {QsciLexerHTML::Tag}},
        {"UnknownTag", {QsciLexerHTML::UnknownTag}},
        {"Attribute", {QsciLexerHTML::Attribute, QsciLexerHTML::UnknownAttribute}},
        {"Value",
         {QsciLexerHTML::HTMLNumber, QsciLexerHTML::HTMLDoubleQuotedString,
          QsciLexerHTML::HTMLSingleQuotedString, QsciLexerHTML::HTMLValue}},
        {"Text", {QsciLexerHTML::Default}},
        {"Entity", {QsciLexerHTML::Entity}},
        {"Comment", {QsciLexerHTML::HTMLComment}},
        {"Symbol", {QsciLexerHTML::OtherInTag, QsciLexerHTML::XMLTagEnd}}};
    return list;
}

const QList<KindStyles> &cssStyles() {
    static const QList<KindStyles> list = {
        {"Comment", {QsciLexerCSS::Comment}},
        {"Selector",
         {QsciLexerCSS::Tag, QsciLexerCSS::ClassSelector, QsciLexerCSS::IDSelector,
          QsciLexerCSS::PseudoClass, QsciLexerCSS::UnknownPseudoClass, QsciLexerCSS::Attribute,
          QsciLexerCSS::PseudoElement, QsciLexerCSS::AtRule, QsciLexerCSS::MediaRule}},
        {"Property",
         {QsciLexerCSS::CSS1Property, QsciLexerCSS::CSS2Property, QsciLexerCSS::CSS3Property,
          QsciLexerCSS::ExtendedCSSProperty}},
        {"Value", {QsciLexerCSS::Value, QsciLexerCSS::Important}},
        {"Symbol", {QsciLexerCSS::Operator}},
        {"UnknownProperty", {QsciLexerCSS::UnknownProperty}},
        {"String", {QsciLexerCSS::DoubleQuotedString, QsciLexerCSS::SingleQuotedString}}};
    return list;
}

QString baseOf(const QString &highlighter) {
    // Only "php" is redirected; any other unknown name stays as it is, and stylesFor then finds no
    // table for it.
    return highlighter == QLatin1String("php") ? QStringLiteral("html") : highlighter;
}

const QList<KindStyles> *stylesFor(const QString &highlighter) {
    const QString base = baseOf(highlighter);
    if (base == QLatin1String("html"))
        return &htmlStyles();
    if (base == QLatin1String("css"))
        return &cssStyles();
    return nullptr;
}

QColor toColor(quint32 c) {
    return QColor(EditorLook::red(c), EditorLook::green(c), EditorLook::blue(c));
}

void style(QsciLexer *lexer, const QString &highlighter) {
    const QList<KindStyles> *list = stylesFor(highlighter);
    // A highlighter with no table keeps its whole built-in look.
    if (!list)
        return;
    const HighlighterScheme &s = highlighterstyles::scheme(baseOf(highlighter));
    for (const KindStyles &k : *list) {
        const std::optional<HighlighterScheme::Attribute> a =
            s.attribute(QString::fromLatin1(k.kind));
        // A kind with no section keeps the built-in colours and font of all its styles.
        if (!a)
            continue;
        // Colours are set only when given, but the four font flags always are, so a kind with a
        // section and no style letters clears bold, italic, underline and strike-out from the
        // built-in font.
        for (int st : k.styles) {
            if (a->foreground)
                lexer->setColor(toColor(*a->foreground), st);
            if (a->background)
                lexer->setPaper(toColor(*a->background), st);
            // The font is taken from the lexer for this style, keeping its family and size.
            QFont font = lexer->font(st);
            font.setBold(a->bold);
            font.setItalic(a->italic);
            font.setUnderline(a->underline);
            font.setStrikeOut(a->strikeOut);
            lexer->setFont(font, st);
        }
    }
}

} // namespace

HighlighterScheme &highlighterstyles::scheme(const QString &highlighter) {
    static HighlighterScheme html(QStringLiteral("html"));
    static HighlighterScheme css(QStringLiteral("css"));
    // Any name but "css" and "php"-as-html falls to the html scheme, unknown names included.
    return baseOf(highlighter) == QLatin1String("css") ? css : html;
}

void highlighterstyles::load(const QString &folder) {
    // Assigning through the returned references replaces the statics that scheme() hands to style.
    scheme(QStringLiteral("html")) = HighlighterScheme::read(QStringLiteral("html"), folder);
    scheme(QStringLiteral("css")) = HighlighterScheme::read(QStringLiteral("css"), folder);
    // Registered before refreshEditors runs, so looks set during the refresh can already use it.
    CodeEditor::setHighlighterStyler(style);
    refreshEditors();
}

QList<int> highlighterstyles::stylesOf(const QString &highlighter, const QString &kind) {
    // An unknown highlighter or kind gives an empty list.
    if (const QList<KindStyles> *list = stylesFor(highlighter))
        for (const KindStyles &k : *list)
            if (kind == QLatin1String(k.kind))
                return k.styles;
    return {};
}

QString highlighterstyles::kindOfStyle(const QString &highlighter, int styleNumber) {
    // The first kind listing the style wins; a style in no kind gives an empty name.
    if (const QList<KindStyles> *list = stylesFor(highlighter))
        for (const KindStyles &k : *list)
            if (k.styles.contains(styleNumber))
                return QString::fromLatin1(k.kind);
    return {};
}

void highlighterstyles::refreshEditors() {
    // The look is read once and given to every widget that is a CodeEditor.
    const EditorLook look = ProgramSettings::instance()->editorLook();
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *editor = qobject_cast<CodeEditor *>(widget))
            editor->applySettings(look);
}
