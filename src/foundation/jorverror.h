#pragma once

#include <QString>
#include <stdexcept>

// The program's error type. Operations that cannot go on (a settings file that cannot be
// read or written, a value that is not a number) throw it; the application object catches
// what no caller handled and shows it in the program's message box.
class JorvError : public std::runtime_error {
public:
    enum class Kind { FileOpen, FileCreate, FileWrite, Conversion, Other };

    JorvError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message) {}

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};
