// frame_output.h - what one frame of the rules asks to be drawn and heard.
//
// Owns: ControlInput (the held controls and clock reading a frame of rules
// sees) and FrameOutput (the ordered draw calls and sound effects a frame of
// rules produces). The rules never touch the display or the mixer; the
// drawing layer (render.cpp) replays a FrameOutput through the framework.
// Tests read it to see what a frame drew and played.
// Needs: framework/state.h for the omitted-argument sentinels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/state.h"

// Controls the game reads, by number.
enum GameControl : int {
  kCtlUp = 0,
  kCtlLeft = 3,
  kCtlRight = 5,
  kCtlDown = 8,
  kCtlButton1 = 10,
  kCtlButton2 = 11,
};

// One frame's view of the input: which controls are held for players 1-4,
// the millisecond clock, and the names of player 1's two buttons for the
// tutorial texts.
struct ControlInput {
  std::array<std::array<bool, 12>, 5> held{};  // [player 1..4][control 0..11]
  int nowMs = 0;
  std::string button1Name = "Z";
  std::string button2Name = "X";

  bool Down(int control, int player) const { return held[player][control]; }
  void Set(int control, int player, bool down) { held[player][control] = down; }
};

enum class DrawOpKind : uint8_t {
  kResetState,   // ResetDrawState
  kColor,        // SetDrawColor(v0, v1, v2, v3)
  kScale,        // SetDrawScale(v0, v1)
  kRotation,     // SetDrawRotation(v0)
  kBlend,        // SetBlendKind(a)
  kFont,         // SetImageFont(a)
  kSprite,       // DrawSprite(a, b, c, d, e): image, x, y, frame, counter
  kRect,         // DrawRect(v0, v1, v2, v3)
  kImage,        // DrawImage(a, v0, v1, d)
  kImageRect,    // DrawImageRect(a, v0..v3, v4..v7, handle 0 0, frame d)
  kImageHandle,  // SetImageHandle(a, v0, v1)
  kText,         // DrawTextAligned(b, c, texts[a], d, e)
};

struct DrawOp {
  DrawOpKind kind = DrawOpKind::kResetState;
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  float v[8] = {};
};

struct SoundEvent {
  int sound = 0;
  float rate = 1.0f, volume = 1.0f, pan = 0.0f;
};

// The calls a frame makes, in order. With recordDraws off only the sounds
// are kept (the rules still make every random draw a drawn frame would).
class FrameOutput {
 public:
  bool recordDraws = true;
  std::vector<DrawOp> ops;
  std::vector<std::string> texts;
  std::vector<SoundEvent> sounds;

  void Clear() {
    ops.clear();
    texts.clear();
    sounds.clear();
  }

  void ResetDrawState() { Push(DrawOpKind::kResetState); }
  void SetDrawColor(float r, float g, float b, float alpha = kOmittedAlpha) {
    if (!recordDraws) return;
    DrawOp& op = Push(DrawOpKind::kColor);
    op.v[0] = r, op.v[1] = g, op.v[2] = b, op.v[3] = alpha;
  }
  void SetDrawScale(float sx, float sy) {
    if (!recordDraws) return;
    DrawOp& op = Push(DrawOpKind::kScale);
    op.v[0] = sx, op.v[1] = sy;
  }
  void SetDrawRotation(float degrees) {
    if (!recordDraws) return;
    Push(DrawOpKind::kRotation).v[0] = degrees;
  }
  void SetBlendKind(int kind) {
    if (!recordDraws) return;
    Push(DrawOpKind::kBlend).a = kind;
  }
  void SetFont(int font) {
    if (!recordDraws) return;
    Push(DrawOpKind::kFont).a = font;
  }
  void DrawSprite(int image, int x, int y, int frame, int counter) {
    if (!recordDraws) return;
    DrawOp& op = Push(DrawOpKind::kSprite);
    op.a = image, op.b = x, op.c = y, op.d = frame, op.e = counter;
  }
  void DrawRect(float x, float y, float w, float h) {
    if (!recordDraws) return;
    DrawOp& op = Push(DrawOpKind::kRect);
    op.v[0] = x, op.v[1] = y, op.v[2] = w, op.v[3] = h;
  }
  void DrawImage(int image, float x, float y, int frame) {
    if (!recordDraws) return;
    DrawOp& op = Push(DrawOpKind::kImage);
    op.a = image, op.v[0] = x, op.v[1] = y, op.d = frame;
  }
  // A source rectangle (sx, sy, sw, sh) drawn at (x, y) as w x h, handle at
  // its top-left corner.
  void DrawImagePart(int image, float x, float y, float w, float h, float sx,
                     float sy, float sw, float sh, int frame) {
    if (!recordDraws) return;
    DrawOp& op = Push(DrawOpKind::kImageRect);
    op.a = image, op.d = frame;
    op.v[0] = x, op.v[1] = y, op.v[2] = w, op.v[3] = h;
    op.v[4] = sx, op.v[5] = sy, op.v[6] = sw, op.v[7] = sh;
  }
  void SetImageHandle(int image, float x, float y) {
    if (!recordDraws) return;
    DrawOp& op = Push(DrawOpKind::kImageHandle);
    op.a = image, op.v[0] = x, op.v[1] = y;
  }
  void DrawTextAligned(int x, int y, const std::string& text, int alignX,
                       int alignY) {
    if (!recordDraws) return;
    DrawOp& op = Push(DrawOpKind::kText);
    op.a = static_cast<int>(texts.size());
    op.b = x, op.c = y, op.d = alignX, op.e = alignY;
    texts.push_back(text);
  }
  void PlaySound(int sound, float rate = 1.0f, float volume = 1.0f,
                 float pan = 0.0f) {
    sounds.push_back(SoundEvent{sound, rate, volume, pan});
  }

  bool Played(int sound) const {
    for (const SoundEvent& s : sounds)
      if (s.sound == sound) return true;
    return false;
  }

 private:
  DrawOp& Push(DrawOpKind kind) {
    if (!recordDraws) {
      scratch_ = DrawOp{};
      return scratch_;
    }
    ops.emplace_back();
    ops.back().kind = kind;
    return ops.back();
  }
  DrawOp scratch_;
};
