// player.cpp - the hero's sprite sheet, ZozDashmite.png.
//
// Owns: the hero's poses as palette-indexed design grids (32 x 32, doubled
// on output), the two looks (plain firefighter in cells 0-31, the hero's
// costume in cells 32-63) and the hydrant companion who stands by the
// start point.
// Needs: image.h, art.h. Cells the game uses: 0 hanging still, 1-2 walking
// right, 3-4 walking left, 5-6 climbing, 11 spraying right, 12 spraying
// left, 14 the companion. The hero travels the row under each floor, so he
// hangs upside down with his grip boots on the top edge of the cell; only
// the climb (on the ladder) and the companion (on the floor below, feet on
// the bottom edge) stand upright.
#include <string_view>
#include <vector>

#include "assetgen/art/art.h"

namespace art {

namespace {

using Grid = std::vector<std::string_view>;

// Letters of the grids. Some letters change meaning between the looks:
// C/c are the costume's cape (nothing in the plain look), K/k are the water
// tank seen from behind (covered by the cape in costume), M is skin that the
// costume's mask covers. N/n are steel: the nozzle, and the grip plates
// under the boots that hold him to the ceiling.
Palette PlainPalette() {
  return {
      {'Y', Rgb(250, 206, 44)},
      {'y', Rgb(196, 140, 28)},
      {'L', Rgb(236, 255, 150)},
      {'S', Rgb(250, 198, 156)},
      {'s', Rgb(206, 140, 104)},
      {'M', Rgb(250, 198, 156)},
      {'e', Rgb(30, 26, 48)},
      {'J', Rgb(48, 124, 214)},
      {'j', Rgb(30, 78, 156)},
      {'P', Rgb(70, 70, 96)},
      {'p', Rgb(48, 48, 70)},
      {'B', Rgb(120, 74, 44)},
      {'b', Rgb(80, 46, 28)},
      {'T', Rgb(176, 196, 214)},
      {'t', Rgb(116, 136, 166)},
      {'K', Rgb(176, 196, 214)},
      {'k', Rgb(116, 136, 166)},
      {'G', Rgb(236, 236, 226)},
      {'N', Rgb(206, 210, 222)},
      {'n', Rgb(130, 136, 150)},
      {'H', Rgb(232, 72, 56)},
      {'C', kClear},
      {'c', kClear},
      // the hydrant
      {'A', Rgb(60, 204, 222)},
      {'a', Rgb(34, 138, 170)},
      {'O', Rgb(210, 240, 250)},
      {'w', Rgb(250, 250, 250)},
      {'m', Rgb(60, 204, 222)},
      {'X', kClear},
  };
}

Palette CostumePalette() {
  Palette p = PlainPalette();
  p['Y'] = Rgb(236, 238, 252);
  p['y'] = Rgb(160, 166, 200);
  p['L'] = Rgb(255, 214, 60);
  p['M'] = Rgb(36, 40, 116);
  p['J'] = Rgb(40, 196, 190);
  p['j'] = Rgb(22, 128, 140);
  p['P'] = Rgb(40, 48, 120);
  p['p'] = Rgb(26, 30, 84);
  p['B'] = Rgb(236, 238, 252);
  p['b'] = Rgb(150, 156, 190);
  p['C'] = Rgb(255, 196, 40);
  p['c'] = Rgb(204, 132, 20);
  p['K'] = Rgb(255, 196, 40);
  p['k'] = Rgb(204, 132, 20);
  p['G'] = Rgb(255, 214, 60);
  // The companion dresses up too: a mask and a little cape.
  p['X'] = Rgb(255, 196, 40);
  p['m'] = Rgb(36, 40, 116);
  return p;
}

// Hanging still, seen from the front: grip boots on the ceiling, arms
// dangling beside the head, the cape falling past the helmet.
const Grid kHang = {
    ".........NNNNNN..NNNNNN.........",  //  0
    "..........bbbbb..bbbbb..........",  //  1
    "..........BBBBB..BBBBB..........",  //  2
    "...........BBBB..BBBB...........",  //  3
    "...........PPPP..PPPP...........",  //  4
    "...........PPPP..PPPP...........",  //  5
    "...........LLLL..LLLL...........",  //  6
    "...........PPPP..PPPP...........",  //  7
    "...........PPPP..PPPP...........",  //  8
    "...........PPPPppPPPP...........",  //  9
    "...........PPPPPPPPPP...........",  // 10
    "..........bbbbbbbbbbbb..........",  // 11
    "..........TJJJJJJJJJJT..........",  // 12
    "..........TJJJJJJJJJJT..........",  // 13
    "..........TLLLLLLLLLLT..........",  // 14
    "..........TJJJJJJJJJJT..........",  // 15
    ".......CjJTJJJJJJJJJJTJjC.......",  // 16
    ".......CjJTjJJJJJJJJjTJjC.......",  // 17
    "......CCjJ...jJJJJj...JjCC......",  // 18
    "......CCjJ..SSSssSSS..JjCC......",  // 19
    "......CCjJ.SSSSSSSSSS.JjCC......",  // 20
    "......CCjJ.SMeMMMMeMS.JjCC......",  // 21
    ".....CCcjJ.SMMMMMMMMS.JjcCC.....",  // 22
    ".....CCcjJ.ssssssssss.JjcCC.....",  // 23
    ".....CCcjJyyyyyyyyyyyyJjcCC.....",  // 24
    ".....CCcGG.YYYLLLLYYY.GGcCC.....",  // 25
    "....CCCcGG.YYYYLLYYYY.GGcCCC....",  // 26
    "....CCCc....YYYYYYYY....cCCC....",  // 27
    "....CCCc......YYYY......cCCC....",  // 28
    "....CCc..................cCC....",  // 29
    "....Cc....................cC....",  // 30
    "....C......................C....",  // 31
};

// Walking right along the ceiling: legs in stride and passing, the cape
// trailing behind and down.
const Grid kWalkStride = {
    ".....NNNNNN........NNNNNNN......",  //  0
    "......bbbb..........bbbbb.......",  //  1
    "......BBBB..........BBBBB.......",  //  2
    ".......BBB..........BBBB........",  //  3
    "........PPP.........PPP.........",  //  4
    "........PPP.........PPP.........",  //  5
    ".........LLL.......LLL..........",  //  6
    ".........PPPP.....PPPP..........",  //  7
    "..........PPPP...PPPP...........",  //  8
    "...........PPPP.PPPP............",  //  9
    "............PPPPPPPP............",  // 10
    ".........TTbbbbbbbbb............",  // 11
    "........TTTTJJJJGGJJ............",  // 12
    "........TtTTJJJJjJJJ............",  // 13
    "........TtTTLLLLjLLL............",  // 14
    "........TtTTJJJJjJJJ............",  // 15
    ".......CTTTTJJJJJJJJ............",  // 16
    "......CCCTTTjJJJJJJ.............",  // 17
    "......CCCc...jJJJJ..............",  // 18
    ".....CCCCc..SSSSSsSS............",  // 19
    ".....CCCc...SSSSSSSSSS..........",  // 20
    ".....CCCc.y.SSSSMMeMS...........",  // 21
    "....CCCc.yy.SSSSMMMMS...........",  // 22
    "....CCCc.yy.ssssssss............",  // 23
    "....CCCc.yyyyyyyyyyyyyyy........",  // 24
    "...CCCc...YYYYYYYYLYY...........",  // 25
    "...CCCc...YYYYYYYLLYY...........",  // 26
    "...CCc.....YYYYYYYYY............",  // 27
    "..CCCc.......YYYYY..............",  // 28
    "..CCc...........................",  // 29
    "..Cc............................",  // 30
    "................................",  // 31
};

const Grid kWalkPass = {
    "...........NNNNNNNNNNN..........",  //  0
    "............bbbbbbbbb...........",  //  1
    "............BBBBBBBBB...........",  //  2
    "............BBBBBBBB............",  //  3
    ".............PPPPP..............",  //  4
    ".............PPPPP..............",  //  5
    "............LLLLLLL.............",  //  6
    "............PPPPPPP.............",  //  7
    "............PPPPPPP.............",  //  8
    "............PPPPPPP.............",  //  9
    ".........TTbbbbbbbbb............",  // 10
    "........TTTTJJJGGJJJ............",  // 11
    "........TtTTJJJjJJJJ............",  // 12
    "........TtTTLLLjLLLL............",  // 13
    "........TtTTJJJjJJJJ............",  // 14
    ".......CTTTTJJJJJJJJ............",  // 15
    "......CCCTTTjJJJJJJ.............",  // 16
    "......CCCc...jJJJJ..............",  // 17
    ".....CCCc...SSSSSsSS............",  // 18
    ".....CCCc...SSSSSSSSSS..........",  // 19
    "....CCCc..y.SSSSMMeMS...........",  // 20
    "....CCCc.yy.SSSSMMMMS...........",  // 21
    "...CCCc..yy.ssssssss............",  // 22
    "...CCCc..yyyyyyyyyyyyyyy........",  // 23
    "...CCc....YYYYYYYYLYY...........",  // 24
    "..CCCc....YYYYYYYLLYY...........",  // 25
    "..CCc......YYYYYYYYY............",  // 26
    "..Cc.........YYYYY..............",  // 27
    ".Cc.............................",  // 28
    "................................",  // 29
    "................................",  // 30
    "................................",  // 31
};

// Climbing, seen from behind: left hand up, right foot up. The other step
// is the mirror image.
const Grid kClimb = {
    "................................",  //  0
    ".........GG.....................",  //  1
    ".........jJ.....................",  //  2
    ".........jJ...YYYY..............",  //  3
    ".........jJ.YYYYYYYY............",  //  4
    ".........jJYYYYYYYYYY...........",  //  5
    ".........jJYYYYYYYYYY...........",  //  6
    ".........yyyyyyyyyyyyyy.........",  //  7
    ".........jJyyyyyyyyyy...........",  //  8
    ".........jJyyyyyyyyyy...........",  //  9
    ".........jJ.ssssssss............",  // 10
    ".........jJJJJJJJJJJJJj.........",  // 11
    ".........jJJKKKKKKKKJJJj........",  // 12
    ".........JJJKkkKKkkKJJJj........",  // 13
    "..........JJKkkKKkkKJJjJ........",  // 14
    "..........JJKKKKKKKKJJjJ........",  // 15
    "..........JJKKKKKKKKJJjJ........",  // 16
    "..........LLKKKKKKKKLLjJ........",  // 17
    "..........JJKKKKKKKKJJGG........",  // 18
    "..........JJKKKKKKKKJJGG........",  // 19
    "..........bbbbbbbbbbbb..........",  // 20
    "..........PPPPPPPPPPPP..........",  // 21
    "..........PPPP....PPPP..........",  // 22
    "..........PPPP....PPPP..........",  // 23
    "..........PPPP....BBBB..........",  // 24
    "..........LLLL....BBBB..........",  // 25
    "..........PPPP....bbbb..........",  // 26
    "..........PPPP..................",  // 27
    "..........BBBB..................",  // 28
    "..........BBBB..................",  // 29
    "..........BBBB..................",  // 30
    "..........bbbb..................",  // 31
};

// Spraying right: braced on the ceiling, both hands on the nozzle, which
// points down and forwards where the droplets leave it; the hose runs back
// over his chest to the tank.
const Grid kSpray = {
    "......NNNNNNN....NNNNNNN........",  //  0
    ".......bbbbb......bbbbb.........",  //  1
    ".......BBBBB......BBBBB.........",  //  2
    "........BBBB......BBBB..........",  //  3
    ".........PPP......PPP...........",  //  4
    ".........PPP......PPP...........",  //  5
    "..........LLL.....LLL...........",  //  6
    "..........PPP.....PPP...........",  //  7
    "..........PPPP...PPPP...........",  //  8
    "...........PPPP.PPPP............",  //  9
    "............PPPPPPP.............",  // 10
    ".........TTbbbbbbbbH............",  // 11
    "........TTTTJJJJJJJH............",  // 12
    "........TtTTJJJJJJJ.H...........",  // 13
    "........TtTTLLLLJJJJ.H..........",  // 14
    "........TtTTJJJJJJJJJGGN........",  // 15
    ".......CTTTTJJJJJJJJJGGNN.......",  // 16
    "......CCCTTTjJJJJJ......NNN.....",  // 17
    "......CCCc...jJJJJ.......NNN....",  // 18
    ".....CCCCc..SSSSSsSS......Nn....",  // 19
    ".....CCCc...SSSSSSSSSS..........",  // 20
    ".....CCCc.y.SSSSMMeMS...........",  // 21
    "....CCCc.yy.SSSSMMMMS...........",  // 22
    "....CCCc.yy.ssssssss............",  // 23
    "....CCCc.yyyyyyyyyyyyyyy........",  // 24
    "...CCCc...YYYYYYYYLYY...........",  // 25
    "...CCCc...YYYYYYYLLYY...........",  // 26
    "...CCc.....YYYYYYYYY............",  // 27
    "..CCCc.......YYYYY..............",  // 28
    "..CCc...........................",  // 29
    "..Cc............................",  // 30
    "................................",  // 31
};

// The hydrant companion: waits at the start point for the whole game.
const Grid kCompanion = {
    "................................",  //  0
    "................................",  //  1
    "................................",  //  2
    "................................",  //  3
    "................................",  //  4
    "................................",  //  5
    "................................",  //  6
    "................................",  //  7
    "................................",  //  8
    "................................",  //  9
    "..............nnnn..............",  // 10
    "............AAAAAAAA............",  // 11
    "...........AAOAAAAAAA...........",  // 12
    "..........AAOAAAAAAAAA..........",  // 13
    ".........aaaaaaaaaaaaaa.........",  // 14
    "..........AAAAAAAAAAAA..........",  // 15
    "......XX..AmmmmAAmmmmA..XX......",  // 16
    ".....XXnnnAmwemAAmwemAnnnXX.....",  // 17
    ".....XXnNNAmmmmAAmmmmANNnXX.....",  // 18
    ".....XXnnnAAAAAAAAAAAAnnnXX.....",  // 19
    "......XX..AAAAAAAAAAAA..XX......",  // 20
    "......XX..AAAAeeeeAAAA..XX......",  // 21
    ".....XX...AAAAAeeAAAAA...XX.....",  // 22
    ".....XX...AAAAAAAAAAAA...XX.....",  // 23
    "....XX....AAAAAAAAAAAA....XX....",  // 24
    "....X.....AAAAAAAAAAAA.....X....",  // 25
    "..........AAAAAAAAAAAA..........",  // 26
    ".........aaaaaaaaaaaaaa.........",  // 27
    "........aaaaaaaaaaaaaaaa........",  // 28
    "........aaaaaaaaaaaaaaaa........",  // 29
    "........aaaaaaaaaaaaaaaa........",  // 30
    "........nnnnnnnnnnnnnnnn........",  // 31
};

// One design grid in one look, with its ink outline, doubled to 64 x 64.
Image Pose(const Grid& grid, const Palette& palette, bool mirror = false) {
  Image design = FromGrid(grid, palette);
  if (mirror) design = design.MirroredX();
  design.Outline(kInk);
  return design.Scaled(kPixel);
}

void FillLook(Sheet& sheet, int base, const Palette& palette) {
  const Image hang = Pose(kHang, palette);
  // Cells the game never names still show the hero rather than nothing.
  for (int cell : {0, 7, 8, 9, 10, 13}) sheet.Put(base + cell, hang);
  for (int cell = 15; cell < 32; ++cell) sheet.Put(base + cell, hang);
  sheet.Put(base + 1, Pose(kWalkStride, palette));
  sheet.Put(base + 2, Pose(kWalkPass, palette));
  sheet.Put(base + 3, Pose(kWalkStride, palette, true));
  sheet.Put(base + 4, Pose(kWalkPass, palette, true));
  sheet.Put(base + 5, Pose(kClimb, palette));
  sheet.Put(base + 6, Pose(kClimb, palette, true));
  sheet.Put(base + 11, Pose(kSpray, palette));
  sheet.Put(base + 12, Pose(kSpray, palette, true));
  sheet.Put(base + 14, Pose(kCompanion, palette));
}

}  // namespace

Image PlayerSheet() {
  Sheet sheet(kCell, kCell, 8, 8);
  FillLook(sheet, 0, PlainPalette());
  FillLook(sheet, 32, CostumePalette());
  Image out = sheet.image();
  out.Seal();
  return out;
}

}  // namespace art
