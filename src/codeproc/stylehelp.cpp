/*
 * Builds the CSS reference from store keys: load reads the key listing and unescapes it, fromKeys
 * sorts the flat list into groups, properties and entries by each key's first character, and
 * property searches the result. Placeholder values are recognised and captioned through
 * kPlaceholders, one row per placeholder with its key text, value and two captions.
 */
#include "codeproc/stylehelp.h"

#include "foundation/jorverror.h"
#include "foundation/zkvstore.h"

namespace {

struct PlaceholderName {
    const char *key;
    StyleHelp::Placeholder placeholder;
    const char *menu;
    const char *tree;
};

const PlaceholderName kPlaceholders[] = {
    {"multi", StyleHelp::Placeholder::Multi, "множество_параметров", ""},
    {"string", StyleHelp::Placeholder::String, "текстовое_значение", ""},
    {"numeric", StyleHelp::Placeholder::Numeric, "численное_значение", "...ввести_число"},
    {"color", StyleHelp::Placeholder::Color, "выбор_цвета", "...выбрать_цвет"},
    {"font", StyleHelp::Placeholder::Font, "выбор_шрифта", "...выбрать_шрифт"},
    {"border", StyleHelp::Placeholder::Border, "выбор_рамок", "...выбрать_рамки"},
    {"url", StyleHelp::Placeholder::Url, "выбор_пути", "...выбрать_путь"},
};

// None and any unlisted value give nullptr, hence empty captions.
const PlaceholderName *nameOf(StyleHelp::Placeholder placeholder) {
    for (const PlaceholderName &p : kPlaceholders)
        if (p.placeholder == placeholder)
            return &p;
    return nullptr;
}

} // namespace

StyleHelp::Placeholder StyleHelp::placeholderOf(const QString &value) {
    for (const PlaceholderName &p : kPlaceholders)
        if (value == QLatin1String(p.key))
            return p.placeholder;
    return Placeholder::None;
}

QString StyleHelp::menuCaption(Placeholder placeholder) {
    const PlaceholderName *p = nameOf(placeholder);
    return p ? QString::fromUtf8(p->menu) : QString();
}

QString StyleHelp::treeCaption(Placeholder placeholder) {
    const PlaceholderName *p = nameOf(placeholder);
    return p ? QString::fromUtf8(p->tree) : QString();
}

QString StyleHelp::menuCaption(const Entry &entry) {
    // Hints and notes always show their text.
    if (entry.kind == Entry::Kind::Value && entry.placeholder != Placeholder::None)
        return menuCaption(entry.placeholder);
    return entry.text;
}

StyleHelp StyleHelp::fromKeys(const QStringList &keys) {
    // Example: "Text", "-color", "=color", "?hint" gives group "Text" with property "color"
    // holding a Color value and a hint.
    StyleHelp help;
    Group *group = nullptr;
    Property *property = nullptr;
    // group and property point at the last pushed elements; a new group may move m_groups, so
    // property is reset there, and each push takes a fresh pointer.
    for (int i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        // Skipped keys still count, so keyIndex is the position in the full list.
        if (key.isEmpty())
            continue;
        const QChar kind = key.at(0);
        const QString rest = key.mid(1);
        if (kind == QLatin1Char('-')) {
            if (!group)
                continue;
            group->properties.push_back({rest, i, {}});
            property = &group->properties.back();
        } else if (kind == QLatin1Char('=') || kind == QLatin1Char('?') ||
                   kind == QLatin1Char('!')) {
            if (!property)
                continue;
            Entry entry;
            entry.keyIndex = i;
            entry.text = rest;
            if (kind == QLatin1Char('=')) {
                entry.kind = Entry::Kind::Value;
                entry.placeholder = placeholderOf(rest);
            } else {
                entry.kind = kind == QLatin1Char('?') ? Entry::Kind::Hint : Entry::Kind::Note;
            }
            property->entries.push_back(entry);
        } else {
            // The whole key, first character included, is the group caption.
            help.m_groups.push_back({key, i, {}});
            group = &help.m_groups.back();
            property = nullptr;
        }
    }
    return help;
}

StyleHelp StyleHelp::load(QString *error) {
    const QString name = QStringLiteral("StyleHelp");
    // Selecting a missing file would create it; a missing reference is simply empty.
    if (!zkv::exists(name))
        return StyleHelp();
    QStringList keys;
    try {
        // A JorvError from select or keys yields an empty reference plus, when asked, its message.
        zkv::select(name);
        const QString all = zkv::keys();
        // Keys come as one string separated by CR LF.
        if (!all.isEmpty())
            keys = all.split(QStringLiteral("\r\n"));
    } catch (const JorvError &e) {
        if (error)
            *error = e.message();
        return StyleHelp();
    }
    // The listing gives keys as stored; the reference shows them as written.
    for (QString &key : keys)
        key = zkv::unescape(key);
    return fromKeys(keys);
}

// Searched in file order with exact name comparison; the pointer lasts while this reference is
// unchanged.
const StyleHelp::Property *StyleHelp::property(const QString &name) const {
    for (const Group &g : m_groups)
        for (const Property &p : g.properties)
            if (p.name == name)
                return &p;
    return nullptr;
}
