/*
 * While enabled, it moves a label's character quads onto an arc through a mesh modifier that
 * OnEnable installs and OnDisable clears. The modifier converts the vertices to the label's own
 * space, lets BendQuads move them, and writes them back in canvas space.
 */
#include "UIElements/TMPCircleText.h"

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

void TMPCircleText::Awake() {
  if (!text.WasSet()) text = GetComponent<eng::Text>();
}

void TMPCircleText::BendQuads(std::span<eng::Vec2> points, float radius, float spaceCoff) {
  for (size_t q = 0; q + 3 < points.size(); q += 4) {
    eng::Vec2* v = &points[q];
    // Midpoint between the bottom-left and the top-right corner.
    eng::Vec2 m = (v[0] + v[2]) * 0.5f;
    // With radius 100 and spaceCoff 1, a character centred at x = 0 gets 90 degrees and no turn;
    // one at x = 50 lands 0.5 radians further clockwise, turned by about -28.6 degrees.
    float a = eng::kPi / 2 - spaceCoff * m.x / radius;
    float turn = a * 57.29578f - 90.f;
    eng::Affine2 place = eng::Affine2::TRS({radius * std::cos(a), radius * std::sin(a)}, turn, {1, 1});
    for (int i = 0; i < 4; ++i) {
      eng::Vec2 p = place.Apply(v[i] - m);
      // Subtracting the radius brings the circle's top back to the text's line, and m.y keeps each
      // row's height.
      v[i] = {p.x, m.y + (p.y - radius)};
    }
  }
}

void TMPCircleText::OnEnable() {
  eng::Text* label = text.get();
  if (!label) return;
  label->setSplitGlyphs(true);
  eng::Ref<TMPCircleText> self(this);
  label->setMeshModifier([self, label](std::span<eng::Vertex> vertices) {
    TMPCircleText* me = self.get();
    if (!me) return;
    // The vertices are in canvas space; the bend works in the text's own space.
    eng::Affine2 toLocal = label->rect().WorldToLocal();
    eng::Affine2 toWorld = label->rect().LocalToWorld();
    std::vector<eng::Vec2> points(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) points[i] = toLocal.Apply({vertices[i].x, vertices[i].y});
    BendQuads(points, me->radius, me->spaceCoff);
    for (size_t i = 0; i < vertices.size(); ++i) {
      eng::Vec2 w = toWorld.Apply(points[i]);
      vertices[i].x = w.x;
      vertices[i].y = w.y;
    }
    me->hasChanged = false;
  });
  hasChanged = true;
}

void TMPCircleText::OnDisable() {
  if (eng::Text* label = text.get()) label->setMeshModifier({});
}
