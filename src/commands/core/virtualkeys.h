#pragma once

#include <QString>
#include <Qt>

// Stored hotkeys name keys by their Windows virtual-key code. The codes describe positions of
// a US keyboard, so a key is recognised by where it sits rather than by what the active
// layout types there: with a Russian layout Ctrl+Alt+"Е" is still Ctrl+Alt+T.
//
// A key event is matched on its native scan code when it has one: X11 and Wayland report
// the XKB keycode, which is the Linux input code plus 8 and does not depend on the layout.
// Events without a scan code (synthesised ones) fall back to Qt's key with the US-layout
// meaning of each code, shifted punctuation included.
namespace virtualkeys {

struct Row {
    int vk;
    int key;         // Qt::Key on a US layout
    int shiftedKey;  // Qt::Key with Shift held (the same for letters and most keys)
    bool keypad;     // the key sits on the numeric keypad
    quint32 xkbCode; // native scan code under X11 and Wayland
    const char *name;
};

// The row of a virtual-key code, or nullptr for a code the table does not know.
const Row *find(int vk);

// The virtual-key code of a key event, 0 when the key has none (a modifier, an unknown key).
int fromEvent(int qtKey, quint32 nativeScanCode, Qt::KeyboardModifiers modifiers);

// Every row, in code order.
const Row *begin();
const Row *end();

} // namespace virtualkeys
