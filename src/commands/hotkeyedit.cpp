/*
 * Captures a pressed key combination into a hotkey code, shows its text in a read-only line edit
 * and emits codeChanged on every set, even when the code is unchanged.
 */
#include "commands/hotkeyedit.h"

#include "commands/core/hotkey.h"

#include <QKeyEvent>

HotkeyEdit::HotkeyEdit(QWidget *parent) : QLineEdit(parent) {
    setReadOnly(true);
    setPlaceholderText(QStringLiteral("нет"));
    setCode(QStringLiteral("0000"));
}

void HotkeyEdit::setCode(const QString &code) {
    const auto hotkey = Hotkey::parse(code);
    // A code that Hotkey::parse rejects becomes "0000" with empty text, so the placeholder shows.
    m_code = hotkey ? hotkey->code() : QStringLiteral("0000");
    setText(hotkey ? hotkey->text() : QString());
    emit codeChanged(m_code);
}

void HotkeyEdit::keyPressEvent(QKeyEvent *event) {
    // Only Ctrl, Alt and Shift count when deciding whether Tab or Backspace came alone.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const int key = event->key();
    if (mods == Qt::NoModifier && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (mods == Qt::NoModifier && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        setCode(QStringLiteral("0000"));
        return;
    }
    // Any other key that Hotkey::fromEvent rejects leaves the code as it was.
    if (const auto hotkey = Hotkey::fromEvent(key, event->nativeScanCode(), event->modifiers()))
        setCode(hotkey->code());
}
