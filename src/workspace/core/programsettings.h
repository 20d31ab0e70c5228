#pragma once

#include <QString>
#include <QStringList>

// The keys of Program.ZKV with the values the shipped file holds. Readers fall back to
// these when a key is missing or unusable.
namespace programsettings {

QStringList keys();
// The shipped value of a key; empty for an unknown key.
QString defaultValue(const QString &key);
int defaultInt(const QString &key);

} // namespace programsettings
