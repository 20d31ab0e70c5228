#pragma once

#include <QList>
#include <QString>
#include <functional>

// The user's own links (UserLinks.ZKV): a name shown in the "Ссылки" menu and an address the
// desktop opens. Entries are addressed by their place in the file, so names holding "&", "["
// or line-break escapes still work.
namespace userlinks {

struct Link {
    QString name;
    QString address;
    bool operator==(const Link &) const = default;
};

// The settings store's name of the file.
QString fileName();

// Every entry in file order; none when the file is missing. Throws JorvError when it cannot
// be read.
QList<Link> load();
// Adds the entry, or changes the address of the entry with that name.
void put(const QString &name, const QString &address);
void removeAt(int index);
bool contains(const QString &name);

// The menu caption for a name: "&" doubled so that it shows and marks no accelerator.
QString menuCaption(const QString &name);

// What the desktop should open: an existing local path as it is, an address with a scheme
// ("https://…", "mailto:…") as it is, anything else as a web address.
QString addressToOpen(const QString &address, const std::function<bool(const QString &)> &exists);

} // namespace userlinks
