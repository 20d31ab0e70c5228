/*
 * Keeps one table that ties each Windows virtual-key code to its US-layout Qt keys, a keypad flag,
 * an XKB keycode and a display name, and looks rows up by code or by key event. fromEvent tries
 * the native scan code first, which ignores layout and modifiers. It then tries the Qt key with
 * the event's keypad flag, and finally the same key with the flag inverted. Every lookup is a
 * linear scan of the table, and begin and end expose the table itself for iteration. The table is
 * a constant array with static storage, so the row pointers handed out stay valid for the whole
 * run.
 */
#include "commands/core/virtualkeys.h"

#include <algorithm>
#include <iterator>

namespace virtualkeys {

namespace {

// Linux input codes + 8 are the XKB keycodes that X11 and Wayland report.
constexpr quint32 xkb(quint32 inputCode) {
    // Example: Backspace has input code 14, so its row expects the native scan code 22.
    return inputCode + 8;
}

// Row order matters where two rows could match. find returns the first row for a code, so 0x0D
// gives the main Enter row and not the keypad one; both are named "Enter". Several Qt keys appear
// both on the main keys and on the keypad (Key_0 to Key_9, Key_Plus, Key_Minus, Key_Period,
// Key_Slash, Key_Asterisk), and only the keypad column tells those rows apart.
const Row kRows[] = {
    {0x08, Qt::Key_Backspace, Qt::Key_Backspace, false, xkb(14), "Backspace"},
    {0x09, Qt::Key_Tab, Qt::Key_Backtab, false, xkb(15), "Tab"},
    {0x0D, Qt::Key_Return, Qt::Key_Return, false, xkb(28), "Enter"},
    {0x0D, Qt::Key_Enter, Qt::Key_Enter, true, xkb(96), "Enter"},
    {0x13, Qt::Key_Pause, Qt::Key_Pause, false, xkb(119), "Pause"},
    {0x1B, Qt::Key_Escape, Qt::Key_Escape, false, xkb(1), "Esc"},
    {0x20, Qt::Key_Space, Qt::Key_Space, false, xkb(57), "Space"},
    {0x21, Qt::Key_PageUp, Qt::Key_PageUp, false, xkb(104), "PgUp"},
    {0x22, Qt::Key_PageDown, Qt::Key_PageDown, false, xkb(109), "PgDown"},
    {0x23, Qt::Key_End, Qt::Key_End, false, xkb(107), "End"},
    {0x24, Qt::Key_Home, Qt::Key_Home, false, xkb(102), "Home"},
    {0x25, Qt::Key_Left, Qt::Key_Left, false, xkb(105), "Left"},
    {0x26, Qt::Key_Up, Qt::Key_Up, false, xkb(103), "Up"},
    {0x27, Qt::Key_Right, Qt::Key_Right, false, xkb(106), "Right"},
    {0x28, Qt::Key_Down, Qt::Key_Down, false, xkb(108), "Down"},
    {0x2C, Qt::Key_Print, Qt::Key_Print, false, xkb(99), "PrtScr"},
    {0x2D, Qt::Key_Insert, Qt::Key_Insert, false, xkb(110), "Ins"},
    {0x2E, Qt::Key_Delete, Qt::Key_Delete, false, xkb(111), "Del"},
    {0x30, Qt::Key_0, Qt::Key_ParenRight, false, xkb(11), "0"},
    {0x31, Qt::Key_1, Qt::Key_Exclam, false, xkb(2), "1"},
    {0x32, Qt::Key_2, Qt::Key_At, false, xkb(3), "2"},
    {0x33, Qt::Key_3, Qt::Key_NumberSign, false, xkb(4), "3"},
    {0x34, Qt::Key_4, Qt::Key_Dollar, false, xkb(5), "4"},
    {0x35, Qt::Key_5, Qt::Key_Percent, false, xkb(6), "5"},
    {0x36, Qt::Key_6, Qt::Key_AsciiCircum, false, xkb(7), "6"},
    {0x37, Qt::Key_7, Qt::Key_Ampersand, false, xkb(8), "7"},
    {0x38, Qt::Key_8, Qt::Key_Asterisk, false, xkb(9), "8"},
    {0x39, Qt::Key_9, Qt::Key_ParenLeft, false, xkb(10), "9"},
    {0x41, Qt::Key_A, Qt::Key_A, false, xkb(30), "A"},
    {0x42, Qt::Key_B, Qt::Key_B, false, xkb(48), "B"},
    {0x43, Qt::Key_C, Qt::Key_C, false, xkb(46), "C"},
    {0x44, Qt::Key_D, Qt::Key_D, false, xkb(32), "D"},
    {0x45, Qt::Key_E, Qt::Key_E, false, xkb(18), "E"},
    {0x46, Qt::Key_F, Qt::Key_F, false, xkb(33), "F"},
    {0x47, Qt::Key_G, Qt::Key_G, false, xkb(34), "G"},
    {0x48, Qt::Key_H, Qt::Key_H, false, xkb(35), "H"},
    {0x49, Qt::Key_I, Qt::Key_I, false, xkb(23), "I"},
    {0x4A, Qt::Key_J, Qt::Key_J, false, xkb(36), "J"},
    {0x4B, Qt::Key_K, Qt::Key_K, false, xkb(37), "K"},
    {0x4C, Qt::Key_L, Qt::Key_L, false, xkb(38), "L"},
    {0x4D, Qt::Key_M, Qt::Key_M, false, xkb(50), "M"},
    {0x4E, Qt::Key_N, Qt::Key_N, false, xkb(49), "N"},
    {0x4F, Qt::Key_O, Qt::Key_O, false, xkb(24), "O"},
    {0x50, Qt::Key_P, Qt::Key_P, false, xkb(25), "P"},
    {0x51, Qt::Key_Q, Qt::Key_Q, false, xkb(16), "Q"},
    {0x52, Qt::Key_R, Qt::Key_R, false, xkb(19), "R"},
    {0x53, Qt::Key_S, Qt::Key_S, false, xkb(31), "S"},
    {0x54, Qt::Key_T, Qt::Key_T, false, xkb(20), "T"},
    {0x55, Qt::Key_U, Qt::Key_U, false, xkb(22), "U"},
    {0x56, Qt::Key_V, Qt::Key_V, false, xkb(47), "V"},
    {0x57, Qt::Key_W, Qt::Key_W, false, xkb(17), "W"},
    {0x58, Qt::Key_X, Qt::Key_X, false, xkb(45), "X"},
    {0x59, Qt::Key_Y, Qt::Key_Y, false, xkb(21), "Y"},
    {0x5A, Qt::Key_Z, Qt::Key_Z, false, xkb(44), "Z"},
    {0x60, Qt::Key_0, Qt::Key_0, true, xkb(82), "Num 0"},
    {0x61, Qt::Key_1, Qt::Key_1, true, xkb(79), "Num 1"},
    {0x62, Qt::Key_2, Qt::Key_2, true, xkb(80), "Num 2"},
    {0x63, Qt::Key_3, Qt::Key_3, true, xkb(81), "Num 3"},
    {0x64, Qt::Key_4, Qt::Key_4, true, xkb(75), "Num 4"},
    {0x65, Qt::Key_5, Qt::Key_5, true, xkb(76), "Num 5"},
    {0x66, Qt::Key_6, Qt::Key_6, true, xkb(77), "Num 6"},
    {0x67, Qt::Key_7, Qt::Key_7, true, xkb(71), "Num 7"},
    {0x68, Qt::Key_8, Qt::Key_8, true, xkb(72), "Num 8"},
    {0x69, Qt::Key_9, Qt::Key_9, true, xkb(73), "Num 9"},
    {0x6A, Qt::Key_Asterisk, Qt::Key_Asterisk, true, xkb(55), "Num *"},
    {0x6B, Qt::Key_Plus, Qt::Key_Plus, true, xkb(78), "Num +"},
    {0x6D, Qt::Key_Minus, Qt::Key_Minus, true, xkb(74), "Num -"},
    {0x6E, Qt::Key_Period, Qt::Key_Period, true, xkb(83), "Num Del"},
    {0x6F, Qt::Key_Slash, Qt::Key_Slash, true, xkb(98), "Num /"},
    {0x70, Qt::Key_F1, Qt::Key_F1, false, xkb(59), "F1"},
    {0x71, Qt::Key_F2, Qt::Key_F2, false, xkb(60), "F2"},
    {0x72, Qt::Key_F3, Qt::Key_F3, false, xkb(61), "F3"},
    {0x73, Qt::Key_F4, Qt::Key_F4, false, xkb(62), "F4"},
    {0x74, Qt::Key_F5, Qt::Key_F5, false, xkb(63), "F5"},
    {0x75, Qt::Key_F6, Qt::Key_F6, false, xkb(64), "F6"},
    {0x76, Qt::Key_F7, Qt::Key_F7, false, xkb(65), "F7"},
    {0x77, Qt::Key_F8, Qt::Key_F8, false, xkb(66), "F8"},
    {0x78, Qt::Key_F9, Qt::Key_F9, false, xkb(67), "F9"},
    {0x79, Qt::Key_F10, Qt::Key_F10, false, xkb(68), "F10"},
    {0x7A, Qt::Key_F11, Qt::Key_F11, false, xkb(87), "F11"},
    {0x7B, Qt::Key_F12, Qt::Key_F12, false, xkb(88), "F12"},
    {0xBA, Qt::Key_Semicolon, Qt::Key_Colon, false, xkb(39), ";"},
    {0xBB, Qt::Key_Equal, Qt::Key_Plus, false, xkb(13), "="},
    {0xBC, Qt::Key_Comma, Qt::Key_Less, false, xkb(51), ","},
    {0xBD, Qt::Key_Minus, Qt::Key_Underscore, false, xkb(12), "-"},
    {0xBE, Qt::Key_Period, Qt::Key_Greater, false, xkb(52), "."},
    {0xBF, Qt::Key_Slash, Qt::Key_Question, false, xkb(53), "/"},
    {0xC0, Qt::Key_QuoteLeft, Qt::Key_AsciiTilde, false, xkb(41), "`"},
    {0xDB, Qt::Key_BracketLeft, Qt::Key_BraceLeft, false, xkb(26), "["},
    {0xDC, Qt::Key_Backslash, Qt::Key_Bar, false, xkb(43), "\\"},
    {0xDD, Qt::Key_BracketRight, Qt::Key_BraceRight, false, xkb(27), "]"},
    {0xDE, Qt::Key_Apostrophe, Qt::Key_QuoteDbl, false, xkb(40), "'"},
};

// Matches the unshifted or the shifted key, so Shift+"=" reported as Key_Plus still finds the "="
// row, and Key_Backtab finds Tab. The keypad flag must agree exactly: Key_Plus gives 0xBB without
// the flag and 0x6B with it.
const Row *byKey(int qtKey, bool keypad) {
    for (const Row &row : kRows)
        if (row.keypad == keypad && (row.key == qtKey || row.shiftedKey == qtKey))
            return &row;
    return nullptr;
}

} // namespace

const Row *begin() {
    return std::begin(kRows);
}

const Row *end() {
    return std::end(kRows);
}

// The first row with the code wins. A code with no row, such as any modifier key, gives nullptr.
const Row *find(int vk) {
    for (const Row &row : kRows)
        if (row.vk == vk)
            return &row;
    return nullptr;
}

int fromEvent(int qtKey, quint32 nativeScanCode, Qt::KeyboardModifiers modifiers) {
    // Zero means the event carries no scan code. A scan code that matches decides alone, without
    // looking at qtKey or the modifiers. Example: scan code 28 gives 0x54 ("T") even when a
    // Cyrillic layout reports a different Qt key.
    if (nativeScanCode != 0) {
        for (const Row &row : kRows)
            if (row.xkbCode == nativeScanCode)
                return row.vk;
        // A scan code outside the table (an extra key, an unusual keyboard): try the key.
    }
    // Only the keypad flag matters here; Ctrl, Alt and Shift play no part in finding the row.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const Row *row = byKey(qtKey, keypad);
    // Keypad arrows come with the keypad flag but mean the ordinary keys; some platforms
    // send the keypad's Enter without it.
    if (!row)
        row = byKey(qtKey, !keypad);
    // Zero when neither pass finds a row, for example Qt::Key_Shift pressed alone.
    return row ? row->vk : 0;
}

} // namespace virtualkeys
