/*
 * Loads the toolbar layout from a key-value store file and answers lookups on it. The file holds a
 * tab list, one entry list per tab, a quick-bar list and one "|"-separated definition per button
 * id. load reads all of these in bulk mode, then number flattens the tabs and the quick bar into
 * numbered items and a command index. The editing methods write the store and call load again, so
 * the model is rebuilt after each change.
 */
#include "commands/core/toolbarmodel.h"

#include "foundation/jorverror.h"
#include "foundation/zkvstore.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kVersionKey = QStringLiteral("Версия");
const QString kIdKey = QStringLiteral("ID");
const QString kTabsKey = QStringLiteral("Вкладки");
const QString kQuickKey = QStringLiteral("БыстраяПанель");
const QString kBreak = QStringLiteral("\r\n");
// These markers stand for line breaks and bars inside a stored action, which would otherwise break
// its line or split its fields.
const QString kNextLine = QStringLiteral("#nxtln");
const QString kBar = QStringLiteral("#vrtdlm");

// The store's bulk mode ends on every way out.
struct Bulk {
    // The destructor ends bulk mode, so an exception thrown by a read still closes it.
    Bulk() { zkv::beginBulk(); }
    ~Bulk() { zkv::endBulk(); }
};

// The place of an entry in a stored list, read as the model reads it ("09" is button 9).
qsizetype indexOfEntry(const QStringList &parts, const ToolbarModel::Entry &entry) {
    // Entries are compared after parsing, so "09" finds button 9 and a separator "-9" does not
    // match button 9.
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (ToolbarModel::parseEntry(parts.at(i)) == entry)
            return i;
    return -1;
}

// "|" would shift the fields of a definition: a hint could end up as the action.
QString fieldText(QString text) {
    return text.replace(QLatin1Char('|'), QChar(0x00A6));
}

} // namespace

const QString ToolbarModel::kFile = QStringLiteral("Interface");

void ToolbarModel::clear() {
    m_version.clear();
    m_lastId = 0;
    m_tabs.clear();
    m_quick.clear();
    m_buttons.clear();
    m_items.clear();
    m_byCommand.clear();
}

void ToolbarModel::load() {
    // Clearing first means a missing file leaves an empty model rather than the previous one.
    clear();
    if (!QFileInfo::exists(zkv::filePath(m_file)))
        return;
    try {
        zkv::select(m_file);
        Bulk bulk;
        m_version = zkv::bulkRead(kVersionKey);
        m_lastId = zkv::bulkReadIntOr(kIdKey, 0);
        const auto entriesOf = [](const QString &value) {
            QList<Entry> entries;
            for (const QString &part : splitList(value))
                if (const auto entry = parseEntry(part))
                    entries << *entry;
            return entries;
        };
        // Each caption names a further key, built by tabKey, whose value is that tab's entry list.
        for (const QString &caption : splitList(zkv::bulkRead(kTabsKey)))
            m_tabs << Tab{caption, entriesOf(zkv::bulkRead(tabKey(caption)))};
        m_quick = entriesOf(zkv::bulkRead(kQuickKey));
        const auto readButtons = [this](const QList<Entry> &entries) {
            for (const Entry &entry : entries) {
                // A button placed on several tabs or on the quick bar is read once. An id with no
                // stored definition gets a default-constructed Button, whereas parseButton sets
                // defined.
                if (entry.separator || m_buttons.contains(entry.id))
                    continue;
                QString value;
                m_buttons.insert(entry.id, zkv::bulkRead(QString::number(entry.id), value)
                                               ? parseButton(value)
                                               : Button());
            }
        };
        for (const Tab &tab : std::as_const(m_tabs))
            readButtons(tab.entries);
        readButtons(m_quick);
    } catch (const JorvError &) {
        // A partly read model is cleared before the error is passed on, and number does not run.
        clear();
        throw;
    }
    number();
}

void ToolbarModel::number() {
    // Items are numbered by their place in m_items: tab entries come first in tab order, then the
    // quick bar with tab -1. This relies on load having cleared m_items and m_byCommand.
    const auto add = [this](const Entry &entry, int tab) {
        Item item;
        item.number = int(m_items.size());
        item.id = entry.id;
        item.separator = entry.separator;
        item.tab = tab;
        if (!entry.separator) {
            item.button = m_buttons.value(entry.id);
            item.lines = actionLines(decodeAction(item.button.action));
            // Each action line adds its command word, so one item can be found under several
            // commands, and a command that appears twice stores the same number twice.
            for (const QString &line : std::as_const(item.lines)) {
                item.commands << commandName(line);
                m_byCommand.insert(item.commands.last(), item.number);
            }
            item.hotkey = Hotkey::parse(item.button.hotkey);
        }
        m_items << item;
    };
    for (int t = 0; t < m_tabs.size(); ++t)
        for (const Entry &entry : std::as_const(m_tabs[t].entries))
            add(entry, t);
    for (const Entry &entry : std::as_const(m_quick))
        add(entry, -1);
}

const ToolbarModel::Item *ToolbarModel::item(int number) const {
    return number >= 0 && number < m_items.size() ? &m_items[number] : nullptr;
}

QStringList ToolbarModel::actionList() const {
    QStringList list;
    // The list has one entry per item, blank for separators, so an index equals the item number.
    // The actions stay in their encoded form.
    for (const Item &item : m_items)
        list << (item.separator ? QString() : item.button.action);
    return list;
}

QStringList ToolbarModel::hotkeyList() const {
    QStringList list;
    // Each entry is the stored hotkey followed by the item number: "4084" on item 12 gives
    // "408412".
    for (const Item &item : m_items)
        if (!item.separator && !item.button.hotkey.isEmpty())
            list << item.button.hotkey + QString::number(item.number);
    return list;
}

QList<int> ToolbarModel::numbersWithCommand(const QString &command) const {
    QList<int> numbers = m_byCommand.values(command);
    // Sorting and removing repeats collapses numbers that were stored more than once.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

int ToolbarModel::numberForHotkey(const Hotkey &hotkey) const {
    // When several items share a hotkey, the first one in numbering order wins.
    for (const Item &item : m_items)
        if (item.hotkey && *item.hotkey == hotkey)
            return item.number;
    return -1;
}

ButtonLocation ToolbarModel::findLocation(int id) const {
    ButtonLocation location;
    if (!QFileInfo::exists(zkv::filePath(m_file)))
        return location;
    zkv::select(m_file);
    Bulk bulk;
    const Entry wanted{id, false};
    // Reads the stored lists rather than the model. Tabs are searched before the quick bar, and an
    // id found nowhere leaves the location default-constructed.
    for (const QString &caption : splitList(zkv::bulkRead(kTabsKey))) {
        if (indexOfEntry(splitList(zkv::bulkRead(tabKey(caption))), wanted) >= 0) {
            location.place = QStringLiteral("TOOLBAR");
            location.tab = caption;
            return location;
        }
    }
    if (indexOfEntry(splitList(zkv::bulkRead(kQuickKey)), wanted) >= 0)
        location.place = QStringLiteral("BAR");
    return location;
}

bool ToolbarModel::deleteMove(int id, int direction) {
    if (!QFileInfo::exists(zkv::filePath(m_file)))
        return false;
    zkv::select(m_file);
    QStringList keys;
    for (const QString &caption : splitList(zkv::read(kTabsKey)))
        keys << tabKey(caption);
    keys << kQuickKey;
    const QString asButton = QString::number(id);
    for (const QString &key : std::as_const(keys)) {
        QStringList parts = splitList(zkv::read(key));
        // A button entry is looked for first, and a separator with the same id only if none is
        // found. Only the first list holding either one is changed.
        qsizetype at = indexOfEntry(parts, Entry{id, false});
        const bool separator = at < 0;
        if (separator)
            at = indexOfEntry(parts, Entry{id, true});
        if (at < 0)
            continue;
        // A negative direction deletes the entry, and only a deleted button also loses its
        // definition. Zero moves the entry one place earlier and a positive value one place later.
        // At either end the list is written back unchanged.
        if (direction < 0) {
            parts.removeAt(at);
            zkv::write(key, joinList(parts));
            if (!separator)
                zkv::remove(asButton);
        } else {
            const qsizetype other = direction == 0 ? at - 1 : at + 1;
            if (other >= 0 && other < parts.size())
                parts.swapItemsAt(at, other);
            zkv::write(key, joinList(parts));
        }
        load();
        return true;
    }
    return false;
}

std::optional<ButtonInfo> ToolbarModel::buttonInfo(int id) const {
    if (!QFileInfo::exists(zkv::filePath(m_file)))
        return std::nullopt;
    zkv::select(m_file);
    QString value;
    if (!zkv::read(QString::number(id), value))
        return std::nullopt;
    const Button button = parseButton(value);
    ButtonInfo info;
    info.caption = button.caption;
    info.hint = button.hint;
    info.image = button.image;
    info.action = decodeAction(button.action);
    // An empty stored hotkey is reported as "0000", the same text that saveButton writes for no
    // hotkey.
    info.hotkey = button.hotkey.isEmpty() ? QStringLiteral("0000") : button.hotkey;
    info.id = id;
    return info;
}

void ToolbarModel::saveButton(const ButtonInfo &info) {
    // Any text that parse rejects is stored as "0000".
    const QString hotkey = Hotkey::parse(info.hotkey) ? info.hotkey : QStringLiteral("0000");
    // Caption, hint and image go through fieldText, and the action through encodeAction, so none
    // of them can add a bar to the five fields.
    const QString value = QStringList{fieldText(info.caption), fieldText(info.hint),
                                      fieldText(info.image), encodeAction(info.action), hotkey}
                              .join(QLatin1Char('|'));
    zkv::select(m_file);
    zkv::write(QString::number(info.id), value);
    // The stored last id only grows: saving an id at or below it leaves the counter alone.
    if (info.id > zkv::readIntOr(kIdKey, 0))
        zkv::write(kIdKey, QString::number(info.id));
    load();
}

QString ToolbarModel::decodeAction(const QString &encoded) {
    return encoded.trimmed().replace(kNextLine, kBreak).replace(kBar, QStringLiteral("|"));
}

QString ToolbarModel::encodeAction(const QString &text) {
    QString result = text.trimmed();
    // The two-character break is replaced first, so "\r\n" becomes one marker instead of two.
    // "a\r\nb|c" becomes "a", kNextLine, "b", kBar, "c", which decodeAction turns back into the
    // original.
    result.replace(kBreak, kNextLine);
    result.replace(QLatin1Char('\r'), kNextLine);
    result.replace(QLatin1Char('\n'), kNextLine);
    return result.replace(QLatin1Char('|'), kBar);
}

QStringList ToolbarModel::actionLines(const QString &decoded) {
    QStringList lines;
    // Splitting on "\n" and chopping a trailing "\r" accepts both break styles, and empty lines
    // are dropped.
    for (QString line : decoded.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QString ToolbarModel::commandName(const QString &line) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? line : line.left(blank);
}

QStringList ToolbarModel::splitList(const QString &value) {
    QStringList parts;
    // Parts are trimmed and empty ones dropped, which also discards the empty part after
    // joinList's trailing bar.
    for (const QString &part : value.split(QLatin1Char('|'))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    return parts;
}

QString ToolbarModel::joinList(const QStringList &parts) {
    // Each part is followed by a bar, so {"1", "-2"} gives "1|-2|".
    QString value;
    for (const QString &part : parts)
        value += part + QLatin1Char('|');
    return value;
}

// Character by character, so that Cyrillic captions follow the same rule as Latin ones.
QString ToolbarModel::tabKey(const QString &caption) {
    QString upper = caption;
    for (QChar &c : upper)
        c = c.toUpper();
    // The caption "Main" gives the tab list key, "_" and "MAIN".
    return kTabsKey + QLatin1Char('_') + upper;
}

std::optional<ToolbarModel::Entry> ToolbarModel::parseEntry(const QString &text) {
    Entry entry;
    // A leading "-" marks a separator and the rest is the id: "-5" is separator 5, while "0", "-"
    // and "abc" give nothing.
    entry.separator = text.startsWith(QLatin1Char('-'));
    bool ok = false;
    entry.id = (entry.separator ? text.mid(1) : text).toInt(&ok);
    if (!ok || entry.id <= 0)
        return std::nullopt;
    return entry;
}

QString ToolbarModel::entryText(const Entry &entry) {
    return (entry.separator ? QStringLiteral("-") : QString()) + QString::number(entry.id);
}

ToolbarModel::Button ToolbarModel::parseButton(const QString &value) {
    const QStringList fields = value.split(QLatin1Char('|'));
    // Missing fields read as empty, and any past the fifth are ignored.
    const auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    Button button;
    button.defined = true;
    button.caption = field(0);
    button.hint = field(1);
    button.image = field(2);
    button.action = field(3);
    button.hotkey = field(4);
    return button;
}
