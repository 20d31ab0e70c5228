/*
 * Keeps one static table of the "Program" store's keys, each with its kind, its shipped text and,
 * for some numbers, an allowed range. The static lookups and every getter go through find() on
 * that table. Getters call stored(), which takes the raw text from m_snapshot while beginRead()
 * has one open and otherwise reads the store for that key. They then convert the text through
 * flagOf, numberOf or colourOf, falling back to the shipped text. editorLook() builds the whole
 * look from one readTable() pass. Setters normalise line breaks and write only on a change. They
 * keep an open snapshot in step and announce the key, with a second signal for look keys.
 */
#include "foundation/programsettings.h"

#include "foundation/jorverror.h"
#include "foundation/textutil.h"
#include "foundation/zkvstore.h"

#include <limits>

namespace {

using Kind = ProgramSettings::Kind;

// One row of the table. low and high bound only Number values and default to the full int range,
// so a row that leaves them out accepts any integer.
struct Entry {
    const char *key;
    Kind kind;
    const char *shipped;
    int low = std::numeric_limits<int>::min();
    int high = std::numeric_limits<int>::max();
};

// In the order of the shipped file.
const Entry kTable[] = {
    {"LEFT", Kind::Number, "95"},
    {"TOP", Kind::Number, "250"},
    {"WIDTH", Kind::Number, "1155"},
    {"HEIGHT", Kind::Number, "558"},
    {"WINDOWSTATE", Kind::Text, "MAXIMIZED"},
    {"SCROLL_ONLYVERTICAL", Kind::Flag, "0"},
    {"RECENTLEN", Kind::Number, "15"},
    // Beyond these the editor draws nothing readable.
    {"FONTSIZE", Kind::Number, "10", 1, 200},
    {"BACKGROUNDCOLOR", Kind::Colour, "$00EAEEE8"},
    {"CURLINECOLOR", Kind::Colour, "$00DBE3D7"},
    {"SELBG", Kind::Colour, "$00D0C1AC"},
    {"SCOBBG", Kind::Colour, "clYellow"},
    {"SCOBLIGHT", Kind::Flag, "1"},
    {"2QUOTES", Kind::Flag, "1"},
    {"CARETENDSTR", Kind::Flag, "1"},
    {"TABSIZE", Kind::Number, "4", 1, 64},
    {"TABTOSPACES", Kind::Flag, "0"},
    {"CL3TO6", Kind::Flag, "1"},
    {"RESERVE", Kind::Flag, "1"},
    {"SAVEBOOKMARKS", Kind::Flag, "1"},
    {"HELPLOG", Kind::Flag, "1"},
    {"WELCOMSCREEN", Kind::Flag, "0"},
    {"FOLDERSPANEL", Kind::Flag, "1"},
    {"DOCCLOSEBUT", Kind::Flag, "1"},
    {"SYSBROWSPATH", Kind::Text, ""},
    {"BROWSERS", Kind::Text, ""},
    {"BRPANEL", Kind::Flag, "1"},
    {"BROWSPAN_HEIGHT", Kind::Number, "300"},
    {"RUNPANELHEIGHT", Kind::Number, "209"},
    {"REFRESH_OTHERDOC", Kind::Flag, "1"},
    {"XHTML", Kind::Flag, "1"},
    {"FINDWORDS", Kind::Text, ""},
    {"REPLACEWORDS", Kind::Text, ""},
    {"FONT_ALTFONTS", Kind::Text, "Arial,Tahoma"},
    {"SEOURLS", Kind::Text, ""},
    {"NOHELPJORVAUTHOR", Kind::Flag, "0"},
    {"STARTCOUNT", Kind::Number, "1230"},
    {"OPENED_DOCS", Kind::Text, ""},
    {"REDACTING_DOC", Kind::Text, ""},
};

// The keys announce() treats as part of the editor look. They must match the keys editorLook()
// reads, or a change to one would not raise editorLookChanged().
const char *const kLookKeys[] = {
    "BACKGROUNDCOLOR", "CURLINECOLOR",        "SELBG",      "FONTSIZE", "TABSIZE",
    "TABTOSPACES",     "SCROLL_ONLYVERTICAL", "CARETENDSTR"};

const QString kProgram = QStringLiteral("Program");

// Linear scan with exact, case-sensitive comparison; null for a key outside the table, which
// callers turn into Text kind and an empty default.
const Entry *find(const QString &key) {
    for (const Entry &e : kTable)
        if (key == QLatin1String(e.key))
            return &e;
    return nullptr;
}

// The stored text as the store gives it back, so that an unchanged value is seen as one.
QString withCrLfBreaks(QString text) {
    // CR LF is folded to LF first so the last step cannot double it: "a\r\nb\rc" becomes "a\nb\nc"
    // and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

bool flagOf(const QString &key, const std::optional<QString> &value) {
    // A missing value falls back to the shipped text before trimming; a key outside the table has
    // an empty default, which textToBool reads as false.
    return textutil::textToBool(value.value_or(ProgramSettings::defaultValue(key)).trimmed());
}

// A value that is not an integer, or lies outside the row's range, gives the shipped value rather
// than a clamped one: FONTSIZE "500" is above 200, so 10 is returned.
int numberOf(const QString &key, const std::optional<QString> &value) {
    const Entry *e = find(key);
    // Without a row there is no range to check, and the empty default of an unknown key converts
    // to 0.
    if (value)
        if (const std::optional<int> n = zkv::toInt(*value))
            if (!e || (*n >= e->low && *n <= e->high))
                return *n;
    return ProgramSettings::defaultValue(key).toInt();
}

// An unparsable stored value gives the shipped one, and 0 when that cannot be parsed either, as
// with an empty default.
quint32 colourOf(const QString &key, const std::optional<QString> &value) {
    if (value)
        if (const std::optional<quint32> c = EditorLook::parseColour(*value))
            return *c;
    return EditorLook::parseColour(ProgramSettings::defaultValue(key)).value_or(0);
}

// Every key of the table present in the file, in one read; nothing when it cannot be read.
QHash<QString, QString> readTable(QString *error) {
    QHash<QString, QString> values;
    try {
        // endBulk() sits after the try, so it runs on the success path and after a caught store
        // error alike.
        zkv::select(kProgram);
        zkv::beginBulk();
        for (const Entry &e : kTable) {
            QString value;
            const QString key = QLatin1String(e.key);
            if (zkv::bulkRead(key, value))
                values.insert(key, value);
        }
    } catch (const JorvError &e) {
        // Values read before the failure are dropped, so a caller never sees part of the file
        // mixed with shipped values.
        values.clear();
        if (error)
            *error = e.message();
    }
    zkv::endBulk();
    return values;
}

} // namespace

ProgramSettings::ProgramSettings(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("ProgramSettings"));
}

ProgramSettings *ProgramSettings::instance() {
    // Function-local static: made on the first call and kept until the program ends.
    static ProgramSettings settings;
    return &settings;
}

QStringList ProgramSettings::keys() {
    QStringList out;
    for (const Entry &e : kTable)
        out << QLatin1String(e.key);
    return out;
}

bool ProgramSettings::isKnown(const QString &key) {
    return find(key) != nullptr;
}

ProgramSettings::Kind ProgramSettings::kind(const QString &key) {
    const Entry *e = find(key);
    return e ? e->kind : Kind::Text;
}

QString ProgramSettings::defaultValue(const QString &key) {
    const Entry *e = find(key);
    return e ? QString::fromLatin1(e->shipped) : QString();
}

bool ProgramSettings::isEditorLookKey(const QString &key) {
    for (const char *k : kLookKeys)
        if (key == QLatin1String(k))
            return true;
    return false;
}

std::optional<QString> ProgramSettings::stored(const QString &key) const {
    // The snapshot holds only table keys, so a key outside the table is still read from the store
    // while a read is open. A table key absent from the snapshot is absent from the file and gives
    // nullopt without touching the store.
    if (m_snapshot && isKnown(key)) {
        const auto it = m_snapshot->constFind(key);
        if (it == m_snapshot->constEnd())
            return std::nullopt;
        return *it;
    }
    // Without a snapshot each call reads the one key anew, so a value written by another writer
    // shows at once.
    try {
        zkv::select(kProgram);
        QString value;
        if (zkv::read(key, value))
            return value;
    } catch (const JorvError &) {
        // Unreadable reads as missing; the callers that must say so use beginRead().
    }
    return std::nullopt;
}

bool ProgramSettings::flag(const QString &key) const {
    return flagOf(key, stored(key));
}

int ProgramSettings::number(const QString &key) const {
    return numberOf(key, stored(key));
}

QString ProgramSettings::text(const QString &key) const {
    return stored(key).value_or(defaultValue(key));
}

quint32 ProgramSettings::colour(const QString &key) const {
    return colourOf(key, stored(key));
}

EditorLook ProgramSettings::editorLook(QString *error) const {
    // One read of the file for the whole look, unless a read is open already.
    const QHash<QString, QString> read = m_snapshot ? *m_snapshot : readTable(error);
    const auto value = [&read](const QString &key) -> std::optional<QString> {
        const auto it = read.constFind(key);
        return it == read.constEnd() ? std::nullopt : std::optional<QString>(*it);
    };
    const auto colourKey = [&](const char *key) {
        return colourOf(QLatin1String(key), value(QLatin1String(key)));
    };
    const auto numberKey = [&](const char *key) {
        return numberOf(QLatin1String(key), value(QLatin1String(key)));
    };
    const auto flagKey = [&](const char *key) {
        return flagOf(QLatin1String(key), value(QLatin1String(key)));
    };
    EditorLook look;
    look.background = colourKey("BACKGROUNDCOLOR");
    look.currentLine = colourKey("CURLINECOLOR");
    look.selectionBackground = colourKey("SELBG");
    look.fontSize = numberKey("FONTSIZE");
    look.tabSize = numberKey("TABSIZE");
    look.tabsToSpaces = flagKey("TABTOSPACES");
    // wordWrap takes the SCROLL_ONLYVERTICAL flag unchanged.
    look.wordWrap = flagKey("SCROLL_ONLYVERTICAL");
    look.caretWithinLine = flagKey("CARETENDSTR");
    return look;
}

bool ProgramSettings::beginRead(QString *error) {
    QString problem;
    // Replaces any earlier snapshot. On failure it is an empty hash rather than none, so until
    // endRead() every table key reads as missing and gives its shipped value.
    m_snapshot = readTable(&problem);
    if (error)
        *error = problem;
    // Success is judged by readTable() having left no message.
    return problem.isEmpty();
}

void ProgramSettings::endRead() {
    // After this the getters go back to one store read per call.
    m_snapshot.reset();
}

void ProgramSettings::setText(const QString &key, const QString &value) {
    // Compared after normalisation, so a value that differs from the stored one only in its line
    // breaks writes nothing and raises no signal. Store errors are not caught here and reach the
    // caller.
    const QString text = withCrLfBreaks(value);
    zkv::select(kProgram);
    QString old;
    if (zkv::read(key, old) && old == text)
        return;
    zkv::write(key, text);
    // Keeps an open read consistent with what was just written; keys outside the table are never
    // held in it.
    if (m_snapshot && isKnown(key))
        m_snapshot->insert(key, text);
    announce(key);
}

void ProgramSettings::setFlag(const QString &key, bool on) {
    setText(key, textutil::boolToText(on));
}

void ProgramSettings::setNumber(const QString &key, int value) {
    setText(key, QString::number(value));
}

void ProgramSettings::setColour(const QString &key, quint32 colour) {
    // Zero-padded to eight hexadecimal digits: 0xEAEEE8 becomes "$00EAEEE8".
    setText(key, QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper());
}

void ProgramSettings::remove(const QString &key) {
    zkv::select(kProgram);
    // Removing a key that is not there writes nothing and announces nothing.
    if (!zkv::hasKey(key))
        return;
    zkv::remove(key);
    if (m_snapshot)
        m_snapshot->remove(key);
    announce(key);
}

void ProgramSettings::announce(const QString &key) {
    // changed() goes first for every key; editorLookChanged() follows only for look keys.
    emit changed(key);
    if (isEditorLookKey(key))
        emit editorLookChanged();
}
