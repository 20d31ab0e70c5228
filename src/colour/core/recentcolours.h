#pragma once

#include "foundation/textutil.h"

#include <QList>
#include <QString>

// The recently used colours, RColors.ZKV: one entry per colour, its long code as the key and
// an empty value, the most recent first, at most kLimit entries. Keys are read back through
// the store's unescaping, so codes such as "#13ABCD" (which the store writes escaped) come
// back as written. Errors of the store (JorvError) reach the caller.
namespace recentcolours {

constexpr int kLimit = 20;
extern const QString kFileName; // "RColors"

// The colours, most recent first; entries whose key is no web code are passed over.
QList<textutil::ColourValue> colours();
// Puts the colour first: an entry already there moves to the top, a new one is written there;
// the oldest beyond kLimit are dropped.
void add(textutil::ColourValue colour);
void clear();

} // namespace recentcolours
