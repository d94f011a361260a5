// player.cpp - the hero's sprite sheet, ZozDashmite.png.
//
// Owns: the hero's poses as palette-indexed design grids (32 x 32, doubled
// on output), the two looks (plain firefighter in cells 0-31, the hero's
// costume in cells 32-63) and the hydrant companion who stands by the
// start point.
// Needs: image.h, art.h. Cells the game uses: 0 standing, 1-2 walking
// right, 3-4 walking left, 5-6 climbing, 11 spraying right, 12 spraying
// left, 14 the companion; every cell has its feet on the bottom edge.
#include <string_view>
#include <vector>

#include "assetgen/art/art.h"

namespace art {

namespace {

using Grid = std::vector<std::string_view>;

// Letters of the grids. Some letters change meaning between the looks:
// C/c are the costume's cape (nothing in the plain look), K/k are the water
// tank seen from behind (covered by the cape in costume), M is skin that the
// costume's mask covers.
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

const Grid kStand = {
    "................................",  //  0
    "................................",  //  1
    "................................",  //  2
    "..............YYYY..............",  //  3
    "............YYYYYYYY............",  //  4
    "...........YYYYLLYYYY...........",  //  5
    "...........YYYLLLLYYY...........",  //  6
    ".........yyyyyyyyyyyyyy.........",  //  7
    "...........ssssssssss...........",  //  8
    "...........SMMMMMMMMS...........",  //  9
    "...........SMeMMMMeMS...........",  // 10
    "...........SSSSSSSSSS...........",  // 11
    "............SSSssSSS............",  // 12
    ".............jJJJJj.............",  // 13
    ".........TjJJJJJJJJJjT..........",  // 14
    "........jJTJJJJJJJJJJTJj........",  // 15
    "........jJTJJJJJJJJJJTJj........",  // 16
    "........jJTLLLLLLLLLLTJj........",  // 17
    "........jJTJJJJJJJJJJTJj........",  // 18
    "........jJTJJJJJJJJJJTJj........",  // 19
    "........GGCbbbbbbbbbbCGG........",  // 20
    "........GGCPPPPPPPPPPCGG........",  // 21
    ".........CCPPPPppPPPPCC.........",  // 22
    ".........CcPPPP..PPPPcC.........",  // 23
    "........CCcPPPP..PPPPcCC........",  // 24
    "........CCcLLLL..LLLLcCC........",  // 25
    "........Cc.PPPP..PPPP.cC........",  // 26
    ".......cc..PPPP..PPPP..cc.......",  // 27
    "...........BBBB..BBBB...........",  // 28
    "..........BBBBB..BBBBB..........",  // 29
    "..........BBBBB..BBBBB..........",  // 30
    "..........bbbbb..bbbbb..........",  // 31
};

// Walking right: upper body shared, legs in stride and passing.
const Grid kWalkStride = {
    "................................",  //  0
    "................................",  //  1
    "................................",  //  2
    ".............YYYYY..............",  //  3
    "...........YYYYYYYYY............",  //  4
    "..........YYYYYYYLLYY...........",  //  5
    "..........YYYYYYYYLYY...........",  //  6
    ".........yyyyyyyyyyyyyyy........",  //  7
    ".........yy.ssssssss............",  //  8
    ".........yy.SSSSMMMMS...........",  //  9
    "..........y.SSSSMMeMS...........",  // 10
    "............SSSSSSSSSS..........",  // 11
    "............SSSSSsSS............",  // 12
    ".......CC....jJJJJ..............",  // 13
    "......CCCTTTjJJJJJJ.............",  // 14
    ".....CCCTTTTJJJJJJJJ............",  // 15
    ".....CCCTtTTJJJJjJJJ............",  // 16
    "....CCCcTtTTLLLLjLLL............",  // 17
    "....CCCcTtTTJJJJjJJJ............",  // 18
    "...CCCc.TTTTJJJJGGJJ............",  // 19
    "...CCc...TTbbbbbbbbb............",  // 20
    "..CCc.......PPPPPPPP............",  // 21
    "..Cc.......PPPP.PPPP............",  // 22
    "..........PPPP...PPPP...........",  // 23
    ".........PPPP.....PPPP..........",  // 24
    ".........LLL.......LLL..........",  // 25
    "........PPP.........PPP.........",  // 26
    "........PPP.........PPP.........",  // 27
    ".......BBB..........BBBB........",  // 28
    "......BBBB..........BBBBB.......",  // 29
    "......BBBB..........BBBBB.......",  // 30
    "......bbbb..........bbbbb.......",  // 31
};

const Grid kWalkPass = {
    "................................",  //  0
    "................................",  //  1
    "................................",  //  2
    "................................",  //  3
    ".............YYYYY..............",  //  4
    "...........YYYYYYYYY............",  //  5
    "..........YYYYYYYLLYY...........",  //  6
    "..........YYYYYYYYLYY...........",  //  7
    ".........yyyyyyyyyyyyyyy........",  //  8
    ".........yy.ssssssss............",  //  9
    ".........yy.SSSSMMMMS...........",  // 10
    "..........y.SSSSMMeMS...........",  // 11
    "............SSSSSSSSSS..........",  // 12
    ".......CC...SSSSSsSS............",  // 13
    "......CCC....jJJJJ..............",  // 14
    ".....CCC.TTTjJJJJJJ.............",  // 15
    ".....CCCTTTTJJJJJJJJ............",  // 16
    "....CCCcTtTTJJJjJJJJ............",  // 17
    "....CCCcTtTTLLLjLLLL............",  // 18
    "...CCCc.TtTTJJJjJJJJ............",  // 19
    "...CCc..TTTTJJJGGJJJ............",  // 20
    "..CCc....TTbbbbbbbbb............",  // 21
    "..Cc........PPPPPPP.............",  // 22
    "............PPPPPPP.............",  // 23
    "............PPPPPPP.............",  // 24
    "............LLLLLLL.............",  // 25
    ".............PPPPP..............",  // 26
    ".............PPPPP..............",  // 27
    "............BBBBBBBB............",  // 28
    "............BBBBBBBBB...........",  // 29
    "............BBBBBBBBB...........",  // 30
    "............bbbbbbbbb...........",  // 31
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

// Spraying right: braced stance, both hands on the nozzle, which points
// down and forwards where the droplets leave it; the hose runs back to the
// tank.
const Grid kSpray = {
    "................................",  //  0
    "................................",  //  1
    "................................",  //  2
    ".............YYYYY..............",  //  3
    "...........YYYYYYYYY............",  //  4
    "..........YYYYYYYLLYY...........",  //  5
    "..........YYYYYYYYLYY...........",  //  6
    ".........yyyyyyyyyyyyyyy........",  //  7
    ".........yy.ssssssss............",  //  8
    ".........yy.SSSSMMMMS...........",  //  9
    "..........y.SSSSMMeMS...........",  // 10
    "............SSSSSSSSSS..........",  // 11
    "............SSSSSsSS............",  // 12
    "......CC.....jJJJJ..............",  // 13
    ".....CCC.TTTjJJJJJJ.............",  // 14
    "....CCC.TTTTJJJJJJJJJJGG........",  // 15
    "....CCCcTtTTJJJJJJJJJJGGNN......",  // 16
    "...CCCc.TtTTLLLLJJJJ..HGNNN.....",  // 17
    "...CCc..TtTTJJJJJJ..HHH.NNN.....",  // 18
    "..CCc...TTTTJJJJJJHHH....Nn.....",  // 19
    "..Cc.....TTbbbbbbbb.............",  // 20
    "..c.........PPPPPPP.............",  // 21
    "...........PPPP.PPPP............",  // 22
    "..........PPPP...PPPP...........",  // 23
    "..........PPP.....PPP...........",  // 24
    "..........LLL.....LLL...........",  // 25
    ".........PPP......PPP...........",  // 26
    ".........PPP......PPP...........",  // 27
    "........BBBB......BBBB..........",  // 28
    ".......BBBBB......BBBBB.........",  // 29
    ".......BBBBB......BBBBB.........",  // 30
    ".......bbbbb......bbbbb.........",  // 31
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
  const Image stand = Pose(kStand, palette);
  // Cells the game never names still show the hero rather than nothing.
  for (int cell : {0, 7, 8, 9, 10, 13}) sheet.Put(base + cell, stand);
  for (int cell = 15; cell < 32; ++cell) sheet.Put(base + cell, stand);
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
