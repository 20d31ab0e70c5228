#pragma once

#include <QString>

class EditTarget;

// CurrentIndent: the leading white space of the line that holds the caret in the current
// editor. Command arguments put it for "[-]", and the tools that insert multi-line markup
// write it after each line break so the markup lines up with the line the user is on.
namespace commandcore {

QString CurrentIndent();
void setCurrentIndent(const QString &indent);

// Recomputes CurrentIndent from the caret line of target.
void OtstupRefresh(const EditTarget &target);

} // namespace commandcore
