#pragma once

#include <QString>

// Reading single Program.ZKV settings where a missing or unreadable value must not stop the
// caller: the shipped value stands in.
namespace programflags {

bool flag(const QString &key);
int number(const QString &key);

} // namespace programflags
