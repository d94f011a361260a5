// score_panel.cpp - the score panel that slides in at the title screen's
// right edge: history graph, ranked list, detail box, thank-you box.
//
// Owns: `panel` (TopTable, HoverEntry, PinnedEntry, GraphScroll), ranking
// and pruning of the table shown, and the badge bit helpers.
// Needs: scores.ScoreList, the drawing helpers, the media layer's drawing
// and clock, the common fonts and icons in `fw`, FormatDate / FormatTime;
// `hooks` to tell the game a pruned record's replay can go.
#include "scores/score_panel.h"

#include <algorithm>

#include "framework/draw.h"
#include "framework/hooks.h"
#include "framework/state.h"
#include "media/media.h"
#include "scores/dates.h"

ScorePanelState panel;

void ResetScorePanelState() { panel = ScorePanelState{}; }

void ResetScorePanelView() {
  panel.GraphScroll = 0;
  panel.Pinned = PinnedScore{};
}

namespace {

constexpr int kTopSlots = 25;
constexpr int kListedRows = 16;
constexpr int kKeptNewest = 50;
// Above this many ranked rows the thank-you box shows over the panel.
constexpr int kRowsBeforeThankYou = 10;

// Common fonts and icon cells the panel draws with.
constexpr int kDetailFont = 1;  // detail and thank-you boxes
constexpr int kListFont = 3;    // ranked list and the detail box's date
constexpr int kCompleteFont = 4;
constexpr int kGraphPointIcon = 7;

// The panel hangs from the screen's right edge, `slide` pixels in. Its
// positions are measured from `left` (the screen width less the slide) and
// from `bottom`, ten pixels above the screen's foot.
constexpr int kBottomMargin = 10;
constexpr int kBoxInset = 8;  // the dark box starts this far left of `left`
constexpr int kBoxWidth = 322;
constexpr int kBoxHeight = 422;

// History graph: one column per result, newest at the right, along the
// foot of the box; scores scale to 0-150 pixels.
constexpr int kGraphHeight = 150;
constexpr int kNewestColumnX = 306;  // centre of the newest column
constexpr int kColumnStep = 18;
constexpr int kColumnHalfWidth = 9;  // columns are 19 pixels wide
constexpr int kGraphPointHalf = 8;   // the point icon is 16 x 16
constexpr int kColumnsEndX = -14;    // columns at or left of this are hidden
// Resting the pointer on either end of the graph scrolls it.
constexpr int kScrollStep = 8;
constexpr int kMaxGraphScroll = 1000;
constexpr int kOlderZoneX = -12;
constexpr int kOlderZoneWidth = 32;
constexpr int kNewerZoneX = 270;
constexpr int kNewerZoneWidth = 62;

// Ranked list: rows of 17 pixels from 426 above the bottom.
constexpr int kListTop = 426;
constexpr int kRowPitch = 17;
constexpr int kRowHitHeight = 18;
constexpr int kTextX = -6;    // left edge of names and dates
constexpr int kScoreX = 314;  // right edge of scores
constexpr int kRowWidth = 320;
constexpr size_t kListedNameLength = 24;

// The detail box of the hovered (or pinned) result and the thank-you box
// share the box width.
constexpr int kSideBoxX = -12;
constexpr int kSideBoxWidth = 330;
constexpr int kThankYouHeight = 200;
constexpr int kDetailTop = 566;  // above the bottom
constexpr int kDetailHeight = 140;
constexpr int kDetailNameY = 562;
constexpr int kDetailScoreY = 541;
constexpr int kDetailCompleteY = 516;
constexpr int kDetailBadgesY = 476;
constexpr int kDetailDateY = 430;
constexpr float kBadgeScale = 0.28f;
constexpr int kBadgeStep = 20;

struct PanelFrame {
  int screenWidth;
  int left;
  int bottom;
  int slide;
};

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

// The pointer over a result's column or row shows it; the left button held
// there pins it, so its details stay once the pointer leaves.
void HoverAndHold(const ScoreRef& record, const PinnedScore& here, int x, int y,
                  int w, int h) {
  if (!MouseInRect(x, y, w, h)) return;
  panel.HoverEntry = record;
  if (MouseDown(1)) panel.Pinned = here;
}

// A pinned result shows while nothing is hovered.
void ShowIfPinned(const ScoreRef& record, const PinnedScore& here) {
  if (panel.Pinned == here && !panel.HoverEntry) panel.HoverEntry = record;
}

void DrawBackdrop(const PanelFrame& f) {
  SetDrawScale(1);
  ResetDrawState();
  SetDrawColor(0, 0, 0, 0.6f);
  DrawRect(static_cast<float>(f.left - kBoxInset),
           static_cast<float>(f.bottom - kBoxHeight), kBoxWidth, kBoxHeight);
  SetDrawColor(0, 0, 80, 1);
  DrawLine(static_cast<float>(f.left - kBoxInset),
           static_cast<float>(f.bottom - kGraphHeight),
           static_cast<float>(f.screenWidth - kBoxInset),
           static_cast<float>(f.bottom - kGraphHeight));
}

// Draws the table's results as a line of points, handles hover and pin on
// the columns, and returns 1 when one of them is a completed game.
int DrawGraph(const PanelFrame& f, int64_t best, int gameMode, int level,
              int gameFlags) {
  int complete = 0;
  int n = 0;
  int cx = f.left + kNewestColumnX + panel.GraphScroll;
  int prevX = 0, prevY = 0;
  const int graphTop = f.bottom - kGraphHeight;
  for (const ScoreRef& record : scores.ScoreList) {
    if (!InTable(*record, gameMode, level, gameFlags)) continue;
    ++n;
    if (record->Best[30] == 1) complete = 1;
    const PinnedScore column{PinnedScore::Source::kGraphColumn, n};
    ShowIfPinned(record, column);
    if (cx <= f.left + kColumnsEndX) continue;
    const int h = GraphHeight(record->Score, best);
    const int y = f.bottom - h;
    SetDrawColor(static_cast<float>(255 - h), 255, 80);
    DrawSprite(fw.GlowIcons, cx - kGraphPointHalf, y - kGraphPointHalf,
               kGraphPointIcon, kMainSprites);
    SetDrawColor(255, static_cast<float>(80 + h), 80);
    if (prevY != 0) {
      DrawLine(static_cast<float>(cx), static_cast<float>(y),
               static_cast<float>(prevX), static_cast<float>(prevY));
    }
    const int columnX = cx - kColumnHalfWidth;
    SetDrawColor(0, 0, 0, 0.3f);
    DrawLine(static_cast<float>(columnX), static_cast<float>(f.bottom - 1),
             static_cast<float>(columnX), static_cast<float>(graphTop));
    prevX = cx;
    prevY = y;
    HoverAndHold(record, column, columnX, graphTop, 2 * kColumnHalfWidth + 1,
                 kGraphHeight);
    if (panel.HoverEntry == record) {
      SetDrawColor(255, 255, 255, 0.3f);
      DrawRect(static_cast<float>(columnX), static_cast<float>(graphTop),
               2 * kColumnHalfWidth + 1, kGraphHeight);
    }
    cx -= kColumnStep;
  }
  return complete;
}

void ScrollGraph(const PanelFrame& f) {
  const int graphTop = f.bottom - kGraphHeight;
  if (MouseInRect(f.left + kOlderZoneX, graphTop, kOlderZoneWidth,
                  kGraphHeight) &&
      panel.GraphScroll < kMaxGraphScroll) {
    panel.GraphScroll += kScrollStep;
  }
  if (MouseInRect(f.left + kNewerZoneX, graphTop, kNewerZoneWidth,
                  kGraphHeight) &&
      panel.GraphScroll > 0) {
    panel.GraphScroll -= kScrollStep;
  }
}

// The 16 best with their scores; returns how many rows there were.
int DrawRankedList(const PanelFrame& f) {
  SetImageFont(fw.CommonFonts[kListFont]);
  int rows = 0;
  for (int i = 1; i <= kListedRows; ++i) {
    const ScoreRef& record = panel.TopTable[i];
    if (!record) continue;
    ++rows;
    const int y = f.bottom - kListTop + kRowPitch * (i - 1);
    const PinnedScore row{PinnedScore::Source::kRankedRow, i};
    ShowIfPinned(record, row);
    HoverAndHold(record, row, f.left + kTextX, y, kRowWidth, kRowHitHeight);
    SetDrawColor(255, 255, 255, 1);
    DrawTextAligned(f.left + kTextX, y,
                    record->Name.substr(0, kListedNameLength), 0, 0);
    DrawTextAligned(f.left + kScoreX, y, ZeroPadded12(record->Score), 2, 0);
    if (panel.HoverEntry == record) {
      SetDrawColor(255, 255, 255, 0.3f);
      DrawRect(static_cast<float>(f.left + kTextX), static_cast<float>(y),
               kRowWidth, kRowPitch);
    }
  }
  return rows;
}

void DrawThankYouBox(const PanelFrame& f) {
  if (Millisecs() % 10000 > 5000) {
    SetDrawColor(0, 0, 110, 0.7f);
  } else {
    SetDrawColor(0, 0, 80, 0.6f);
  }
  DrawRect(static_cast<float>(f.left + kSideBoxX), 0, kSideBoxWidth,
           kThankYouHeight);
  SetImageFont(fw.CommonFonts[kDetailFont]);
  // Centred over the part of the box already slid in.
  const int x = f.screenWidth - 10 - (f.slide + 2) / 2;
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

void DrawDetailBox(const Scores& r, const PanelFrame& f) {
  const int x = f.left + kTextX;
  const int b = f.bottom;
  SetDrawColor(255, 255, 255, 0.6f);
  DrawRect(static_cast<float>(f.left + kSideBoxX),
           static_cast<float>(b - kDetailTop), kSideBoxWidth, kDetailHeight);
  SetImageFont(fw.CommonFonts[kDetailFont]);
  SetDrawColor(80, 80, 0);
  DrawTextAligned(x, b - kDetailNameY, r.Name, 0, 0);
  SetDrawColor(0, 0, 80);
  DrawTextAligned(f.left + kScoreX, b - kDetailScoreY, std::to_string(r.Score),
                  2, 0);
  SetImageFont(fw.CommonFonts[kCompleteFont]);
  SetDrawColor(0, 80, 0);
  if (r.Best[30] == 1)
    DrawTextAligned(x, b - kDetailCompleteY, "Complete!", 0, 1);
  SetImageFont(fw.CommonFonts[kListFont]);
  SetDrawColor(0, 0, 0);
  DrawTextAligned(x, b - kDetailDateY,
                  FormatDate(r.Timestamp) + ", " + FormatTime(r.Timestamp), 0,
                  2);
  SetDrawScale(kBadgeScale);
  SetDrawColor(255, 255, 255, 1);
  for (int n = 1; n <= panel.BadgeCount; ++n) {
    if (BadgeEarned(r.Badges, n) == 1) {
      DrawSprite(fw.BadgesImage, x + kBadgeStep * (n - 1) + 2,
                 b - kDetailBadgesY, n - 1, kMainSprites);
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
    const bool pruned = n > kKeptNewest && !InTopTable(record);
    if (pruned && hooks.ScoreRecordPruned != nullptr) {
      hooks.ScoreRecordPruned(record->Timestamp, record->GameMode,
                              record->Score);
    }
    return pruned;
  });
}

int ScorePanel(int slide, int gameMode, int level, int gameFlags) {
  const PanelFrame frame{fw.ScreenWidth, fw.ScreenWidth - slide,
                         fw.ScreenHeight - kBottomMargin, slide};
  const int64_t best = RankScoreTable(gameMode, level, gameFlags);

  DrawBackdrop(frame);
  panel.HoverEntry = nullptr;
  const int complete = DrawGraph(frame, best, gameMode, level, gameFlags);
  ScrollGraph(frame);
  const int rows = DrawRankedList(frame);
  if (rows > kRowsBeforeThankYou) DrawThankYouBox(frame);
  if (panel.HoverEntry) DrawDetailBox(*panel.HoverEntry, frame);

  // Old results beyond the kept ones go once the frame is drawn, so the
  // list never changes under a loop that walks it. Ranked slots are never
  // pruned, so the next frame's ranking is unaffected.
  PruneScoreTable(gameMode, level, gameFlags);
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
