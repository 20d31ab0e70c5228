#pragma once

#include <QString>

class EditTarget;

// currentIndent: the leading white space of the line that holds the caret in the current
// editor. Command arguments put it for "[-]", and the tools that insert multi-line markup
// write it after each line break so the markup lines up with the line the user is on.
namespace commandcore {

QString currentIndent();
void setCurrentIndent(const QString &indent);

// Recomputes currentIndent from the caret line of target.
void refreshIndent(const EditTarget &target);

} // namespace commandcore
