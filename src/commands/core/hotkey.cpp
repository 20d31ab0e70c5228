/*
 * Converts toolbar hotkeys between the stored four-digit form, key events and readable text. The
 * kDigits table maps modifier digits to Qt modifier flags in both directions, and virtualkeys
 * supplies the key code and its name.
 */
#include "commands/core/hotkey.h"

#include "commands/core/virtualkeys.h"

namespace {

// Only these three modifiers count. Masking drops the others, such as the keypad flag, so that
// digitFor can find an exact table match.
constexpr Qt::KeyboardModifiers kUsed = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

// Modifier digit -> modifiers, in the stored order.
const Qt::KeyboardModifiers kDigits[8] = {
    Qt::NoModifier,
    Qt::ControlModifier,
    Qt::AltModifier,
    Qt::ShiftModifier,
    Qt::ControlModifier | Qt::AltModifier,
    Qt::ControlModifier | Qt::ShiftModifier,
    Qt::AltModifier | Qt::ShiftModifier,
    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
};

} // namespace

std::optional<Hotkey> Hotkey::parse(const QString &field) {
    if (field.size() != 4)
        return std::nullopt;
    for (const QChar c : field)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    Hotkey hotkey;
    hotkey.modifierDigit = field.at(0).unicode() - u'0';
    // The last three digits are the code, so "4084" gives digit 4 and code 84. A zero code is
    // rejected, which also rules out "0000".
    hotkey.vk = field.mid(1).toInt();
    if (hotkey.modifierDigit > 7 || hotkey.vk == 0)
        return std::nullopt;
    return hotkey;
}

int Hotkey::digitFor(Qt::KeyboardModifiers modifiers) {
    modifiers &= kUsed;
    // The eight entries cover every combination of the three masked modifiers, so the search finds
    // a digit for any masked value.
    for (int digit = 0; digit < 8; ++digit)
        if (kDigits[digit] == modifiers)
            return digit;
    return 0;
}

std::optional<Hotkey> Hotkey::fromEvent(int qtKey, quint32 nativeScanCode,
                                        Qt::KeyboardModifiers modifiers) {
    const int vk = virtualkeys::fromEvent(qtKey, nativeScanCode, modifiers);
    if (vk == 0)
        return std::nullopt;
    return Hotkey{digitFor(modifiers), vk};
}

QString Hotkey::code() const {
    // The code is zero-padded to three digits, so digit 4 with code 84 gives "4084" back.
    return QString::number(modifierDigit) + QStringLiteral("%1").arg(vk, 3, 10, QLatin1Char('0'));
}

Qt::KeyboardModifiers Hotkey::modifiers() const {
    return modifierDigit >= 0 && modifierDigit < 8 ? kDigits[modifierDigit] : Qt::NoModifier;
}

QString Hotkey::text() const {
    QString result;
    const Qt::KeyboardModifiers mods = modifiers();
    if (mods.testFlag(Qt::ControlModifier))
        result += QStringLiteral("Ctrl+");
    if (mods.testFlag(Qt::AltModifier))
        result += QStringLiteral("Alt+");
    if (mods.testFlag(Qt::ShiftModifier))
        result += QStringLiteral("Shift+");
    const virtualkeys::Row *row = virtualkeys::find(vk);
    // Codes without a table row show as "#" followed by the number.
    return result + (row ? QString::fromLatin1(row->name) : QStringLiteral("#%1").arg(vk));
}
