// score_panel.cpp - the score panel that slides in at the title screen's
// right edge: history graph, ranked list, detail box, thank-you box.
//
// Owns: `panel` (TopTable, HoverEntry, PinnedEntry, GraphScroll), ranking
// and pruning of the table shown, and the badge bit helpers.
// Needs: scores.ScoreList, the drawing helpers, the media layer's drawing
// and clock, the common fonts and icons in `fw`, FormatDate / FormatTime.
#include "scores/score_panel.h"

#include <algorithm>

#include "framework/draw.h"
#include "framework/state.h"
#include "media/media.h"
#include "scores/dates.h"

ScorePanelState panel;

void ResetScorePanelState() { panel = ScorePanelState{}; }

void ResetScorePanelView() {
  panel.GraphScroll = 0;
  panel.PinnedEntry = 0;
}

namespace {

constexpr int kTopSlots = 25;
constexpr int kListedRows = 16;
constexpr int kKeptNewest = 50;
constexpr int kGraphHeight = 150;

bool InTable(const Scores& r, int gameMode, int level, int gameFlags) {
  return r.GameMode == gameMode && r.Level == level && r.GameFlags == gameFlags;
}

bool InTopTable(const ScoreRef& record) {
  return std::find(panel.TopTable.begin() + 1, panel.TopTable.end(), record) !=
         panel.TopTable.end();
}

// Puts a record into the ranked slots 1-25: above the first lower score,
// else into the first free slot, else nowhere.
void InsertRanked(const ScoreRef& record) {
  auto& top = panel.TopTable;
  int target = 0;
  for (int slot = 1; slot <= kTopSlots; ++slot) {
    if (!top[slot] || top[slot]->Score < record->Score) {
      target = slot;
      break;
    }
  }
  if (target == 0) return;
  for (int slot = kTopSlots; slot > target; --slot) top[slot] = top[slot - 1];
  top[target] = record;
}

// Graph height of a score, 0-150 for scores between 0 and best. Computed
// wide so that no stored score can overflow it.
int GraphHeight(int64_t score, int64_t best) {
  const __int128 h = static_cast<__int128>(score) * kGraphHeight / best;
  return static_cast<int>(std::clamp<__int128>(h, -1000000, 1000000));
}

std::string ZeroPadded12(int64_t value) {
  const std::string text = "000000000000" + std::to_string(value);
  return text.substr(text.size() - 12);
}

// The author's address: the second half of credit line 2.
std::string AuthorAddress() {
  if (fw.CreditLines.size() > 2) {
    const std::string field = SplitField(fw.CreditLines[2], "|", 2, 0);
    if (field != "-+-" && !field.empty()) return field;
  }
  return "brannoch.example.net";
}

void DrawThankYouBox(int W, int S) {
  if (Millisecs() % 10000 > 5000) {
    SetDrawColor(0, 0, 110, 0.7f);
  } else {
    SetDrawColor(0, 0, 80, 0.6f);
  }
  DrawRect(static_cast<float>(W - 12 - S), 0, 330, 200);
  SetImageFont(fw.CommonFonts[1]);
  const int x = W - 10 - (S + 2) / 2;
  struct Line {
    int y;
    float r, g, b;
    std::string text;
  };
  const Line lines[] = {
      {20, 255, 255, 0, "You've been enjoying"},
      {38, 255, 255, 0, fw.GameName},
      {56, 255, 255, 0, fw.GameSubtitle},
      {90, 255, 128, 0, "Why not thank Brannoch"},
      {108, 255, 128, 0, "for making yet another"},
      {126, 255, 128, 0, "free downloadable game!"},
      {165, 0, 128, 255, AuthorAddress()},
  };
  for (const Line& line : lines) {
    SetDrawColor(line.r, line.g, line.b);
    DrawTextAligned(x, line.y, line.text, 1, 1);
  }
}

void DrawDetailBox(const Scores& r, int W, int B, int S) {
  SetDrawColor(255, 255, 255, 0.6f);
  DrawRect(static_cast<float>(W - 12 - S), static_cast<float>(B - 566), 330,
           140);
  SetImageFont(fw.CommonFonts[1]);
  SetDrawColor(80, 80, 0);
  DrawTextAligned(W - 6 - S, B - 562, r.Name, 0, 0);
  SetDrawColor(0, 0, 80);
  DrawTextAligned(W + 314 - S, B - 541, std::to_string(r.Score), 2, 0);
  SetImageFont(fw.CommonFonts[4]);
  SetDrawColor(0, 80, 0);
  if (r.Best[30] == 1) DrawTextAligned(W - 6 - S, B - 516, "Complete!", 0, 1);
  SetImageFont(fw.CommonFonts[3]);
  SetDrawColor(0, 0, 0);
  DrawTextAligned(W - 6 - S, B - 430,
                  FormatDate(r.Timestamp) + ", " + FormatTime(r.Timestamp), 0,
                  2);
  SetDrawScale(0.28f);
  SetDrawColor(255, 255, 255, 1);
  for (int n = 1; n <= panel.BadgeCount; ++n) {
    if (BadgeEarned(r.Badges, n) == 1) {
      DrawSprite(fw.BadgesImage, W - 6 - S + 20 * (n - 1) + 2, B - 476, n - 1,
                 kMainSprites);
    }
  }
  SetDrawScale(1);
}

}  // namespace

int64_t RankScoreTable(int gameMode, int level, int gameFlags) {
  panel.TopTable.fill(nullptr);
  int64_t best = 0;
  for (const ScoreRef& record : scores.ScoreList) {
    if (!InTable(*record, gameMode, level, gameFlags)) continue;
    best = std::max(best, record->Score);
    InsertRanked(record);
  }
  return best == 0 ? 1 : best;
}

void PruneScoreTable(int gameMode, int level, int gameFlags) {
  int n = 0;
  std::erase_if(scores.ScoreList, [&](const ScoreRef& record) {
    if (!InTable(*record, gameMode, level, gameFlags)) return false;
    ++n;
    return n > kKeptNewest && !InTopTable(record);
  });
}

int ScorePanel(int slide, int gameMode, int level, int gameFlags) {
  const int S = slide;
  const int W = fw.ScreenWidth;
  const int B = fw.ScreenHeight - 10;

  const int64_t best = RankScoreTable(gameMode, level, gameFlags);

  SetDrawScale(1);
  ResetDrawState();
  SetDrawColor(0, 0, 0, 0.6f);
  DrawRect(static_cast<float>(W - 8 - S), static_cast<float>(B - 422), 322,
           422);
  SetDrawColor(0, 0, 80, 1);
  DrawLine(static_cast<float>(W - 8 - S), static_cast<float>(B - 150),
           static_cast<float>(W - 8), static_cast<float>(B - 150));

  // Graph: one column per result, newest at the right.
  int complete = 0;
  panel.HoverEntry = nullptr;
  int n = 0;
  int cx = W + 306 - S + panel.GraphScroll;
  int prevX = 0, prevY = 0;
  for (const ScoreRef& record : scores.ScoreList) {
    if (!InTable(*record, gameMode, level, gameFlags)) continue;
    ++n;
    if (record->Best[30] == 1) complete = 1;
    if (panel.PinnedEntry == n && !panel.HoverEntry) panel.HoverEntry = record;
    if (cx <= W - 14 - S) continue;
    const int h = GraphHeight(record->Score, best);
    const int y = B - h;
    SetDrawColor(static_cast<float>(255 - h), 255, 80);
    DrawSprite(fw.GlowIcons, cx - 8, y - 8, 7, kMainSprites);
    SetDrawColor(255, static_cast<float>(80 + h), 80);
    if (prevY != 0) {
      DrawLine(static_cast<float>(cx), static_cast<float>(y),
               static_cast<float>(prevX), static_cast<float>(prevY));
    }
    SetDrawColor(0, 0, 0, 0.3f);
    DrawLine(static_cast<float>(cx - 9), static_cast<float>(B - 1),
             static_cast<float>(cx - 9), static_cast<float>(B - 150));
    prevX = cx;
    prevY = y;
    if (MouseInRect(cx - 9, B - 150, 19, kGraphHeight)) {
      panel.HoverEntry = record;
      if (MouseDown(1)) panel.PinnedEntry = n;
    }
    if (panel.HoverEntry == record) {
      SetDrawColor(255, 255, 255, 0.3f);
      DrawRect(static_cast<float>(cx - 9), static_cast<float>(B - 150), 19,
               kGraphHeight);
    }
    cx -= 18;
  }
  // Old results beyond the kept ones go once the ranking no longer holds
  // them (ranked slots are never pruned, so the list below is unaffected).
  PruneScoreTable(gameMode, level, gameFlags);

  if (MouseInRect(W - 12 - S, B - 150, 32, kGraphHeight) &&
      panel.GraphScroll < 1000) {
    panel.GraphScroll += 8;
  }
  if (MouseInRect(W + 270 - S, B - 150, 62, kGraphHeight) &&
      panel.GraphScroll > 0) {
    panel.GraphScroll -= 8;
  }

  // Ranked list of the 16 best.
  SetImageFont(fw.CommonFonts[3]);
  int rows = 0;
  for (int i = 1; i <= kListedRows; ++i) {
    const ScoreRef& record = panel.TopTable[i];
    if (!record) continue;
    ++rows;
    const int y = B - 426 + 17 * (i - 1);
    if (panel.PinnedEntry == 1000 + i && !panel.HoverEntry) {
      panel.HoverEntry = record;
    }
    if (MouseInRect(W - 6 - S, y, 320, 18)) {
      panel.HoverEntry = record;
      if (MouseDown(1)) panel.PinnedEntry = 1000 + i;
    }
    SetDrawColor(255, 255, 255, 1);
    DrawTextAligned(W - 6 - S, y, record->Name.substr(0, 24), 0, 0);
    DrawTextAligned(W + 314 - S, y, ZeroPadded12(record->Score), 2, 0);
    if (panel.HoverEntry == record) {
      SetDrawColor(255, 255, 255, 0.3f);
      DrawRect(static_cast<float>(W - 6 - S), static_cast<float>(y), 320, 17);
    }
  }

  if (rows > 10) DrawThankYouBox(W, S);
  if (panel.HoverEntry) DrawDetailBox(*panel.HoverEntry, W, B, S);
  return complete;
}

int BadgeEarned(int mask, int n) {
  if (n < 1 || n > 31) return 0;
  return (static_cast<uint32_t>(mask) >> (n - 1)) & 1u ? 1 : 0;
}

int SetBadge(int mask, int n, int value) {
  if (n < 1 || n > 30) return mask;
  const int64_t bit = int64_t{1} << (n - 1);
  // Clears bit n-1 (and bits 30 and 31) and puts value in its place.
  const int64_t result = (mask & (1073741823 - bit)) + value * bit;
  return static_cast<int>(static_cast<uint32_t>(result));
}
