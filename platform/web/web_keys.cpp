// The key codes of browser key events: named keys, letters by layout, digits by position.
#include "platform/web/web_keys.h"

#include "platform/window.h"

namespace platform {

namespace {

// The keypad's Enter and, with Num Lock off, its arrows report these same names.
std::optional<int> namedKey(std::string_view key)
{
    struct Named {
        std::string_view key;
        int code;
    };
    static constexpr Named named[] = {
        {"Enter", keys::enter},     {"Escape", keys::escape}, {" ", keys::space},
        {"ArrowLeft", keys::left},  {"ArrowUp", keys::up},    {"ArrowRight", keys::right},
        {"ArrowDown", keys::down},
    };
    for (const Named& entry : named)
        if (entry.key == key) return entry.code;
    return std::nullopt;
}

// The letter of a code such as "KeyQ": where that key sits on a US keyboard.
std::optional<int> positionLetter(std::string_view code)
{
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return code[3];
    return std::nullopt;
}

std::optional<int> letterKey(const BrowserKey& event)
{
    if (event.key.size() == 1) {
        const char c = event.key.front();
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if (c >= 'A' && c <= 'Z') return c;
        // ASCII punctuation or a digit: that key is no letter key on this layout.
        return std::nullopt;
    }
    // A key whose layout gives a non-ASCII character (a Cyrillic or Greek letter, say), or none
    // the browser can name (a dead key, an input method's composing), counts as the letter at
    // its place on a US keyboard, so that every layout can reach P and R. Named keys such as
    // "Shift" sit at places that are no letter's.
    return positionLetter(event.code);
}

// The digit row by position: layouts such as AZERTY put punctuation on it unshifted.
std::optional<int> digitKey(std::string_view code)
{
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') return code[5];
    return std::nullopt;
}

}  // namespace

std::optional<int> webKeyCode(const BrowserKey& event)
{
    if (event.alt || event.control || event.meta) return std::nullopt;
    if (auto code = namedKey(event.key)) return code;
    if (auto code = letterKey(event)) return code;
    return digitKey(event.code);
}

}  // namespace platform
