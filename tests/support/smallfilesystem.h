#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

// A 64 KB file system of its own (tmpfs) for tests of full and read-only disks. Making one
// needs the right to mount (root in CI); where that is missing, reason() says why.
class SmallFileSystem {
public:
    explicit SmallFileSystem(bool readOnly = false) {
        if (!m_dir.isValid()) {
            m_reason = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray where = QFile::encodeName(m_dir.path());
        const unsigned long flags = readOnly ? MS_RDONLY : 0;
        if (::mount("tmpfs", where.constData(), "tmpfs", flags, "size=64k") != 0) {
            m_reason = QStringLiteral("cannot mount a small tmpfs here: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Writes a file as it is; false when not every byte fitted.
    bool put(const QString &name, const QByteArray &bytes) const {
        QFile file(filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    // Takes every free block, so that the next write finds the disk full.
    void fill() const {
        QFile file(filePath(QStringLiteral("filler")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (file.write(block) == block.size()) {
        }
        // The last partial block too.
        while (file.write("f", 1) == 1) {
        }
    }

    // Every name in the folder but the filler, sorted.
    QStringList names() const {
        QStringList all = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        all.removeAll(QStringLiteral("filler"));
        return all;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};
