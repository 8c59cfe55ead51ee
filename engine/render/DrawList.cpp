/*
 * Builds the frame's geometry by appending: Use picks the command that later triangles are counted
 * in, so it must be called before AddQuad or AddTriangle.
 */
#include "engine/render/DrawList.h"

namespace eng {

void DrawList::Use(Texture* texture, const DrawState& state) {
  if (!commands.empty()) {
    DrawCommand& last = commands.back();
    bool sameClip = last.clipped == state.clipped && (!state.clipped || last.clip == state.clip);
    if (last.texture == texture && sameClip) return;
    // No indices were added since this command began, so its firstIndex is still right.
    if (last.indexCount == 0) {  // an empty command is simply replaced
      last.texture = texture;
      last.clipped = state.clipped;
      last.clip = state.clip;
      return;
    }
  }
  DrawCommand cmd;
  cmd.texture = texture;
  cmd.clipped = state.clipped;
  cmd.clip = state.clip;
  cmd.firstIndex = static_cast<int>(indices.size());
  commands.push_back(cmd);
}

// In an empty list the indices become 0, 1, 2 and 0, 2, 3.
void DrawList::AddQuad(const Vec2 corners[4], Color c, float u0, float v0, float u1, float v1) {
  int a = AddVertex(corners[0], c, {u0, v1});
  int b = AddVertex(corners[1], c, {u0, v0});
  int d = AddVertex(corners[2], c, {u1, v0});
  int e = AddVertex(corners[3], c, {u1, v1});
  AddTriangle(a, b, d);
  AddTriangle(a, d, e);
}

}  // namespace eng
