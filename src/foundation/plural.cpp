#include "foundation/plural.h"

namespace textutil {

QString pluralForm(qint64 count, const QString &one, const QString &few, const QString &many) {
    // The magnitude in unsigned arithmetic: the smallest qint64 has no positive counterpart.
    const quint64 n = count < 0 ? quint64(0) - quint64(count) : quint64(count);
    const quint64 lastTwo = n % 100;
    const quint64 last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

QString countText(qint64 count, const QString &one, const QString &few, const QString &many) {
    return QString::number(count) + QLatin1Char(' ') + pluralForm(count, one, few, many);
}

} // namespace textutil
