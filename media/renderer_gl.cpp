// renderer_gl.cpp - the OpenGL 1.x fixed-function renderer ("OpenGL").
//
// Owns: the GL context on the platform's window, the texture cache (built
// lazily from TextureSource, keyed by id and version) and the replay of a
// Batch: the whole batch is one client-side vertex array, and each command
// (a run of equal texture and blend) is one glDrawArrays over its slice, so
// thousands of sprites cost a handful of calls.
// The frame is drawn straight into its letterboxed place in the window (the
// viewport), so a bigger window gets a sharper picture, not a stretched one.
// Needs: SDL (context, swap), OpenGL 1.1 (1.2 clamp-to-edge), the platform,
// the display state's window size.
#include "media/renderer_gl.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "media/draw_state.h"

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace media {
namespace {

struct GlTexture {
  GLuint name = 0;
  uint32_t version = 0;
  bool filtered = false;
  // Fraction of the (power-of-two padded) texture the image covers.
  float scaleU = 1.0f, scaleV = 1.0f;
};

int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

class GlRenderer final : public Renderer {
 public:
  ~GlRenderer() override { Close(); }
  const char* name() const override { return kDriverOpenGL; }

  bool Open(const WindowRequest& request) override {
    if (request.width <= 0 || request.height <= 0) return false;
    WindowRequest glRequest = request;
    glRequest.opengl = true;
    window_ = static_cast<SDL_Window*>(CurrentPlatform().OpenWindow(glRequest));
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
      Close();
      return false;
    }
    const char* version =
        reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
      Close();
      return false;
    }
    const char* extensions =
        reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    nonPowerOfTwo_ =
        std::atoi(version) >= 2 ||
        (extensions &&
         std::strstr(extensions, "GL_ARB_texture_non_power_of_two"));
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    // Frames are paced by Flip, not by the swap.
    SDL_GL_SetSwapInterval(0);
    width_ = request.width;
    height_ = request.height;
    barsDirty_ = true;
    ApplyViewport();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width_, height_, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return true;
  }

  void Close() override {
    // If the platform already shut its window (the media layer closing
    // down first), the textures went with the context's drawable; only the
    // context itself is left to delete.
    const bool windowAlive = window_ && CurrentPlatform().window() == window_;
    if (context_) {
      if (windowAlive && SDL_GL_MakeCurrent(window_, context_) == 0) {
        for (auto& [id, texture] : textures_)
          glDeleteTextures(1, &texture.name);
      }
      SDL_GL_DeleteContext(context_);
    }
    textures_.clear();
    context_ = nullptr;
    if (windowAlive) CurrentPlatform().CloseWindow();
    window_ = nullptr;
  }

  void Clear() override {
    if (!context_) return;
    // The whole window, bars included (a clear ignores the viewport).
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    barsDirty_ = false;
    ApplyViewport();
  }

  void Kick() override {
    if (context_) glFlush();
  }

  // Software GL (Mesa's llvmpipe) rasterises on worker threads once a
  // flush hands it the queued triangles: handing over every 4000 sprites
  // lets it draw while the program queues the rest (20000 sprites: about
  // 66 ms a frame instead of 75).
  size_t PipelineVertices() const override { return 24000; }

  void Submit(const Batch& batch) override {
    if (!context_) return;
    for (const uint64_t id : TakeRetiredTextures()) {
      const auto it = textures_.find(id);
      if (it == textures_.end()) continue;
      glDeleteTextures(1, &it->second.name);
      textures_.erase(it);
    }
    if (batch.empty()) return;
    ApplyViewport();
    // Other code may have touched GL state between batches; set it all.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    const Vertex* base = batch.vertices.data();
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex),
                    reinterpret_cast<const char*>(base) + offsetof(Vertex, x));
    glTexCoordPointer(
        2, GL_FLOAT, sizeof(Vertex),
        reinterpret_cast<const char*>(base) + offsetof(Vertex, u));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex),
                   reinterpret_cast<const char*>(base) + offsetof(Vertex, r));
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    int blend = -1;
    const TextureSource* bound = nullptr;
    bool texturing = false;
    bool lineOffset = false;
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    const size_t vertexCount = batch.vertices.size();
    for (const BatchCommand& command : batch.commands) {
      if (command.first > vertexCount ||
          command.count > vertexCount - command.first)
        continue;
      if (command.blend != blend) {
        blend = command.blend;
        ApplyBlend(blend);
      }
      const TextureSource* texture =
          command.primitive == Primitive::kLines ? nullptr : command.texture;
      if (texture) {
        const GlTexture* gl = Prepare(*texture);
        if (!gl) continue;
        if (!texturing) {
          glEnable(GL_TEXTURE_2D);
          glEnableClientState(GL_TEXTURE_COORD_ARRAY);
          texturing = true;
        }
        if (texture != bound) {
          glBindTexture(GL_TEXTURE_2D, gl->name);
          glMatrixMode(GL_TEXTURE);
          glLoadIdentity();
          if (gl->scaleU != 1.0f || gl->scaleV != 1.0f)
            glScalef(gl->scaleU, gl->scaleV, 1.0f);
          glMatrixMode(GL_MODELVIEW);
          bound = texture;
        }
      } else if (texturing) {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        texturing = false;
      }
      // Lines run through pixel centres, as the software rasteriser draws
      // them; triangles already sample at centres.
      const bool wantOffset = command.primitive == Primitive::kLines;
      if (wantOffset != lineOffset) {
        glLoadIdentity();
        if (wantOffset) glTranslatef(0.5f, 0.5f, 0.0f);
        lineOffset = wantOffset;
      }
      glDrawArrays(
          command.primitive == Primitive::kLines ? GL_LINES : GL_TRIANGLES,
          static_cast<GLint>(command.first),
          static_cast<GLsizei>(command.count));
    }
    glLoadIdentity();
  }

  void Present() override {
    if (!context_) return;
    SDL_GL_SwapWindow(window_);
    // The back buffer's bars are undefined after a swap; frames that do
    // not clear would otherwise show whatever was there.
    barsDirty_ = true;
  }

  // The frame was drawn straight into the window's viewport (sharper than
  // scaling a finished frame), so reading it back at frame size samples
  // that viewport; a window of the frame's own size reads it exactly.
  Pixmap ReadBack(int x, int y, int w, int h) override {
    const DisplayState::Area area = Display().Viewport();
    const bool exact =
        area.x == 0 && area.y == 0 && area.w == width_ && area.h == height_;
    return ReadBackClipped(
        x, y, w, h, width_, height_,
        [&](int cx, int cy, int cw, int ch, std::vector<uint8_t>& rows) {
          if (!context_) return false;
          if (exact) return ReadWindowRows(cx, cy, cw, ch, rows);
          std::vector<uint8_t> shown(static_cast<size_t>(area.w) * area.h * 4);
          if (!ReadWindowRows(area.x, area.y, area.w, area.h, shown))
            return false;
          for (int row = 0; row < ch; ++row) {
            const int sy = (cy + row) * area.h / height_;
            for (int col = 0; col < cw; ++col) {
              const int sx = (cx + col) * area.w / width_;
              std::memcpy(
                  rows.data() + (static_cast<size_t>(row) * cw + col) * 4,
                  shown.data() + (static_cast<size_t>(sy) * area.w + sx) * 4,
                  4);
            }
          }
          return true;
        });
  }

  Pixmap ReadWindow() override {
    const DisplayState& d = Display();
    const int ww = d.WindowWidth(), wh = d.WindowHeight();
    return ReadBackClipped(
        0, 0, ww, wh, ww, wh,
        [&](int cx, int cy, int cw, int ch, std::vector<uint8_t>& rows) {
          return context_ && ReadWindowRows(cx, cy, cw, ch, rows);
        });
  }

 private:
  // Window pixels (cx, cy, cw, ch), top row first.
  bool ReadWindowRows(int cx, int cy, int cw, int ch,
                      std::vector<uint8_t>& rows) {
    const int wh = Display().WindowHeight();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(cw) * ch * 4);
    // Read right after a swap (the harness's shots), this relies on the
    // driver keeping the back buffer, as Mesa does; the front buffer of a
    // window is no better, it reads whatever the window system shows.
    glReadBuffer(GL_BACK);
    glReadPixels(cx, wh - cy - ch, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    // GL rows run bottom-up.
    const size_t stride = static_cast<size_t>(cw) * 4;
    for (int row = 0; row < ch; ++row)
      std::memcpy(rows.data() + row * stride,
                  bottomUp.data() + (ch - 1 - row) * stride, stride);
    return true;
  }

  // Points GL at the frame's place in the window (the projection keeps
  // frame pixels), first blacking the bars around it once a frame.
  void ApplyViewport() {
    const DisplayState& d = Display();
    const int ww = d.WindowWidth(), wh = d.WindowHeight();
    const DisplayState::Area area = d.Viewport();
    if (area.w <= 0 || area.h <= 0) return;
    if (barsDirty_) {
      barsDirty_ = false;
      const int right = area.x + area.w, bottom = area.y + area.h;
      const int bars[4][4] = {{0, 0, area.x, wh},
                              {right, 0, ww - right, wh},
                              {0, 0, ww, area.y},
                              {0, bottom, ww, wh - bottom}};
      glClearColor(0, 0, 0, 1);
      glEnable(GL_SCISSOR_TEST);
      for (const auto& bar : bars) {
        if (bar[2] <= 0 || bar[3] <= 0) continue;
        glScissor(bar[0], wh - bar[1] - bar[3], bar[2], bar[3]);
        glClear(GL_COLOR_BUFFER_BIT);
      }
      glDisable(GL_SCISSOR_TEST);
    }
    glViewport(area.x, wh - area.y - area.h, area.w, area.h);
  }

  static void ApplyBlend(int blend) {
    glDisable(GL_ALPHA_TEST);
    switch (blend) {
      case kBlendMask:
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GEQUAL, 0.5f);
        break;
      case kBlendAlpha:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case kBlendLight:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
      case kBlendShade:
        glEnable(GL_BLEND);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
      default:
        glDisable(GL_BLEND);
        break;
    }
  }

  // The texture for a source, uploaded on first use and again whenever the
  // source's version moves on. nullptr when it cannot be made.
  const GlTexture* Prepare(const TextureSource& source) {
    const size_t needed = static_cast<size_t>(std::max(source.width, 0)) *
                          std::max(source.height, 0) * 4;
    if (!source.rgba || needed == 0 || source.rgba->size() < needed)
      return nullptr;
    GlTexture& texture = textures_[source.id];
    const bool fresh = texture.name == 0;
    if (!fresh && texture.version == source.version &&
        texture.filtered == source.filtered)
      return &texture;
    const int texW =
        nonPowerOfTwo_ ? source.width : NextPowerOfTwo(source.width);
    const int texH =
        nonPowerOfTwo_ ? source.height : NextPowerOfTwo(source.height);
    if (texW > maxTextureSize_ || texH > maxTextureSize_) {
      if (fresh) textures_.erase(source.id);
      return nullptr;
    }
    if (fresh) glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    const GLint filter = source.filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (texW == source.width && texH == source.height) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texW, texH, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, source.rgba->data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texW, texH, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.width, source.height,
                      GL_RGBA, GL_UNSIGNED_BYTE, source.rgba->data());
    }
    texture.version = source.version;
    texture.filtered = source.filtered;
    texture.scaleU = static_cast<float>(source.width) / texW;
    texture.scaleV = static_cast<float>(source.height) / texH;
    return &texture;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0, height_ = 0;  // the frame's pixels
  bool barsDirty_ = true;
  bool nonPowerOfTwo_ = true;
  GLint maxTextureSize_ = 2048;
  std::unordered_map<uint64_t, GlTexture> textures_;
};

}  // namespace

std::unique_ptr<Renderer> CreateGlRenderer() {
  return std::make_unique<GlRenderer>();
}

}  // namespace media
