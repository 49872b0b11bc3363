// The Windows key table: virtual keys to the codes games receive.
#include "platform/windows/windows_keys.h"

#include <array>

#include "platform/window.h"

namespace platform {

namespace {

// Windows' virtual keys that games receive under the same number.
constexpr std::array<unsigned, 7> sameCodeKeys = {keys::enter, keys::escape, keys::space, keys::left,
                                                  keys::up,    keys::right,  keys::down};

// The US layout's letters by scan code (set 1), row by row; 0 where the key is no letter.
char usLetterAt(unsigned scanCode)
{
    constexpr const char* top = "QWERTYUIOP";     // 0x10 .. 0x19
    constexpr const char* middle = "ASDFGHJKL";   // 0x1e .. 0x26
    constexpr const char* bottom = "ZXCVBNM";     // 0x2c .. 0x32
    if (scanCode >= 0x10 && scanCode <= 0x19) return top[scanCode - 0x10];
    if (scanCode >= 0x1e && scanCode <= 0x26) return middle[scanCode - 0x1e];
    if (scanCode >= 0x2c && scanCode <= 0x32) return bottom[scanCode - 0x2c];
    return 0;
}

}  // namespace

int gameKeyCode(const WindowsKeyPress& press)
{
    for (unsigned code : sameCodeKeys)
        if (press.virtualKey == code) return static_cast<int>(code);
    if (press.virtualKey >= 'A' && press.virtualKey <= 'Z') return static_cast<int>(press.virtualKey);
    // Most non-Latin layouts give their letter keys the US letters' virtual keys already; one
    // that gives a letter key another code still plays by the key's place.
    if (press.nonLatinLetter && !press.extended) return usLetterAt(press.scanCode);
    return 0;
}

}  // namespace platform
