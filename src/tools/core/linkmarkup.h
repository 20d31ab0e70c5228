#pragma once

#include <QString>
#include <array>
#include <optional>

// The link window's texts, apart from the window.
namespace linkmarkup {

// What the protocol list shows for a file picked from disk; it adds nothing to the address.
QString diskMarker();

struct Fields {
    QString protocol; // the protocol list's text
    QString href;
    QString text;
    QString target; // "В текущем окне", "В новом окне" or a target name
    QString title;
    QString name;
    QString id;
    QString leftMargin = QStringLiteral("0");
    QString leftUnit = QStringLiteral("px");
    QString rightMargin = QStringLiteral("0");
    QString rightUnit = QStringLiteral("px");
    QString style; // the inline style (style mode)
    bool classMode = false;
    QString className; // class mode
};

// The address: href alone when it holds "://", else the protocol and href.
QString address(const QString &protocol, const QString &href);

// The `a` element.
QString build(const Fields &fields);

// Why a class name is refused, or nothing when it is fine.
std::optional<QString> classNameProblem(const QString &name);

// The class rules for the general, link, visited, active and hover rows, one line each for the
// rows that are not empty.
QString classCss(const QString &name, const std::array<QString, 5> &states);

} // namespace linkmarkup
