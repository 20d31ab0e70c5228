#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces a file in one step: the bytes go to a temporary file beside it, which takes the
// file's place only once every byte is known to be on disk. On any failure the temporary
// file is gone by the time the call returns and the old file is untouched.
namespace atomicwrite {

struct Result {
    bool ok = true;
    int error = 0;  // errno of the failing step, 0 when only Qt knew the cause
    QString reason; // why, in words for the user
};

Result writeFile(const QString &path, QByteArrayView bytes);

// The cause of a failed file operation in words for the user: the usual ones in Russian,
// any other in the system's words.
QString reasonText(int error);

} // namespace atomicwrite
