#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The program's command vocabulary: every command name the interpreter knows, with the
// catalogue's group and caption and what the command expects after its name.
namespace commandcore {

enum class Argument {
    None,     // the command takes nothing; an argument is ignored
    Optional, // used when given (doc_open)
    Required  // without it the command shows the parameter message and does nothing
};

struct CommandInfo {
    QString name;
    QString group;   // catalogue group caption
    QString caption; // catalogue caption; empty for the two commands without a catalogue item
    Argument argument = Argument::None;
    QString syntax;             // syntax text of the parameter message
    bool optionalParts = false; // the message adds "(Не все параметры обязательны)"
    bool markers = false; // the message lists the markers
};

// The 128 commands in catalogue order.
const std::vector<CommandInfo> &commandTable();
// The entry of a name (compared exactly), or nullptr.
const CommandInfo *findCommand(const QString &name);
QStringList commandNames();

// The text shown when a command that needs an argument is run without one; empty for a
// name that needs none.
QString parameterMessage(const QString &name);

} // namespace commandcore
