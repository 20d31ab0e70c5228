#pragma once

#include "codeproc/textchange.h"

#include <QString>
#include <QStringView>
#include <optional>

// The inline style attribute around the caret, and turning it into a class attribute.
namespace styleextract {

struct StyleAttribute {
    qsizetype start = 0;      // the "s" of "style"
    qsizetype valueStart = 0; // just after the opening quote
    qsizetype valueEnd = 0;   // the closing quote
    QString value;
};

// The style attribute whose value holds the caret: from just after its opening quote up to
// its closing quote, which is the same kind of quote as the opening one, so that
// style="font-family:'Arial'" is one value. Nothing at the very start of the text, when no
// quoted style="..." or style='...' value holds the caret, or when the value is not closed.
std::optional<StyleAttribute> styleAt(QStringView text, qsizetype caret);

// The whole attribute replaced by "class=" and className exactly as given, the caret after
// it. Nothing to do without an attribute at the caret or with an empty className.
TextChange extractStyleToClass(const QString &text, qsizetype caret, const QString &className);

} // namespace styleextract
