// common_assets.h - loading the assets every screen shares.
//
// Owns: LoadCommonObjects (common fonts, icons, logos, badge art and sound,
// the numbered sound effects, the splash on the first opening).
// Needs: the media layer, the start-up log, `fw`, and the score loader
// through `hooks`.
#pragma once

// Loads the common folder's fonts, icons, logos and badge sound (showing the
// splash on the first opening), then the game folder's badges and numbered
// sound effects, then the scores.
void LoadCommonObjects();
