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

}  // namespace gamecore
