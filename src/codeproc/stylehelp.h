#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The CSS reference of StyleHelp.ZKV: groups of properties, each with the values it takes and
// a few information lines. Only the keys of the file matter, read in file order; the first
// character of a key tells its kind.
class StyleHelp {
public:
    // Values that stand for an input instead of a literal text.
    enum class Placeholder { None, Multi, String, Numeric, Color, Font, Border, Url };

    struct Entry {
        enum class Kind { Value, Hint, Note };
        Kind kind = Kind::Value;
        QString text; // a value's literal text, or the information line
        Placeholder placeholder = Placeholder::None;
        int keyIndex = 0; // position of the key in the file, for unique item names
    };
    struct Property {
        QString name;
        int keyIndex = 0;
        std::vector<Entry> entries; // values, hints and notes in file order
    };
    struct Group {
        QString caption;
        int keyIndex = 0;
        std::vector<Property> properties;
    };

    // Builds the reference from keys in file order. Empty keys are skipped, and so are a
    // property before any group and a value, hint or note before any property of its group.
    static StyleHelp fromKeys(const QStringList &keys);

    // Reads StyleHelp.ZKV of the program folder. A missing or unreadable file gives an empty
    // reference (error, when not null, receives why it could not be read).
    static StyleHelp load(QString *error = nullptr);

    const std::vector<Group> &groups() const { return m_groups; }
    bool isEmpty() const { return m_groups.empty(); }
    // The first property of that name, or nullptr.
    const Property *property(const QString &name) const;

    // The placeholder a value key names ("=numeric" and so on, without its "="), or None.
    static Placeholder placeholderOf(const QString &value);
    // The caption of a placeholder in the reference menu ("численное_значение"); empty for
    // None.
    static QString menuCaption(Placeholder placeholder);
    // Its caption in the quick CSS tree ("...ввести_число"); empty where the tree leaves the
    // placeholder out (Multi, String) and for None.
    static QString treeCaption(Placeholder placeholder);
    // A value's caption in the menu: its text, or the placeholder's caption.
    static QString menuCaption(const Entry &entry);

private:
    std::vector<Group> m_groups;
};
