// render.h - the thin drawing layer under the rules.
//
// Owns: replaying a FrameOutput through the framework's drawing helpers and
// PlaySound.
// Needs: framework/draw.h, framework/sound_effects.h, the media layer.
#pragma once

#include "game/frame_output.h"

// Draws the frame's calls in order (nothing on frames frameskip hides), then
// starts its sound effects.
void RenderFrame(const FrameOutput& out);
void PlayFrameSounds(const FrameOutput& out);
