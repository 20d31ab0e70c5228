/*
 * Reads single settings from the "Program" section of the store. Any JorvError is swallowed, and
 * the value from programsettings stands in.
 */
#include "workspace/core/programflags.h"

#include "foundation/jorverror.h"
#include "foundation/textutil.h"
#include "foundation/zkvstore.h"
#include "workspace/core/programsettings.h"

namespace programflags {

bool flag(const QString &key) {
    // value starts as the shipped default, so a failed select or read leaves that default to
    // convert.
    QString value = programsettings::defaultValue(key);
    try {
        zkv::select(QStringLiteral("Program"));
        zkv::read(key, value);
    } catch (const JorvError &) {
    }
    return textutil::textToBool(value.trimmed());
}

int number(const QString &key) {
    try {
        zkv::select(QStringLiteral("Program"));
        return zkv::readIntOr(key, programsettings::defaultInt(key));
    } catch (const JorvError &) {
        return programsettings::defaultInt(key);
    }
}

} // namespace programflags
