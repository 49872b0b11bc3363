// Brimbo's sounds: each move of the piece, its landing, the rows it clears and the end of a game
// sound once; every effect is clean.
#include <gtest/gtest.h>

#include "framework/tests/captured_sound.h"
#include "games/brimbo/tests/brimbo_fixture.h"
#include "platform/window.h"
#include "testing/sound_check.h"

namespace brimbo {
namespace {

using platform::keys::left;
using platform::keys::space;
using platform::keys::up;
using testsupport::effects;
using BrimboSound = BrimboTest;

TEST_F(BrimboSound, EveryEffectIsClean)
{
    const BrimboSounds& s = game.sounds;
    for (const gamecore::SoundEffect* effect : {&s.shift, &s.turn, &s.hold, &s.lock, &s.hardDrop, &s.clear,
                                                &s.fourRows, &s.levelUp, &s.gameOver}) {
        EXPECT_EQ(testsupport::effectProblems(effect->samples()), "");
    }
}

TEST_F(BrimboSound, ShiftsTurnsAHoldAndALandingEachSoundOnce)
{
    testsupport::CapturedSound sound;
    const BrimboSounds& s = game.sounds;
    putPiece({PieceKind::T, 0, {3, 10}});
    press(left);
    release(left);
    press(up);
    press('C');
    putPiece({PieceKind::O, 0, {-1, wellRows - 2}});  // resting on the floor
    run(0.6);
    EXPECT_EQ(sound.played(), effects({&s.shift, &s.turn, &s.hold, &s.lock}));
}

TEST_F(BrimboSound, ClearsSoundByHowManyRowsAndANewLevelAndTheEndSoundToo)
{
    testsupport::CapturedSound sound;
    const BrimboSounds& s = game.sounds;
    game.lines = 9;
    fillRows(game.well, wellRows - 4, wellRows, 0);
    putPiece({PieceKind::I, 1, {-2, wellRows - 4}});
    press(space);
    EXPECT_EQ(sound.played(), effects({&s.hardDrop, &s.fourRows, &s.levelUp}));

    game.newGame();
    fillRows(game.well, wellRows - 1, wellRows, 0);
    putPiece({PieceKind::I, 1, {-2, wellRows - 4}});
    press(space);
    game.well.set({4, 0}, 1);  // in the hidden rows, where the cleared row brings it down to the next piece
    run(flashSeconds + 0.01);
    EXPECT_EQ(game.state, BrimboState::GameOver);
    const auto all = sound.played();
    EXPECT_EQ(std::vector(all.end() - 3, all.end()), effects({&s.hardDrop, &s.clear, &s.gameOver}));
}

}  // namespace
}  // namespace brimbo
