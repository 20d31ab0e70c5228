/*
 * Packs the listed settings files into one profile text and unpacks it again. build reads each
 * file in fileNames() order, decodes it by its byte-order mark or as Windows-1251, makes it one
 * "name^content" line through line, and ends every line with CR LF before encoding the whole. load
 * runs the other way: parse decodes and splits the profile and refuses it at the first line with
 * no "^" or an unlisted name, and only then does write restore each entry through fileBytes.
 * Profiles and restored files share the same decode and encode rule.
 */
#include "settings/core/settingsprofile.h"

#include "foundation/atomicwrite.h"
#include "foundation/cp1251.h"

#include <QDir>
#include <QFile>

namespace {

// The UTF-8 byte-order mark; whether bytes start with it alone decides how decode reads them.
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");
const QString kBreakMarker = QStringLiteral("`z@");
const QString kSeparatorMarker = QStringLiteral("`z#");
const QString kCrLf = QStringLiteral("\r\n");

// With the mark, the rest is read as UTF-8 without it; any other bytes are read as Windows-1251,
// so unmarked UTF-8 is never recognised.
QString decode(const QByteArray &bytes) {
    if (bytes.startsWith(kBom))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(kBom.size()));
    return cp1251::decode(bytes);
}

// A first byte sequence that reads as the mark would make the next reader take the file as UTF-8.
QByteArray encode(const QString &text) {
    // Windows-1251 is tried first; UTF-8 with the mark is used only when a character does not fit
    // or the encoded bytes happen to begin with the mark.
    if (cp1251::canEncodeAll(text)) {
        QByteArray bytes = cp1251::encode(text);
        if (!bytes.startsWith(kBom))
            return bytes;
    }
    return kBom + text.toUtf8();
}

// CR LF, a lone CR and a lone LF each become one marker.
QString markBreaks(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += kBreakMarker;
            // For "a\r\nb" the CR writes one marker and the LF is skipped, giving "a`z@b";
            // "a\n\rb" gives two markers.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += kBreakMarker;
        } else {
            out += c;
        }
    }
    return out;
}

QStringList splitAnyBreak(const QString &text) {
    QString unified = text;
    // CR LF is replaced first so it counts as one break, not two; a trailing break yields a last
    // empty element.
    unified.replace(kCrLf, QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

} // namespace

const QStringList &settingsprofile::fileNames() {
    static const QStringList names = {
        QStringLiteral("Program.ZKV"),     QStringLiteral("CSSSynt.ini"),
        QStringLiteral("HTMLSynt.ini"),    QStringLiteral("FontTemplates.ZKV"),
        QStringLiteral("Interface.ZKV"),   QStringLiteral("Macros.ZKV"),
        QStringLiteral("url_assigns.ZKV"), QStringLiteral("UserLinks.ZKV")};
    return names;
}

QString settingsprofile::line(const QString &name, const QString &text) {
    // Trimming drops leading and trailing white space and breaks. Breaks are marked before "^" is
    // replaced, and neither marker holds a "^", so the only "^" left is the one after the name.
    QString content = markBreaks(text.trimmed());
    content.replace(QLatin1Char('^'), kSeparatorMarker);
    return name + QLatin1Char('^') + content;
}

QByteArray settingsprofile::build(const QString &folder) {
    const QDir dir(folder);
    QString text;
    for (const QString &name : fileNames()) {
        QFile file(dir.filePath(name));
        // A file that cannot be opened still gets its line, with empty content, so every profile
        // names every listed file.
        const QString content = file.open(QIODevice::ReadOnly) ? decode(file.readAll()) : QString();
        text += line(name, content) + kCrLf;
    }
    // The rule is applied to the whole text, so one character outside Windows-1251 in any file
    // makes the whole profile UTF-8.
    return encode(text);
}

settingsprofile::Parsed settingsprofile::parse(const QByteArray &bytes) {
    Parsed parsed;
    const QStringList lines = splitAnyBreak(decode(bytes));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines.at(i);
        // Blank lines, including the empty element after the final CR LF, are skipped.
        if (l.trimmed().isEmpty())
            continue;
        const qsizetype separator = l.indexOf(QLatin1Char('^'));
        const QString name = separator < 0 ? QString() : l.left(separator);
        if (separator < 0 || !fileNames().contains(name)) {
            // Entries gathered so far are dropped, so a refused profile never hands back a partial
            // list. No "^" or an empty name means the file is not a profile; any other name is
            // reported cut to 100 characters with its 1-based line number.
            parsed.entries.clear();
            parsed.error = separator < 0 || name.isEmpty()
                               ? QStringLiteral("Файл не является профилем настроек JorvHTML.")
                               : QStringLiteral("Профиль называет недопустимый файл «%1» "
                                                "(строка %2); настройки не изменены.")
                                     .arg(name.left(100))
                                     .arg(i + 1);
            return parsed;
        }
        // Content ends at a second "^" when there is one; whatever follows it is dropped.
        const qsizetype next = l.indexOf(QLatin1Char('^'), separator + 1);
        QString content = l.mid(separator + 1, next < 0 ? -1 : next - separator - 1);
        content.replace(kBreakMarker, kCrLf);
        content.replace(kSeparatorMarker, QStringLiteral("^"));
        parsed.entries.append({name, content});
    }
    // A profile of blank lines only is refused like a file that is no profile.
    if (parsed.entries.isEmpty())
        parsed.error = QStringLiteral("Файл не является профилем настроек JorvHTML.");
    return parsed;
}

QByteArray settingsprofile::fileBytes(const QString &content) {
    // Empty content gives zero bytes rather than a lone CR LF.
    if (content.isEmpty())
        return {};
    QString text;
    // Every line, the last included, ends with CR LF: "a\nb" becomes "a\r\nb\r\n".
    for (const QString &l : splitAnyBreak(content))
        text += l + kCrLf;
    return encode(text);
}

QString settingsprofile::write(const QString &folder, const QList<Entry> &entries) {
    const QDir dir(folder);
    // Entries are written in order and the loop stops at the first failure; files written before
    // it stay written, since only each single file is atomic.
    for (const Entry &entry : entries) {
        // Checked again here: nothing but a listed plain name ever reaches the folder.
        if (!fileNames().contains(entry.name))
            return QStringLiteral("Недопустимое имя файла в профиле: «%1».").arg(entry.name);
        const QString path = dir.filePath(entry.name);
        const atomicwrite::Result result = atomicwrite::writeFile(path, fileBytes(entry.content));
        if (!result.ok)
            return QStringLiteral("Не удалось записать файл «%1»: %2.").arg(path, result.reason);
    }
    return {};
}

QString settingsprofile::load(const QString &profilePath, const QString &folder) {
    QFile file(profilePath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Не удалось открыть файл профиля «%1».").arg(profilePath);
    const Parsed parsed = parse(file.readAll());
    // When parsing found any problem, nothing is written.
    if (!parsed.error.isEmpty())
        return parsed.error;
    return write(folder, parsed.entries);
}

QString settingsprofile::save(const QString &folder, const QString &profilePath) {
    // Building cannot fail; only writing the profile itself reports a message.
    const atomicwrite::Result result = atomicwrite::writeFile(profilePath, build(folder));
    if (!result.ok)
        return QStringLiteral("Не удалось записать файл «%1»: %2.").arg(profilePath, result.reason);
    return {};
}
