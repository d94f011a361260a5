// splash.cpp - the splash shown on the first opening of the display.
//
// Owns: ShowSplash.
// Needs: the media layer, the drawing helpers, EffectVolume and `fw`.
#include "app/splash.h"

#include "framework/draw.h"
#include "framework/sound_effects.h"
#include "framework/state.h"
#include "media/media.h"

void ShowSplash() {
  BeginFrame(1);
  ResetDrawState();
  SetDrawRotation(-45);
  float c = 50.0f;
  for (int y = 0; y <= fw.ScreenHeight; y += 10) {
    c += 0.5f;
    SetDrawColor(0, 0, c);
    DrawRect(-100, static_cast<float>(3 * y),
             static_cast<float>(fw.ScreenWidth + 1800), 30);
  }
  ResetDrawState();
  SetDrawScale(1.5f);
  const float h = static_cast<float>(fw.ScreenHeight);
  DrawImage(fw.LogoImage, 0.4f * h, 0.3f * h, 0);
  DrawImage(fw.CommunityLogoImage, fw.ScreenWidth - 0.4f * h, 0.7f * h, 0);
  SetDrawScale(1);

  if (fw.BadgeGetSound != 0) {
    int& channel = fw.ChannelTable[kSplashSlot];
    if (channel == 0) channel = AllocChannel();
    const int cued = CueSound(fw.BadgeGetSound, channel);
    if (cued != 0) channel = cued;
    fw.ChannelGain[kSplashSlot] = 1.0f;
    SetChannelVolume(channel, EffectVolume());
    ResumeChannel(channel);
  }

  Flip(-1);
  fw.GraphicsOpen = 1;
}
