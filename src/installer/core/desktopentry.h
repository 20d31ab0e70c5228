#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A freedesktop desktop entry as the installer writes it: keys in the order they were set,
// values escaped by the entry rules.
class DesktopEntry {
public:
    void set(const QString &key, const QString &value);
    QString value(const QString &key) const;

    QByteArray toUtf8() const;
    // Reads the [Desktop Entry] group of a file; empty when it cannot be read.
    static DesktopEntry read(const QString &path);

    // The Exec value that runs program with the arguments, each quoted by the entry rules so
    // that blanks, quotes, $ and Cyrillic letters in a path reach the program unchanged.
    static QString execValue(const QString &program, const QStringList &arguments = {});

private:
    QList<QPair<QString, QString>> m_values;
};
