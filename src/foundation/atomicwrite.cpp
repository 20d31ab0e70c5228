#include "foundation/atomicwrite.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Our own system calls on the descriptor, so that errno is the failing call's own and no
// byte waits in a buffer whose failed flush would go unnoticed.
int writeAll(int fd, QByteArrayView bytes) {
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        data += n;
        left -= n;
    }
    return 0;
}

atomicwrite::Result failure(int error, const QString &fallback) {
    atomicwrite::Result result;
    result.ok = false;
    result.error = error;
    result.reason = error != 0 ? atomicwrite::reasonText(error) : fallback;
    if (result.reason.isEmpty())
        result.reason = QStringLiteral("неизвестная ошибка");
    return result;
}

} // namespace

namespace atomicwrite {

Result writeFile(const QString &path, QByteArrayView bytes) {
    int error = 0;
    QString qtReason;
    {
        QSaveFile file(path);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const int openError = errno;
            return failure(openError, file.errorString());
        }
        const int fd = file.handle();
        error = writeAll(fd, bytes);
        // Some file systems report a full disk only when the data is forced out.
        if (error == 0 && ::fdatasync(fd) != 0 && errno != EINVAL)
            error = errno;
        // A file shorter than the text must never replace the old one.
        struct stat info {};
        if (error == 0 && ::fstat(fd, &info) == 0 && info.st_size != bytes.size())
            error = EIO;
        if (error == 0) {
            errno = 0;
            if (file.commit())
                return {};
            error = errno;
            qtReason = file.errorString();
        } else {
            // Leaving the scope removes the temporary file, before anyone is told.
            file.cancelWriting();
        }
    }
    return failure(error, qtReason);
}

QString reasonText(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("на диске нет свободного места");
    case EDQUOT:
        return QStringLiteral("исчерпана дисковая квота");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case EROFS:
        return QStringLiteral("файловая система доступна только для чтения");
    case ENOENT:
        return QStringLiteral("папка не существует");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода: диск не принял данные");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace atomicwrite
