#pragma once

#include <QString>

// The stop list of the word statistics: key "short_words" of BigVars.ZKV, words separated by
// ",". Empty when the file or the key is missing; error, when not null, receives why a file
// that exists could not be read.
namespace stoplist {

QString read(QString *error = nullptr);

} // namespace stoplist
