// render.cpp - replays the rules' draw calls and sounds.
//
// Owns: RenderFrame, PlayFrameSounds.
// Needs: framework/draw.h (budgeted sprites, aligned text, draw state),
// the media layer (rectangles, images, fonts), framework/sound_effects.h
// (PlaySound).
#include "game/render.h"

#include "framework/draw.h"
#include "framework/sound_effects.h"
#include "framework/state.h"
#include "media/media.h"

void RenderFrame(const FrameOutput& out) {
  // A frame that will not be shown costs no drawing; its rules already ran.
  if (!DrawnFrame()) return;
  for (const DrawOp& op : out.ops) {
    switch (op.kind) {
      case DrawOpKind::kResetState:
        ResetDrawState();
        break;
      case DrawOpKind::kColor:
        SetDrawColor(op.v[0], op.v[1], op.v[2], op.v[3]);
        break;
      case DrawOpKind::kScale:
        SetDrawScale(op.v[0], op.v[1]);
        break;
      case DrawOpKind::kRotation:
        SetDrawRotation(op.v[0]);
        break;
      case DrawOpKind::kBlend:
        SetBlendKind(op.a);
        break;
      case DrawOpKind::kFont:
        SetImageFont(op.a);
        break;
      case DrawOpKind::kSprite:
        DrawSprite(op.a, op.b, op.c, op.d, op.e);
        break;
      case DrawOpKind::kRect:
        DrawRect(op.v[0], op.v[1], op.v[2], op.v[3]);
        break;
      case DrawOpKind::kImage:
        DrawImage(op.a, op.v[0], op.v[1], op.d);
        break;
      case DrawOpKind::kImageRect:
        if (op.v[3] > 0) {
          DrawImageRect(op.a, op.v[0], op.v[1], op.v[2], op.v[3], op.v[4],
                        op.v[5], op.v[6], op.v[7], 0, 0, op.d);
        }
        break;
      case DrawOpKind::kImageHandle:
        SetImageHandle(op.a, op.v[0], op.v[1]);
        break;
      case DrawOpKind::kText:
        DrawTextAligned(op.b, op.c, out.texts[op.a], op.d, op.e);
        break;
    }
  }
}

void PlayFrameSounds(const FrameOutput& out) {
  for (const SoundEvent& s : out.sounds)
    PlaySound(s.sound, s.rate, s.volume, s.pan);
}
