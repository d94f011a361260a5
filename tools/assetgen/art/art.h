// art.h - every image of the data tree, one generator function each.
//
// Owns: the list of image generators and the shared look (palette of the
// play field, outline colour, pixel scale).
// Needs: image.h. Each generator returns a sealed image (see Image::Seal)
// with the exact size and cell layout the game cuts it into.
#pragma once

#include "assetgen/image.h"

namespace art {

// Sprites are drawn on a 32 x 32 design grid and doubled, so one design
// pixel is 2 x 2 on screen: crisp at the game's 64 x 64 cells.
constexpr int kPixel = 2;
constexpr int kCell = 64;
constexpr Rgba kInk = Rgb(14, 10, 18);  // outline of every sprite

// Files/240
Image PlayerSheet();       // ZozDashmite.png: 64 cells of 64 x 64
Image TileSheet();         // zedazu.png: 64 cells of 64 x 64
Image BallSheet();         // Balls.png: 16 cells of 64 x 64
Image FlameSheet();        // flame.png: 16 cells of 64 x 64
Image SplashSheet();       // splash.png: 16 cells of 64 x 64
Image WaterPickupSheet();  // water.png: 16 cells of 64 x 64
Image WaterGaugeBack();    // watera.png
Image WaterGaugeFill();    // waterb.png
Image HealthGaugeFill();   // health.png
Image HealthGaugeBack();   // healthb.png
Image TitleSubtitle();     // InAVantorZorarod.png
Image BadgeSheet();        // badges.png: 16 cells of 64 x 64

// Files/Common
Image IconSheet();      // icons.png: 64 cells of 16 x 16
Image StudioLogo();     // logo.png
Image CommunityLogo();  // Kelvane.png
// The program's icon, size x size (48, 64, 128 or 256): Common/icon.png
// (the window's, 64) and the desktop icons.
Image AppIcon(int size);

}  // namespace art
