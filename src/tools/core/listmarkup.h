#pragma once

#include <QList>
#include <QString>

// The list window's markup, apart from the window.
namespace listmarkup {

// A bulleted or numbered list as the first tab describes it.
struct ItemList {
    bool numbered = false;
    int bulletKind = 0;                  // 0 disc, 1 circle, 2 square
    int numberKind = -1;                 // -1 none chosen, 0 "1, 2, 3", 1 "a", 2 "A", 3 "I", 4 "i"
    QString start = QStringLiteral("1"); // the text of the first number field, as typed
    QString classAttribute;              // "" or ` class="name"`
    QString bulletPicture;
    QString items; // the items field, one item per line
};

// One option of a selection list as the grid holds it (typed, not trimmed).
struct Option {
    QString text;
    QString value;
    QString selectedMark; // "Выбран" or blank
    bool operator==(const Option &) const = default;
};

struct SelectList {
    QString name;
    QString visibleRows = QStringLiteral("1"); // the text of the visible rows field
    bool multiple = false;
    QString classAttribute;
    QList<Option> options;
};

// `<ul …>` or `<ol …>`, one `<li>` per line of the items, ending in the closing tag without a
// line break. CR LF line breaks.
QString build(const ItemList &list);
QString build(const SelectList &list);

// " class=\"name\"" for a chosen class name; empty for no name, the placeholder or "Нет класса".
QString classAttribute(const QString &chosen);

// The number a field text stands for in the visible rows rule: the text read as a whole
// number when it holds only digits and minus signs, else 1.
int visibleRowCount(const QString &text);

// Blanks, tabs and control characters at both ends removed; other white space (a no-break
// space) kept.
QString trimBlanks(const QString &text);

} // namespace listmarkup
