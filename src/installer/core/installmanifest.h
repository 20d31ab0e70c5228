#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The list of what one installation put on disk, kept in the installation folder. Its first
// line names the product; then one line per item: "F <path>" a file the installer wrote,
// "E <path>" an entry or link outside the folder, "D <path>" a folder the installer created.
// Only a folder that holds it is ever uninstalled.
class InstallManifest {
public:
    enum class Kind { File, Entry, Folder };
    struct Item {
        Kind kind;
        QString path;
        bool operator==(const Item &) const = default;
    };

    // Adds an item once; a path already listed keeps its place.
    void add(Kind kind, const QString &path);
    bool contains(Kind kind, const QString &path) const;
    const QList<Item> &items() const { return m_items; }

    QByteArray toUtf8() const;
    // False for a file that is missing, unreadable or not a manifest of this product.
    bool read(const QString &path);
    bool parse(const QByteArray &text);

private:
    QList<Item> m_items;
};
