#pragma once

#include <QByteArray>
#include <QStringView>
#include <functional>

// Encoding into a one-byte-per-character code page through a table of 65536 entries: the byte
// of every UTF-16 unit, 0 for a unit the code page lacks (U+0000 is byte 0 itself).
namespace singlebytecodec {

// Called with the code point of each character the code page lacks (a surrogate pair as one);
// returns the bytes to write in its place. Without one, "?" is written.
using Substitute = std::function<QByteArray(char32_t)>;

QByteArray encode(QStringView text, const unsigned char *table, const Substitute &substitute,
                  qsizetype *lost = nullptr);

} // namespace singlebytecodec
