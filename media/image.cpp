// image.cpp - loading, creating, grabbing and freeing images.
//
// Owns: the image table (handle -> Image), automatic mid-handles,
// LoadImage, LoadCellImage, CreateImage, GrabImage, GrabPixmap, FreeImage and
// the image queries. Decoded pixels stay for the whole run so renderers can
// rebuild their textures at any time.
// Needs: png.cpp (LoadPixmapPNG), handles, the display state and the open
// renderer (for grabs).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "media/draw_state.h"
#include "media/handles.h"
#include "media/image_store.h"

namespace media {
namespace {

struct ImageTable {
  std::unordered_map<int, std::unique_ptr<Image>> images;
  bool autoMidHandle = false;
};

ImageTable& Images() {
  static ImageTable table;
  return table;
}

// Mask colour (black) becomes fully transparent.
void ApplyMask(std::vector<uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0) rgba[i + 3] = 0;
  }
}

int ResolveFlags(int flags) { return flags == -1 ? 3 : flags; }

int AddImage(std::unique_ptr<Image> image) {
  const int handle = NewHandle(HandleKind::kImage);
  Images().images[handle] = std::move(image);
  return handle;
}

// Atlases larger than this are refused: no texture unit takes a longer
// side, and a bad argument must not ask for gigabytes.
constexpr int64_t kMaxAtlasSide = 16384;
constexpr int64_t kMaxAtlasPixels = 72 << 20;

int AtlasColumns(int frames) {
  // Roughly square atlases keep both sides well inside texture limits.
  int columns = 1;
  while (static_cast<int64_t>(columns) * columns < frames) ++columns;
  return columns;
}

bool AtlasFits(int cellWidth, int cellHeight, int frames) {
  if (cellWidth <= 0 || cellHeight <= 0 || frames <= 0) return false;
  const int64_t columns = AtlasColumns(frames);
  const int64_t rows = (frames + columns - 1) / columns;
  const int64_t width = columns * (cellWidth + 2LL);
  const int64_t height = rows * (cellHeight + 2LL);
  return width <= kMaxAtlasSide && height <= kMaxAtlasSide &&
         width * height <= kMaxAtlasPixels;
}

// nullptr when the atlas would be too large.
std::unique_ptr<Image> NewImage(int cellWidth, int cellHeight, int frames,
                                int flags) {
  if (!AtlasFits(cellWidth, cellHeight, frames)) return nullptr;
  auto image = std::make_unique<Image>();
  image->flags = flags;
  image->texture.filtered = (flags & kImageFiltered) != 0;
  LayOutImage(*image, cellWidth, cellHeight, frames);
  if (Images().autoMidHandle) {
    image->handleX = cellWidth / 2.0f;
    image->handleY = cellHeight / 2.0f;
  }
  return image;
}

}  // namespace

uint64_t NewTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

void LayOutImage(Image& image, int cellWidth, int cellHeight, int frames) {
  image.cellWidth = cellWidth;
  image.cellHeight = cellHeight;
  image.frames = frames;
  const int columns = AtlasColumns(frames);
  image.columns = columns;
  const int rows = (frames + columns - 1) / columns;
  image.texture.id = NewTextureId();
  image.texture.version = 0;
  image.texture.width = columns * (cellWidth + 2);
  image.texture.height = rows * (cellHeight + 2);
  image.atlas.assign(
      static_cast<size_t>(image.texture.width) * image.texture.height * 4, 0);
  image.texture.rgba = &image.atlas;
}

void WriteCell(Image& image, int frame, const uint8_t* rgba, int stride) {
  const int texW = image.texture.width;
  const int x0 = image.CellX(frame), y0 = image.CellY(frame);
  const int w = image.cellWidth, h = image.cellHeight;
  uint8_t* atlas = image.atlas.data();
  const auto at = [&](int x, int y) {
    return atlas + (static_cast<size_t>(y) * texW + x) * 4;
  };
  for (int y = 0; y < h; ++y) {
    std::memcpy(at(x0, y0 + y), rgba + static_cast<size_t>(y) * stride,
                static_cast<size_t>(w) * 4);
    // Left and right border repeat the edge pixels.
    std::memcpy(at(x0 - 1, y0 + y), at(x0, y0 + y), 4);
    std::memcpy(at(x0 + w, y0 + y), at(x0 + w - 1, y0 + y), 4);
  }
  // Top and bottom border rows (corners included) repeat the edge rows.
  std::memcpy(at(x0 - 1, y0 - 1), at(x0 - 1, y0),
              static_cast<size_t>(w + 2) * 4);
  std::memcpy(at(x0 - 1, y0 + h), at(x0 - 1, y0 + h - 1),
              static_cast<size_t>(w + 2) * 4);
  ++image.texture.version;
}

Image* FindImage(int handle) {
  if (KindOfHandle(handle) != HandleKind::kImage) return nullptr;
  auto& images = Images().images;
  const auto it = images.find(handle);
  return it == images.end() ? nullptr : it->second.get();
}

}  // namespace media

using media::FindImage;
using media::Image;

int LoadImage(const std::string& path, int flags) {
  flags = media::ResolveFlags(flags);
  Pixmap pixmap;
  if (!LoadPixmapPNG(path, pixmap) || pixmap.empty()) return 0;
  if (flags & kImageMasked) media::ApplyMask(pixmap.rgba);
  auto image = media::NewImage(pixmap.width, pixmap.height, 1, flags);
  if (!image) return 0;
  media::WriteCell(*image, 0, pixmap.rgba.data(), pixmap.width * 4);
  return media::AddImage(std::move(image));
}

int LoadCellImage(const std::string& path, int cellWidth, int cellHeight,
                  int firstCell, int cellCount, int flags) {
  flags = media::ResolveFlags(flags);
  if (cellWidth <= 0 || cellHeight <= 0 || cellCount <= 0) return 0;
  Pixmap sheet;
  if (!LoadPixmapPNG(path, sheet) || sheet.empty()) return 0;
  if (flags & kImageMasked) media::ApplyMask(sheet.rgba);
  const int columns = sheet.width / cellWidth;
  const int available = columns * (sheet.height / cellHeight);
  firstCell = std::max(firstCell, 0);
  // A sheet with fewer cells than asked for gives the cells it has.
  const int frames = std::min(cellCount, available - firstCell);
  if (frames <= 0) return 0;
  auto image = media::NewImage(cellWidth, cellHeight, frames, flags);
  if (!image) return 0;
  for (int frame = 0; frame < frames; ++frame) {
    const int cell = firstCell + frame;
    const int sx = (cell % columns) * cellWidth;
    const int sy = (cell / columns) * cellHeight;
    media::WriteCell(
        *image, frame,
        sheet.rgba.data() + (static_cast<size_t>(sy) * sheet.width + sx) * 4,
        sheet.width * 4);
  }
  return media::AddImage(std::move(image));
}

void AutoMidHandle(int on) { media::Images().autoMidHandle = on != 0; }

void SetImageHandle(int image, float x, float y) {
  if (Image* img = FindImage(image)) {
    img->handleX = x;
    img->handleY = y;
  }
}

int ImageWidth(int image) {
  const Image* img = FindImage(image);
  return img ? img->cellWidth : 0;
}

int ImageHeight(int image) {
  const Image* img = FindImage(image);
  return img ? img->cellHeight : 0;
}

int ImageFrames(int image) {
  const Image* img = FindImage(image);
  return img ? img->frames : 0;
}

int CreateImage(int width, int height, int frames, int flags) {
  auto image = media::NewImage(width, height, frames, flags);
  return image ? media::AddImage(std::move(image)) : 0;
}

Pixmap GrabPixmap(int x, int y, int w, int h) {
  media::GraphicsSystem& g = media::Graphics();
  if (!g.renderer || w <= 0 || h <= 0) return {};
  media::FlushBatch();
  return g.renderer->ReadBack(x, y, w, h);
}

void GrabImage(int image, int x, int y, int frame) {
  Image* img = FindImage(image);
  media::GraphicsSystem& g = media::Graphics();
  if (!img || !g.renderer || frame < 0 || frame >= img->frames) return;
  // The area is the image's size in logical pixels; read it at the real size
  // and scale it to the image (nearest pixel).
  const media::DisplayState& d = media::Display();
  const float sx = d.ScaleX(), sy = d.ScaleY();
  const int rx = static_cast<int>(std::lround(x * sx));
  const int ry = static_cast<int>(std::lround(y * sy));
  const int rw =
      std::max(1, static_cast<int>(std::lround(img->cellWidth * sx)));
  const int rh =
      std::max(1, static_cast<int>(std::lround(img->cellHeight * sy)));
  // Earlier draws of this image must use its old pixels.
  media::FlushBatch();
  const Pixmap real = g.renderer->ReadBack(rx, ry, rw, rh);
  if (real.empty()) return;
  const int w = img->cellWidth, h = img->cellHeight;
  std::vector<uint8_t> cell(static_cast<size_t>(w) * h * 4);
  for (int cy = 0; cy < h; ++cy) {
    const int srcY = std::min(real.height - 1, cy * real.height / h);
    for (int cx = 0; cx < w; ++cx) {
      const int srcX = std::min(real.width - 1, cx * real.width / w);
      std::memcpy(
          &cell[(static_cast<size_t>(cy) * w + cx) * 4],
          &real.rgba[(static_cast<size_t>(srcY) * real.width + srcX) * 4], 4);
    }
  }
  if (img->flags & kImageMasked) media::ApplyMask(cell);
  media::WriteCell(*img, frame, cell.data(), w * 4);
}

void FreeImage(int image) {
  auto& images = media::Images().images;
  const auto it = images.find(image);
  if (it == images.end() || media::KindOfHandle(image) != HandleKind::kImage)
    return;
  // Queued draws still point at this image's pixels.
  media::FlushBatch();
  media::RetireTexture(it->second->texture.id);
  images.erase(it);
  media::ReleaseHandle(image);
}
