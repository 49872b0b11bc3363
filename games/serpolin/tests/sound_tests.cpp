// Serpolin's sounds: a fruit, the fifth fruit's level up, the bonus and the crash; all clean.
#include <gtest/gtest.h>

#include "framework/tests/captured_sound.h"
#include "games/serpolin/serpolin_sounds.h"
#include "games/serpolin/tests/serpolin_fixture.h"
#include "testing/sound_check.h"

namespace {

using testsupport::effects;
using SerpolinSound = SerpolinTest;

// Checks the samples of the effects, then steps a short game by hand and compares what a
// CapturedSound recorded with the expected order.
TEST_F(SerpolinSound, EveryEffectIsClean)
{
    for (const gamecore::SoundEffect* effect : {&sounds.eat, &sounds.bonus, &sounds.levelUp, &sounds.crash}) {
        EXPECT_EQ(testsupport::effectProblems(effect->samples()), "");
    }
}

TEST_F(SerpolinSound, FruitsTheLevelTheBonusAndTheWallEachSoundOnce)
{
    testsupport::CapturedSound sound;
    newGame();
    for (int food = 1; food <= 5; ++food) {
        advance(150);
        // The food goes where the next step leads, so each pass eats one fruit.
        game.food = ahead();
        stepSnake();
        // Cleared so that no bonus can add a sound of its own.
        game.bonusActive = false;
    }
    EXPECT_EQ(sound.played(), effects({&sounds.eat, &sounds.eat, &sounds.eat, &sounds.eat, &sounds.levelUp}));

    game.bonusActive = true;
    game.bonus = ahead();
    // Stamped now, so that the bonus is fresh when the snake reaches it.
    game.bonusSpawnTick = clock.tickCount();
    stepSnake();
    // Straight on to the wall.
    while (game.state == SnakeState::Playing) stepSnake();
    const auto all = sound.played();
    EXPECT_EQ(std::vector(all.begin() + 5, all.end()), effects({&sounds.bonus, &sounds.crash}));
}

}  // namespace
