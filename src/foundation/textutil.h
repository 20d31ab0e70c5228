#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// Small free functions on texts, paths, files and colours used all over the program.
// Positions are 1-based where a function speaks of positions. Case changes work character by
// character, so a text never changes length and offsets into it stay valid.
namespace textutil {

// ---- Texts and fields ----

enum class ResultCase { Keep, Upper, Lower };

// Upper or lower case of every character on its own (Cyrillic included); the length is kept.
QString upperCase(const QString &text);
QString lowerCase(const QString &text);

// Replaces every occurrence of search, scanning on after each inserted text, then changes the
// case of the whole result as asked. An empty search replaces nothing.
QString replaceAll(const QString &text, const QString &search, const QString &replacement,
                   bool ignoreCase = false, ResultCase resultCase = ResultCase::Keep);

// The n-th field (0-based) between single-character separators; empty when missing.
QString field(const QString &text, QChar separator, int index);

// The text split at every delimiter into lines (line breaks already in the text split too;
// a final line break adds no empty line).
QStringList partsByDelimiter(const QString &text, const QString &delimiter);
// Line n (0-based) of partsByDelimiter, empty when there are fewer lines.
QString partByDelimiter(const QString &text, const QString &delimiter, int index);

// Exact comparison of the first characters of text with prefix.
bool startsWith(const QString &text, const QString &prefix);
// The same at a 1-based position of text.
bool startsWithAt(const QString &text, const QString &prefix, int position);

// 1-based position of what inside text, or -1. Case is ignored unless exactCase.
int find(const QString &what, const QString &text, bool exactCase = false);

// Every run of two or more c becomes one c.
QString collapseRepeats(const QString &text, QChar c);

// A copy without characters below code 33 at both ends.
QString trimC(const QString &text);

// Removes one CR LF at the end, if present.
void dropFinalLineBreak(QString &text);
QString withoutFinalLineBreak(const QString &text);

// Every CR and LF becomes a blank.
QString lineBreaksToBlanks(const QString &text);

// The characters in reverse order (surrogate pairs stay whole).
QString reversed(const QString &text);

// The first digit or "-", then every later digit; "0" when nothing or a lone "-" is left.
QString digitsOf(const QString &text);

// Whether c counts as a word character: Latin letters, digits, "-" and the Cyrillic letters.
bool isWordChar(QChar c);
// Runs of word characters. A run ended by another character is kept when it has at least
// minLength characters; the run at the end of the text is always added, even when empty.
QStringList words(const QString &text, int minLength);

// The text as an integer when it is only digits (and fits); otherwise def.
int toIntDefault(const QString &text, int def);

// True for "1", "T", "Y", "TRUE", "YES" and "OK" in any case.
bool textToBool(const QString &text);
// "1" or "0".
QString boolToText(bool value);
// 1 or -1.
int boolToSign(bool value);

// Index of the first line equal to text, -1 if none.
int indexInList(const QStringList &list, const QString &text);

// The capital of a letter (Latin and Cyrillic); other characters unchanged.
QChar upperChar(QChar c);

// Retypes text as if the other keyboard layout had been active: each character found in one
// layout's key table becomes the character of the same key in the other.
QString russianToEnglish(const QString &text);
QString englishToRussian(const QString &text);
// The two key tables, 95 characters each, the same keys in the same order.
const QString &russianKeys();
const QString &englishKeys();

// "dd.mm.yy_hh.nn_sszzz" of the current time, or of the given time.
QString timeStamp();
QString timeStamp(const QDateTime &time);

// ---- Paths and files ----

// The path with a trailing "/" when missing; empty stays empty.
QString withFinalSeparator(const QString &path);

// The text after the last "." of the file name; empty when the name has no ".".
QString extension(const QString &path);

// The file name without folder and without the text from its last "."; empty when the name
// has no ".".
QString nameWithoutExtension(const QString &path);

// The target as a link relative to the document's folder ("../img/a.gif"). Letter case is
// kept; with encodeBlanks the result goes through pathForAddress. A target sharing no folder
// with the document is returned unchanged.
QString relativePath(const QString &documentPath, const QString &targetPath,
                     bool encodeBlanks = false);

// A path taken from disk made safe inside an address, a quoted attribute or a CSS url():
// quotes, angle brackets, parentheses, brackets, braces, "#", "%", "?", "&", "|", "^", "`",
// the backslash, blanks, control and invisible format characters become UTF-8 percent escapes.
// Letters of any script, their case, digits and "/" stay as they are. Meant for file names, never
// for text the user types.
QString pathForAddress(const QString &path);

// The canonical form of an existing path; empty when it does not exist.
QString longPath(const QString &path);

// Names (without folder) of the files in folder matching mask, sub-folders not included,
// sorted by name. "*.*" means every file, as it does for a Windows user.
QStringList filesOfFolder(const QString &folder, const QString &mask = QStringLiteral("*"));

// Deletes a file, making it writable first when that stands in the way. A symbolic link
// is removed itself, never its target.
bool deleteFile(const QString &path);

// Deletes a folder with all its files and sub-folders. Symbolic links inside are removed, not
// followed. False when anything is left or the folder does not exist.
bool deleteFolderTree(const QString &folder);

// Size in bytes; -1 when the file does not exist or cannot be opened.
qint64 fileSize(const QString &path);

// "1,5 кбайт" below 1048576 bytes, "1 Мбайт" from there on; up to two decimals, trailing
// zeros dropped, the locale's decimal separator.
QString sizeText(qint64 bytes, const QLocale &locale = QLocale::system());

// Modification date and time as text (the locale's short date, then hh:mm:ss); empty when the
// file does not exist.
QString fileDateText(const QString &path, const QLocale &locale = QLocale::system());

// ---- Colours ----

// A colour as the program stores it: red in the low byte, then green, then blue.
using ColourValue = quint32;
// Returned where a text is not a colour.
constexpr ColourValue NotAColour = 0x1FFFFFFF;

constexpr ColourValue rgb(int r, int g, int b) {
    return ColourValue(r & 0xFF) | (ColourValue(g & 0xFF) << 8) | (ColourValue(b & 0xFF) << 16);
}
constexpr int redOf(ColourValue c) {
    return int(c & 0xFF);
}
constexpr int greenOf(ColourValue c) {
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(ColourValue c) {
    return int((c >> 16) & 0xFF);
}

// "#RRGGBB" in upper case; with allowShort "#RGB" when every pair has two equal digits.
QString webColour(ColourValue colour, bool allowShort = false);

// "#RRGGBB" or "#RGB" (case ignored) to a colour; a character that is not a hex digit makes
// the value 0; a text not starting with "#" or of another length gives NotAColour.
ColourValue colourFromWeb(const QString &text);

// "#" followed by exactly 6 or 3 hex digits.
bool isWebColour(const QString &text);

// "#RRGGBB" to "#RGB" when every pair has two equal digits (otherwise unchanged), "#RGB" to
// "#RRGGBB". Nothing for a text that is not a web colour: the caller tells the user, with
// notWebColourMessage.
std::optional<QString> webColourSwitchLength(const QString &text);
QString notWebColourMessage(const QString &text);

// Hex digits with an optional trailing "H"; anything else (or an overflow) gives 0.
qint64 hexToInt(const QString &text);

// The name of white, black, red, green, blue, yellow, magenta and cyan, English or Russian;
// a gray gives its darkness ("50 % black"); any other colour gives the empty text.
QString colourName(ColourValue colour, bool russian = false);

// "clRed" and the like when useNames and the colour has a constant name, else "$" and eight
// lower-case hex digits.
QString colourIdentifier(ColourValue colour, bool useNames = true);

// A colour text as the settings files hold it: "$00BBGGRR" (any number of hex digits), "0x"
// hex, a decimal number or a constant name such as "clYellow" (case ignored). Nothing when
// the text is none of these.
std::optional<ColourValue> parseColour(const QString &text);

// An RGB colour, not a marker or a reference to one of the desktop's colours.
constexpr bool isRgbColour(ColourValue colour) {
    return colour <= 0xFFFFFF;
}
// A reference to one of the desktop's named colours (clBtnFace and the rest); what it shows
// depends on the desktop.
bool isSystemColour(ColourValue colour);
struct SystemColour {
    QString name; // "clBtnFace"
    ColourValue reference;
};
// The desktop's named colours in the order of the platform's table.
const QList<SystemColour> &systemColours();

// The notations of a colour code field.
enum class ColourNotation {
    Web,       // "#RRGGBB"
    WebShort,  // "#RGB" when every pair has two equal digits, else "#RRGGBB"
    Hex,       // "0xRRGGBB"
    System,    // "$00BBGGRR", the settings files' notation
    SystemName // "clRed" where the colour has a constant name, else "$00BBGGRR"
};
// The colour written in a notation.
QString colourCode(ColourValue colour, ColourNotation notation);
// The colour a code stands for, read in a notation (blanks around it ignored, hex digits in
// either case): a web code in the web notations, "0x" and exactly six hex digits in Hex, any
// settings colour text (parseColour) in the system ones. Nothing for a text that is none of
// these. The system notations can give a value that is no RGB colour (a desktop colour
// reference or a marker): see isRgbColour.
std::optional<ColourValue> parseColourCode(const QString &text, ColourNotation notation);

// The colour of full saturation and brightness with the same hue. Black and white stay,
// other grays give white.
ColourValue hueColour(ColourValue colour);

struct Hsb {
    int hue = 0;        // 0..360; a gray has 300
    int saturation = 0; // 0..100
    int brightness = 0; // 0..100
};
Hsb hsb(ColourValue colour);

constexpr int minimum(int a, int b) {
    return a < b ? a : b;
}
constexpr int maximum(int a, int b) {
    return a > b ? a : b;
}

} // namespace textutil
