// settings_panel.h - the Tab panel: graphics, control bindings and audio.
//
// Owns: the panel's slide, its widgets (option buttons, volume sliders,
// binding cells) and Apply. Edits fw.Settings, fw.Bindings and the
// joystick enable switches in place.
// Needs: the drawing helpers, CodeDown / KeyName / DetectInput, and the
// shell's SaveSetup and ApplyGraphicsSettings through `hooks`.
#pragma once

#include <string>

// Slides the panel one step toward open or closed and, while visible,
// draws and handles it. Called once a frame by EndFrame.
void SettingsPanel();

// One step of the slide: 32 pixels toward 20 (open) or -300 (closed).
void SlideSettingsPanel();

// A labelled icon that cycles Settings[entry] through the non-empty
// options; y is relative to the panel. Returns 1 while hovered.
int OptionButton(int entry, int x, int y, int iconFrame,
                 const std::string& option1, const std::string& option2 = "",
                 const std::string& option3 = "",
                 const std::string& option4 = "",
                 const std::string& option5 = "",
                 const std::string& option6 = "");
// A 0-100 slider at (x, y) (y already includes the panel offset); returns
// the possibly changed value.
int VolumeSlider(int value, int x, int y, const std::string& label);
// After a slider: below 6 becomes 0, above 94 becomes 100.
int SnapVolume(int value);
// One binding cell at (x, y); hovering it with the panel fully open
// captures the input held (Backspace unbinds).
void BindingButton(int binding, int x, int y);
