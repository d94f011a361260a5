// settings_panel.h - the Tab panel: graphics, control bindings and audio.
//
// Owns: the panel's slide, its widgets (option buttons, volume sliders,
// binding cells) and Apply. Edits fw.Settings, fw.Bindings and the
// joystick enable switches in place.
// Needs: the drawing helpers, CodeDown / KeyName / DetectInput, and the
// shell's SaveSetup and ApplyGraphicsSettings through `hooks`.
#pragma once

// Slides the panel one step toward open or closed and, while visible,
// draws and handles it. Called once a frame by EndFrame.
void SettingsPanel();

// One step of the slide: 32 pixels toward 20 (open) or -300 (closed).
void SlideSettingsPanel();

// After a slider: below 6 becomes 0, above 94 becomes 100.
int SnapVolume(int value);
