/*
 * Finds which runtime packages are absent from this machine. parseList turns the shipped list into
 * unique, trimmed names. missingOnThisMachine runs dpkg-query on those names and hands its output
 * to missingFrom, and installCommand joins what is missing into one apt-get line. Each failure
 * along the way yields an empty list, which looks the same as nothing missing.
 */
#include "installer/core/runtimepackages.h"

#include <QProcess>
#include <QSet>
#include <QStandardPaths>

namespace runtimepackages {

QStringList parseList(const QByteArray &text) {
    QStringList names;
    for (const QString &raw : QString::fromUtf8(text).split(u'\n')) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#') && !names.contains(line))
            names << line;
    }
    return names;
}

QStringList missingFrom(const QStringList &wanted, const QByteArray &statusLines) {
    QSet<QString> installed;
    for (const QString &raw : QString::fromUtf8(statusLines).split(u'\n')) {
        // simplified collapses runs of spaces, so "libfoo:amd64 installed" splits into two parts
        // and the section before the colon gives libfoo; a status such as config-files does not
        // count as installed.
        const QStringList parts = raw.simplified().split(u' ');
        if (parts.size() == 2 && parts[1] == QStringLiteral("installed"))
            installed.insert(parts[0].section(u':', 0, 0));
    }
    QStringList missing;
    for (const QString &name : wanted)
        if (!installed.contains(name))
            missing << name;
    return missing;
}

QStringList missingOnThisMachine(const QStringList &wanted) {
    const QString dpkgQuery = QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
    if (wanted.isEmpty() || dpkgQuery.isEmpty())
        return {};
    QProcess query;
    // dpkg-query fails for a name it has never heard of, yet still prints the others.
    query.start(dpkgQuery,
                QStringList{QStringLiteral("-W"),
                            QStringLiteral("--showformat=${Package} ${db:Status-Status}\\n")} +
                    wanted);
    // After 30 seconds the query is killed and any output is dropped.
    if (!query.waitForFinished(30000)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    return missingFrom(wanted, query.readAllStandardOutput());
}

QString installCommand(const QStringList &missing, bool asRoot) {
    if (missing.isEmpty())
        return {};
    return (asRoot ? QString() : QStringLiteral("sudo ")) + QStringLiteral("apt-get install ") +
           missing.join(u' ');
}

} // namespace runtimepackages
