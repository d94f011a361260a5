// title.h - the credits and the title screen.
#pragma once

// Fills fw.CreditLines (entry 0 empty, lines 1-21).
void FillCreditLines();
// One frame of the title screen; true when the player leaves it (Escape).
bool TitleFrame();
// Runs title frames (and the games started from them) until the player
// leaves. The closing screens come next.
void RunTitleScreen();
