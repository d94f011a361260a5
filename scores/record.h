// record.h - storing the result of a finished game.
//
// Owns: RecordGameResult, the one call the play loop makes once its game is
// over and the "Game Over" wait has passed.
// Needs: the name entry, the date stamp and the score file.
#pragma once

#include <array>

// Runs the name entry, then builds a score record from fw.GameScore, the
// current date stamp, gameBadges, PlayerName, badgeBest[1..30],
// fw.GameLevel, fw.Difficulty and fw.CurrentGameFlags with Quit = 1 when
// quit is non-zero (the game was abandoned from the pause menu), else 0;
// appends it to ScoreList, sorts the list and saves the score file at once
// (so a crash or a killed process later in the run cannot lose it). The
// record is also kept as scores.LastResult, for its replay to pair with.
void RecordGameResult(int quit, const std::array<int, 31>& badgeBest,
                      int gameBadges);
// The same record, stored and saved without the name entry (the name is
// the last one entered): for a game the program ends while it is played.
void StoreGameResult(int quit, const std::array<int, 31>& badgeBest,
                     int gameBadges);
