// A game's keys as a table: each key code with the operation of the game it starts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gamecore {

template <typename GameClass>
struct KeyBinding {
    std::uint64_t key;  // platform::keys, or a capital letter
    void (GameClass::*action)();
};

// Calls the operation bound to key on game, if there is one; for the games' onKeyDown.
template <typename GameClass, std::size_t count>
void runKeyBinding(GameClass& game, const KeyBinding<GameClass> (&bindings)[count], std::uint64_t key)
{
    for (const KeyBinding<GameClass>& binding : bindings) {
        if (binding.key == key) {
            (game.*binding.action)();
            return;
        }
    }
}

// The same for a program whose operations are free functions, such as one whose state lives
// at namespace scope.
struct FunctionKeyBinding {
    std::uint64_t key;  // platform::keys, or a capital letter
    void (*action)();
};

// Calls the function bound to key, if there is one; true when there was.
template <std::size_t count>
bool runKeyBinding(const FunctionKeyBinding (&bindings)[count], std::uint64_t key)
{
    for (const FunctionKeyBinding& binding : bindings) {
        if (binding.key == key) {
            binding.action();
            return true;
        }
    }
    return false;
}

}  // namespace gamecore
