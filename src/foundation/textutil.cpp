/*
 * Collects free functions for texts, paths and colours, with private helpers in anonymous
 * namespaces. Colour values move between notations. The named tables serve "cl" names; the other
 * notations are "$" or "0x" hexadecimal, plain decimal and web "#RRGGBB". parseColour and
 * colourIdentifier are the reading and writing sides, and colourCode and parseColourCode choose by
 * notation. Positions in startsWithAt and find are 1-based, while field and partByDelimiter count
 * from 0.
 */
#include "textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <string_view>

namespace textutil {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Characters that would end an attribute, a url() or the path part of an address, or that
// hide what the name really is.
bool isUnsafeInAddress(char32_t code) {
    // ASCII characters are checked against a fixed list; any other code point goes by its Unicode
    // category below.
    if (code < 0x80 && std::u16string_view(u"\"'<>()#%?&\\`[]{}|^ ").find(char16_t(code)) !=
                           std::u16string_view::npos)
        return true;
    // Control, format, surrogate and every kind of separator are escaped, so no invisible or
    // breaking character stays raw.
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// -1 for anything but an ASCII hexadecimal digit.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

QString applyCase(const QString &text, ResultCase resultCase) {
    switch (resultCase) {
    case ResultCase::Upper:
        return upperCase(text);
    case ResultCase::Lower:
        return lowerCase(text);
    case ResultCase::Keep:
        break;
    }
    return text;
}

struct NamedColour {
    const char *name;
    ColourValue value;
};

// The sixteen standard colour constants: the ones written back by name.
constexpr NamedColour standardColours[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
};

// Values that are no RGB colour: the "none" and "default" markers and the system colours,
// which the window side resolves to the desktop's palette. Their names are the only sensible
// way to write them.
constexpr NamedColour specialColours[] = {
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", 0xFF000000},
    {"clBackground", 0xFF000001},
    {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003},
    {"clMenu", 0xFF000004},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clMenuText", 0xFF000007},
    {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009},
    {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010},
    {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013},
    {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018},
    {"clHotLight", 0xFF00001A},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuBar", 0xFF00001E},
};

// Further names that are read but never written.
constexpr NamedColour extraColourNames[] = {
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},    {"clLtGray", 0xC0C0C0},  {"clDkGray", 0x808080},
};

// At most eight digits, so the value fits 32 bits: "FF" gives 0xFF, while an empty string or a
// ninth digit fails.
std::optional<ColourValue> hexDigitsToColour(QStringView digits) {
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    ColourValue value = 0;
    for (QChar c : digits) {
        const int v = hexValue(c);
        if (v < 0)
            return std::nullopt;
        value = (value << 4) | ColourValue(v);
    }
    return value;
}

} // namespace

// ---- Texts and fields ----

QString upperCase(const QString &text) {
    QString result = text;
    for (QChar &c : result)
        c = c.toUpper();
    return result;
}

QString lowerCase(const QString &text) {
    QString result = text;
    for (QChar &c : result)
        c = c.toLower();
    return result;
}

QString replaceAll(const QString &text, const QString &search, const QString &replacement,
                   bool ignoreCase, ResultCase resultCase) {
    // An empty search would never advance, so only the case rule is applied.
    if (search.isEmpty())
        return applyCase(text, resultCase);
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    while (true) {
        // The search resumes after the whole match, so matches never overlap: "aaa" with "aa"
        // replaced by "b" gives "ba".
        const qsizetype at = text.indexOf(search, from, cs);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + search.size();
    }
    result += QStringView(text).mid(from);
    return applyCase(result, resultCase);
}

// index counts from 0, and too few separators give an empty string: "a,b,c" at index 1 is "b".
QString field(const QString &text, QChar separator, int index) {
    if (index < 0)
        return {};
    qsizetype start = 0;
    for (int n = 0; n < index; ++n) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            return {};
        start = at + 1;
    }
    qsizetype end = text.indexOf(separator, start);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

QStringList partsByDelimiter(const QString &text, const QString &delimiter) {
    // The delimiter becomes CR LF, so one line splitter serves both cases: "a;b;" with ";" gives
    // "a" and "b".
    const QString lined =
        delimiter.isEmpty() ? text : replaceAll(text, delimiter, QStringLiteral("\r\n"));
    // Lines end at CR LF, CR or LF; a final line break ends the last line without opening a
    // new one.
    QStringList lines;
    qsizetype i = 0;
    const qsizetype n = lined.size();
    while (i < n) {
        const qsizetype start = i;
        while (i < n && lined[i] != u'\r' && lined[i] != u'\n')
            ++i;
        lines << lined.mid(start, i - start);
        // CR then LF is one break; LF followed by CR is two, giving an empty line between them.
        if (i < n && lined[i] == u'\r')
            ++i;
        if (i < n && lined[i] == u'\n')
            ++i;
    }
    return lines;
}

QString partByDelimiter(const QString &text, const QString &delimiter, int index) {
    const QStringList parts = partsByDelimiter(text, delimiter);
    return index >= 0 && index < parts.size() ? parts[index] : QString();
}

bool startsWith(const QString &text, const QString &prefix) {
    return text.startsWith(prefix, Qt::CaseSensitive);
}

bool startsWithAt(const QString &text, const QString &prefix, int position) {
    // position is 1-based; 1 tests the start of the text.
    if (position < 1)
        return false;
    return QStringView(text).mid(position - 1, prefix.size()) == prefix;
}

int find(const QString &what, const QString &text, bool exactCase) {
    if (what.isEmpty())
        return -1;
    const qsizetype at = text.indexOf(what, 0, exactCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // 1-based result, or -1 when not found or when what is empty.
    return at < 0 ? -1 : int(at + 1);
}

QString collapseRepeats(const QString &text, QChar c) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A run of c collapses to one: "a,,,b" with ',' gives "a,b".
        if (text[i] == c && !result.isEmpty() && result.back() == c)
            continue;
        result += text[i];
    }
    return result;
}

QString trimC(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    // Trims every unit below 33, so control characters go too, not only blanks.
    while (first <= last && text[first].unicode() < 33)
        ++first;
    while (last >= first && text[last].unicode() < 33)
        --last;
    return text.mid(first, last - first + 1);
}

void dropFinalLineBreak(QString &text) {
    // Only a complete CR LF is removed; a lone LF or CR stays.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
}

QString withoutFinalLineBreak(const QString &text) {
    QString result = text;
    dropFinalLineBreak(result);
    return result;
}

QString lineBreaksToBlanks(const QString &text) {
    QString result = text;
    for (QChar &c : result) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return result;
}

QString reversed(const QString &text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        // A surrogate pair is copied in its own order, so a character outside the BMP survives the
        // reversal.
        if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) {
            result += text[i - 1];
            result += text[i];
            --i;
        } else {
            result += text[i];
        }
    }
    return result;
}

QString digitsOf(const QString &text) {
    QString result;
    for (QChar c : text) {
        // Keeps ASCII digits and a '-' met before any kept character: "a-1b2" gives "-12", "1-2"
        // gives "12".
        if (isAsciiDigit(c) || (result.isEmpty() && c == u'-'))
            result += c;
    }
    // Nothing usable, or a lone sign, reads as "0".
    if (result.isEmpty() || result == QStringLiteral("-"))
        return QStringLiteral("0");
    return result;
}

bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    // ASCII letters, digits and '-', plus the Cyrillic range А to я and Ё, ё.
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || isAsciiDigit(c) || u == u'-' ||
           (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

QStringList words(const QString &text, int minLength) {
    QStringList result;
    QString run;
    for (QChar c : text) {
        if (isWordChar(c)) {
            run += c;
            continue;
        }
        // A run ending at a non-word character is kept only when it has at least minLength
        // characters.
        if (run.size() >= minLength)
            result << run;
        run.clear();
    }
    result << run;
    return result;
}

int toIntDefault(const QString &text, int def) {
    if (text.isEmpty())
        return def;
    // Only plain digits are accepted, so a sign, a blank or an overflowing value gives def.
    for (QChar c : text) {
        if (!isAsciiDigit(c))
            return def;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool textToBool(const QString &text) {
    static const QStringList yes = {QStringLiteral("1"),   QStringLiteral("T"),
                                    QStringLiteral("Y"),   QStringLiteral("TRUE"),
                                    QStringLiteral("YES"), QStringLiteral("OK")};
    // Exact match ignoring case; callers trim first, as flagOf does.
    return yes.contains(text, Qt::CaseInsensitive);
}

QString boolToText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

int boolToSign(bool value) {
    return value ? 1 : -1;
}

int indexInList(const QStringList &list, const QString &text) {
    return int(list.indexOf(text));
}

QChar upperChar(QChar c) {
    return c.toUpper();
}

const QString &russianKeys() {
    // The two layouts pair by position, the same index being the same key in each, so both strings
    // must keep the same length for swapLayout to index to.
    static const QString keys = QStringLiteral(" 0123456789!\"№;%:?*()_+-=Ёё"
                                               "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭ/ЯЧСМИТЬБЮ,"
                                               "йцукенгшщзхъфывапролджэ\\ячсмитьбю.");
    return keys;
}

const QString &englishKeys() {
    static const QString keys = QStringLiteral(" 0123456789!@#$%^&*()_+-=~`"
                                               "QWERTYUIOP{}ASDFGHJKL:\"|ZXCVBNM<>?"
                                               "qwertyuiop[]asdfghjkl;'\\zxcvbnm,./");
    return keys;
}

namespace {
QString swapLayout(const QString &text, const QString &from, const QString &to) {
    QString result = text;
    for (QChar &c : result) {
        // A character not in the source layout stays as it is.
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to[at];
    }
    return result;
}
} // namespace

QString russianToEnglish(const QString &text) {
    return swapLayout(text, russianKeys(), englishKeys());
}

QString englishToRussian(const QString &text) {
    return swapLayout(text, englishKeys(), russianKeys());
}

QString timeStamp() {
    return timeStamp(QDateTime::currentDateTime());
}

QString timeStamp(const QDateTime &time) {
    // Day, month, two-digit year, then time to milliseconds; the text holds no ':' or '/'.
    return time.toString(QStringLiteral("dd.MM.yy_hh.mm_sszzz"));
}

// ---- Paths and files ----

QString withFinalSeparator(const QString &path) {
    // Only '/' counts as a final separator, so a path ending in '\\' still gets '/' added.
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

namespace {
// Index of the first character of the file name.
qsizetype nameStart(const QString &path) {
    // Just after the last '/' or '\\', or 0 when there is none.
    qsizetype i = path.size();
    while (i > 0 && !isSeparator(path[i - 1]))
        --i;
    return i;
}
} // namespace

QString extension(const QString &path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the name start lies in a folder name, so "a.b/c" has no extension.
    if (dot < nameStart(path))
        return {};
    return path.mid(dot + 1);
}

QString nameWithoutExtension(const QString &path) {
    const qsizetype start = nameStart(path);
    const qsizetype dot = path.lastIndexOf(u'.');
    // Without a dot in the name, the result is empty rather than the whole name.
    if (dot < start)
        return {};
    return path.mid(start, dot - start);
}

QString relativePath(const QString &documentPath, const QString &targetPath, bool encodeBlanks) {
    // The document's folder up to its last '/'. Without one the target is returned unchanged.
    const QString folder = documentPath.left(documentPath.lastIndexOf(u'/') + 1);
    if (folder.isEmpty())
        return targetPath;
    if (targetPath == folder)
        return {};
    QString result;
    if (targetPath.startsWith(folder)) {
        result = targetPath.mid(folder.size());
    } else {
        // Example: document "/s/a/b/x.htm" and target "/s/c/y.png" share "/s/". Two '/' remain in
        // "a/b/", so the result is "../../c/y.png".
        qsizetype common = 0;
        const qsizetype limit = qMin(folder.size(), targetPath.size());
        while (common < limit && folder[common] == targetPath[common])
            ++common;
        const qsizetype shared = targetPath.left(common).lastIndexOf(u'/');
        // No shared folder at all: the target is returned as given, without encoding.
        if (shared < 0)
            return targetPath;
        const qsizetype levels = QStringView(folder).mid(shared + 1).count(u'/');
        result = QStringLiteral("../").repeated(levels) + targetPath.mid(shared + 1);
    }
    // Letter case stays as it is: file names on a web server are case-sensitive too.
    if (encodeBlanks)
        result = pathForAddress(result);
    return result;
}

QString pathForAddress(const QString &path) {
    QString result;
    result.reserve(path.size());
    // Works a code point at a time. An unsafe one is written as its UTF-8 bytes in %XX with
    // upper-case hexadecimal, so a blank becomes "%20".
    for (qsizetype i = 0; i < path.size();) {
        qsizetype width = 1;
        char32_t code = path.at(i).unicode();
        if (path.at(i).isHighSurrogate() && i + 1 < path.size() &&
            path.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(path.at(i), path.at(i + 1));
            width = 2;
        }
        const QStringView character = QStringView(path).mid(i, width);
        i += width;
        if (!isUnsafeInAddress(code)) {
            result += character;
            continue;
        }
        static constexpr char16_t kHex[] = u"0123456789ABCDEF";
        for (const char byte : character.toUtf8()) {
            result += u'%';
            result += QChar(kHex[uchar(byte) >> 4]);
            result += QChar(kHex[uchar(byte) & 0xF]);
        }
    }
    return result;
}

QString longPath(const QString &path) {
    if (path.isEmpty())
        return {};
    // Empty when the path does not exist, since canonicalFilePath() resolves the real file.
    return QFileInfo(path).canonicalFilePath();
}

QStringList filesOfFolder(const QString &folder, const QString &mask) {
    QString filter = mask;
    // "*.*" is widened to "*" so names without a dot match too.
    if (filter.isEmpty() || filter == QStringLiteral("*.*"))
        filter = QStringLiteral("*");
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    // Files only, hidden and system ones included, sorted by name.
    return dir.entryList({filter}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool deleteFile(const QString &path) {
    const QFileInfo info(path);
    // A link is removed itself, never its target.
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.exists() || info.isDir())
        return false;
    if (QFile::remove(path))
        return true;
    // The retry happens only when the owner write bit was what was missing; it adds that bit and
    // tries once more.
    const QFile::Permissions permissions = QFile::permissions(path);
    if (permissions & QFile::WriteOwner)
        return false;
    return QFile::setPermissions(path, permissions | QFile::WriteOwner | QFile::WriteUser) &&
           QFile::remove(path);
}

bool deleteFolderTree(const QString &folder) {
    const QFileInfo info(folder);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return deleteFile(folder);
    if (!info.exists())
        return false;
    // A folder without write or search permission would keep its contents.
    const QFile::Permissions needed = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions permissions = QFile::permissions(folder);
    // The folder's own bits are widened before listing, so its entries can be read and removed.
    if ((permissions & needed) != needed)
        QFile::setPermissions(folder, permissions | needed);
    bool ok = true;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.absoluteFilePath();
        // Linked folders are removed as links rather than followed.
        if (entry.isDir() && !entry.isSymLink())
            ok = deleteFolderTree(path) && ok;
        else
            ok = deleteFile(path) && ok;
    }
    // Every entry is tried even after a failure; the result is false if any entry or the folder
    // itself could not be removed.
    return QDir().rmdir(folder) && ok;
}

qint64 fileSize(const QString &path) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

QString sizeText(qint64 bytes, const QLocale &locale) {
    // Megabytes from 1048576 bytes up, kilobytes below.
    const bool mega = bytes >= 1048576;
    const quint64 unit = mega ? 1048576 : 1024;
    const bool negative = bytes < 0;
    // Negated in unsigned arithmetic, so the lowest qint64 value does not overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(bytes) : quint64(bytes);
    // Hundredths, halves rounded up, worked in integers so that no binary fraction shows.
    const quint64 hundredths = magnitude / unit * 100 + (magnitude % unit * 100 + unit / 2) / unit;
    QString text = QString::number(hundredths / 100);
    const quint64 fraction = hundredths % 100;
    if (fraction != 0) {
        text += locale.decimalPoint();
        text += fraction % 10 == 0 ? QString::number(fraction / 10)
                                   : QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    }
    // A negative size that rounds to zero shows no sign.
    if (negative && hundredths != 0)
        text.prepend(u'-');
    return text + (mega ? QStringLiteral(" Мбайт") : QStringLiteral(" кбайт"));
}

QString fileDateText(const QString &path, const QLocale &locale) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return {};
    const QDateTime modified = info.lastModified();
    return locale.toString(modified.date(), QLocale::ShortFormat) + u' ' +
           modified.time().toString(QStringLiteral("hh:mm:ss"));
}

// ---- Colours ----

QString webColour(ColourValue colour, bool allowShort) {
    const int r = redOf(colour);
    const int g = greenOf(colour);
    const int b = blueOf(colour);
    // A channel can be shortened when both of its hexadecimal digits match, as in 0x33; "#336699"
    // then becomes "#369".
    const auto doubled = [](int v) { return (v >> 4) == (v & 0xF); };
    if (allowShort && doubled(r) && doubled(g) && doubled(b))
        return QString::asprintf("#%X%X%X", r & 0xF, g & 0xF, b & 0xF);
    return QString::asprintf("#%02X%02X%02X", r, g, b);
}

ColourValue colourFromWeb(const QString &text) {
    if (!text.startsWith(u'#') || (text.size() != 7 && text.size() != 4))
        return NotAColour;
    int digits[6];
    if (text.size() == 7) {
        for (int i = 0; i < 6; ++i)
            digits[i] = hexValue(text[i + 1]);
    } else {
        for (int i = 0; i < 3; ++i)
            digits[2 * i] = digits[2 * i + 1] = hexValue(text[i + 1]);
    }
    for (int d : digits) {
        if (d < 0)
            return 0;
    }
    return rgb(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
}

bool isWebColour(const QString &text) {
    if (!text.startsWith(u'#') || (text.size() != 7 && text.size() != 4))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (hexValue(text[i]) < 0)
            return false;
    }
    return true;
}

std::optional<QString> webColourSwitchLength(const QString &text) {
    if (!isWebColour(text))
        return std::nullopt;
    // Short to long always works.
    if (text.size() == 4)
        return QString(u'#') + text[1] + text[1] + text[2] + text[2] + text[3] + text[3];
    for (int i = 1; i < 7; i += 2) {
        // Long to short only when every pair is doubled, ignoring case; otherwise the text is
        // returned as it is.
        if (text[i].toUpper() != text[i + 1].toUpper())
            return text;
    }
    return QString(u'#') + text[1] + text[3] + text[5];
}

QString notWebColourMessage(const QString &text) {
    return QStringLiteral("\"%1\" не является web-цветом.").arg(text);
}

qint64 hexToInt(const QString &text) {
    QStringView digits(text);
    // An optional trailing 'H' is allowed in either case.
    if (digits.endsWith(u'H', Qt::CaseInsensitive))
        digits.chop(1);
    if (digits.isEmpty())
        return 0;
    quint64 value = 0;
    for (QChar c : digits) {
        const int v = hexValue(c);
        // Checked before the shift, since a value above max >> 4 would overflow; a bad digit or an
        // overflow gives 0.
        if (v < 0 || value > (quint64(std::numeric_limits<qint64>::max()) >> 4))
            return 0;
        value = (value << 4) | quint64(v);
    }
    return qint64(value);
}

QString colourName(ColourValue colour, bool russian) {
    struct Name {
        ColourValue value;
        const char16_t *english;
        const char16_t *russian;
    };
    static const Name names[] = {
        {rgb(255, 255, 255), u"white", u"белый"},     {rgb(0, 0, 0), u"black", u"черный"},
        {rgb(255, 0, 0), u"red", u"красный"},         {rgb(0, 255, 0), u"green", u"зеленый"},
        {rgb(0, 0, 255), u"blue", u"синий"},          {rgb(255, 255, 0), u"yellow", u"желтый"},
        {rgb(255, 0, 255), u"magenta", u"пурпурный"}, {rgb(0, 255, 255), u"cyan", u"цианистый"},
    };
    // Only the low 24 bits count, so the flag byte of a special value is ignored.
    const ColourValue c = colour & 0xFFFFFF;
    for (const Name &name : names) {
        if (name.value == c)
            return QString::fromUtf16(russian ? name.russian : name.english);
    }
    const int r = redOf(c);
    if (r == greenOf(c) && r == blueOf(c)) {
        // A grey gets a blackness percentage: r = 128 gives 50.2%, rounded to 50 lightness, so
        // darkness 50.
        const int darkness = 100 - int(std::lround(r * 100.0 / 255.0));
        return QString::number(darkness) +
               (russian ? QStringLiteral(" % черного") : QStringLiteral(" % black"));
    }
    return {};
}

QString colourIdentifier(ColourValue colour, bool useNames) {
    if (useNames) {
        // Names are written only for exact values; anything else is "$" with eight lower-case
        // hexadecimal digits.
        for (const NamedColour &named : standardColours) {
            if (named.value == colour)
                return QString::fromLatin1(named.name);
        }
        for (const NamedColour &named : specialColours) {
            if (named.value == colour)
                return QString::fromLatin1(named.name);
        }
    }
    return QString::asprintf("$%08x", colour);
}

std::optional<ColourValue> parseColour(const QString &text) {
    const QString t = text.trimmed();
    // Tried in order: "$", "0x", "cl" names, then decimal. A "cl" text with an unknown name fails
    // without the decimal try.
    if (t.startsWith(u'$'))
        return hexDigitsToColour(QStringView(t).mid(1));
    if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        return hexDigitsToColour(QStringView(t).mid(2));
    if (t.startsWith(QStringLiteral("cl"), Qt::CaseInsensitive)) {
        const auto lookUp = [&t](const auto &table) -> std::optional<ColourValue> {
            for (const NamedColour &named : table) {
                if (t.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
                    return named.value;
            }
            return std::nullopt;
        };
        if (auto value = lookUp(standardColours))
            return value;
        if (auto value = lookUp(specialColours))
            return value;
        return lookUp(extraColourNames);
    }
    bool ok = false;
    // Parsed as an int, so a negative number becomes a large unsigned value.
    const int value = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return ColourValue(value);
}

bool isSystemColour(ColourValue colour) {
    // System colours are the values whose top byte is 0xFF.
    return (colour & 0xFF000000) == 0xFF000000;
}

const QList<SystemColour> &systemColours() {
    // Built once, on the first call, from the special names with that top byte.
    static const QList<SystemColour> list = [] {
        QList<SystemColour> out;
        for (const NamedColour &named : specialColours) {
            if (isSystemColour(named.value))
                out.append({QString::fromLatin1(named.name), named.value});
        }
        return out;
    }();
    return list;
}

QString colourCode(ColourValue colour, ColourNotation notation) {
    switch (notation) {
    case ColourNotation::Web:
        return webColour(colour, false);
    case ColourNotation::WebShort:
        return webColour(colour, true);
    case ColourNotation::Hex:
        // The web form's six digits behind "0x".
        return QStringLiteral("0x") + webColour(colour, false).mid(1);
    case ColourNotation::System:
        return colourIdentifier(colour, false);
    case ColourNotation::SystemName:
        return colourIdentifier(colour, true);
    }
    return {};
}

std::optional<ColourValue> parseColourCode(const QString &text, ColourNotation notation) {
    const QString t = text.trimmed();
    switch (notation) {
    case ColourNotation::Web:
    case ColourNotation::WebShort:
        if (!isWebColour(t))
            return std::nullopt;
        return colourFromWeb(t);
    case ColourNotation::Hex:
        // Exactly "0x" and six hexadecimal digits, read through the web-colour parser.
        if (t.size() != 8 || !t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
            return std::nullopt;
        if (!isWebColour(QLatin1Char('#') + t.mid(2)))
            return std::nullopt;
        return colourFromWeb(QLatin1Char('#') + t.mid(2));
    case ColourNotation::System:
    case ColourNotation::SystemName:
        return parseColour(t);
    }
    return std::nullopt;
}

ColourValue hueColour(ColourValue colour) {
    // Stretches the channels so the highest becomes 255 and the lowest 0: (100, 150, 200) becomes
    // (0, 128, 255), since 50*255/100 = 127.5 rounds to 128.
    int c[3] = {redOf(colour), greenOf(colour), blueOf(colour)};
    const int high = qMax(c[0], qMax(c[1], c[2]));
    const int low = qMin(c[0], qMin(c[1], c[2]));
    // A grey has no hue: black stays black, and any other grey becomes white.
    if (high == low)
        return high == 0 ? rgb(0, 0, 0) : rgb(255, 255, 255);
    for (int &v : c) {
        if (v == high)
            v = 255;
        else if (v == low)
            v = 0;
        else
            v = int(std::lround((v - low) * 255.0 / (high - low)));
    }
    return rgb(c[0], c[1], c[2]);
}

Hsb hsb(ColourValue colour) {
    const int r = redOf(colour);
    const int g = greenOf(colour);
    const int b = blueOf(colour);
    const int high = qMax(r, qMax(g, b));
    const int low = qMin(r, qMin(g, b));
    const int delta = high - low;
    Hsb result;
    // brightness and saturation are multiplied by 0.392 and rounded, so a full channel of 255
    // gives 100.
    result.brightness = int(std::lround(high * 0.392));
    result.saturation = high == 0 ? 0 : int(std::lround(delta * 255.0 / high * 0.392));
    if (delta == 0) {
        // Without any spread between channels, hue is set to 300.
        result.hue = 300;
        return result;
    }
    double sector;
    // The strongest channel picks the sector, and the other two set the position within it.
    if (high == r)
        sector = double(g - b) / delta;
    else if (high == g)
        sector = 2.0 + double(b - r) / delta;
    else
        sector = 4.0 + double(r - g) / delta;
    double hue = sector * 60.0;
    // A negative result from the red sector wraps into 0 to 360.
    if (hue < 0)
        hue += 360.0;
    result.hue = int(std::lround(hue));
    return result;
}

} // namespace textutil
