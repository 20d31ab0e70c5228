/*
 * Checks the program's settings files for damage. It decodes each file the way the store does and
 * collects its "[key]value" lines into a Lines record. problemOf applies the general checks first
 * and then the kind-specific ones for the toolbar and style reference files. repairFolder walks
 * the five kinds in a fixed order. For each damaged file it first renames it to a free ".broken"
 * name and only then writes the shipped copy atomically, giving one Russian message per damaged
 * file. A file that is missing, cannot be opened or shows no problem is passed over without a
 * message.
 */
#include "foundation/settingsrepair.h"

#include "foundation/atomicwrite.h"
#include "foundation/cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace settingsrepair {

namespace {

// What the checks need from one file; parse() fills it in a single pass.
struct Lines {
    bool blank = true;              // nothing but white space
    bool anyKeyValue = false;       // at least one "[key]value" line
    QStringList keys;               // in file order, as stored
    // On a duplicate key the first value wins, while keys keeps every occurrence for the
    // order-based style check.
    QHash<QString, QString> values; // first line of each key
};

// Read as the settings store reads: a byte-order mark means UTF-8, else Windows-1251.
Lines parse(const QByteArray &bytes) {
    static const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");
    // The mark is cut off before UTF-8 decoding so it does not become part of the first key.
    const QString text =
        bytes.startsWith(kBom) ? QString::fromUtf8(bytes.mid(kBom.size())) : cp1251::decode(bytes);
    Lines lines;
    lines.blank = text.trimmed().isEmpty();
    // Split on LF with a trailing CR dropped, so CR LF and LF files parse alike; lines not
    // starting with '[' are ignored.
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const QStringView l = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (!l.startsWith(u'['))
            continue;
        const qsizetype close = l.indexOf(u']');
        // The line starts with '[', so close is either -1 or at least 1. Only a line with no ']'
        // is dropped; "[]x" passes with an empty key.
        if (close < 1)
            continue;
        lines.anyKeyValue = true;
        const QString key = l.mid(1, close - 1).toString();
        lines.keys << key;
        if (!lines.values.contains(key))
            lines.values.insert(key, l.mid(close + 1).toString());
    }
    return lines;
}

// Splits on '|', trims and drops empty parts: " 3| |-|7 " gives "3", "-", "7".
QStringList listParts(const QString &value) {
    QStringList parts;
    for (const QString &part : value.split(u'|')) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    return parts;
}

// Upper-cases each UTF-16 unit on its own, without the locale.
QString upper(QString text) {
    for (QChar &c : text)
        c = c.toUpper();
    return text;
}

// The toolbar: the list of tabs, at least one button somewhere, and a definition for every
// button a tab or the quick panel shows. A file cut short loses the definitions first.
QString toolbarProblem(const Lines &lines) {
    const QString tabsKey = QStringLiteral("Вкладки");
    const QStringList tabs = listParts(lines.values.value(tabsKey));
    if (tabs.isEmpty())
        return QStringLiteral("нет списка вкладок панели инструментов");
    QStringList lists;
    // Each tab's button list is under the tab list key, '_' and the upper-cased tab name; a
    // missing one reads as empty and adds no buttons.
    for (const QString &tab : tabs)
        lists << lines.values.value(tabsKey + u'_' + upper(tab));
    lists << lines.values.value(QStringLiteral("БыстраяПанель"));
    bool anyButton = false;
    for (const QString &list : std::as_const(lists)) {
        for (const QString &part : listParts(list)) {
            // Separators ('-' parts), non-numbers and ids of zero or below are skipped. A button
            // counts when its number is itself a key.
            if (part.startsWith(u'-'))
                continue;
            bool ok = false;
            const int id = part.toInt(&ok);
            if (!ok || id <= 0)
                continue;
            anyButton = true;
            // The first button without a definition ends the check, naming its id.
            if (!lines.values.contains(QString::number(id)))
                return QStringLiteral("нет описания кнопки %1: файл обрезан или испорчен").arg(id);
        }
    }
    if (!anyButton)
        return QStringLiteral("на панели инструментов нет ни одной кнопки");
    return {};
}

// The style reference: at least one group that holds a property.
QString styleHelpProblem(const Lines &lines) {
    // A group opens at a key whose first character is none of - = ? !, and the check passes at the
    // first '-' key after an open group. Keys "A", "-b" pass; "-b", "A" fail because the '-' key
    // comes before any group.
    bool inGroup = false;
    for (const QString &key : lines.keys) {
        if (key.isEmpty())
            continue;
        const QChar kind = key.front();
        if (kind == u'-' && inGroup)
            return {};
        if (kind != u'-' && kind != u'=' && kind != u'?' && kind != u'!')
            inGroup = true;
    }
    return QStringLiteral("нет ни одного раздела со свойствами");
}

// A free name beside the file for the kept copy.
QString keptName(const QString &path) {
    // Tries ".broken", then ".2.broken", ".3.broken" and so on, taking the first name no file has.
    QString name = path + QStringLiteral(".broken");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = path + QStringLiteral(".%1.broken").arg(n);
    return name;
}

QString quoted(const QString &path) {
    return QStringLiteral("«") + QDir::toNativeSeparators(path) + QStringLiteral("»");
}

} // namespace

QString fileName(Kind kind) {
    switch (kind) {
    case Kind::Program:
        return QStringLiteral("Program.ZKV");
    case Kind::Interface:
        return QStringLiteral("Interface.ZKV");
    case Kind::StyleHelp:
        return QStringLiteral("StyleHelp.ZKV");
    case Kind::Recent:
        return QStringLiteral("Recent.ZKV");
    case Kind::Running:
        return QStringLiteral("Running.ZKV");
    }
    return {};
}

QString problemOf(Kind kind, const QByteArray &bytes) {
    const Lines lines = parse(bytes);
    // The program itself leaves the recent list and the heartbeat empty: that is their
    // starting state, not damage.
    const bool emptyIsFine = kind == Kind::Recent || kind == Kind::Running;
    // Blank means only white space, checked before the key/value test so the two cases get
    // different messages.
    if (lines.blank)
        return emptyIsFine ? QString() : QStringLiteral("файл пуст");
    if (!lines.anyKeyValue)
        return QStringLiteral("в файле нет ни одной строки вида [ключ]значение");
    switch (kind) {
    case Kind::Interface:
        return toolbarProblem(lines);
    case Kind::StyleHelp:
        return styleHelpProblem(lines);
    case Kind::Program:
    case Kind::Recent:
    case Kind::Running:
        break;
    }
    return {};
}

QStringList repairFolder(const QString &folder, const QString &defaultsFolder) {
    QStringList messages;
    const QDir dir(folder);
    const QDir defaults(defaultsFolder);
    for (const Kind kind :
         {Kind::Program, Kind::Interface, Kind::StyleHelp, Kind::Recent, Kind::Running}) {
        const QString path = dir.filePath(fileName(kind));
        QFile file(path);
        // A missing or unreadable file is passed over with no message.
        if (!file.exists() || !file.open(QIODevice::ReadOnly))
            continue;
        const QString problem = problemOf(kind, file.readAll());
        file.close();
        if (problem.isEmpty())
            continue;
        const QString kept = keptName(path);
        // The rename comes first so the damaged bytes survive. If it fails, nothing is written
        // over the file.
        if (!QFile::rename(path, kept)) {
            messages << QStringLiteral("Файл настроек %1 испорчен (%2), но сохранить его копию не "
                                       "удалось; файл оставлен как есть.")
                            .arg(quoted(path), problem);
            continue;
        }
        QFile shipped(defaults.filePath(fileName(kind)));
        // Without a shipped copy the file is left missing.
        if (!shipped.open(QIODevice::ReadOnly)) {
            messages << QStringLiteral("Файл настроек %1 испорчен (%2). Он сохранён как %3, "
                                       "программа заводит этот файл заново.")
                            .arg(quoted(path), problem, quoted(kept));
            continue;
        }
        // Written atomically, so a failed write leaves no half-written file.
        const atomicwrite::Result written = atomicwrite::writeFile(path, shipped.readAll());
        if (written.ok)
            messages << QStringLiteral("Файл настроек %1 испорчен (%2). Он сохранён как %3, "
                                       "вместо него взят файл по умолчанию.")
                            .arg(quoted(path), problem, quoted(kept));
        else
            messages << QStringLiteral("Файл настроек %1 испорчен (%2). Он сохранён как %3, "
                                       "но записать файл по умолчанию не удалось: %4.")
                            .arg(quoted(path), problem, quoted(kept), written.reason);
    }
    return messages;
}

} // namespace settingsrepair
