#pragma once
// The geometry of one frame in canvas space: vertices (laid out as SDL's vertex, so the SDL
// renderer hands them over as they are after mapping the positions), indices and commands. A
// command draws a range of indices with one texture (none: plain colour) and one clip rectangle;
// consecutive commands with the same texture and clip are merged.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture;

struct Vertex {
  float x, y;          // canvas units, y up
  uint8_t r, g, b, a;  // straight colour
  float u, v;          // normalised texture coordinates, v down
};

struct DrawCommand {
  Texture* texture = nullptr;
  bool clipped = false;
  Rect clip;  // canvas space
  int firstIndex = 0;
  int indexCount = 0;
};

struct DrawState {
  float alpha = 1;  // canvas groups' opacity
  bool clipped = false;
  Rect clip;
};

class DrawList {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Starts (or continues) a command; geometry added after it uses this texture and clip.
  void Use(Texture* texture, const DrawState& state);
  // Appends a vertex and returns its index.
  int AddVertex(Vec2 p, Color c, Vec2 uv) {
    vertices.push_back({p.x, p.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), uv.x, uv.y});
    return static_cast<int>(vertices.size()) - 1;
  }
  void AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    commands.back().indexCount += 3;
  }
  // A quad from four corners (bottom-left, top-left, top-right, bottom-right) and the uv box
  // (u0, v0 at the top-left of the texture region, u1, v1 at its bottom-right).
  void AddQuad(const Vec2 corners[4], Color c, float u0, float v0, float u1, float v1);

  static uint8_t ToByte(float f) {
    f = f < 0 ? 0 : (f > 1 ? 1 : f);
    return static_cast<uint8_t>(f * 255.f + 0.5f);
  }

  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<DrawCommand> commands;
};

}  // namespace eng
