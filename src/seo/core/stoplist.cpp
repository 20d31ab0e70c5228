#include "seo/core/stoplist.h"

#include "foundation/jorverror.h"
#include "foundation/zkvstore.h"

namespace stoplist {

QString read(QString *error) {
    // Selecting a missing settings file would create it empty.
    if (!zkv::exists(QStringLiteral("BigVars")))
        return QString();
    try {
        zkv::select(QStringLiteral("BigVars"));
        return zkv::read(QStringLiteral("short_words"));
    } catch (const JorvError &e) {
        if (error)
            *error = e.message();
    }
    return QString();
}

} // namespace stoplist
