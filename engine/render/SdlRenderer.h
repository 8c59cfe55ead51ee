#pragma once
// The SDL renderer: SDL_Renderer on a window, or the software renderer on an offscreen surface
// (headless runs and rendering tests; needs no video driver). Geometry goes through
// SDL_RenderGeometry with vertex colours; masks become clip rectangles.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;

namespace eng {

class Texture;

class SdlRenderer final : public Renderer {
 public:
  // Null (logged) on failure.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
  static std::unique_ptr<SdlRenderer> CreateWindowed(const std::string& title, int width, int height);
  ~SdlRenderer() override;

  int OutputWidth() const override;
  int OutputHeight() const override;
  void BeginFrame(Color clear) override;
  void Draw(const DrawList& list) override;
  void Present() override;
  bool ReadPixels(Pixels& out) override;
  // A band of the texture's rows a step (kPreparePixels of its pixels), scaled and converted as
  // an upload does them; the texture counts as uploaded once the last band is in.
  bool PrepareStep(const std::shared_ptr<Texture>& texture) override;
  static constexpr int64_t kPreparePixels = int64_t{1} << 19;

  SDL_Window* window() const { return window_; }
  int uploadedTextureCount() const { return static_cast<int>(textures_.size()); }
  // Regions kept at their shown size (see Stretched).
  int stretchedRegionCount() const;
  // Commands at the start of the last frame that this frame drew from the kept copy of the output
  // instead of drawing them again (0: none).
  int reusedCommandCount() const { return reusedCommands_; }
  // The part of the output the last frame drew again on its own, every command within it (left,
  // top, right, bottom; empty when it drew on from the kept copy or whole).
  std::array<int, 4> redrawnRegion() const { return region_; }
  // Whether frames may start from the kept copy (on by default; off draws every command, to compare
  // against; what stays kept is still only what matches the frames drawn).
  void setFrameReuse(bool on);

 private:
  SdlRenderer() = default;
  bool Setup();
  struct Uploaded {
    SDL_Texture* handle = nullptr;
    bool opaque = false;  // every pixel's alpha is 255: opaque copies need no blending
    float scale = 1;      // the texture's size on the renderer against its own (1: as it is)
    int width = 0, height = 0;
    uint64_t stamp = 0;  // new for every upload of pixels: stretched copies of older ones are stale
  };
  // A region of an uploaded texture kept stretched to the size it is shown at, so that a frame
  // copies it pixel for pixel instead of stretching it again (9-slice middles and edges, mostly).
  // Made once the same region has been drawn at the same size in two frames; dropped once it has
  // gone unused for a while. One colour throughout: drawn as a fill.
  struct StretchKey {
    const void* source;
    uint64_t stamp;
    int sx, sy, sw, sh, dw, dh;
    bool operator==(const StretchKey&) const = default;
  };
  struct StretchKeyHash {
    size_t operator()(const StretchKey& k) const;
  };
  struct Stretched {
    SDL_Texture* handle = nullptr;
    uint64_t lastFrame = 0;
    bool opaque = false;
    bool soft = false;  // made by the blending loops' stretch (offscreen), and drawn by them
    size_t bytes = 0;
  };
  // What a region of an uploaded texture holds, known once it is first drawn at another size than
  // its texels: a region of one colour is drawn at any size as a fill of that colour (the middles
  // of 9-slices, mostly: a panel popping in would stretch them anew in every frame), an opaque one
  // without blending.
  struct RegionKey {
    const void* source;
    uint64_t stamp;
    int sx, sy, sw, sh;
    bool operator==(const RegionKey&) const = default;
  };
  struct RegionKeyHash {
    size_t operator()(const RegionKey& k) const;
  };
  struct RegionLook {
    uint64_t lastFrame = 0;
    bool opaque = false;
    bool solid = false;
    uint8_t colour[4] = {0, 0, 0, 0};  // the one colour of a solid region, straight RGBA
  };
  const RegionLook& LookOf(SDL_Texture* tex, const Uploaded& up, const SDL_Rect& src);
  // The stretched copy for the region, made when it is due; null to stretch it in this frame.
  const Stretched* StretchedRegion(SDL_Texture* tex, const Uploaded& up, const StretchKey& key);
  void MakeStretched(SDL_Texture* tex, const StretchKey& key, Stretched& out);
  bool MakeStretchedSoft(SDL_Texture* tex, const StretchKey& key, Stretched& out);
  // The region drawn into a new target texture of w x h (stretched as a frame stretches it,
  // untinted, unblended) and its pixels read back (straight RGBA); null on failure.
  SDL_Texture* DrawRegionAlone(SDL_Texture* tex, const SDL_Rect& src, int w, int h, std::vector<uint8_t>& pixels);
  // Drops the stretched regions and region looks not drawn in the last keepFrames frames.
  void DropUnusedStretched(uint64_t keepFrames);
  // The texture's handle, made or refreshed as needed; null (logged) on failure.
  const Uploaded* Upload(Texture& texture);
  // Whether the texture is uploaded, at the size it is shown at, with its latest pixels.
  bool UpToDate(const Texture& texture) const;
  // The texture being prepared ahead, band by band.
  struct Preparing {
    std::weak_ptr<Texture> texture;
    Texture* raw = nullptr;
    uint64_t version = 0;
    Uploaded up;
    int row = 0;        // output rows in so far
    int sourceRow = 0;  // source rows looked at for opacity so far
  };
  void DropPreparing();
  Preparing preparing_;
  // The size the software renderer keeps a texture at: as the window shows it, never larger.
  float ShownScale(const Texture& texture) const;
  // Rows [y0, y1) of up's size, made from the texture's pixels as the renderer keeps them (shrunk
  // to up's size, in its format), into handle: a whole upload or a band taken in ahead.
  void UploadRows(SDL_Texture* handle, const Texture& texture, const Uploaded& up, int y0, int y1);
  // A texture of the renderer at the shown size (handle null on failure); nothing in it yet.
  Uploaded NewUpload(const Texture& texture, float scale);
  // The texture's pixels are in up: it becomes the texture's upload (replacing any older one).
  const Uploaded* Adopt(Texture& texture, Uploaded up);
  // The pending clear, over the whole output or only over area.
  void ClearIfPending(const SDL_Rect* area = nullptr);
  // Whether the command's first quad is an opaque rectangle over the whole output (up: the
  // command's uploaded texture, when it has one).
  bool CoversOutputOpaque(const DrawCommand& cmd, const DrawList& list, const Uploaded* up) const;
  static void ReleaseHook(Texture& texture);
  // Draws the command's triangles; axis-aligned rectangles go the quicker copy and fill paths of
  // the software renderer, the rest as geometry.
  void DrawCommandGeometry(const Uploaded* up, const int* indices, int count);
  // Blends a fill or a tinted copy of a texture region over the offscreen surface with the pixel
  // loops of SoftBlend (false: left to SDL). dst is in whole pixels.
  bool SoftFill(const SDL_FRect& dst, const SDL_Color& c);
  // The triangles of pending_, textured with tex (or none).
  bool SoftTriangles(SDL_Texture* tex, const Uploaded* up);
  // opaque: every texel of src is opaque (copied without blending when drawn untinted).
  bool SoftCopy(SDL_Texture* tex, int width, int height, const SDL_Rect& src, const SDL_FRect& dst, const SDL_Color& c,
                bool opaque);

  // The last frame, as far as it decides the pixels: where this frame's commands part from it, the
  // output as it stood at that command in the last frame is copied back instead of drawn again (a
  // panel over a still scene draws only itself). Software renderer on its own surface only.
  struct SeenCommand {
    DrawCommand command;
    uint64_t stamp = 0;  // the upload of its texture drawn; 0: none
  };
  // How many of the list's first commands draw exactly what the last frame's first commands drew.
  size_t SameCommandsAsLastFrame(const DrawList& list, float scale, float height) const;
  // Copies back the output kept for this frame's first commands, when there is one: the first
  // command left to draw (0: all). Sets keepAt to the command whose output is kept for the next.
  size_t ResumeFromKept(const DrawList& list, float scale, float height, size_t& keepAt);
  void KeepOutput(size_t commands);
  void RememberFrame(const DrawList& list, float scale, float height);
  // Copies the rows of r from one surface to another of the same size and pitch.
  static void CopyArea(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r);
  // The output pixels a command may touch (left, top, right, bottom; empty when right <= left),
  // with positions in output pixels from position(vertex index).
  using Box = std::array<int, 4>;
  template <typename PositionOf>
  Box PixelBoxOf(const DrawCommand& cmd, const std::vector<int>& indices, PositionOf position, float scale,
                 float height) const;
  // The box of this frame's command k, and of the last frame's.
  Box BoxNow(const DrawList& list, size_t k, float scale, float height) const;
  Box BoxSeen(size_t k, float scale, float height) const;
  // Widens changed_ by the output pixels a command may touch (its box).
  void MarkChanged(const Box& box);
  // The box as a rectangle (x, y, w, h).
  static SDL_Rect RectOf(const Box& box);
  // Whether the output is mapped and cleared as in the last frame (the same scale, height, clear).
  bool SameOutputAsLastFrame(float scale, float height) const;
  // Whether the list's command k draws with the same texture, pixels, clip and indices as the
  // last frame's command k, and whether it draws exactly what that one drew (its vertices too).
  bool SameStateAndIndices(const DrawList& list, size_t k) const;
  bool SameCommand(const DrawList& list, size_t k) const;
  // The part of the output where this frame can differ from the last one (every command from
  // parted on that changed, where it was and where it is), when it is small enough to draw again
  // on its own.
  bool ChangedRegion(const DrawList& list, float scale, float height, size_t parted, Box& out) const;
  // Whether commands [from, to) of this frame and of the last one draw only within region_.
  bool DrawsWithinRegion(const DrawList& list, float scale, float height, size_t from, size_t to) const;
  // Puts the kept copy back where copyBack_ says and draws the command's first quad over it in the
  // same pass, when that quad is a translucent fill over all of it (false: nothing done).
  bool DrawBackdropOverKept(const DrawCommand& cmd, const DrawList& list);
  // Where the kept copy is to be put back before this frame draws on (empty: nowhere).
  Box copyBack_{0, 0, 0, 0};
  // Copies the region drawn again into the kept copy (at the kept point, the kept copy's own).
  void RefreshKept();
  // The part of the output this frame draws again (left, top, right, bottom; empty: none, the
  // frame draws on as usual).
  Box region_{0, 0, 0, 0};
  void MarkAllChanged();
  bool reuse_ = true;
  std::vector<Vertex> seenVertices_;
  std::vector<int> seenIndices_;
  std::vector<SeenCommand> seenCommands_;
  float seenScale_ = 0, seenHeight_ = 0;
  Color seenClear_;
  SDL_Surface* kept_ = nullptr;
  size_t keptAt_ = 0;        // commands drawn into kept_; 0: nothing kept
  // Where the output may differ from kept_ (left, top, right, bottom; empty: nowhere), and whether
  // it is known to match kept_ elsewhere: a moving ball costs a copy of its own area, not of the
  // whole frame.
  Box changed_{0, 0, 0, 0};
  bool matchesKept_ = false;
  size_t lastParted_ = 0;    // where the last frame parted from the one before
  int reusedCommands_ = 0;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  uint64_t generation_ = 0;
  std::unordered_map<Texture*, Uploaded> textures_;
  std::vector<SDL_Vertex> mapped_;
  std::vector<int> pending_;  // indices of triangles not drawn as rectangles
  bool software_ = false;
  uint32_t textureFormat_ = 0;
  std::vector<uint8_t> scaled_;  // upload scratch: a downscaled or converted copy
  std::unordered_map<StretchKey, Stretched, StretchKeyHash> stretched_;
  std::unordered_map<RegionKey, RegionLook, RegionKeyHash> looks_;
  size_t stretchedBytes_ = 0;
  uint64_t frame_ = 0;
  uint64_t lastFullSweep_ = 0;
  Color clear_;
  bool clearPending_ = false;
  int clip_[4] = {0, 0, 0, 0};  // the clip rectangle of the command drawn (x, y, w, h); w 0: none
  static inline SdlRenderer* s_live = nullptr;  // the renderer the release hook talks to
};

}  // namespace eng
