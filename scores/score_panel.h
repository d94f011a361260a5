// score_panel.h - the title screen's score panel and the badge helpers.
//
// Owns: the panel's view state (TopTable, HoverEntry, PinnedEntry,
// GraphScroll), ranking and pruning of the table on show, and BadgeCount.
// Needs: ScoreList, the drawing helpers, the common fonts and icons.
#pragma once

#include <array>

#include "scores/score_file.h"

struct ScorePanelState {
  std::array<ScoreRef, 26> TopTable{};  // slots 1-25
  ScoreRef HoverEntry;
  int PinnedEntry = 0;  // 0 none, n = n-th result of the table, 1000+i row i
  int GraphScroll = 0;  // 0-1000 pixels toward older results
  int BadgeCount = 0;   // this game awards no badges
};
extern ScorePanelState panel;
void ResetScorePanelState();

// Draws the panel for the table of (gameMode, level, gameFlags); slide is
// how far it has slid in (0-320). Returns 1 when a result of the table is a
// completed game.
int ScorePanel(int slide, int gameMode, int level, int gameFlags);
// Clears GraphScroll and PinnedEntry (a game has returned).
void ResetScorePanelView();

// Ranks the table into panel.TopTable (best first, equal scores newest
// first) and returns the highest score, at least 1.
int64_t RankScoreTable(int gameMode, int level, int gameFlags);
// Removes from ScoreList every record of the table that is older than the
// table's 50 newest and not in TopTable. Uses the current TopTable.
void PruneScoreTable(int gameMode, int level, int gameFlags);

int BadgeEarned(int mask, int n);
int SetBadge(int mask, int n, int value);
