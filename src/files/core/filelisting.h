#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The file list of the file panel: which names of a folder a filter shows and in what order.
// Masks follow the rules Windows users know: letter case is ignored, "*" is any run of
// characters, "?" one character, "*.*" is every file (names without a dot too), and a
// dot-file is a name like any other.
namespace filelisting {

struct Filter {
    QString caption;
    QStringList masks;
};

// The filters of the panel, in the order offered; the first is the default.
const QList<Filter> &filters();

enum class Order { Name, Type };

bool maskMatches(QStringView name, QStringView mask);
bool matchesAny(QStringView name, const QStringList &masks);

// The names of those given that the masks select, each once, in the order given.
QStringList selectNames(const QStringList &names, const QStringList &masks);

// The sort key of order "Тип": extension + "/" + name without extension; a name without an
// extension is its own key.
QString typeKey(const QString &name);
void sortNames(QStringList &names, Order order);

// The preview's temporary copies: names whose part before the extension begins with "temp_".
bool isPreviewCopy(const QString &name);

// Names (without folder) of the plain files of folder that the masks select, sorted, without
// the preview's copies. Folders are never listed, whatever their names.
QStringList listFolder(const QString &folder, const QStringList &masks, Order order);

} // namespace filelisting
