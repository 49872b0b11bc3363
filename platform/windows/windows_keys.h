// Which key code a Windows key press gives a game: plain code on the message's values, so that
// the table is tested without a window.
#pragma once

namespace platform {

// One WM_KEYDOWN as the window saw it: the virtual key the active layout gives, the key's scan
// code (bits 16-23 of lParam) and its extended flag (bit 24), and whether the layout puts a
// letter of a non-Latin script on the key.
struct WindowsKeyPress {
    unsigned virtualKey = 0;
    unsigned scanCode = 0;
    bool extended = false;
    bool nonLatinLetter = false;
};

// The key code a game receives, or 0 for a key that never reaches one. Enter (main and keypad),
// Esc, Space and the arrows by their virtual keys, which with Num Lock off the keypad's arrows
// give as well; a letter by the one the layout puts on the key, or on a non-Latin layout by the
// letter at that key's place on a US keyboard.
int gameKeyCode(const WindowsKeyPress& press);

// A physical key, whatever the layout says it means: its scan code with the extended flag.
inline int physicalKey(unsigned scanCode, bool extended)
{
    return static_cast<int>(scanCode & 0xff) | (extended ? 0x100 : 0);
}

}  // namespace platform
