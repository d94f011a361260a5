// splash.h - the splash shown on the first opening of the display.
//
// Owns: ShowSplash.
// Needs: the media layer, the drawing helpers, the sound effect volume and
// `fw` (the logos and the badge sound must be loaded first).
#pragma once

// Diagonal blue stripes, the two logos and the badge fanfare; stays on
// screen while the rest loads. Marks the graphics as open.
void ShowSplash();
