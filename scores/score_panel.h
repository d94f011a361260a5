// score_panel.h - the title screen's score panel and the badge helpers.
//
// Owns: the panel's view state (TopTable, HoverEntry, Pinned,
// GraphScroll), ranking and pruning of the table on show, and BadgeCount.
// Needs: ScoreList, the drawing helpers, the common fonts and icons.
#pragma once

#include <array>

#include "scores/score_file.h"

// The result whose details stay on show after a click, named by where it
// was clicked: a column of the history graph or a row of the ranked list.
struct PinnedScore {
  enum class Source { kNone, kGraphColumn, kRankedRow };
  Source source = Source::kNone;
  int index = 0;  // column: n-th result of the table (1 newest); row: rank
  bool operator==(const PinnedScore&) const = default;
};

struct ScorePanelState {
  std::array<ScoreRef, 26> TopTable{};  // slots 1-25
  ScoreRef HoverEntry;
  PinnedScore Pinned;
  int GraphScroll = 0;  // 0-1000 pixels toward older results
  int BadgeCount = 0;   // this game awards no badges
};
extern ScorePanelState panel;
void ResetScorePanelState();

// Draws the panel for the table of (gameMode, level, gameFlags); slide is
// how far it has slid in (0-320). Returns 1 when a result of the table is a
// completed game. Old results the table no longer keeps are pruned once the
// frame is drawn.
int ScorePanel(int slide, int gameMode, int level, int gameFlags);
// Clears GraphScroll and the pin (a game has returned).
void ResetScorePanelView();

// Ranks the table into panel.TopTable (best first, equal scores newest
// first) and returns the highest score, at least 1.
int64_t RankScoreTable(int gameMode, int level, int gameFlags);
// Removes from ScoreList every record of the table that is older than the
// table's 50 newest and not in TopTable. Uses the current TopTable.
void PruneScoreTable(int gameMode, int level, int gameFlags);

int BadgeEarned(int mask, int n);
int SetBadge(int mask, int n, int value);
