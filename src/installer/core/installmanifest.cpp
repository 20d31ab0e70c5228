/*
 * Turns the list of what an installation wrote into text, and turns such text back into the list.
 * add keeps each kind-and-path pair once, in the order it was first seen, and uses contains for
 * the check. toUtf8 writes the product line and then one letter-coded line per item. read loads a
 * file and hands its bytes to parse, which clears the list before rebuilding it, so reading
 * replaces the items already held rather than merging with them.
 */
#include "installer/core/installmanifest.h"

#include "installer/core/installnames.h"

#include <QFile>

namespace {

QChar letterOf(InstallManifest::Kind kind) {
    switch (kind) {
    case InstallManifest::Kind::File:
        return u'F';
    case InstallManifest::Kind::Entry:
        return u'E';
    case InstallManifest::Kind::Folder:
        return u'D';
    }
    // Reached only for a value outside the three kinds; such an item is then written as a file
    // line.
    return u'F';
}

} // namespace

void InstallManifest::add(Kind kind, const QString &path) {
    if (!contains(kind, path))
        m_items.append({kind, path});
}

bool InstallManifest::contains(Kind kind, const QString &path) const {
    return m_items.contains(Item{kind, path});
}

QByteArray InstallManifest::toUtf8() const {
    QString text = installnames::product + u'\n';
    for (const Item &item : m_items)
        text += letterOf(item.kind) + QStringLiteral(" ") + item.path + u'\n';
    return text.toUtf8();
}

bool InstallManifest::read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return parse(file.readAll());
}

bool InstallManifest::parse(const QByteArray &text) {
    m_items.clear();
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    // Any version of this product: an upgrade must be able to take over an older folder.
    if (lines.isEmpty() || !lines.first().startsWith(QStringLiteral("JorvHTML ")))
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // Only absolute paths: a damaged line must never name something relative to wherever
        // the uninstaller happens to run.
        if (line.size() < 3 || line[1] != u' ' || line[2] != u'/')
            continue;
        // mid(2) keeps the leading slash, so "F /opt/x/a" yields the path /opt/x/a.
        const QString path = line.mid(2);
        switch (line[0].unicode()) {
        case u'F':
            add(Kind::File, path);
            break;
        case u'E':
            add(Kind::Entry, path);
            break;
        case u'D':
            add(Kind::Folder, path);
            break;
        default:
            break;
        }
    }
    // True whenever the first line passes, even if no item line survived.
    return true;
}
