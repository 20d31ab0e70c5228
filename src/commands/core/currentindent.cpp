/*
 * Keeps one shared indent string, which refreshIndent fills from the caret line's leading white
 * space and setCurrentIndent can overwrite directly.
 */
#include "commands/core/currentindent.h"

#include "commands/core/commandparser.h"
#include "foundation/edittarget.h"

namespace commandcore {

namespace {
QString g_indent;
} // namespace

QString currentIndent() {
    return g_indent;
}

void setCurrentIndent(const QString &indent) {
    g_indent = indent;
}

void refreshIndent(const EditTarget &target) {
    g_indent = leadingWhiteSpace(target.lineText(target.caretLine()));
}

} // namespace commandcore
