#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Reading command strings: "name", or "name" + one blank + argument.
namespace commandcore {

struct ParsedCommand {
    QString name;
    // Everything after the first blank, markers "[-]" and "[/>]" already replaced; empty when
    // there is none (an empty argument counts as none).
    QString argument;
};

// Splits a command string into name and argument and replaces "[-]" by indent and then
// "[/>]" by tagEnd in the argument. Nothing for a string that is empty once trimmed. The
// string is otherwise taken as given: a leading blank leaves an empty name.
std::optional<ParsedCommand> parseCommand(const QString &commandString, const QString &indent,
                                          const QString &tagEnd);

// The largest number a command argument yields; bigger ones are cut to it, so that offset
// arithmetic on it cannot overflow.
constexpr qint64 kMaxNumber = Q_INT64_C(1) << 48;

// A number argument: the text is a number only when it is not empty and consists of the
// decimal digits 0-9 alone (so never negative); any other text gives def.
qint64 numberArgument(const QString &text, qint64 def = 0);

// The characters at the start of a line that a left trim removes (codes up to 32).
QString leadingWhiteSpace(const QString &line);

} // namespace commandcore
