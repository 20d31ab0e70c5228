/*
 * Builds the link window's a element and the class rules of its class mode. build writes the
 * attributes in a fixed order, href, target, class, style, name, id and title, each escaped by
 * htmlhelpers::attributeValue, taking the address from address and the margin declarations from
 * margin. classNameProblem checks the name that class mode uses. Nothing keeps state.
 */
#include "tools/core/linkmarkup.h"

#include "foundation/htmlhelpers.h"

using namespace Qt::StringLiterals;

namespace linkmarkup {

QString diskMarker() {
    return u"На диске"_s;
}

QString address(const QString &protocol, const QString &href) {
    // An href that already holds a scheme separator is kept as typed, whatever the protocol list
    // shows.
    if (href.contains(u"://"_s))
        return href;
    if (protocol == diskMarker())
        return href;
    return protocol + href;
}

namespace {
// Only the exact text "0" means no margin, so "00" still writes one; " 5 " with "px" gives
// "margin-left:5px;".
QString margin(const char *side, const QString &value, const QString &unit) {
    const QString trimmed = value.trimmed();
    // An emptied field means its default, no margin.
    if (trimmed.isEmpty() || trimmed == u"0"_s)
        return {};
    return u"margin-"_s + QLatin1String(side) + u':' + trimmed + unit + u';';
}

QString attribute(const char *name, const QString &value) {
    return u' ' + QLatin1String(name) + u"=\""_s + htmlhelpers::attributeValue(value) + u'"';
}
} // namespace

QString build(const Fields &f) {
    QString out = u"<a"_s + attribute("href", address(f.protocol, f.href));
    QString target = f.target;
    // Any other text is a target name; an all-blank one is dropped below, but a non-blank one is
    // written untrimmed.
    if (target == u"В текущем окне"_s)
        target.clear();
    else if (target == u"В новом окне"_s)
        target = u"_blank"_s;
    if (!target.trimmed().isEmpty())
        out += attribute("target", target);
    if (f.classMode)
        out += attribute("class", f.className);
    // Class mode drops only the inline style; margins still go into a style attribute, e.g.
    // class="x" style="margin-left:10px;".
    const QString style = (f.classMode ? QString() : f.style.trimmed()) +
                          margin("left", f.leftMargin, f.leftUnit) +
                          margin("right", f.rightMargin, f.rightUnit);
    if (!style.isEmpty())
        out += attribute("style", style);
    if (!f.name.isEmpty())
        out += attribute("name", f.name);
    if (!f.id.isEmpty())
        out += attribute("id", f.id);
    if (!f.title.isEmpty())
        out += attribute("title", f.title);
    // The link text goes in unescaped, so it may carry markup.
    return out + u'>' + f.text + u"</a>"_s;
}

std::optional<QString> classNameProblem(const QString &name) {
    if (name.isEmpty() || name == u"Выбор класса"_s)
        return u"Введите или выберите из списка имя класса"_s;
    if (!htmlhelpers::isClassName(name))
        return u"Имя класса задано не верно"_s;
    return std::nullopt;
}

QString classCss(const QString &name, const std::array<QString, 5> &states) {
    // Suffixes line up with the rows, index 0 being the rule without a pseudo-class. Emptiness is
    // checked before trimming, so a row of blanks yields empty braces.
    static const char *const suffixes[] = {"", ":link", ":visited", ":active", ":hover"};
    QString out;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].isEmpty())
            continue;
        out += u'.' + name + QLatin1String(suffixes[i]) + u'{' + states[i].trimmed() + u"}\r\n"_s;
    }
    return out;
}

} // namespace linkmarkup
