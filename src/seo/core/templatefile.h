#pragma once

#include <QString>

// Text variant templates kept as plain text files.
namespace templatefile {

// Templates are short texts; a larger file is refused rather than read whole.
constexpr qint64 kSizeLimit = 4 * 1024 * 1024;

struct ReadResult {
    bool ok = false;
    QString text;
    QString error; // for the user, when not ok
};

// A byte-order mark or valid UTF-8 is read as UTF-8, anything else as Windows-1251.
ReadResult read(const QString &path);

// Windows-1251 when every character fits, else UTF-8 with a byte-order mark; the old file
// stays whole when writing fails. Returns the error for the user, empty on success.
QString write(const QString &path, const QString &text);

} // namespace templatefile
