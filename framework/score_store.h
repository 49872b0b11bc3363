// The best-score store: one small text file per game, shared by the games and the launcher.
//
// A score file is named after the game's id with ".score" and holds the score in decimal (a
// leading '-' when negative) followed by CR LF. It lives in the per-user folder "Quorbel" under
// the user's data folder, with the program's own folder as the fallback place.
#pragma once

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
// loaded its best); a failure is silently dropped. Games reach it through saveBest(score).
void storeBest(std::string_view id, int score);

}  // namespace gamecore
