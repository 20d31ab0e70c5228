/*
 * Keeps the recent colours as keys of one store file, which is selected before each access, with
 * the newest at index 0.
 */
#include "colour/core/recentcolours.h"

#include "foundation/zkvstore.h"

namespace recentcolours {

const QString kFileName = QStringLiteral("RColors");

QList<textutil::ColourValue> colours() {
    zkv::select(kFileName);
    QList<textutil::ColourValue> result;
    const int n = zkv::count();
    for (int i = 0; i < n; ++i) {
        const QString code = zkv::unescape(zkv::keyAt(i)).trimmed();
        if (textutil::isWebColour(code))
            result.append(textutil::colourFromWeb(code));
    }
    return result;
}

void add(textutil::ColourValue colour) {
    const QString code = textutil::webColour(colour & 0xFFFFFF, false);
    zkv::select(kFileName);
    const int found = zkv::indexOf(code);
    if (found < 0) {
        // A new key lands in the last place and is moved to the top; a key already first is left
        // where it is.
        zkv::write(code, QString());
        zkv::move(zkv::count() - 1, 0);
    } else if (found > 0) {
        zkv::move(found, 0);
    }
    // Entries beyond kLimit are removed from the end, oldest first.
    while (zkv::count() > kLimit)
        zkv::removeAt(zkv::count() - 1);
}

void clear() {
    zkv::select(kFileName);
    zkv::reset(QStringLiteral("[current]"), false);
}

} // namespace recentcolours
