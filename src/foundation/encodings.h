#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Documents are QString inside the program; these functions convert at the file boundary.
// The KOI8 codec is the program's own: 66 letters against KOI8-R codes, every other byte read
// as Windows-1251 would read it, so that any file comes back byte for byte.
namespace encodings {

// The numbers stored in the document records.
enum Encoding : int { Windows1251 = 1, Utf8 = 2, Koi8R = 3, Koi8U = 4 };

bool isValid(int encoding);

// Numbers outside 1..4 are read as Windows-1251, the value of a new document record.
int normalized(int encoding);

// The name written into the META charset: "Windows-1251", "UTF-8", "KOI8-R", "KOI8-U".
QString charsetName(int encoding);

// The encoding a META charset value names (compared in upper case), 0 for any other value.
int fromCharsetName(QStringView name);

// What encode() writes for a character the target encoding lacks.
enum class Unmappable {
    NumericReference, // "&#NNNN;" with the code point: HTML documents lose nothing
    QuestionMark      // "?": other files, after the user agreed
};

// Bytes of a UTF-8 file that belong to no valid sequence (a lone continuation byte, an
// overlong form, an encoded surrogate, a code beyond U+10FFFF, a sequence cut short). Each
// is read as the private-use character base + (byte - 0x80), from a block of 128 that the
// file's own text does not use, so that encode() given the same base writes the byte back.
struct StrayBytes {
    qsizetype count = 0;
    qsizetype firstOffset = -1; // in the bytes given (the file's, when from decodeDocument)
    // 0 when there are none, and in the unlikely case that the file uses every block.
    char32_t base = 0;
};

inline bool isStrayByte(char32_t code, char32_t base) {
    return base != 0 && code >= base && code < base + 0x80;
}

// Decoding never fails. Invalid UTF-8 keeps its valid runs and reads its stray bytes as
// described above (as their Windows-1251 letters when no block is free), so no text is
// dropped. The same bytes always give the same text.
QString decode(QByteArrayView bytes, int encoding, StrayBytes *stray = nullptr);

// Never writes a byte-order mark. lost, when not null, receives the number of characters
// the encoding lacks (each replaced as the policy says). With a strayBase, the characters
// standing for stray bytes are written as those bytes, whatever the encoding.
QByteArray encode(QStringView text, int encoding, Unmappable policy, qsizetype *lost = nullptr,
                  char32_t strayBase = 0);

// The number of characters encode() would have to replace.
qsizetype countUnmappable(QStringView text, int encoding, char32_t strayBase = 0);

// The characters of text that stand for stray bytes.
qsizetype countStrayBytes(QStringView text, char32_t strayBase);

// The text with each stray byte replaced by its Windows-1251 letter.
QString strayBytesAsWindows1251(QStringView text, char32_t strayBase);

// The test for UTF-8 Cyrillic in bytes of unknown encoding: counts of the lead bytes 0xD0
// and 0xD1 against those followed by a Cyrillic continuation byte.
bool looksLikeUtf8(QByteArrayView raw);

bool hasUtf8Bom(QByteArrayView raw);

struct Detected {
    int encoding = Windows1251;
    bool hadBom = false; // raw begins with the UTF-8 byte-order mark, which is never kept
};

// The encoding of a file just read: its META charset, else the UTF-8 test; a leading
// byte-order mark always means UTF-8.
Detected detectDocument(QByteArrayView raw);
int detect(QByteArrayView raw);

// Detects, drops a byte-order mark and decodes. encoding, when not null, receives the number.
QString decodeDocument(QByteArrayView raw, int *encoding = nullptr, StrayBytes *stray = nullptr);

// Where the META charset value of a text sits.
struct CharsetSpot {
    bool found = false;    // there is a declaration
    qsizetype start = -1;  // offset of the value (after an opening quote, if any)
    qsizetype length = 0;  // characters read as the value
    QString value;         // the value as written, at most 23 characters
    bool quoted = false;   // the value is enclosed in quotes directly after "CHARSET="
    bool writable = false; // a terminator follows within 22 characters, so it may be replaced
};

// The first "<META" tag holding "CHARSET=" before its ">", searched no further than the first
// "</HEAD" or "</BODY"; the value ends at TAB, LF, CR, blank, a quote or ">".
CharsetSpot findCharset(QStringView text);

// The declaration's value in upper case; empty when there is none.
QString readCharset(QStringView text);

// The same on raw file bytes, each byte taken as one character.
QString readCharsetBytes(QByteArrayView raw);

// The range to replace by name when the declaration names something else (ignoring case);
// nothing when there is no writable declaration or it already says name. Editors replace only
// this range, so the caret and the selection stay where they were.
std::optional<CharsetSpot> charsetToRewrite(QStringView text, QStringView name);

// The text with its declaration rewritten to name; changed tells whether anything was replaced.
QString writeCharset(const QString &text, const QString &name, bool *changed = nullptr);

} // namespace encodings
