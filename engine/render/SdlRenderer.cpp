#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftBlend.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureScale.h"

namespace eng {
namespace {
uint64_t g_nextGeneration = 1;
uint64_t g_nextStamp = 1;
// Frames a stretched region is kept after its last use, and the most kept at once.
constexpr uint64_t kStretchedKeepFrames = 60;
constexpr size_t kStretchedMaxBytes = size_t{6} << 20;
// The most upload scratch kept between uploads.
constexpr size_t kKeptScratchBytes = size_t{256} << 10;
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) {
    Log::Errorf("Offscreen surface {}x{} could not be made: {}", width, height, SDL_GetError());
    return nullptr;
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_ || !r->Setup()) {
    Log::Errorf("Software renderer could not start: {}", SDL_GetError());
    return nullptr;
  }
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const std::string& title, int width, int height) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r->window_) {
    Log::Errorf("Window could not be opened: {}. Run with --headless on a machine without a display.",
                SDL_GetError());
    return nullptr;
  }
  r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_ || !r->Setup()) {
    Log::Errorf("Renderer could not start: {}", SDL_GetError());
    return nullptr;
  }
  return r;
}

bool SdlRenderer::Setup() {
  generation_ = g_nextGeneration++;
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  Log::Infof("Drawing with SDL's {} renderer{}", info.name ? info.name : "unnamed",
             surface_ ? " on an offscreen surface" : "");
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Textures in the target's own pixel format: the software renderer's surface is ARGB8888, and
  // accelerated renderers list it among their formats almost always.
  textureFormat_ = SDL_PIXELFORMAT_RGBA32;
  if (surface_) {
    textureFormat_ = surface_->format->format;
  } else {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
  }
  s_live = this;
  Texture::s_releaseHook = &SdlRenderer::ReleaseHook;
  return true;
}

SdlRenderer::~SdlRenderer() {
  DropPreparing();
  for (auto& [tex, up] : textures_) {
    SDL_DestroyTexture(up.handle);
    tex->rendererHandle = nullptr;
  }
  textures_.clear();
  for (auto& [key, st] : stretched_)
    if (st.handle) SDL_DestroyTexture(st.handle);
  stretched_.clear();
  if (kept_) SDL_FreeSurface(kept_);
  if (s_live == this) {
    s_live = nullptr;
    Texture::s_releaseHook = nullptr;
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlRenderer::ReleaseHook(Texture& texture) {
  SdlRenderer* r = s_live;
  if (!r || texture.rendererGeneration != r->generation_) return;
  auto it = r->textures_.find(&texture);
  if (it == r->textures_.end()) return;
  SDL_DestroyTexture(it->second.handle);
  r->textures_.erase(it);
  texture.rendererHandle = nullptr;
}

int SdlRenderer::OutputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::OutputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::BeginFrame(Color clear) {
  // The clear waits for the frame's first draw: a frame that starts with an opaque rectangle over
  // the whole window (the wallpaper) needs none.
  clear_ = clear;
  clearPending_ = true;
  if (++frame_ % 30 == 0) DropUnusedStretched(kStretchedKeepFrames);
}

void SdlRenderer::ClearIfPending(const SDL_Rect* area) {
  if (!clearPending_) return;
  clearPending_ = false;
  SDL_RenderSetClipRect(renderer_, area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, DrawList::ToByte(clear_.r), DrawList::ToByte(clear_.g), DrawList::ToByte(clear_.b),
                         255);
  if (area) {
    SDL_RenderFillRect(renderer_, area);
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else {
    SDL_RenderClear(renderer_);
    MarkAllChanged();
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

namespace {
bool AllOpaque(const Texture& t) {
  const auto& px = t.Pixels();
  for (size_t i = 3; i < px.size(); i += 4)
    if (px[i] != 255) return false;
  return true;
}
}  // namespace

float SdlRenderer::ShownScale(const Texture& t) const {
  if (!software_ || t.pixelsPerUnit <= 0) return 1;
  // Window pixels per texture pixel, in steps of 1/1024 so that float noise uploads nothing twice.
  float f = std::round(Screen::canvasScale() / t.pixelsPerUnit * 1024.f) / 1024.f;
  return f < 0.999f ? std::max(f, 1.f / 64) : 1.f;  // never enlarged here
}

void SdlRenderer::UploadRows(SDL_Texture* handle, const Texture& t, const Uploaded& up, int y0, int y1) {
  const uint8_t* px = t.Pixels().data();
  const int pitch = up.width * 4;
  const size_t bytes = static_cast<size_t>(pitch) * (y1 - y0);
  const bool scaled = up.width != t.Width() || up.height != t.Height();
  const uint8_t* rows = px + static_cast<size_t>(y0) * pitch;
  if (scaled) {
    scaled_.resize(bytes);
    DownscaleRgbaRows(px, t.Width(), t.Height(), up.width, up.height, y0, y1, scaled_.data());
    rows = scaled_.data();
  }
  std::vector<uint8_t> converted;
  if (textureFormat_ == SDL_PIXELFORMAT_ARGB8888) {
    // Converted once here, so that no copy of a frame goes through a converting blitter; in the
    // one buffer (a downscaled copy where it lies).
    if (!scaled) scaled_.assign(rows, rows + bytes);
    RgbaToArgb8888(scaled_.data(), bytes / 4);
    rows = scaled_.data();
  } else if (textureFormat_ != SDL_PIXELFORMAT_RGBA32) {
    converted.resize(bytes);
    SDL_ConvertPixels(up.width, y1 - y0, SDL_PIXELFORMAT_RGBA32, rows, pitch, textureFormat_, converted.data(), pitch);
    rows = converted.data();
  }
  const SDL_Rect rect{0, y0, up.width, y1 - y0};
  SDL_UpdateTexture(handle, &rect, rows, pitch);
  // A page's worth of scratch is not kept between uploads (they come in bursts at scene loads);
  // a text run's is.
  if (scaled_.capacity() > kKeptScratchBytes) std::vector<uint8_t>().swap(scaled_);
}

SdlRenderer::Uploaded SdlRenderer::NewUpload(const Texture& t, float scale) {
  Uploaded up;
  up.scale = scale;
  up.width = scale < 1 ? std::max(1, static_cast<int>(std::lround(t.Width() * scale))) : t.Width();
  up.height = scale < 1 ? std::max(1, static_cast<int>(std::lround(t.Height() * scale))) : t.Height();
  // Offscreen, the pixels are read by the blending loops of SoftCopy: lockable, and locking one
  // costs the software renderer nothing.
  up.handle = SDL_CreateTexture(renderer_, textureFormat_, surface_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                up.width, up.height);
  return up;
}

const SdlRenderer::Uploaded* SdlRenderer::Adopt(Texture& t, Uploaded up) {
  if (auto it = textures_.find(&t); it != textures_.end()) {
    SDL_DestroyTexture(it->second.handle);
    textures_.erase(it);
  }
  up.stamp = g_nextStamp++;
  SDL_SetTextureBlendMode(up.handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(up.handle, SDL_ScaleModeLinear);
  t.rendererHandle = up.handle;
  t.rendererGeneration = generation_;
  t.uploadedVersion = t.Version();
  // The renderer has its copy now; pixels that can be made again are made again when read.
  t.ReleasePixels();
  return &(textures_[&t] = up);
}

const SdlRenderer::Uploaded* SdlRenderer::Upload(Texture& t) {
  const float scale = ShownScale(t);
  // Drawn before it was all taken in ahead: taken in whole now.
  if (preparing_.raw == &t && !UpToDate(t)) DropPreparing();
  if (t.rendererHandle && t.rendererGeneration == generation_) {
    auto it = textures_.find(&t);
    if (it != textures_.end() && it->second.scale == scale) {
      Uploaded& up = it->second;
      if (t.uploadedVersion != t.Version()) {
        UploadRows(up.handle, t, up, 0, up.height);
        up.stamp = g_nextStamp++;
        t.uploadedVersion = t.Version();
        up.opaque = AllOpaque(t);
      }
      return &up;
    }
    // Shown at another size since (the window was resized): made again below.
    if (it != textures_.end()) {
      SDL_DestroyTexture(it->second.handle);
      textures_.erase(it);
    }
    t.rendererHandle = nullptr;
  }
  if (t.Width() <= 0 || t.Height() <= 0 || t.Pixels().size() < static_cast<size_t>(t.Width()) * t.Height() * 4)
    return nullptr;
  Uploaded up = NewUpload(t, scale);
  if (!up.handle) {
    Log::Errorf("Texture {} could not be uploaded: {}", t.Name(), SDL_GetError());
    return nullptr;
  }
  UploadRows(up.handle, t, up, 0, up.height);
  up.opaque = AllOpaque(t);
  return Adopt(t, up);
}

bool SdlRenderer::UpToDate(const Texture& t) const {
  if (!t.rendererHandle || t.rendererGeneration != generation_ || t.uploadedVersion != t.Version()) return false;
  auto it = textures_.find(const_cast<Texture*>(&t));
  return it != textures_.end() && it->second.scale == ShownScale(t);
}

void SdlRenderer::DropPreparing() {
  if (preparing_.up.handle) SDL_DestroyTexture(preparing_.up.handle);
  preparing_ = {};
}

bool SdlRenderer::PrepareStep(const std::shared_ptr<Texture>& texture) {
  Texture& t = *texture;
  if (UpToDate(t)) return true;
  if (t.Width() <= 0 || t.Height() <= 0) return true;
  const float scale = ShownScale(t);
  if (preparing_.texture.lock() != texture || preparing_.version != t.Version() || preparing_.up.scale != scale) {
    DropPreparing();
    Uploaded up = NewUpload(t, scale);
    if (!up.handle) return true;  // left to its first draw, which says why
    up.opaque = true;
    preparing_ = {texture, &t, t.Version(), up, 0, 0};
  }
  const std::vector<uint8_t>& px = t.Pixels();
  if (px.size() < static_cast<size_t>(t.Width()) * t.Height() * 4) {
    DropPreparing();
    return true;
  }
  Preparing& p = preparing_;
  // Output rows whose source rows come to about kPreparePixels.
  const int64_t sourceRowsPerRow = std::max<int64_t>(1, (t.Height() + p.up.height - 1) / p.up.height);
  const int64_t rows = std::max<int64_t>(1, kPreparePixels / (int64_t{t.Width()} * sourceRowsPerRow));
  const int y0 = p.row, y1 = static_cast<int>(std::min<int64_t>(p.up.height, y0 + rows));
  UploadRows(p.up.handle, t, p.up, y0, y1);
  // Opacity is of the source's own texels, as an upload tells it.
  const int sourceEnd = y1 == p.up.height ? t.Height()
                                          : static_cast<int>(int64_t{y1} * t.Height() / p.up.height);
  for (size_t i = static_cast<size_t>(p.sourceRow) * t.Width() * 4 + 3, end = static_cast<size_t>(sourceEnd) * t.Width() * 4;
       p.up.opaque && i < end; i += 4)
    p.up.opaque = px[i] == 255;
  p.sourceRow = std::max(p.sourceRow, sourceEnd);
  p.row = y1;
  if (y1 < p.up.height) return false;
  // All in: from here on it is an uploaded texture like any other.
  const Uploaded up = p.up;
  preparing_ = {};
  Adopt(t, up);
  return true;
}

void SdlRenderer::Draw(const DrawList& list) {
  reusedCommands_ = 0;
  if (list.vertices.empty()) {
    ClearIfPending();
    if (surface_) RememberFrame(list, 0, 0);
    return;
  }
  // The canvas fills the whole window: canvas units scale to window pixels, y flipped.
  float s = Screen::canvasScale();
  float H = static_cast<float>(OutputHeight());
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "vertices are handed to SDL as they are");
  mapped_.resize(list.vertices.size());
  std::memcpy(mapped_.data(), list.vertices.data(), list.vertices.size() * sizeof(Vertex));
  for (SDL_Vertex& m : mapped_) {
    m.position.x = m.position.x * s;
    m.position.y = H - m.position.y * s;
  }
  const size_t n = list.commands.size();
  size_t keepAt = n + 1;  // past the end: nothing kept in this frame
  region_ = {0, 0, 0, 0};
  const size_t from = surface_ ? ResumeFromKept(list, s, H, keepAt) : 0;
  const bool inRegion = region_[2] > region_[0];
  const SDL_Rect region = RectOf(region_);
  if (from == 0 && !inRegion) MarkAllChanged();  // drawn from the start: nothing left of the kept copy
  if (inRegion && clearPending_) {
    // The clear, where the frame is drawn: unless the first command covers the output anyway.
    const DrawCommand& first = list.commands.front();
    const Uploaded* up = first.texture && !first.clipped ? Upload(*first.texture) : nullptr;
    if (!CoversOutputOpaque(first, list, up)) ClearIfPending(&region);
    clearPending_ = false;
  }
  // The kept copy put back where this frame draws on from it: in the same pass as a translucent
  // backdrop over all of it (a panel's dimmed backdrop, an ad's), else copied as it is.
  bool backdropDrawn = false;
  if (copyBack_[2] > copyBack_[0] && copyBack_[3] > copyBack_[1]) {
    backdropDrawn = from < n && DrawBackdropOverKept(list.commands[from], list);
    if (!backdropDrawn)
      CopyArea(kept_, surface_, RectOf(copyBack_));
  }
  copyBack_ = {0, 0, 0, 0};
  bool clipping = false;
  clip_[2] = 0;
  for (size_t k = from; k < n; ++k) {
    if (k == keepAt) KeepOutput(k);
    if (inRegion && k == keptAt_) RefreshKept();
    const DrawCommand& cmd = list.commands[k];
    if (cmd.indexCount == 0) continue;
    const Box box = surface_ ? BoxNow(list, k, s, H) : Box{0, 0, 0, 0};
    if (surface_ && matchesKept_ && (!inRegion || k >= keptAt_)) MarkChanged(box);
    // The texture is uploaded once: here for the first command of a frame (to tell whether it
    // covers the whole output), else where it is drawn.
    const Uploaded* up = nullptr;
    bool uploaded = false;
    if (clearPending_) {
      if (cmd.texture && !cmd.clipped) {
        up = Upload(*cmd.texture);
        uploaded = true;
      }
      if (!CoversOutputOpaque(cmd, list, up)) ClearIfPending();
    }
    clearPending_ = false;
    // Only what falls in the region is drawn again: the rest of the output is the last frame's.
    if (inRegion && (box[2] <= region_[0] || box[0] >= region_[2] || box[3] <= region_[1] || box[1] >= region_[3]))
      continue;
    if (cmd.clipped || inRegion) {
      int x0 = 0, x1 = surface_ ? surface_->w : 0, y0 = 0, y1 = surface_ ? surface_->h : 0;
      if (cmd.clipped) {
        x0 = static_cast<int>(std::floor(cmd.clip.x * s));
        x1 = static_cast<int>(std::ceil((cmd.clip.x + cmd.clip.w) * s));
        y0 = static_cast<int>(std::floor(H - (cmd.clip.y + cmd.clip.h) * s));
        y1 = static_cast<int>(std::ceil(H - cmd.clip.y * s));
      }
      if (inRegion) {
        x0 = std::max(x0, region_[0]), y0 = std::max(y0, region_[1]);
        x1 = std::min(x1, region_[2]), y1 = std::min(y1, region_[3]);
      }
      if (x1 <= x0 || y1 <= y0) continue;  // clipped away entirely
      SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(renderer_, &clip);
      clip_[0] = x0, clip_[1] = y0, clip_[2] = x1 - x0, clip_[3] = y1 - y0;
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clip_[2] = 0;
      clipping = false;
    }
    if (!uploaded && cmd.texture) up = Upload(*cmd.texture);
    if (cmd.texture && !up) continue;
    SDL_Texture* tex = up ? up->handle : nullptr;
    if (software_) {
      // The backdrop drawn with the copy back is the command's first quad.
      const int skip = backdropDrawn && k == from ? 6 : 0;
      DrawCommandGeometry(up, list.indices.data() + cmd.firstIndex + skip, cmd.indexCount - skip);
    } else {
      SDL_RenderGeometry(renderer_, tex, mapped_.data(), static_cast<int>(mapped_.size()),
                         list.indices.data() + cmd.firstIndex, cmd.indexCount);
    }
  }
  if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
  if (keepAt == n) KeepOutput(n);
  if (inRegion && keptAt_ == n) RefreshKept();
  if (surface_) RememberFrame(list, s, H);
}

void SdlRenderer::RefreshKept() {
  if (!kept_ || keptAt_ == 0) return;
  SDL_RenderFlush(renderer_);
  CopyArea(surface_, kept_, RectOf(region_));
}

size_t SdlRenderer::ResumeFromKept(const DrawList& list, float scale, float height, size_t& keepAt) {
  // Where this frame parts from the last one. The output kept at or before that point is this
  // frame's own output there: copied back, the frame draws on from it. What neither this frame
  // nor the last one changed is kept for the next (an animation on top of still art parts at its
  // own first command every frame; when another starts below it, or two take turns, the next frame
  // draws on from the lower of the two instead of from the start again).
  const size_t parted = SameCommandsAsLastFrame(list, scale, height);
  if (!reuse_) {  // every command drawn, to compare against
    if (keptAt_ > parted) keptAt_ = 0;
    return 0;
  }
  const size_t still = std::min(parted, std::exchange(lastParted_, parted));
  if (!kept_ || keptAt_ == 0 || keptAt_ > parted) {
    // Commands below the kept point changed. Where this frame differs from the last one only in
    // a small part of the output (a ball lifted under a still panel, an icon pulsing), only that
    // part is drawn again, every command within it, and the kept copy is brought up to date
    // there, so that the frames after still draw on from it; else the frame is drawn whole.
    const bool keptStays = kept_ && keptAt_ > 0 && keptAt_ <= list.commands.size();
    if (keptStays && ChangedRegion(list, scale, height, parted, region_)) {
      // What lies between the still commands and the kept point drawing only within the region
      // (the animation itself, on top), the kept point comes down to them: the frames after
      // draw on from the kept copy again.
      if (still > 0 && still < keptAt_ && still <= seenCommands_.size() && DrawsWithinRegion(list, scale, height, still, keptAt_))
        keptAt_ = still;
      return 0;
    }
    region_ = {0, 0, 0, 0};
    keptAt_ = 0;
    if (still > 0) keepAt = still;
    return 0;
  }
  SDL_RenderFlush(renderer_);
  if (!matchesKept_) MarkAllChanged();
  // Copied back by the draw: with the first command's backdrop when it dims all of it.
  copyBack_ = std::exchange(changed_, Box{0, 0, 0, 0});
  matchesKept_ = true;
  clearPending_ = false;
  reusedCommands_ = static_cast<int>(keptAt_);
  if (still > keptAt_) keepAt = still;
  return keptAt_;
}

void SdlRenderer::setFrameReuse(bool on) { reuse_ = on; }

bool SdlRenderer::SameOutputAsLastFrame(float scale, float height) const {
  return scale == seenScale_ && height == seenHeight_ && clear_.r == seenClear_.r && clear_.g == seenClear_.g &&
         clear_.b == seenClear_.b && clear_.a == seenClear_.a;
}

size_t SdlRenderer::SameCommandsAsLastFrame(const DrawList& list, float scale, float height) const {
  if (!SameOutputAsLastFrame(scale, height)) return 0;
  const size_t n = std::min(list.commands.size(), seenCommands_.size());
  size_t verticesSame = 0;  // the first vertices known to be the same as the last frame's
  for (size_t k = 0; k < n; ++k) {
    if (!SameStateAndIndices(list, k)) return k;
    const DrawCommand& c = list.commands[k];
    const size_t end = static_cast<size_t>(c.firstIndex) + c.indexCount;
    size_t top = 0;
    for (size_t i = c.firstIndex; i < end; ++i) top = std::max(top, static_cast<size_t>(list.indices[i]) + 1);
    if (top > verticesSame) {
      if (top > list.vertices.size() || top > seenVertices_.size() ||
          std::memcmp(list.vertices.data() + verticesSame, seenVertices_.data() + verticesSame,
                      (top - verticesSame) * sizeof(Vertex)) != 0)
        return k;
      verticesSame = top;
    }
  }
  return n;
}

void SdlRenderer::KeepOutput(size_t commands) {
  ClearIfPending();
  SDL_RenderFlush(renderer_);
  if (!kept_ || kept_->w != surface_->w || kept_->h != surface_->h) {
    if (kept_) SDL_FreeSurface(kept_);
    kept_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, surface_->format->format);
    if (!kept_ || kept_->pitch != surface_->pitch) {
      if (kept_) SDL_FreeSurface(kept_);
      kept_ = nullptr;
      keptAt_ = 0;
      return;
    }
    matchesKept_ = false;  // a new copy holds nothing yet
  }
  if (!matchesKept_) MarkAllChanged();
  CopyArea(surface_, kept_, RectOf(std::exchange(changed_, Box{0, 0, 0, 0})));
  matchesKept_ = true;
  keptAt_ = commands;
}

void SdlRenderer::CopyArea(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  const size_t pitch = static_cast<size_t>(from->pitch);
  const size_t offset = static_cast<size_t>(r.y) * pitch + static_cast<size_t>(r.x) * 4;
  if (r.x == 0 && r.w == from->w) {  // whole rows: one copy
    std::memcpy(static_cast<uint8_t*>(to->pixels) + offset, static_cast<uint8_t*>(from->pixels) + offset,
                pitch * static_cast<size_t>(r.h));
    return;
  }
  for (int y = 0; y < r.h; ++y)
    std::memcpy(static_cast<uint8_t*>(to->pixels) + offset + y * pitch,
                static_cast<uint8_t*>(from->pixels) + offset + y * pitch, static_cast<size_t>(r.w) * 4);
}

void SdlRenderer::MarkAllChanged() {
  if (!surface_) return;
  changed_ = {0, 0, surface_->w, surface_->h};
}

template <typename PositionOf>
SdlRenderer::Box SdlRenderer::PixelBoxOf(const DrawCommand& cmd, const std::vector<int>& indices, PositionOf position,
                                         float scale, float height) const {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const size_t end = std::min(indices.size(), static_cast<size_t>(cmd.firstIndex) + cmd.indexCount);
  for (size_t i = static_cast<size_t>(cmd.firstIndex); i < end; ++i) {
    const SDL_FPoint p = position(indices[i]);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  if (cmd.clipped) {
    x0 = std::max(x0, std::floor(cmd.clip.x * scale));
    x1 = std::min(x1, std::ceil((cmd.clip.x + cmd.clip.w) * scale));
    y0 = std::max(y0, std::floor(height - (cmd.clip.y + cmd.clip.h) * scale));
    y1 = std::min(y1, std::ceil(height - cmd.clip.y * scale));
  }
  // A pixel of margin on every side: edges are rounded to whole pixels and filtering reaches one
  // pixel beyond a triangle's edge.
  if (!(x1 >= x0) || !(y1 >= y0)) return {0, 0, 0, 0};  // no vertices (or not a number)
  const float W = static_cast<float>(surface_->w), Hs = static_cast<float>(surface_->h);
  return {static_cast<int>(std::clamp(std::floor(x0) - 1, 0.f, W)), static_cast<int>(std::clamp(std::floor(y0) - 1, 0.f, Hs)),
          static_cast<int>(std::clamp(std::ceil(x1) + 1, 0.f, W)), static_cast<int>(std::clamp(std::ceil(y1) + 1, 0.f, Hs))};
}

bool SdlRenderer::SameStateAndIndices(const DrawList& list, size_t k) const {
  const DrawCommand& c = list.commands[k];
  const DrawCommand& o = seenCommands_[k].command;
  if (c.texture != o.texture || c.clipped != o.clipped || c.firstIndex != o.firstIndex || c.indexCount != o.indexCount)
    return false;
  if (c.clipped && std::memcmp(&c.clip, &o.clip, sizeof(Rect)) != 0) return false;
  if (c.texture) {
    // The same pixels at the same size as drawn last time, with nothing waiting to be uploaded.
    const Texture& t = *c.texture;
    if (t.rendererGeneration != generation_ || t.uploadedVersion != t.Version()) return false;
    auto it = textures_.find(c.texture);
    if (it == textures_.end() || it->second.stamp != seenCommands_[k].stamp || it->second.scale != ShownScale(t))
      return false;
  }
  const size_t end = static_cast<size_t>(c.firstIndex) + c.indexCount;
  return end <= list.indices.size() && end <= seenIndices_.size() &&
         std::memcmp(list.indices.data() + c.firstIndex, seenIndices_.data() + c.firstIndex,
                     static_cast<size_t>(c.indexCount) * sizeof(int)) == 0;
}

bool SdlRenderer::SameCommand(const DrawList& list, size_t k) const {
  if (!SameStateAndIndices(list, k)) return false;
  const DrawCommand& c = list.commands[k];
  const size_t end = static_cast<size_t>(c.firstIndex) + c.indexCount;
  for (size_t i = static_cast<size_t>(c.firstIndex); i < end; ++i) {
    const size_t v = static_cast<size_t>(list.indices[i]);
    if (v >= list.vertices.size() || v >= seenVertices_.size() ||
        std::memcmp(&list.vertices[v], &seenVertices_[v], sizeof(Vertex)) != 0)
      return false;
  }
  return true;
}

bool SdlRenderer::ChangedRegion(const DrawList& list, float scale, float height, size_t parted, Box& out) const {
  out = {0, 0, 0, 0};
  if (!surface_ || seenCommands_.empty() || !SameOutputAsLastFrame(scale, height)) return false;
  // Worth it while the part drawn again is well under the whole output.
  const int64_t most = int64_t{surface_->w} * surface_->h / 3;
  Box all{surface_->w, surface_->h, 0, 0};
  auto take = [&all](const Box& b) {
    if (b[2] <= b[0] || b[3] <= b[1]) return;
    all = {std::min(all[0], b[0]), std::min(all[1], b[1]), std::max(all[2], b[2]), std::max(all[3], b[3])};
  };
  const size_t now = list.commands.size(), before = seenCommands_.size();
  for (size_t k = parted; k < std::max(now, before); ++k) {
    if (k < now && k < before && SameCommand(list, k)) continue;
    if (k < before) take(BoxSeen(k, scale, height));
    if (k < now) take(BoxNow(list, k, scale, height));
    if (all[2] > all[0] && int64_t{all[2] - all[0]} * (all[3] - all[1]) > most) return false;
  }
  if (all[2] <= all[0] || all[3] <= all[1]) return false;
  out = all;
  return true;
}

bool SdlRenderer::DrawsWithinRegion(const DrawList& list, float scale, float height, size_t from, size_t to) const {
  auto inside = [this](const Box& b) {
    return b[2] <= b[0] || b[3] <= b[1] ||
           (b[0] >= region_[0] && b[1] >= region_[1] && b[2] <= region_[2] && b[3] <= region_[3]);
  };
  for (size_t k = from; k < to; ++k) {
    if (k < list.commands.size() && !inside(BoxNow(list, k, scale, height))) return false;
    if (k < seenCommands_.size() && !inside(BoxSeen(k, scale, height))) return false;
  }
  return true;
}

SdlRenderer::Box SdlRenderer::BoxNow(const DrawList& list, size_t k, float scale, float height) const {
  return PixelBoxOf(list.commands[k], list.indices, [&](int i) { return mapped_[static_cast<size_t>(i)].position; },
                    scale, height);
}

SdlRenderer::Box SdlRenderer::BoxSeen(size_t k, float scale, float height) const {
  return PixelBoxOf(seenCommands_[k].command, seenIndices_,
                    [&](int i) {
                      const Vertex& v = seenVertices_[static_cast<size_t>(i)];
                      return SDL_FPoint{v.x * scale, height - v.y * scale};
                    },
                    scale, height);
}

void SdlRenderer::MarkChanged(const Box& box) {
  if (box[2] <= box[0] || box[3] <= box[1]) return;
  if (changed_[2] <= changed_[0] || changed_[3] <= changed_[1]) {
    changed_ = box;
    return;
  }
  changed_ = {std::min(box[0], changed_[0]), std::min(box[1], changed_[1]), std::max(box[2], changed_[2]),
              std::max(box[3], changed_[3])};
}

SDL_Rect SdlRenderer::RectOf(const Box& b) { return {b[0], b[1], b[2] - b[0], b[3] - b[1]}; }

void SdlRenderer::RememberFrame(const DrawList& list, float scale, float height) {
  seenVertices_.assign(list.vertices.begin(), list.vertices.end());
  seenIndices_.assign(list.indices.begin(), list.indices.end());
  seenCommands_.resize(list.commands.size());
  for (size_t k = 0; k < list.commands.size(); ++k) {
    const DrawCommand& c = list.commands[k];
    auto it = c.texture ? textures_.find(c.texture) : textures_.end();
    seenCommands_[k] = {c, it != textures_.end() ? it->second.stamp : 0};
  }
  seenScale_ = scale;
  seenHeight_ = height;
  seenClear_ = clear_;
}

namespace {

bool Near(float a, float b) { return std::abs(a - b) < 0.01f; }
bool SameColor(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

// The whole pixels a rectangle quad covers, each edge rounded on its own: rectangles that share an
// edge in the canvas (the pieces of a 9-slice) share it on the screen, with no gap or overlap.
SDL_FRect PixelRectOf(const SDL_Vertex* const p[4]) {
  const float left = std::round(p[1]->position.x), top = std::round(p[1]->position.y);
  const float right = std::max(left + 1, std::round(p[2]->position.x));
  const float bottom = std::max(top + 1, std::round(p[0]->position.y));
  return {left, top, right - left, bottom - top};
}

// Whether six indices are a quad as DrawList::AddQuad makes them (a b d, a d e) that is an
// unrotated, unflipped rectangle of one colour; gives its corners p[0] bottom-left, p[1]
// top-left, p[2] top-right, p[3] bottom-right.
bool IsRectQuad(const std::vector<SDL_Vertex>& v, const int* i, const SDL_Vertex* p[4]) {
  if (i[0] != i[3] || i[2] != i[4]) return false;
  p[0] = &v[i[0]], p[1] = &v[i[1]], p[2] = &v[i[2]], p[3] = &v[i[5]];
  const SDL_Vertex &a = *p[0], &b = *p[1], &c = *p[2], &d = *p[3];
  if (!Near(a.position.x, b.position.x) || !Near(b.position.y, c.position.y) || !Near(c.position.x, d.position.x) ||
      !Near(d.position.y, a.position.y))
    return false;
  if (!SameColor(a, b) || !SameColor(a, c) || !SameColor(a, d)) return false;
  if (a.tex_coord.x != b.tex_coord.x || c.tex_coord.x != d.tex_coord.x || b.tex_coord.y != c.tex_coord.y ||
      a.tex_coord.y != d.tex_coord.y)
    return false;
  // Left to right and top to bottom in the texture as on the screen (no mirroring).
  return c.position.x > b.position.x && c.tex_coord.x >= b.tex_coord.x && a.position.y > b.position.y &&
         a.tex_coord.y >= b.tex_coord.y;
}

}  // namespace

bool SdlRenderer::CoversOutputOpaque(const DrawCommand& cmd, const DrawList& list, const Uploaded* up) const {
  if (cmd.clipped || cmd.indexCount < 6) return false;
  if (cmd.texture && (!up || !up->opaque)) return false;
  const SDL_Vertex* p[4];
  if (!IsRectQuad(mapped_, list.indices.data() + cmd.firstIndex, p) || p[0]->color.a != 255) return false;
  float W = static_cast<float>(OutputWidth()), H = static_cast<float>(OutputHeight());
  return p[1]->position.x <= 0.5f && p[1]->position.y <= 0.5f && p[2]->position.x >= W - 0.5f &&
         p[0]->position.y >= H - 0.5f;
}

void SdlRenderer::DrawCommandGeometry(const Uploaded* up, const int* idx, int count) {
  SDL_Texture* tex = up ? up->handle : nullptr;
  const int texW = up ? up->width : 0, texH = up ? up->height : 0;
  const bool opaque = up && up->opaque;
  pending_.clear();
  auto flush = [&] {
    if (pending_.empty()) return;
    if (SoftTriangles(tex, up)) {
      pending_.clear();
      return;
    }
    SDL_RenderGeometry(renderer_, tex, mapped_.data(), static_cast<int>(mapped_.size()), pending_.data(),
                       static_cast<int>(pending_.size()));
    pending_.clear();
  };
  for (int k = 0; k < count;) {
    const SDL_Vertex* p[4];
    if (k + 6 <= count && IsRectQuad(mapped_, idx + k, p)) {
      flush();
      const SDL_FRect dst = PixelRectOf(p);
      const SDL_Color& c = p[0]->color;
      if (tex) {
        int x0 = static_cast<int>(std::lround(p[1]->tex_coord.x * texW));
        int y0 = static_cast<int>(std::lround(p[1]->tex_coord.y * texH));
        int x1 = static_cast<int>(std::lround(p[2]->tex_coord.x * texW));
        int y1 = static_cast<int>(std::lround(p[0]->tex_coord.y * texH));
        SDL_Rect src{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
        // A region a pixel off the size it is shown at takes one texel more or less, so that it
        // is copied pixel for pixel (the unscaled blitter) rather than stretched by a fraction.
        const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
        if (std::abs(dw - src.w) == 1 && src.x + dw <= texW) src.w = dw;
        if (std::abs(dh - src.h) == 1 && src.y + dh <= texH) src.h = dh;
        bool plain = opaque && c.a == 255;
        if (src.w != dw || src.h != dh) {
          const RegionLook& look = LookOf(tex, *up, src);
          if (look.solid) {
            // One colour throughout: a fill of that colour under the tint.
            auto mul = [](int a, int b) { return static_cast<Uint8>((a * b + 127) / 255); };
            Uint8 a = mul(look.colour[3], c.a);
            SDL_SetRenderDrawColor(renderer_, mul(look.colour[0], c.r), mul(look.colour[1], c.g),
                                   mul(look.colour[2], c.b), a);
            if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            if (a > 0 && (a == 255 || !SoftFill(dst, {mul(look.colour[0], c.r), mul(look.colour[1], c.g),
                                                      mul(look.colour[2], c.b), a})))
              SDL_RenderFillRectF(renderer_, &dst);
            if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            k += 6;
            continue;
          }
          plain = plain || (look.opaque && c.a == 255);
          if (const Stretched* st = StretchedRegion(tex, *up, {tex, up->stamp, src.x, src.y, src.w, src.h, dw, dh})) {
            if (st->soft) {
              // Kept by the blending loops' own stretch: copied by them too, so that it draws as
              // the stretch of a frame that has no kept copy yet.
              const bool keptPlain = st->opaque && c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255;
              if (keptPlain || SoftCopy(st->handle, dw, dh, {0, 0, dw, dh}, dst, c, st->opaque)) {
                if (keptPlain) {
                  SDL_SetTextureBlendMode(st->handle, SDL_BLENDMODE_NONE);
                  SDL_RenderCopyF(renderer_, st->handle, nullptr, &dst);
                }
                k += 6;
                continue;
              }
            }
            SDL_SetTextureColorMod(st->handle, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(st->handle, c.a);
            SDL_SetTextureBlendMode(st->handle, st->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(renderer_, st->handle, nullptr, &dst);
            k += 6;
            continue;
          }
        }
        // Stretched or tinted: SDL's blitters are slow at both (an untinted copy at its own size
        // is SDL's quickest path). Stretched the same way as the kept copies are made.
        const bool white = c.r == 255 && c.g == 255 && c.b == 255;
        if ((src.w != dw || src.h != dh || !white) && SoftCopy(tex, up->width, up->height, src, dst, c, plain)) {
          k += 6;
          continue;
        }
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        // An opaque texture or region drawn opaque is a plain copy (a full-screen wallpaper costs little).
        if (plain) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        if (plain) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      } else {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // Opaque fills need no blending (a full-screen backdrop costs a memset then).
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        if (c.a == 255 || !SoftFill(dst, c)) SDL_RenderFillRectF(renderer_, &dst);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      }
      k += 6;
      continue;
    }
    int n = std::min(3, count - k);
    pending_.insert(pending_.end(), idx + k, idx + k + n);
    k += n;
  }
  flush();
}

namespace {
soft::Box BoxOf(const SDL_FRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.w), static_cast<int>(r.y + r.h)};
}
}  // namespace

bool SdlRenderer::DrawBackdropOverKept(const DrawCommand& cmd, const DrawList& list) {
  if (!software_ || cmd.texture || cmd.clipped || cmd.indexCount < 6 || !kept_ ||
      surface_->format->format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  const SDL_Vertex* p[4];
  if (!IsRectQuad(mapped_, list.indices.data() + cmd.firstIndex, p)) return false;
  const SDL_Color& c = p[0]->color;
  if (c.a == 255) return false;  // an opaque one covers what lies below: nothing to put back
  const soft::Box dst = BoxOf(PixelRectOf(p));
  const soft::Box back{copyBack_[0], copyBack_[1], copyBack_[2], copyBack_[3]};
  if (back.x0 < dst.x0 || back.y0 < dst.y0 || back.x1 > dst.x1 || back.y1 > dst.y1) return false;
  const soft::Image32 target{static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w, surface_->h};
  const soft::Image32 below{static_cast<uint32_t*>(kept_->pixels), kept_->pitch / 4, kept_->w, kept_->h};
  soft::BlendFillFrom(target, below, dst, {0, 0, surface_->w, surface_->h}, back, {c.r, c.g, c.b, c.a});
  return true;
}

bool SdlRenderer::SoftTriangles(SDL_Texture* tex, const Uploaded* up) {
  if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888 || textureFormat_ != SDL_PIXELFORMAT_ARGB8888)
    return false;
  void* pixels = nullptr;
  int pitch = 0;
  SDL_RenderFlush(renderer_);
  if (tex && SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  const soft::Image32 source{static_cast<uint32_t*>(pixels), pitch / 4, up ? up->width : 0, up ? up->height : 0};
  const soft::Image32 target{static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w, surface_->h};
  const soft::Box clip = clip_[2] > 0 ? soft::Box{clip_[0], clip_[1], clip_[0] + clip_[2], clip_[1] + clip_[3]}
                                      : soft::Box{0, 0, surface_->w, surface_->h};
  for (size_t i = 0; i + 3 <= pending_.size(); i += 3) {
    soft::Corner corners[3];
    for (int j = 0; j < 3; ++j) {
      const SDL_Vertex& m = mapped_[static_cast<size_t>(pending_[i + j])];
      corners[j] = {m.position.x, m.position.y, m.tex_coord.x, m.tex_coord.y, {m.color.r, m.color.g, m.color.b, m.color.a}};
    }
    soft::BlendTriangle(target, clip, tex ? &source : nullptr, corners);
  }
  if (tex) SDL_UnlockTexture(tex);
  return true;
}

bool SdlRenderer::SoftFill(const SDL_FRect& dst, const SDL_Color& c) {
  if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  SDL_RenderFlush(renderer_);  // what SDL has queued lies below
  soft::Image32 target{static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w, surface_->h};
  const soft::Box clip = clip_[2] > 0 ? soft::Box{clip_[0], clip_[1], clip_[0] + clip_[2], clip_[1] + clip_[3]}
                                      : soft::Box{0, 0, surface_->w, surface_->h};
  soft::BlendFill(target, BoxOf(dst), clip, {c.r, c.g, c.b, c.a});
  return true;
}

bool SdlRenderer::SoftCopy(SDL_Texture* tex, int width, int height, const SDL_Rect& src, const SDL_FRect& dst,
                           const SDL_Color& c, bool opaque) {
  if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888 || textureFormat_ != SDL_PIXELFORMAT_ARGB8888)
    return false;
  if (src.x < 0 || src.y < 0 || src.x + src.w > width || src.y + src.h > height) return false;
  void* pixels = nullptr;
  int pitch = 0;
  SDL_RenderFlush(renderer_);
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  soft::Image32 source{static_cast<uint32_t*>(pixels), pitch / 4, width, height};
  soft::Image32 target{static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w, surface_->h};
  const soft::Box clip = clip_[2] > 0 ? soft::Box{clip_[0], clip_[1], clip_[0] + clip_[2], clip_[1] + clip_[3]}
                                      : soft::Box{0, 0, surface_->w, surface_->h};
  const soft::Box from{src.x, src.y, src.x + src.w, src.y + src.h};
  if (opaque && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255)
    soft::OpaqueCopy(target, BoxOf(dst), clip, source, from);
  else
    soft::BlendCopy(target, BoxOf(dst), clip, source, from, {c.r, c.g, c.b, c.a});
  SDL_UnlockTexture(tex);
  return true;
}

size_t SdlRenderer::StretchKeyHash::operator()(const StretchKey& k) const {
  size_t h = std::hash<const void*>()(k.source) ^ (std::hash<uint64_t>()(k.stamp) << 1);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

int SdlRenderer::stretchedRegionCount() const {
  int n = 0;
  for (const auto& [key, st] : stretched_) n += st.handle != nullptr;
  return n;
}

const SdlRenderer::Stretched* SdlRenderer::StretchedRegion(SDL_Texture* tex, const Uploaded& up,
                                                           const StretchKey& key) {
  if (key.dw <= 0 || key.dh <= 0 || key.sx < 0 || key.sy < 0 || key.sx + key.sw > up.width ||
      key.sy + key.sh > up.height)
    return nullptr;
  auto [it, fresh] = stretched_.try_emplace(key);
  Stretched& st = it->second;
  if (fresh) {  // first seen: made if it is drawn the same in a later frame
    st.lastFrame = frame_;
    return nullptr;
  }
  if (!st.handle) {
    if (st.lastFrame == frame_) return nullptr;  // drawn twice in one frame: wait for the next
    const size_t bytes = static_cast<size_t>(key.dw) * key.dh * 4;
    if (stretchedBytes_ + bytes > kStretchedMaxBytes && lastFullSweep_ != frame_) {
      // Full: what the last frame did not draw makes room (once a frame at most).
      lastFullSweep_ = frame_;
      st.lastFrame = frame_;  // not dropped itself
      DropUnusedStretched(1);
    }
    if (stretchedBytes_ + bytes > kStretchedMaxBytes) {
      st.lastFrame = frame_;
      return nullptr;
    }
    MakeStretched(tex, key, st);
    if (!st.handle) {
      stretched_.erase(it);
      return nullptr;
    }
    stretchedBytes_ += st.bytes;
  }
  st.lastFrame = frame_;
  return &st;
}

SDL_Texture* SdlRenderer::DrawRegionAlone(SDL_Texture* tex, const SDL_Rect& src, int w, int h,
                                          std::vector<uint8_t>& pixels) {
  SDL_Texture* made = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!made) return nullptr;
  // The tint and blending come when it is drawn.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  pixels.resize(static_cast<size_t>(w) * h * 4);
  bool ok = SDL_SetRenderTarget(renderer_, made) == 0 && SDL_RenderCopy(renderer_, tex, &src, nullptr) == 0;
  ok = ok && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (!ok) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  return made;
}

size_t SdlRenderer::RegionKeyHash::operator()(const RegionKey& k) const {
  size_t h = std::hash<const void*>()(k.source) ^ (std::hash<uint64_t>()(k.stamp) << 1);
  for (int v : {k.sx, k.sy, k.sw, k.sh}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

const SdlRenderer::RegionLook& SdlRenderer::LookOf(SDL_Texture* tex, const Uploaded& up, const SDL_Rect& src) {
  auto [it, fresh] = looks_.try_emplace(RegionKey{tex, up.stamp, src.x, src.y, src.w, src.h});
  RegionLook& look = it->second;
  look.lastFrame = frame_;
  if (!fresh || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > up.width ||
      src.y + src.h > up.height)
    return look;
  std::vector<uint8_t> pixels;  // freed once looked at
  SDL_Texture* made = DrawRegionAlone(tex, src, src.w, src.h, pixels);
  if (!made) return look;  // unknown: drawn as a blended copy
  SDL_DestroyTexture(made);
  bool opaque = true, solid = true;
  const uint8_t* first = pixels.data();
  for (size_t i = 0; i < pixels.size(); i += 4) {
    opaque = opaque && pixels[i + 3] == 255;
    solid = solid && std::memcmp(first, pixels.data() + i, 4) == 0;
    if (!opaque && !solid) break;
  }
  look.opaque = opaque;
  look.solid = solid;
  if (solid) std::memcpy(look.colour, first, 4);
  return look;
}

void SdlRenderer::MakeStretched(SDL_Texture* tex, const StretchKey& key, Stretched& out) {
  if (MakeStretchedSoft(tex, key, out)) return;
  std::vector<uint8_t> pixels;  // freed once looked at
  SDL_Texture* made = DrawRegionAlone(tex, {key.sx, key.sy, key.sw, key.sh}, key.dw, key.dh, pixels);
  if (!made) return;
  bool opaque = true;
  for (size_t i = 3; opaque && i < pixels.size(); i += 4) opaque = pixels[i] == 255;
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  out.handle = made;
  out.opaque = opaque;
  out.bytes = pixels.size();
}

bool SdlRenderer::MakeStretchedSoft(SDL_Texture* tex, const StretchKey& key, Stretched& out) {
  if (!surface_ || textureFormat_ != SDL_PIXELFORMAT_ARGB8888) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  int w = 0, h = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
  std::vector<uint32_t> stretched(static_cast<size_t>(key.dw) * key.dh);  // freed once uploaded
  soft::StretchCopy({stretched.data(), key.dw, key.dw, key.dh}, {static_cast<uint32_t*>(pixels), pitch / 4, w, h},
                    {key.sx, key.sy, key.sx + key.sw, key.sy + key.sh});
  SDL_UnlockTexture(tex);
  SDL_Texture* made = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STREAMING, key.dw, key.dh);
  if (!made) return false;
  SDL_UpdateTexture(made, nullptr, stretched.data(), key.dw * 4);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  bool opaque = true;
  for (size_t i = 0; opaque && i < stretched.size(); ++i) opaque = (stretched[i] >> 24) == 255;
  out.handle = made;
  out.opaque = opaque;
  out.soft = true;
  out.bytes = stretched.size() * 4;
  return true;
}

void SdlRenderer::DropUnusedStretched(uint64_t keepFrames) {
  std::erase_if(looks_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > keepFrames; });
  for (auto it = stretched_.begin(); it != stretched_.end();) {
    if (frame_ - it->second.lastFrame > keepFrames) {
      if (it->second.handle) SDL_DestroyTexture(it->second.handle);
      stretchedBytes_ -= it->second.bytes;
      it = stretched_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Present() {
  ClearIfPending();
  SDL_RenderPresent(renderer_);
}

bool SdlRenderer::ReadPixels(Pixels& out) {
  ClearIfPending();
  out.width = OutputWidth();
  out.height = OutputHeight();
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
    Log::Errorf("Frame could not be read back: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
