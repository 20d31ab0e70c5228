#include "commands/core/currentindent.h"

#include "commands/core/commandparser.h"
#include "foundation/edittarget.h"

namespace commandcore {

namespace {
QString g_indent;
} // namespace

QString CurrentIndent() {
    return g_indent;
}

void setCurrentIndent(const QString &indent) {
    g_indent = indent;
}

void OtstupRefresh(const EditTarget &target) {
    g_indent = leadingWhiteSpace(target.lineText(target.caretLine()));
}

} // namespace commandcore
