// The best-score store: one small text file per game, shared by the games and the launcher.
//
// A score file is named after the game's id with ".score" and holds the score in decimal (a
// leading '-' when negative) followed by CR LF. It lives in the per-user folder "Quorbel" under
// the user's data folder, with the program's own folder as the fallback place.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace gamecore {

// The per-user save folder with a trailing '/', or empty when the user's data folder is
// unusable. With create true the folder is created first when missing, together with whatever
// is missing of the data folder above it.
std::string saveFolder(bool create);

// The folder of the running program with a trailing '/', or empty.
std::string programFolder();

// folder + id + ".score".
std::string scoreFilePath(const std::string& folder, std::string_view id);

// The best score of game id: the per-user file's when it holds a score, else the program
// folder's, else 0. Never creates a folder. The launcher's form; a game uses loadBest().
int loadBest(std::string_view id);

// Stores score as the best of game id, replacing the file at once, but only when it is higher
// than the score the file holds (another copy of the game may have stored one since this one
// loaded its best). Games reach it through saveBest(score) at the end of a run, on a frame, so
// it waits for another writer of the file only a moment: when that writer still holds the file,
// the score is kept, and storeKeptBests stores it later. Any other failure is silently dropped.
void storeBest(std::string_view id, int score);

// Stores the scores storeBest had to keep, at most once every keptRetryInterval; cheap when
// none is kept. Called on every frame (the shell's frame tick, Serpolin's timer) with the time
// on the steady clock, so a kept score lands within a moment of the other writer letting go.
void storeKeptBests(std::chrono::steady_clock::time_point now);

// The last try for the scores still kept, waiting up to keptExitWait in all, as the program
// ends with no frame left to be late. Called once by the desktop entry after the loop ends; a
// score whose lock is still busy then is lost, as the player closed the game meanwhile.
void storeKeptBestsBeforeExit();

// How long a save on a frame waits for another writer, against a frame of 16.7 ms at 60 Hz
// (6.9 ms at 144 Hz): a frame with a save stays within its refresh. Another copy's own save
// holds the lock for a small part of that on a memory file system and for a few milliseconds
// while a disk syncs; a save that meets the lock taken is kept and tried again, which costs
// only a quarter of a second.
inline constexpr auto frameLockWait = std::chrono::milliseconds(2);

// How often a kept score is tried again: soon enough that the menu shows it about as soon as
// it would have anyway (it looks once a second), rarely enough that a lock held for long costs
// the frames almost nothing.
inline constexpr auto keptRetryInterval = std::chrono::milliseconds(250);

// How long the last try at the end waits: well over any ordinary save of another copy, and
// short enough that a program closing at a logout ends in good time.
inline constexpr auto keptExitWait = std::chrono::seconds(1);

}  // namespace gamecore
