#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Windows-1251, the program's own table. The one undefined byte 0x98 maps to U+0098 so
// that every byte sequence survives a decode and encode unchanged.
namespace cp1251 {

QString decode(QByteArrayView bytes);

// Called with the code point of each character the code page lacks; returns the bytes to
// write in its place.
using Substitute = std::function<QByteArray(char32_t)>;

// Encodes text; characters the code page lacks become "?" unless a substitute is given.
// lost, when not null, receives the number of such characters.
QByteArray encode(QStringView text, const Substitute &substitute = {}, qsizetype *lost = nullptr);

bool canEncode(QChar c);
bool canEncodeAll(QStringView text);

} // namespace cp1251
