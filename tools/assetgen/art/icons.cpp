// icons.cpp - the interface icon sheet, icons.png.
//
// Owns: the 16 x 16 icons of the settings panel, the score graph and the
// pointer. The panels tint most icons with a colour of their own, so the
// icons are white and greys with a dark ink edge.
// Needs: image.h, art.h. Cells: 0 a small sprite (the load test's), 3 a key
// cap, 7 a glowing dot, 8 a joystick hat, 9 a stick, 10 a button, 11 a 4:3
// screen, 12 a 16:9 screen, 13 a window, 14 full screen, 18-20 three option
// states, 21-22 the two halves of a slider track, 23 its knob, 24-29 audio
// drivers, 63 the pointer with its tip on the cell's top-left pixel.
#include <string_view>
#include <utility>
#include <vector>

#include "assetgen/art/art.h"

namespace art {

namespace {

using Grid = std::vector<std::string_view>;

// Maps each grid letter to a colour. W, w, g and d run from white to dark grey and k is the ink
// edge; because the panels tint most icons, nearly all of the artwork uses these. The three
// accents are for places where colour carries meaning: b fills the screen and window icons (11 to
// 13), r marks the window's corner box (13), and y lights the chosen dot in the option states (18
// to 20). A grid letter that is not listed here has no colour of its own.
const Palette& IconPalette() {
  // A function-local static is built once, on the first call, and then shared by every call. Each
  // FromGrid call in IconSheet therefore reads the same map instead of rebuilding it for each of
  // the two dozen grids.
  static const Palette palette = {
      {'W', Rgb(255, 255, 255)},
      {'w', Rgb(214, 218, 226)},
      {'g', Rgb(150, 156, 170)},
      {'d', Rgb(86, 90, 104)},
      {'k', kInk},
      {'r', Rgb(255, 90, 80)},
      {'y', Rgb(255, 220, 90)},
      {'b', Rgb(90, 170, 255)},
  };
  // Returned by const reference. The static lives until the program ends, so the reference stays
  // valid for the whole run.
  return palette;
}

// Lists each drawn icon as a pair of a sheet cell index and its design rows. Every row is 16
// characters wide, one per pixel of a 16 x 16 cell. Some icons list fewer than 16 rows, such as
// cell 0 with 11 and cells 18 to 22 with 10, so their shapes occupy only the upper rows given.
// Indices must lie within 0 to 63 because the sheet in IconSheet has 64 cells. Cells left out,
// such as 1, 2 and 30 to 62, get no Put call at all.
const std::vector<std::pair<int, Grid>>& IconGrids() {
  // This is also built once and shared, and its entries are in ascending cell order. Cells 21 and
  // 22 are the left and right halves of the slider track: 21 is open on its right edge and 22 on
  // its left, so placing them side by side, or repeating 22, forms one continuous bar. Cell 63
  // puts the pointer's tip at row 0, column 0.
  static const std::vector<std::pair<int, Grid>> grids = {
      {0,
       {"................", "................", "................",
        "................", ".......k........", "......kWk.......",
        ".....kWWWk......", "....kWWWWWk.....", ".....kWWWk......",
        "......kWk.......", ".......k........"}},
      {3,
       {"................", ".kkkkkkkkkkkkkk.", "kWWWWWWWWWWWWWWk",
        "kWwwwwwwwwwwwwgk", "kWwwwwwwwwwwwwgk", "kWwwwwwwwwwwwwgk",
        "kWwwwwwwwwwwwwgk", "kWwwwwwwwwwwwwgk", "kWwwwwwwwwwwwwgk",
        "kWwwwwwwwwwwwwgk", "kWwwwwwwwwwwwwgk", "kWwwwwwwwwwwwwgk",
        "kWggggggggggggdk", "kgdddddddddddddk", ".kkkkkkkkkkkkkk.",
        "................"}},
      {7,
       {"................", "................", "................",
        "................", "......wWWw......", ".....wWWWWw.....",
        "....wWWWWWWw....", "....WWWWWWWW....", "....WWWWWWWW....",
        "....wWWWWWWw....", ".....wWWWWw.....", "......wWWw......"}},
      {8,
       {"................", "......kkkk......", "......kWWk......",
        "......kWwk......", "......kWwk......", ".kkkkkkWwkkkkkk.",
        ".kWWWWWWwwwWWWk.", ".kWwwwwwgwwwwwk.", ".kWwwwwgggwwwgk.",
        ".kgggggggggggdk.", ".kkkkkkWwkkkkkk.", "......kWwk......",
        "......kWwk......", "......kggk......", "......kkkk......",
        "................"}},
      {9,
       {"................", "......kkkk......", ".....kWWWwk.....",
        ".....kWWwwk.....", ".....kwwggk.....", "......kggk......",
        ".......kgk......", ".......kgk......", ".......kgk......",
        ".......kgk......", "...kkkkkgkkkk...", "..kWWWWWWWWWWk..",
        ".kWwwwwwwwwwwgk.", ".kgggggggggggdk.", "..kkkkkkkkkkkk..",
        "................"}},
      {10,
       {"................", "................", ".....kkkkkk.....",
        "....kWWWWWWk....", "...kWWwwwwwwk...", "..kWWwwwwwwwgk..",
        "..kWwwwwwwwwgk..", "..kWwwwwwwwwgk..", "..kWwwwwwwwggk..",
        "..kgwwwwwwgggk..", "...kggggggggk...", "..kdkggggggkdk..",
        "..kddkkkkkkddk..", "...kddddddddk...", "....kkkkkkkk....",
        "................"}},
      {11,
       {"................", "..kkkkkkkkkkkk..", "..kWWWWWWWWWWk..",
        "..kWbbbbbbbbWk..", "..kWbbbbbbbbWk..", "..kWbbbbbbbbWk..",
        "..kWbbbbbbbbWk..", "..kWbbbbbbbbWk..", "..kWbbbbbbbbWk..",
        "..kWbbbbbbbbWk..", "..kWWWWWWWWWWk..", "..kkkkkkkkkkkk..",
        "......kggk......", "....kkggggkk....", "....kkkkkkkk....",
        "................"}},
      {12,
       {"................", "................", "kkkkkkkkkkkkkkkk",
        "kWWWWWWWWWWWWWWk", "kWbbbbbbbbbbbbWk", "kWbbbbbbbbbbbbWk",
        "kWbbbbbbbbbbbbWk", "kWbbbbbbbbbbbbWk", "kWbbbbbbbbbbbbWk",
        "kWWWWWWWWWWWWWWk", "kkkkkkkkkkkkkkkk", "......kggk......",
        "....kkggggkk....", "....kkkkkkkk....", "................",
        "................"}},
      {13,
       {"................", "................", ".kkkkkkkkkkkkkk.",
        ".kbbbbbbbbWkrrk.", ".kbbbbbbbbWkrrk.", ".kkkkkkkkkkkkkk.",
        ".kWwwwwwwwwwwWk.", ".kwwwwwwwwwwwgk.", ".kwwwwwwwwwwwgk.",
        ".kwwwwwwwwwwwgk.", ".kwwwwwwwwwwwgk.", ".kwwwwwwwwwwwgk.",
        ".kWggggggggggdk.", ".kkkkkkkkkkkkkk.", "................",
        "................"}},
      {14,
       {"kkkkkkkkkkkkkkkk", "kWWWWkwwwwkWWWWk", "kWWkkwwwwwwkkWWk",
        "kWkWkwwwwwwkWkWk", "kWkkWkwwwwkWkkWk", "kkwwkWkwwkWkwwkk",
        "kwwwwkwwwwwkwwwk", "kwwwwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk",
        "kwwwwkwwwwwkwwwk", "kkwwkWkwwkWkwwkk", "kWkkWkwwwwkWkkWk",
        "kWkWkwwwwwwkWkWk", "kWWkkwwwwwwkkWWk", "kWWWWkwwwwkWWWWk",
        "kkkkkkkkkkkkkkkk"}},
      {18,
       {"................", "................", "................",
        "................", "..kkk..kkk..kkk.", ".kWWWkkdddkkdddk",
        ".kWyWkkdgdkkdgdk", ".kWWWkkdddkkdddk", "..kkk..kkk..kkk.",
        "................"}},
      {19,
       {"................", "................", "................",
        "................", "..kkk..kkk..kkk.", ".kdddkkWWWkkdddk",
        ".kdgdkkWyWkkdgdk", ".kdddkkWWWkkdddk", "..kkk..kkk..kkk.",
        "................"}},
      {20,
       {"................", "................", "................",
        "................", "..kkk..kkk..kkk.", ".kdddkkdddkkWWWk",
        ".kdgdkkdgdkkWyWk", ".kdddkkdddkkWWWk", "..kkk..kkk..kkk.",
        "................"}},
      {21,
       {"................", "................", "................",
        "................", "................", "..kkkkkkkkkkkkkk",
        ".kWWWWWWWWWWWWWW", ".kWwwwwwwwwwwwww", ".kgggggggggggggg",
        "..kkkkkkkkkkkkkk"}},
      {22,
       {"................", "................", "................",
        "................", "................", "kkkkkkkkkkkkkk..",
        "WWWWWWWWWWWWWWk.", "wwwwwwwwwwwwwgk.", "ggggggggggggggk.",
        "kkkkkkkkkkkkkk.."}},
      {23,
       {"................", "......kkkk......", ".....kWWWWk.....",
        ".....kWwwgk.....", ".....kWwwgk.....", ".....kWwwgk.....",
        ".....kWwwgk.....", ".....kWwwgk.....", ".....kWwwgk.....",
        ".....kWwwgk.....", ".....kWwwgk.....", ".....kWwwgk.....",
        ".....kgggdk.....", "......kkkk......"}},
      // audio drivers: speaker, speaker with waves, headphones, note,
      // wave, mixer
      {24,
       {"................", "................", "......kk........",
        ".....kWk........", "....kWwk........", ".kkkWwwk........",
        ".kWWwwwk........", ".kWwwwwk........", ".kWwwwwk........",
        ".kggwwwk........", ".kkkgwwk........", "....kgwk........",
        ".....kgk........", "......kk........"}},
      {25,
       {"................", "..........k.....", "......kk...k....",
        ".....kWk.k..k...", "....kWwk..k..k..", ".kkkWwwk...k.k..",
        ".kWWwwwk.k.k.k..", ".kWwwwwk.k.k.k..", ".kWwwwwk.k.k.k..",
        ".kggwwwk...k.k..", ".kkkgwwk..k..k..", "....kgwk.k..k...",
        ".....kgk...k....", "......kk..k....."}},
      {26,
       {"................", ".....kkkkkk.....", "...kkWWWWWWkk...",
        "..kWWkkkkkkWWk..", ".kWkk......kkWk.", ".kWk........kWk.",
        ".kWk........kWk.", "kkkkk......kkkkk", "kWWwk......kWWwk",
        "kWwwk......kWwwk", "kWwwk......kWwwk", "kWwgk......kWwgk",
        "kggdk......kggdk", "kkkkk......kkkkk"}},
      {27,
       {"................", ".........kkkkk..", ".......kkWWWWk..",
        ".......kWWkkWk..", ".......kWk.kWk..", ".......kWk.kWk..",
        ".......kWk.kWk..", ".......kWk.kWk..", "....kkkkWk.kWk..",
        "...kWWWwWk.kWk..", "..kWwwwwWkkkWk..", "..kWwwwgk.kWWk..",
        "..kgwwgdkkWwwk..", "...kkkkk.kgggk..", "..........kkk..."}},
      {28,
       {"................", "................", "................",
        "...kk...........", "..kWWk......kk..", ".kWkkWk....kWWk.",
        ".kWk.kWk..kWkkWk", "kWk...kWkkWk..kW", "kk.....kWWk....k",
        "........kk......", "................"}},
      {29,
       {"................", ".kkk..kkk..kkk..", ".kgk..kgk..kgk..",
        ".kgk.kkkkk.kgk..", ".kgk.kWWWk.kgk..", ".kgk.kkkkk.kgk..",
        "kkkkk.kgk..kgk..", "kWWWk.kgk..kgk..", "kkkkk.kgk.kkkkk.",
        ".kgk..kgk.kWWWk.", ".kgk..kgk.kkkkk.", ".kgk..kgk..kgk..",
        ".kgk..kgk..kgk..", ".kkk..kkk..kkk.."}},
      // The pointer: its tip is the top-left pixel of the cell.
      {63,
       {"kk..............", "kWk.............", "kWWk............",
        "kWWWk...........", "kWWWWk..........", "kWWWWWk.........",
        "kWWWWWWk........", "kWWWWWWWk.......", "kWWWWWWWWk......",
        "kWWWWWkkkkk.....", "kWWkWWk.........", "kWk.kWWk........",
        "kk..kWWk........", ".....kWWk.......", ".....kWWk.......",
        "......kk........"}},
  };
  // The entries are handed back in the order written, and IconSheet places them in that same
  // order.
  return grids;
}

}  // namespace

// Builds the whole icon image. Each design grid is turned into a 16 x 16 image with the shared
// palette and placed in its numbered cell. The finished sheet is then copied out and sealed, in
// the same way as the other finished images in these art files.
Image IconSheet() {
  // 16 x 16 cells in an 8 x 8 arrangement, which gives 64 cells. The highest index used, 63 for
  // the pointer, is the last of them.
  Sheet sheet(16, 16, 8, 8);
  // The structured binding unpacks each pair into its cell number and its rows. Every icon is
  // built with the same palette, so all icons share one set of greys and accents.
  for (const auto& [cell, grid] : IconGrids())
    sheet.Put(cell, FromGrid(grid, IconPalette()));
  // Taken from the sheet only after every Put call, so the copy holds all the icons placed above.
  Image out = sheet.image();
  // Sealed before it is returned, as BallSheet, FlameSheet and PlayerSheet also seal their images.
  out.Seal();
  return out;
}

}  // namespace art
