/*
 * Holds the colour and style settings of one syntax highlighter, one optional attribute per kind
 * of text, and moves them to and from an ini-style file in a folder. The attribute list runs
 * parallel to the highlighter's kinds list, so index i belongs to kinds(highlighter)[i], and a
 * kind with no value stays unset. parse fills a scheme section by section through setAttribute,
 * toBytes writes back only the kinds that are set, and read and write connect these to the file
 * named by fileName.
 */
#include "settings/core/highlighterscheme.h"

#include "foundation/atomicwrite.h"
#include "foundation/cp1251.h"
#include "foundation/editorlook.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Written as "$" followed by eight upper-case hex digits: 0xFF8000 gives "$00FF8000".
QString colourText(quint32 colour) {
    return QLatin1Char('$') +
           QString::number(colour, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

// One letter per set flag, in B, I, U, S order: bold and underline give "BU", and no flags give an
// empty string.
QString styleLetters(const HighlighterScheme::Attribute &a) {
    QString s;
    if (a.bold)
        s += QLatin1Char('B');
    if (a.italic)
        s += QLatin1Char('I');
    if (a.underline)
        s += QLatin1Char('U');
    if (a.strikeOut)
        s += QLatin1Char('S');
    return s;
}

} // namespace

const QList<HighlighterScheme::Kind> &HighlighterScheme::kinds(const QString &highlighter) {
    static const QList<Kind> html = {
        {QStringLiteral("Tag"), QStringLiteral("Тег")},
        {QStringLiteral("UnknownTag"), QStringLiteral("Неверный тег")},
        {QStringLiteral("Attribute"), QStringLiteral("Параметр тега")},
        {QStringLiteral("Value"), QStringLiteral("Значение параметра")},
        {QStringLiteral("Text"), QStringLiteral("Текст")},
        {QStringLiteral("Entity"), QStringLiteral("Код символа")},
        {QStringLiteral("Comment"), QStringLiteral("Комментарий")},
        {QStringLiteral("Symbol"), QStringLiteral("Символы < > = /")}};
    // The editor component styles colours and numbers as values, so they have no kind of their
    // own here.
    static const QList<Kind> css = {
        {QStringLiteral("Comment"), QStringLiteral("Комментарий")},
        {QStringLiteral("Selector"), QStringLiteral("Селектор")},
        {QStringLiteral("Property"), QStringLiteral("Свойство")},
        {QStringLiteral("Value"), QStringLiteral("Значение свойства")},
        {QStringLiteral("Symbol"), QStringLiteral("Символы { } [ ] : ; . ,")},
        {QStringLiteral("UnknownProperty"), QStringLiteral("Неверное свойство")},
        {QStringLiteral("String"), QStringLiteral("Строка")}};
    // Any other highlighter name gets this empty list, so its scheme holds no attributes at all.
    static const QList<Kind> none;
    if (highlighter == QLatin1String("html"))
        return html;
    if (highlighter == QLatin1String("css"))
        return css;
    return none;
}

QString HighlighterScheme::fileName(const QString &highlighter) {
    // Every name other than "css", unknown names included, maps to the HTML file.
    return highlighter == QLatin1String("css") ? QStringLiteral("CSSSynt.ini")
                                               : QStringLiteral("HTMLSynt.ini");
}

HighlighterScheme::HighlighterScheme(const QString &highlighter)
    : m_highlighter(highlighter), m_attributes(kinds(highlighter).size()) {}

std::optional<HighlighterScheme::Attribute>
HighlighterScheme::attribute(const QString &kind) const {
    // An unknown kind and a known but unset kind both give no value.
    const QList<Kind> &all = kinds(m_highlighter);
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all.at(i).name == kind)
            return m_attributes.at(i);
    return std::nullopt;
}

void HighlighterScheme::setAttribute(const QString &kind, const Attribute &attribute) {
    const QList<Kind> &all = kinds(m_highlighter);
    // A kind that is not in the list is ignored.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all.at(i).name == kind)
            m_attributes[i] = attribute;
}

bool HighlighterScheme::isEmpty() const {
    for (const auto &a : m_attributes)
        if (a)
            return false;
    return true;
}

HighlighterScheme HighlighterScheme::parse(const QString &highlighter, const QByteArray &bytes) {
    HighlighterScheme scheme(highlighter);
    // Files that start with these three bytes are read as UTF-8 with the bytes removed; all other
    // files are decoded with cp1251.
    QString text =
        bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : cp1251::decode(bytes);
    // CRLF is replaced first and a lone CR second, so each line ending becomes a single "\n" with
    // no empty lines in between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString section;
    Attribute current;
    bool inKnown = false;
    // Stores the section just read. It is called at each new header and after the last line, so
    // the final section is not lost. A known section with no keys still becomes a set attribute
    // with default values, and a later section of the same name replaces an earlier one.
    auto finish = [&] {
        if (inKnown)
            scheme.setAttribute(section, current);
    };
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString l = raw.trimmed();
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
            finish();
            section = l.mid(1, l.size() - 2).trimmed();
            current = Attribute();
            // Section names are matched case-sensitively against the kind names. Lines under an
            // unknown section, or before any section, are skipped.
            inKnown = std::any_of(kinds(highlighter).cbegin(), kinds(highlighter).cend(),
                                  [&](const Kind &k) { return k.name == section; });
            continue;
        }
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        // Lines with no "=", or with nothing before it, are skipped.
        if (!inKnown || eq <= 0)
            continue;
        const QString key = l.left(eq).trimmed();
        const QString value = l.mid(eq + 1).trimmed();
        // Keys are matched without regard to case, and unknown keys are ignored.
        if (key.compare(QLatin1String("Foreground"), Qt::CaseInsensitive) == 0) {
            current.foreground = EditorLook::parseColour(value);
        } else if (key.compare(QLatin1String("Background"), Qt::CaseInsensitive) == 0) {
            current.background = EditorLook::parseColour(value);
        } else if (key.compare(QLatin1String("Style"), Qt::CaseInsensitive) == 0) {
            // The letters are found anywhere in the value and in either case, so "bi" sets bold
            // and italic. A Style line sets all four flags, clearing those not listed.
            const QString upper = value.toUpper();
            current.bold = upper.contains(QLatin1Char('B'));
            current.italic = upper.contains(QLatin1Char('I'));
            current.underline = upper.contains(QLatin1Char('U'));
            current.strikeOut = upper.contains(QLatin1Char('S'));
        }
    }
    finish();
    return scheme;
}

QByteArray HighlighterScheme::toBytes() const {
    QString text;
    const QList<Kind> &all = kinds(m_highlighter);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const std::optional<Attribute> &a = m_attributes.at(i);
        if (!a)
            continue;
        // Sections come out in kinds order with CRLF endings. Colours appear only when set, while
        // Style is always written and is empty when no flag is set.
        text += QLatin1Char('[') + all.at(i).name + QStringLiteral("]\r\n");
        if (a->foreground)
            text +=
                QStringLiteral("Foreground=") + colourText(*a->foreground) + QStringLiteral("\r\n");
        if (a->background)
            text +=
                QStringLiteral("Background=") + colourText(*a->background) + QStringLiteral("\r\n");
        text += QStringLiteral("Style=") + styleLetters(*a) + QStringLiteral("\r\n");
    }
    // The text is built only from the ASCII kind names, hex digits and style letters, so Latin-1
    // keeps every character.
    return text.toLatin1();
}

HighlighterScheme HighlighterScheme::read(const QString &highlighter, const QString &folder) {
    QFile file(QDir(folder).filePath(fileName(highlighter)));
    // A missing or unreadable file gives a scheme with every kind unset.
    if (!file.open(QIODevice::ReadOnly))
        return HighlighterScheme(highlighter);
    return parse(highlighter, file.readAll());
}

QString HighlighterScheme::write(const QString &folder) const {
    const QString path = QDir(folder).filePath(fileName(m_highlighter));
    const atomicwrite::Result result = atomicwrite::writeFile(path, toBytes());
    // Returns an empty string on success; otherwise the message names the path and the reason
    // reported by atomicwrite.
    if (!result.ok)
        return QStringLiteral("Не удалось записать файл «%1»: %2.").arg(path, result.reason);
    return {};
}
