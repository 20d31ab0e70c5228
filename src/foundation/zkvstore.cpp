/*
 * Keeps settings as lines "[key]value", with key and value escaped by escape, in a process-wide
 * current file chosen by select. Each read loads the whole file through load, which decodes UTF-8
 * after a byte-order mark and Windows-1251 otherwise, and splits it into lines; each change edits
 * that line list and writes it back whole through save and the atomic write. beginBulk keeps one
 * loaded snapshot that the bulk reads use until endBulk; plain reads and all changes ignore it, so
 * a change made inside a bulk block is not seen by the bulk reads.
 */
#include "foundation/zkvstore.h"

#include "foundation/atomicwrite.h"
#include "foundation/cp1251.h"
#include "foundation/jorverror.h"
#include "foundation/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <limits>
#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// Process-wide: the store is used from the user-interface thread only.
QString g_current;
// Set by beginBulk, emptied by endBulk; calling beginBulk again replaces the snapshot.
std::optional<QStringList> g_bulk;

QString quoted(const QString &path) {
    return QStringLiteral("«") + QDir::toNativeSeparators(path) + QStringLiteral("»");
}

// CR, LF and CR LF each end a line; a break at the very end does not start another line.
QStringList splitLines(const QString &text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Throws when no file is selected or it cannot be opened; an empty file yields an empty list.
QStringList load() {
    if (g_current.isEmpty())
        throw JorvError(JorvError::Kind::FileOpen, QStringLiteral("Файл настроек не выбран."));
    QFile file(g_current);
    if (!file.open(QIODevice::ReadOnly))
        throw JorvError(
            JorvError::Kind::FileOpen,
            QStringLiteral("Не удалось открыть файл настроек %1.").arg(quoted(g_current)));
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith(kBom))
        return splitLines(QString::fromUtf8(QByteArrayView(bytes).sliced(kBom.size())));
    return splitLines(cp1251::decode(bytes));
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    const atomicwrite::Result result = atomicwrite::writeFile(path, bytes);
    if (!result.ok)
        throw JorvError(JorvError::Kind::FileWrite,
                        QStringLiteral("Не удалось записать файл настроек %1: %2.")
                            .arg(quoted(path), result.reason));
}

// Windows-1251 unless that would lose a character or make the file look like UTF-8 to the
// next reader; then UTF-8 with a byte-order mark.
void save(const QStringList &lines) {
    // Every line, the last included, is followed by CR LF; the reserve counts two extra characters
    // per line for it. A trailing empty line thus survives: a and an empty line are written as
    // "a\r\n\r\n" and split back the same.
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += kCrLf;
    }
    if (cp1251::canEncodeAll(text)) {
        const QByteArray bytes = cp1251::encode(text);
        // Windows-1251 bytes that happen to begin with the three mark bytes would be decoded as
        // UTF-8 by load, so such text also goes out as UTF-8.
        if (!bytes.startsWith(kBom)) {
            writeBytes(g_current, bytes);
            return;
        }
    }
    writeBytes(g_current, kBom + text.toUtf8());
}

// Removes at most one empty line, the last.
void dropTrailingEmpty(QStringList &lines) {
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
}

// A single trailing empty line is not counted as an entry, so the index checks of remove,
// removeAt, keyAt and valueAt never reach it.
qsizetype countOf(const QStringList &lines) {
    return !lines.isEmpty() && lines.last().isEmpty() ? lines.size() - 1 : lines.size();
}

// A case-sensitive prefix match on the escaped key in brackets; the first matching line wins, so a
// later line with the same key is never found.
qsizetype indexOfKey(const QStringList &lines, const QString &key) {
    const QString search = QLatin1Char('[') + zkv::escape(key) + QLatin1Char(']');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith(search))
            return i;
    return -1;
}

// The text after the last "]" among all characters but the final one.
QString valuePart(const QString &line) {
    // Example: "[k]a]" gives "a]", because the search for "]" starts at the last character but
    // one. A line shorter than two characters, or with no "]" before its last character, gives an
    // empty value.
    if (line.size() < 2)
        return QString();
    const qsizetype close = line.lastIndexOf(QLatin1Char(']'), line.size() - 2);
    return close < 0 ? QString() : line.mid(close + 1);
}

// value is left as it was when the key is missing.
bool readFrom(const QStringList &lines, const QString &key, QString &value) {
    const qsizetype index = indexOfKey(lines, key);
    if (index < 0)
        return false;
    value = zkv::unescape(valuePart(lines.at(index)));
    return true;
}

// Decimal integer: blanks around it are ignored, then an optional "-" or "+" and one or more
// ASCII digits, within the range of int. Nothing else (no hex, no thousands separators, no
// other scripts' digits), so a hand-edited typo is reported rather than half-read.
std::optional<int> parseInt(const QString &text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i >= t.size())
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // The magnitude may reach one past the int maximum so that "-2147483648" parses; stopping
        // there also keeps long digit strings from overflowing qint64.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    const qint64 result = negative ? -magnitude : magnitude;
    // "2147483648" and "+2147483648" reach this check and are refused.
    if (result > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(result);
}

// A missing key gives def; a present value that is not an integer, the empty one included, throws
// Conversion naming the value, key and file.
int readIntFrom(const QStringList &lines, const QString &key, int def) {
    QString value;
    if (!readFrom(lines, key, value))
        return def;
    if (const auto number = parseInt(value))
        return *number;
    throw JorvError(JorvError::Kind::Conversion,
                    QStringLiteral("Значение «%1» ключа «%2» в файле настроек %3 не является "
                                   "целым числом.")
                        .arg(value, key, quoted(g_current)));
}

// The value never throws, but load still throws when the file cannot be opened.
int readIntOrFrom(const QStringList &lines, const QString &key, int def) {
    QString value;
    if (!readFrom(lines, key, value))
        return def;
    return parseInt(value).value_or(def);
}

// A lone CR or LF inside a value would end its line in the file, cutting the value and
// shifting every entry after it; as CR LF it is escaped like any other break.
QString withCrLfBreaks(const QString &text) {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // Example: "a\rb\nc" becomes "a\r\nb\r\nc"; escape then replaces each CR LF as a
            // whole.
            out += kCrLf;
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Bulk reads outside a bulk block read the file itself instead of failing.
QStringList bulkLines() {
    // Returns a copy of the snapshot, so reads never change it.
    return g_bulk ? *g_bulk : load();
}

// Applies the pairs in array order, replacing column from by column to; escape and unescape both
// walk the rows top to bottom.
QString replaceAll(QString text, const QString (&pairs)[5][2], int from, int to) {
    for (const auto &pair : pairs)
        text.replace(pair[from], pair[to]);
    return text;
}

const QString kEscapes[5][2] = {
    {QStringLiteral("["), QStringLiteral("#lftsqrbrckt")},
    {QStringLiteral("]"), QStringLiteral("#rghtsqrbrckt")},
    {QStringLiteral("\r\n"), QStringLiteral("#tsnwstng")},
    {QStringLiteral("#13"), QStringLiteral("#13tsnwstng")},
    {QStringLiteral("#10"), QStringLiteral("#10tsnwstng")},
};

// Per-character upper case keeps lengths equal; indexOfValue uses it for a case-insensitive
// comparison.
QString upper(QString text) {
    for (QChar &c : text)
        c = c.toUpper();
    return text;
}

// Removes an extension: everything from the last "." of the file name on.
QString withoutExtension(const QString &name) {
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? name.left(dot) : name;
}

// Takes the name as given, with no folder or extension handling, unlike filePath.
QString plainPath(const QString &name) {
    return programfolder::path() + name + QStringLiteral(".ZKV");
}

} // namespace

// Example: "opts.ini" gives the program folder followed by "opts.ZKV"; a name with a forward slash
// keeps its own folder, "c:/x/opts" giving "c:/x/opts.ZKV".
QString zkv::filePath(const QString &name) {
    const QString stem = withoutExtension(name) + QStringLiteral(".ZKV");
    if (name.contains(QLatin1Char('/')))
        return stem;
    return programfolder::path() + stem;
}

QString zkv::currentFile() {
    return g_current;
}

// QString::replace scans left to right and resumes after each inserted text, as the stored
// format requires.
QString zkv::escape(const QString &text) {
    return replaceAll(text, kEscapes, 0, 1);
}

QString zkv::unescape(const QString &text) {
    return replaceAll(text, kEscapes, 1, 0);
}

// g_current changes even when creating the file fails. A missing file is created empty with
// NewOnly; if creation fails but the file exists by then, no error is raised.
void zkv::select(const QString &name) {
    g_current = zkv::filePath(name);
    if (QFileInfo::exists(g_current))
        return;
    const QString folder = QFileInfo(g_current).absolutePath();
    QFile file(g_current);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (!QFileInfo::exists(g_current))
            throw JorvError(
                JorvError::Kind::FileCreate,
                QStringLiteral("Не удалось создать файл настроек %1.").arg(quoted(g_current)));
    }
}

bool zkv::exists(const QString &name) {
    return QFileInfo::exists(plainPath(name));
}

bool zkv::read(const QString &key, QString &value) {
    return readFrom(load(), key, value);
}

// A missing key and an empty value both give an empty string.
QString zkv::read(const QString &key) {
    QString value;
    zkv::read(key, value);
    return value;
}

int zkv::readInt(const QString &key, int def) {
    return readIntFrom(load(), key, def);
}

int zkv::readIntOr(const QString &key, int def) {
    return readIntOrFrom(load(), key, def);
}

// Replaces the first entry of key in place or appends one. The trailing empty line is dropped
// first so an appended entry does not land after it; the second call removes one more empty line
// that may still be last when an entry was replaced.
void zkv::write(const QString &key, const QString &value) {
    const QString line =
        QLatin1Char('[') + zkv::escape(key) + QLatin1Char(']') + zkv::escape(withCrLfBreaks(value));
    QStringList lines = load();
    dropTrailingEmpty(lines);
    const qsizetype index = indexOfKey(lines, key);
    if (index >= 0)
        lines[index] = line;
    else
        lines.append(line);
    dropTrailingEmpty(lines);
    save(lines);
}

// The range check uses the count after the trailing empty line is dropped, so with lines a, b and
// an empty one, index 2 appends.
void zkv::writeAt(int index, const QString &key, const QString &value) {
    const QString line =
        QLatin1Char('[') + zkv::escape(key) + QLatin1Char(']') + zkv::escape(withCrLfBreaks(value));
    QStringList lines = load();
    dropTrailingEmpty(lines);
    if (index < 0 || index > lines.size())
        return;
    if (index == lines.size())
        lines.append(line);
    else
        lines[index] = line;
    save(lines);
}

bool zkv::hasKey(const QString &key) {
    return zkv::indexOf(key) != -1;
}

int zkv::indexOf(const QString &key) {
    return int(indexOfKey(load(), key));
}

// Both sides are normalised alike: breaks to CR LF, escaped, upper-cased. Example: a line "[k]Abc"
// is found for "abc". Only value parts are compared, and the first match is returned.
int zkv::indexOfValue(const QString &text) {
    const QString wanted = upper(zkv::escape(withCrLfBreaks(text)));
    const QStringList lines = load();
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (upper(valuePart(lines.at(i))) == wanted)
            return int(i);
    return -1;
}

void zkv::remove(const QString &key) {
    QStringList lines = load();
    const qsizetype index = indexOfKey(lines, key);
    if (index < 0 || index >= countOf(lines))
        return;
    lines.removeAt(index);
    save(lines);
}

void zkv::removeAt(int index) {
    QStringList lines = load();
    if (index < 0 || index >= countOf(lines))
        return;
    lines.removeAt(index);
    save(lines);
}

// Uses QList::move: the entry at from ends up at to, e.g. moving 0 to 2 turns a, b, c into b, c,
// a. The file is saved without a trailing empty line.
void zkv::move(int from, int to) {
    QStringList lines = load();
    dropTrailingEmpty(lines);
    const qsizetype count = lines.size();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    lines.move(from, to);
    save(lines);
}

int zkv::count() {
    return int(countOf(load()));
}

// The key is returned as stored, still escaped, unlike valueAt's value; a line with no "]" or
// starting with "]" gives an empty key.
QString zkv::keyAt(int index) {
    const QStringList lines = load();
    if (index < 0 || index >= countOf(lines))
        return QString();
    const QString &line = lines.at(index);
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    return close < 1 ? QString() : line.mid(1, close - 1);
}

QString zkv::valueAt(int index) {
    const QStringList lines = load();
    if (index < 0 || index >= countOf(lines))
        return QString();
    return zkv::unescape(valuePart(lines.at(index)));
}

// A hand-edited line with several "]" gives a key for each; a line without one gives none.
QString zkv::keys() {
    QStringList lines = load();
    dropTrailingEmpty(lines);
    QStringList keys;
    for (const QString &line : std::as_const(lines)) {
        // Example: "[a]b]c" gives the keys "a" and "a]b".
        for (qsizetype close = line.indexOf(QLatin1Char(']')); close >= 0;
             close = line.indexOf(QLatin1Char(']'), close + 1))
            keys.append(close < 1 ? QString() : line.mid(1, close - 1));
    }
    return keys.join(kCrLf);
}

void zkv::reset(const QString &name, bool deleteFile) {
    // "[current]" means the selected file; any other name goes through plainPath. A missing file
    // is left alone; without deleteFile the file is emptied through the atomic write rather than
    // removed.
    const QString target = name == QStringLiteral("[current]") ? g_current : plainPath(name);
    if (target.isEmpty() || !QFileInfo::exists(target))
        return;
    if (!deleteFile) {
        writeBytes(target, QByteArray());
        return;
    }
    if (!QFile::remove(target))
        throw JorvError(JorvError::Kind::FileWrite,
                        QStringLiteral("Не удалось удалить файл настроек %1.").arg(quoted(target)));
}

void zkv::beginBulk() {
    // Loads once; the bulk reads then parse this snapshot instead of the file.
    g_bulk = load();
}

bool zkv::bulkRead(const QString &key, QString &value) {
    return readFrom(bulkLines(), key, value);
}

QString zkv::bulkRead(const QString &key) {
    QString value;
    zkv::bulkRead(key, value);
    return value;
}

int zkv::bulkReadInt(const QString &key, int def) {
    return readIntFrom(bulkLines(), key, def);
}

int zkv::bulkReadIntOr(const QString &key, int def) {
    return readIntOrFrom(bulkLines(), key, def);
}

std::optional<int> zkv::toInt(const QString &text) {
    return parseInt(text);
}

void zkv::endBulk() {
    g_bulk.reset();
}
