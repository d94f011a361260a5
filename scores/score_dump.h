// score_dump.h - the score subsystem's lines in the test dump.
#pragma once

// Registers PlayerName, ScoreList, the score panel's view state and the
// pause menu's selection with the media layer's dump.
void RegisterScoresDump();
