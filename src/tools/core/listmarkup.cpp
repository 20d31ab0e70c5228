/*
 * Builds the list window's markup: a ul or ol element from the first tab and a select element from
 * the option grid. Both builders take a ready class attribute from classAttribute and escape
 * attribute values with htmlhelpers::attributeValue, while trimBlanks and visibleRowCount read the
 * typed fields. Lines end in CR LF.
 */
#include "tools/core/listmarkup.h"

#include "foundation/htmlhelpers.h"

using namespace Qt::StringLiterals;

namespace listmarkup {

// Codes up to 0x20 cover space, tab, CR, LF and the other C0 controls; a no-break space (0xA0)
// stays.
QString trimBlanks(const QString &text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString classAttribute(const QString &chosen) {
    // QString::trimmed also strips Unicode spaces such as the no-break space, which trimBlanks
    // keeps.
    const QString name = chosen.trimmed();
    if (name.isEmpty() || name == u"Выбор класса"_s || name == u"Нет класса"_s)
        return {};
    return u" class=\""_s + htmlhelpers::attributeValue(name) + u'"';
}

// "5" gives 5 and "-3" gives -3; "1-2" passes the character check but fails toInt and gives 1, as
// does a number too large for int.
int visibleRowCount(const QString &text) {
    if (text.isEmpty())
        return 1;
    for (const QChar c : text) {
        if (!c.isDigit() && c != u'-')
            return 1;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 1;
}

QString build(const ItemList &list) {
    QString out;
    if (!list.numbered) {
        out = u"<ul"_s;
        if (list.bulletKind == 1)
            out += u" type=\"circle\""_s;
        else if (list.bulletKind == 2)
            out += u" type=\"square\""_s;
    } else {
        out = u"<ol"_s;
        // Indexed by numberKind; -1 and 0 write no type, leaving the default decimal numbering.
        static const char *const kinds[] = {nullptr, "a", "A", "I", "i"};
        if (list.numberKind >= 1 && list.numberKind <= 4)
            out += u" type=\""_s + QLatin1String(kinds[list.numberKind]) + u'"';
        // An emptied field (or a lone "-" while typing) means the default first number.
        if (list.start != u"1"_s && !list.start.isEmpty() && list.start != u"-"_s)
            out += u" start=\""_s + htmlhelpers::attributeValue(list.start) + u'"';
    }
    out += list.classAttribute;
    const QString picture = list.bulletPicture.trimmed();
    if (!picture.isEmpty())
        out +=
            u" style=\"list-style-image:URL("_s + htmlhelpers::attributeValue(picture) + u");\""_s;
    out += u">\r\n"_s;

    // The field may hold LF, CR LF or paragraph separators between lines.
    QString items = trimBlanks(list.items);
    // CR LF must go first or it would become two breaks: "a\r\nb\rc" ends as three items. Blank
    // inner lines still give empty li elements.
    items.replace(u"\r\n"_s, u"\n"_s);
    items.replace(QChar(0x2029), u'\n');
    items.replace(u'\r', u'\n');
    // An empty items field gives the list tags with no li between them.
    if (!items.isEmpty()) {
        items.replace(u'\n', u"</li>\r\n<li>"_s);
        out += u"<li>"_s + items + u"</li>\r\n"_s;
    }
    out += list.numbered ? u"</ol>"_s : u"</ul>"_s;
    return out;
}

QString build(const SelectList &list) {
    QString out = u"<select name=\""_s + htmlhelpers::attributeValue(trimBlanks(list.name)) + u'"';
    // The typed text is written, not the number: "3" gives size="3", while "1", "0" or "-2" write
    // nothing.
    if (visibleRowCount(list.visibleRows) > 1)
        out += u" size=\""_s + list.visibleRows + u'"';
    if (list.multiple)
        out += u" multiple=\"multiple\""_s;
    out += list.classAttribute + u'>';
    for (const Option &option : list.options) {
        out += u"\r\n<option value=\""_s + htmlhelpers::attributeValue(trimBlanks(option.value)) +
               u'"';
        // Any non-blank mark counts as selected, not just the grid's own mark text.
        if (!trimBlanks(option.selectedMark).isEmpty())
            out += u" selected=\"selected\""_s;
        // Option text is trimmed but not escaped.
        out += u'>' + trimBlanks(option.text) + u"</option>"_s;
    }
    out += u"\r\n</select>"_s;
    return out;
}

} // namespace listmarkup
