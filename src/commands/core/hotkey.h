#pragma once

#include <QString>
#include <Qt>

#include <optional>

// A toolbar hotkey: a modifier digit and a virtual-key code, stored as four characters
// ("4084" is Ctrl+Alt+T). Digits: 0 none, 1 Ctrl, 2 Alt, 3 Shift, 4 Ctrl+Alt, 5 Ctrl+Shift,
// 6 Alt+Shift, 7 Ctrl+Alt+Shift.
struct Hotkey {
    int modifierDigit = 0;
    int vk = 0;

    // The hotkey of a stored field; none for an empty field, "0000" and anything that is not
    // four digits with a known modifier digit and a non-zero code.
    static std::optional<Hotkey> parse(const QString &field);
    static int digitFor(Qt::KeyboardModifiers modifiers);
    // The hotkey a key event stands for, none when its key has no virtual-key code.
    static std::optional<Hotkey> fromEvent(int qtKey, quint32 nativeScanCode,
                                           Qt::KeyboardModifiers modifiers);

    QString code() const;
    Qt::KeyboardModifiers modifiers() const;
    // Readable form, "Ctrl+Alt+T".
    QString text() const;

    bool operator==(const Hotkey &other) const = default;
};
