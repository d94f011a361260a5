// renderer_sdl.cpp - the renderer on SDL's accelerated 2D renderer
// ("DirectX 9" in the settings).
//
// Owns: the SDL_Renderer on the platform's window, its texture cache (built
// lazily from TextureSource, keyed by id and version) and the replay of a
// Batch through SDL_RenderGeometry, one call per command.
// A window of the frame's own size is drawn into directly; any other window
// gets the frame drawn into a target texture of its own size, scaled into
// the window, letterboxed, when presented.
// Needs: SDL 2.0.18 or later, the platform, the display state's window size.
//
// SDL has no alpha test, so the mask blend draws with a second copy of the
// texture whose alpha is cut to 0 or 255 at one half, and with the vertex
// alpha cut the same way; the other blends map onto SDL's own modes.
#include "media/renderer_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "media/draw_state.h"

namespace media {
namespace {

struct SdlTexture {
  SDL_Texture* texture = nullptr;
  uint32_t version = 0;
  bool filtered = false;
};

struct TextureKey {
  uint64_t id;
  bool masked;
  bool operator==(const TextureKey&) const = default;
};
struct TextureKeyHash {
  size_t operator()(const TextureKey& k) const {
    return std::hash<uint64_t>()(k.id * 2 + (k.masked ? 1 : 0));
  }
};

SDL_BlendMode SdlBlend(int blend) {
  switch (blend) {
    case kBlendMask:
    case kBlendAlpha:
      return SDL_BLENDMODE_BLEND;
    case kBlendLight:
      return SDL_BLENDMODE_ADD;
    case kBlendShade:
      return SDL_BLENDMODE_MOD;  // dst * src colour
    default:
      return SDL_BLENDMODE_NONE;
  }
}

class SdlRenderer final : public Renderer {
 public:
  ~SdlRenderer() override { Close(); }
  const char* name() const override { return kDriverDirectX9; }

  bool Open(const WindowRequest& request) override {
    if (request.width <= 0 || request.height <= 0) return false;
    WindowRequest plain = request;
    plain.opengl = false;
    window_ = static_cast<SDL_Window*>(CurrentPlatform().OpenWindow(plain));
    if (!window_) return false;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
      Close();
      return false;
    }
    width_ = request.width;
    height_ = request.height;
    // A scaled window gets the frame drawn into a texture of its own size
    // and shown scaled at Present. A renderer without render targets always
    // draws straight into the window, unscaled.
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888,
                               SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (frame_ && SDL_SetRenderTarget(renderer_, frame_) != 0) {
      SDL_DestroyTexture(frame_);
      frame_ = nullptr;
    }
    if (frame_) {
      SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    }
    ChooseTarget();
    SDL_RendererInfo info{};
    glFlush_ = nullptr;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
        std::strncmp(info.name, "opengl", 6) == 0) {
      glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    }
    return true;
  }

  void Close() override {
    // If the platform already shut its window (the media layer closing
    // down first), the renderer went with it: touch neither.
    const bool windowAlive = window_ && CurrentPlatform().window() == window_;
    if (windowAlive) {
      for (auto& [key, texture] : textures_)
        SDL_DestroyTexture(texture.texture);
      if (frame_) SDL_DestroyTexture(frame_);
      if (renderer_) SDL_DestroyRenderer(renderer_);
      CurrentPlatform().CloseWindow();
    }
    textures_.clear();
    frame_ = nullptr;
    scaled_ = false;
    renderer_ = nullptr;
    window_ = nullptr;
    glFlush_ = nullptr;
  }

  void Clear() override {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }

  // SDL_RenderFlush hands SDL's queued draws to its back end, but on an
  // OpenGL back end they then sit in GL's queue: a driver that draws on
  // threads of its own (Mesa's llvmpipe) would not start before the present,
  // and the frame's drawing would come after the frame routine's wait
  // instead of during it. glFlush starts it, as the OpenGL renderer does.
  void Kick() override {
    if (!renderer_) return;
    SDL_RenderFlush(renderer_);
    if (glFlush_) glFlush_();
  }

  // As the OpenGL renderer: each 4000 sprites go to the driver as soon as
  // they are queued, so it draws while the program queues the rest.
  size_t PipelineVertices() const override { return 24000; }

  void Submit(const Batch& batch) override {
    if (!renderer_) return;
    for (const uint64_t id : TakeRetiredTextures()) {
      for (const bool masked : {false, true}) {
        const auto it = textures_.find({id, masked});
        if (it == textures_.end()) continue;
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
      }
    }
    vertices_.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
      const Vertex& v = batch.vertices[i];
      vertices_[i] = SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
    }
    const size_t vertexCount = vertices_.size();
    for (const BatchCommand& command : batch.commands) {
      if (command.first > vertexCount ||
          command.count > vertexCount - command.first)
        continue;
      SDL_Vertex* v = vertices_.data() + command.first;
      const bool mask = command.blend == kBlendMask;
      if (mask) {
        for (uint32_t i = 0; i < command.count; ++i)
          v[i].color.a = v[i].color.a >= 128 ? 255 : 0;
      }
      if (command.primitive == Primitive::kLines) {
        SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(command.blend));
        for (uint32_t i = 0; i + 1 < command.count; i += 2) {
          SDL_SetRenderDrawColor(renderer_, v[i].color.r, v[i].color.g,
                                 v[i].color.b, v[i].color.a);
          SDL_RenderDrawLineF(renderer_, v[i].position.x, v[i].position.y,
                              v[i + 1].position.x, v[i + 1].position.y);
        }
        continue;
      }
      SDL_Texture* texture = nullptr;
      if (command.texture) {
        texture = Prepare(*command.texture, mask);
        if (!texture) continue;
        SDL_SetTextureBlendMode(texture, SdlBlend(command.blend));
      } else {
        SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(command.blend));
      }
      SDL_RenderGeometry(renderer_, texture, v, static_cast<int>(command.count),
                         nullptr, 0);
    }
  }

  void Present() override {
    if (!renderer_) return;
    if (scaled_) ShowFrameInWindow();
    SDL_RenderPresent(renderer_);
    ChooseTarget();
  }
  Pixmap ReadWindow() override {
    if (!renderer_ || !scaled_) return Renderer::ReadWindow();
    // Composed again as Present does: what the window showed is gone once
    // it was presented.
    ShowFrameInWindow();
    const DisplayState& d = Display();
    Pixmap out;
    out.width = d.WindowWidth();
    out.height = d.WindowHeight();
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                             out.rgba.data(), out.width * 4) == 0;
    ChooseTarget();
    if (!read) return Pixmap{};
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
  }

  Pixmap ReadBack(int x, int y, int w, int h) override {
    return ReadBackClipped(
        x, y, w, h, width_, height_,
        [this](int cx, int cy, int cw, int ch, std::vector<uint8_t>& rows) {
          if (!renderer_) return false;
          const SDL_Rect area{cx, cy, cw, ch};
          return SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32,
                                      rows.data(), cw * 4) == 0;
        });
  }

 private:
  // Picks where the next frame is drawn. Composing a scaled copy costs the
  // driver a full-window clear and copy after the frame routine's wait,
  // every frame; a window of the frame's own size needs neither, so the
  // frame goes straight into it, as the OpenGL renderer draws. Chosen
  // between frames, as every frame is drawn whole.
  void ChooseTarget() {
    const bool frameSized = Display().WindowWidth() == width_ &&
                            Display().WindowHeight() == height_;
    scaled_ = frame_ && !frameSized;
    SDL_SetRenderTarget(renderer_, scaled_ ? frame_ : nullptr);
    if (!scaled_) SDL_RenderSetViewport(renderer_, nullptr);
  }

  // The window black, the frame scaled into its letterboxed place; leaves
  // the window as the render target.
  void ShowFrameInWindow() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const DisplayState::Area area = Display().Viewport();
    const SDL_Rect place{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(renderer_, frame_, nullptr, &place);
  }

  SDL_Texture* Prepare(const TextureSource& source, bool masked) {
    const size_t needed = static_cast<size_t>(std::max(source.width, 0)) *
                          std::max(source.height, 0) * 4;
    if (!source.rgba || needed == 0 || source.rgba->size() < needed)
      return nullptr;
    SdlTexture& entry = textures_[{source.id, masked}];
    if (entry.texture && entry.version == source.version &&
        entry.filtered == source.filtered)
      return entry.texture;
    if (!entry.texture) {
      entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STATIC, source.width,
                                        source.height);
      if (!entry.texture) {
        textures_.erase({source.id, masked});
        return nullptr;
      }
    }
    const uint8_t* pixels = source.rgba->data();
    std::vector<uint8_t> cut;
    if (masked) {
      cut.assign(source.rgba->begin(), source.rgba->begin() + needed);
      for (size_t i = 3; i < cut.size(); i += 4)
        cut[i] = cut[i] >= 128 ? 255 : 0;
      pixels = cut.data();
    }
    SDL_UpdateTexture(entry.texture, nullptr, pixels, source.width * 4);
    SDL_SetTextureScaleMode(entry.texture, source.filtered
                                               ? SDL_ScaleModeLinear
                                               : SDL_ScaleModeNearest);
    entry.version = source.version;
    entry.filtered = source.filtered;
    return entry.texture;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;  // the render target of a scaled window
  bool scaled_ = false;           // this frame is drawn into frame_
  // SDL's GL context's glFlush when SDL draws through OpenGL, else nullptr.
  void (*glFlush_)() = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::unordered_map<TextureKey, SdlTexture, TextureKeyHash> textures_;
};

}  // namespace

std::unique_ptr<Renderer> CreateSdlRenderer() {
  return std::make_unique<SdlRenderer>();
}

}  // namespace media
