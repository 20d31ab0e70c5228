#pragma once

#include <QString>
#include <QtGlobal>

// Russian nouns after a number: 1 символ, 2 символа, 5 символов, 11 символов, 21 символ.
namespace textutil {

// The form that goes with count: one (1, 21, 101…), few (2–4, 22–24…) or many (0, 5–20,
// 25–30…, and every 11–14). The sign of count does not matter.
QString pluralForm(qint64 count, const QString &one, const QString &few, const QString &many);

// The count and its noun: countText(3, "символ", "символа", "символов") is "3 символа".
QString countText(qint64 count, const QString &one, const QString &few, const QString &many);

} // namespace textutil
