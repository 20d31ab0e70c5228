/*
 * Splits command strings into name and argument and reads digit-only number arguments for the
 * interpreter.
 */
#include "commands/core/commandparser.h"

#include "foundation/textutil.h"

namespace commandcore {

std::optional<ParsedCommand> parseCommand(const QString &commandString, const QString &indent,
                                          const QString &tagEnd) {
    if (textutil::trimC(commandString).isEmpty())
        return std::nullopt;
    ParsedCommand parsed;
    // Only a space splits; a tab stays part of the name.
    const qsizetype blank = commandString.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        parsed.name = commandString;
        return parsed;
    }
    parsed.name = commandString.left(blank);
    parsed.argument = commandString.mid(blank + 1);
    // Order matters: an indent that contains "[/>]" is then replaced by tagEnd too.
    parsed.argument.replace(QStringLiteral("[-]"), indent);
    parsed.argument.replace(QStringLiteral("[/>]"), tagEnd);
    return parsed;
}

qint64 numberArgument(const QString &text, qint64 def) {
    if (text.isEmpty())
        return def;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return def;
        // Once value reaches kMaxNumber it stays there, yet every later character is still
        // checked, so a digit run ending in "x" gives def.
        if (value < kMaxNumber)
            value = qMin(kMaxNumber, value * 10 + (c.unicode() - u'0'));
    }
    return value;
}

QString leadingWhiteSpace(const QString &line) {
    qsizetype n = 0;
    while (n < line.size() && line.at(n).unicode() <= 32)
        ++n;
    return line.left(n);
}

} // namespace commandcore
