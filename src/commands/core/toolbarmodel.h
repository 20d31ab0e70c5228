#pragma once

#include "commands/core/buttoninfo.h"
#include "commands/core/buttonlocation.h"
#include "commands/core/hotkey.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The toolbar definition file (Interface.ZKV) decoded: tabs, quick panel, button
// definitions, and the numbered items that a build turns into controls. The file is the
// single source of truth: every change is written to it first and the model is then read
// back from it, so the two never drift apart.
class ToolbarModel {
public:
    // One entry of a tab or of the quick panel: a button id or a separator.
    struct Entry {
        int id = 0;
        bool separator = false;
        bool operator==(const Entry &other) const = default;
    };

    struct Tab {
        QString caption;
        QList<Entry> entries;
    };

    // A button definition; defined is false when the file has no key for the id.
    struct Button {
        bool defined = false;
        QString caption;
        QString hint;
        QString image;
        QString action; // still encoded
        QString hotkey;
    };

    // A numbered entry of the built toolbar: every tab entry, then every quick panel entry.
    struct Item {
        int number = 0;
        int id = 0;
        bool separator = false;
        int tab = -1; // -1: the quick panel
        Button button;
        // The command strings of the decoded action, and the command name of each, kept so
        // that state updates never decode again.
        QStringList lines;
        QStringList commands;
        std::optional<Hotkey> hotkey;
    };

    static const QString kFile; // "Interface"

    explicit ToolbarModel(const QString &file = kFile) : m_file(file) {}

    // Reads the whole definition with one bulk read. A missing file or keys give an empty
    // toolbar; an unreadable file throws JorvError (and leaves the model empty).
    void load();

    QString file() const { return m_file; }
    QString version() const { return m_version; }
    int lastId() const { return m_lastId; }
    const QList<Tab> &tabs() const { return m_tabs; }
    const QList<Entry> &quickPanel() const { return m_quick; }
    Button button(int id) const { return m_buttons.value(id); }
    const QList<Item> &items() const { return m_items; }
    const Item *item(int number) const;
    // The still-encoded action per button number ("" for a separator).
    QStringList actionList() const;
    // For every button with a hotkey field: the field followed by the button number.
    QStringList hotkeyList() const;
    // Button numbers whose action has a line with exactly this command name.
    QList<int> numbersWithCommand(const QString &command) const;
    // The first button number with this hotkey, or -1.
    int numberForHotkey(const Hotkey &hotkey) const;

    // Operations on the file; each reads the file as it is now, writes the change and
    // loads the model again.
    ButtonLocation findLocation(int id) const;
    // direction -1 deletes the entry (and a button's key), 0 moves it towards the start of
    // its list, 1 towards the end. False when the id is on no list.
    bool deleteMove(int id, int direction);
    // The definition of a button for editing; nullopt when the file has no such key.
    std::optional<ButtonInfo> buttonInfo(int id) const;
    // Writes a button definition under info.id.
    void saveButton(const ButtonInfo &info);

    // The encodings of the file.
    static QString decodeAction(const QString &encoded);
    static QString encodeAction(const QString &text);
    // The command strings of a decoded action, empty lines left out.
    static QStringList actionLines(const QString &decoded);
    // The command name of a command string: everything before the first blank.
    static QString commandName(const QString &line);
    // A "|"-terminated list split into its trimmed, non-empty parts.
    static QStringList splitList(const QString &value);
    static QString joinList(const QStringList &parts);
    static QString tabKey(const QString &caption);
    static std::optional<Entry> parseEntry(const QString &text);
    static QString entryText(const Entry &entry);
    static Button parseButton(const QString &value);

private:
    void clear();
    void number();

    QString m_file;
    QString m_version;
    int m_lastId = 0;
    QList<Tab> m_tabs;
    QList<Entry> m_quick;
    QHash<int, Button> m_buttons;
    QList<Item> m_items;
    QMultiHash<QString, int> m_byCommand;
};
