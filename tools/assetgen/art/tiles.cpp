// tiles.cpp - the building's tile sheet, zedazu.png.
//
// Owns: the floor block, the ladder top (a floor block with a hatch and the
// ladder's rails), the ladder body and the ladder foot, each in six fade-in
// phases from near-black to full colour, and the sturdier girder set used
// for the top and bottom floors.
// Needs: image.h, art.h. Cell = tile code - 1 + 4 x phase, plus 32 for the
// girder set; tiles are 64 x 64 and join seamlessly side by side.
#include <algorithm>

#include "assetgen/art/art.h"

namespace art {

namespace {

constexpr int kDesign = 32;  // design pixels per tile side

struct Look {
  Rgba top, topShade, face, faceLight, faceDark, mortar;
  bool girder;
};

const Look kBrick = {Rgb(196, 206, 226),
                     Rgb(150, 160, 188),
                     Rgb(104, 118, 150),
                     Rgb(132, 146, 178),
                     Rgb(76, 86, 116),
                     Rgb(46, 48, 70),
                     false};
const Look kGirder = {Rgb(232, 196, 70),
                      Rgb(40, 36, 40),
                      Rgb(92, 100, 118),
                      Rgb(140, 150, 170),
                      Rgb(60, 66, 84),
                      Rgb(30, 32, 44),
                      true};

const Rgba kRail = Rgb(236, 176, 86);
const Rgba kRailShade = Rgb(170, 110, 50);
const Rgba kRung = Rgb(250, 214, 130);
const Rgba kHole = Rgb(26, 14, 22);

// Brick courses: a light walking surface, then rows of bricks whose joints
// alternate, 16 design pixels wide so neighbouring tiles continue the bond.
void DrawBrickBlock(Image& img, const Look& look) {
  img.FillRect(0, 0, kDesign, kDesign, look.face);
  img.FillRect(0, 0, kDesign, 3, look.top);
  img.FillRect(0, 3, kDesign, 1, look.topShade);
  for (int course = 0; course < 4; ++course) {
    const int y = 4 + course * 7;
    img.FillRect(0, y + 6, kDesign, 1, look.mortar);
    const int offset = (course % 2) * 8;
    for (int x = offset; x < kDesign + 16; x += 16) {
      img.FillRect(x % kDesign, y, 1, 6, look.mortar);
      // bevel: a light upper-left edge, a dark lower edge on each brick
      img.FillRect((x + 1) % kDesign, y, 14, 1, look.faceLight);
      img.FillRect((x + 1) % kDesign, y + 5, 14, 1, look.faceDark);
    }
  }
  img.FillRect(0, kDesign - 1, kDesign, 1, look.mortar);
}

// The sturdier floor: a riveted steel girder with a hazard-striped lip.
void DrawGirderBlock(Image& img, const Look& look) {
  img.FillRect(0, 0, kDesign, kDesign, look.face);
  for (int x = 0; x < kDesign; ++x)
    img.FillRect(x, 0, 1, 4, ((x / 4) % 2) ? look.topShade : look.top);
  img.FillRect(0, 4, kDesign, 2, look.faceLight);
  img.FillRect(0, 6, kDesign, 1, look.mortar);
  // web of the girder: diagonal braces between two flanges
  img.FillRect(0, 26, kDesign, 2, look.faceLight);
  img.FillRect(0, 28, kDesign, 4, look.faceDark);
  img.FillRect(0, kDesign - 1, kDesign, 1, look.mortar);
  img.FillRect(0, 7, kDesign, 19, look.faceDark);
  img.Line(0.5f, 25.5f, 15.5f, 7.5f, 3, look.face);
  img.Line(16.5f, 7.5f, 31.5f, 25.5f, 3, look.face);
  for (int x : {3, 13, 19, 29}) {
    img.FillRect(x, 9, 2, 2, look.faceLight);
    img.Set(x + 1, 10, look.mortar);
  }
  for (int x : {5, 15, 21, 27}) {
    img.FillRect(x, 29, 2, 2, look.faceLight);
    img.Set(x + 1, 30, look.mortar);
  }
}

void DrawRails(Image& img, int fromY, int toY) {
  for (int x : {8, 22}) {
    img.FillRect(x, fromY, 2, toY - fromY, kRail);
    img.FillRect(x + 2, fromY, 1, toY - fromY, kRailShade);
  }
  for (int y = fromY + 2; y < toY; y += 6) {
    img.FillRect(10, y, 12, 2, kRung);
    img.FillRect(10, y + 2, 12, 1, kRailShade);
  }
}

void DrawBlock(Image& img, const Look& look) {
  if (look.girder)
    DrawGirderBlock(img, look);
  else
    DrawBrickBlock(img, look);
}

Image Tile(int code, const Look& look) {
  Image img(kDesign, kDesign);
  switch (code) {
    case 1:
      DrawBlock(img, look);
      break;
    case 2:  // ladder top: a hatch in the floor, rails leading down
      DrawBlock(img, look);
      img.FillRect(6, 4, 20, kDesign - 4, kHole);
      img.FrameRect(5, 3, 22, kDesign - 2, look.mortar);
      img.FillRect(5, 3, 22, 1, look.top);
      DrawRails(img, 0, kDesign);
      // hand-holds curling over the floor edge
      for (int x : {7, 21}) img.FillRect(x, 0, 4, 2, kRung);
      break;
    case 3:  // ladder body
      DrawRails(img, 0, kDesign);
      break;
    case 4:  // ladder foot: rails arriving through the floor
      DrawBlock(img, look);
      img.FillRect(6, 0, 20, kDesign - 6, kHole);
      img.FrameRect(5, -1, 22, kDesign - 4, look.mortar);
      DrawRails(img, 0, kDesign - 6);
      img.FillRect(6, kDesign - 7, 20, 1, look.top);
      break;
  }
  if (code == 3) img.Outline(kInk);
  return img;
}

// Phase 0 is near-black, phase 5 full colour.
Image Faded(const Image& tile, int phase) {
  const float f = 0.1f + 0.9f * static_cast<float>(phase) / 5.0f;
  Image out = tile;
  out.ForEachOpaque([f](Rgba p) {
    Rgba q = Shade(p, f);
    // keep well clear of the black mask colour
    q.r = std::max<uint8_t>(q.r, 6);
    q.g = std::max<uint8_t>(q.g, 6);
    q.b = std::max<uint8_t>(q.b, 6);
    return q;
  });
  return out;
}

}  // namespace

Image TileSheet() {
  Sheet sheet(kCell, kCell, 8, 8);
  for (int set = 0; set < 2; ++set) {
    const Look& look = set == 0 ? kBrick : kGirder;
    for (int code = 1; code <= 4; ++code) {
      const Image tile = Tile(code, look);
      for (int phase = 0; phase < 6; ++phase)
        sheet.Put(set * 32 + code - 1 + 4 * phase,
                  Faded(tile, phase).Scaled(kPixel));
    }
  }
  Image out = sheet.image();
  out.Seal();
  return out;
}

}  // namespace art
