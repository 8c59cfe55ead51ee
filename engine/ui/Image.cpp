/*
 * Turns a sprite and a rect into quads or triangles in canvas space. BuildGeometry chooses the
 * path: a focus mask replaces the picture entirely, a glow goes into the list before it, and then
 * the image type selects the simple, sliced or filled builder. The builders work in the node's
 * local rect, with y up, and transform points through LocalToWorld, while texture v runs down, so
 * the vertical coordinate is flipped between the two. The focus mask texture is the one result
 * kept between draws.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/FocusMaskArt.h"
#include "engine/render/GlowArt.h"

namespace eng {
namespace {

struct Uv {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Without a sprite or texture the result is the full 0..1 range; v0 is the top edge of the region
// and v1 the bottom.
Uv SpriteUv(const Sprite* s) {
  if (!s || !s->texture) return {};
  float W = static_cast<float>(s->texture->Width()), H = static_cast<float>(s->texture->Height());
  return {s->rect.x / W, s->rect.y / H, (s->rect.x + s->rect.w) / W, (s->rect.y + s->rect.h) / H};
}

// Order is bottom-left, top-left, top-right, bottom-right, as AddQuad receives them.
void Corners(const Affine2& m, const Rect& r, Vec2 out[4]) {
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite_) return;
  rect().setSize(sprite_->Size());
}

bool Image::IsRaycastLocationValid(Vec2 canvasPoint) const {
  Node* p = penetrable_.get();
  // Without a penetrable node, or while it is inactive, the whole rect takes hits.
  if (!p || !p->activeInHierarchy()) return true;
  Vec2 local = p->rect().InverseTransformPoint(canvasPoint);
  return !p->rect().rect().Contains(local);
}

// A 100 x 50 sprite in a 300 x 100 rect is drawn 200 wide, and the pivot divides the spare 100: a
// pivot x of 0.5 leaves 50 on each side.
Rect Image::DrawRect() const {
  Rect r = rect().rect();
  if (!preserveAspect_ || !sprite_ || sprite_->rect.w <= 0 || sprite_->rect.h <= 0 || r.w <= 0 || r.h <= 0)
    return r;
  float aspect = sprite_->rect.w / sprite_->rect.h;
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) * rect().pivot().x, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * rect().pivot().y, r.w, h};
}

void Image::BuildGeometry(DrawList& list, const DrawState& state) {
  const Material* mat = material().get();
  if (mat && mat->shader() == Material::kFocusMask) {
    BuildFocusMask(list, state);
    return;
  }
  Rect r = DrawRect();
  if (r.w == 0 || r.h == 0) return;
  // Added first so that it lies behind the sprite. It selects its own texture, so the sprite's Use
  // has to follow.
  if (mat && mat->shader() == Material::kGlow) BuildGlow(list, state, r);
  if (color().a <= 0) return;  // an invisible hit area
  list.Use(sprite_ ? sprite_->texture.get() : nullptr, state);
  Color c = DrawColor(state);
  switch (type_) {
    case Type::Simple:
      BuildSimple(list, r, c);
      break;
    case Type::Sliced:
      if (sprite_ && !sprite_->border.IsZero())
        BuildSliced(list, r, c);
      else
        BuildSimple(list, r, c);
      break;
    case Type::Filled:
      BuildFilled(list, r, c);
      break;
  }
}

void Image::BuildSimple(DrawList& list, const Rect& r, Color c) const {
  Vec2 q[4];
  Corners(rect().LocalToWorld(), r, q);
  Uv uv = SpriteUv(sprite_.get());
  if (cover_ && sprite_ && sprite_->rect.w > 0 && sprite_->rect.h > 0 && r.w > 0 && r.h > 0) {
    // Keep the part of the sprite that has the rect's aspect, centred.
    float keepW = 1, keepH = 1;
    // A square sprite on a 200 x 100 rect gives keepH = 0.5, so a quarter of its height is cut
    // from the top and from the bottom.
    if (r.w / r.h > sprite_->rect.w / sprite_->rect.h)
      keepH = (sprite_->rect.w * r.h / r.w) / sprite_->rect.h;
    else
      keepW = (sprite_->rect.h * r.w / r.h) / sprite_->rect.w;
    float du = (uv.u1 - uv.u0) * (1 - keepW) / 2, dv = (uv.v1 - uv.v0) * (1 - keepH) / 2;
    uv = {uv.u0 + du, uv.v0 + dv, uv.u1 - du, uv.v1 - dv};
  }
  list.AddQuad(q, c, uv.u0, uv.v0, uv.u1, uv.v1);
}

void Image::BuildSliced(DrawList& list, const Rect& r, Color c) const {
  const Sprite& s = *sprite_;
  Uv uv = SpriteUv(&s);
  float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
  // Borders in canvas units, shrunk together when the rect is smaller than they are.
  float l = s.border.left / ppu, rr = s.border.right / ppu, b = s.border.bottom / ppu, t = s.border.top / ppu;
  // Left and right borders of 30 in a rect 40 wide are scaled by 40 / 60 to 20 each. The middle
  // column is then empty and skipped below.
  float kx = (l + rr) > r.w && (l + rr) > 0 ? r.w / (l + rr) : 1;
  float ky = (b + t) > r.h && (b + t) > 0 ? r.h / (b + t) : 1;
  l *= kx, rr *= kx, b *= ky, t *= ky;
  float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
  float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
  float W = static_cast<float>(s.texture->Width()), H = static_cast<float>(s.texture->Height());
  // Texture borders stay in texture pixels, so shrunken borders squeeze their art instead of
  // cropping it.
  float us[4] = {uv.u0, (s.rect.x + s.border.left) / W, (s.rect.x + s.rect.w - s.border.right) / W, uv.u1};
  // Texture v runs down: the bottom of the rect is the bottom of the region.
  float vs[4] = {uv.v1, (s.rect.y + s.rect.h - s.border.bottom) / H, (s.rect.y + s.border.top) / H, uv.v0};
  Affine2 m = rect().LocalToWorld();
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
      Vec2 q[4];
      Corners(m, {xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]}, q);
      list.AddQuad(q, c, us[ix], vs[iy + 1], us[ix + 1], vs[iy]);
    }
}

// Position and uv come from the same normalised point, so a partial fill crops the sprite instead
// of squashing it. n.y = 0 is the bottom edge and therefore maps to v1.
void Image::AddNormalizedVertex(DrawList& list, const Rect& r, Vec2 n, Color c, int* out) const {
  Uv uv = SpriteUv(sprite_.get());
  Vec2 local{r.x + n.x * r.w, r.y + n.y * r.h};
  Vec2 world = rect().LocalToWorld().Apply(local);
  *out = list.AddVertex(world, c, {Lerp(uv.u0, uv.u1, n.x), Lerp(uv.v1, uv.v0, n.y)});
}

void Image::BuildFilled(DrawList& list, const Rect& r, Color c) const {
  if (fillAmount_ <= 0) return;
  if (fillMethod_ == FillMethod::Radial360) {
    BuildRadial(list, r, c);
    return;
  }
  float f = fillAmount_;
  Vec2 lo{0, 0}, hi{1, 1};
  if (fillMethod_ == FillMethod::Horizontal) {
    // A fill of 0.25 from the right spans x from 0.75 to 1; an origin other than OriginRight fills
    // from the left.
    if (fillOrigin_ == OriginRight) lo.x = 1 - f; else hi.x = f;
  } else {
    if (fillOrigin_ == OriginTop) lo.y = 1 - f; else hi.y = f;
  }
  int v[4];
  AddNormalizedVertex(list, r, {lo.x, lo.y}, c, &v[0]);
  AddNormalizedVertex(list, r, {lo.x, hi.y}, c, &v[1]);
  AddNormalizedVertex(list, r, {hi.x, hi.y}, c, &v[2]);
  AddNormalizedVertex(list, r, {hi.x, lo.y}, c, &v[3]);
  list.AddTriangle(v[0], v[1], v[2]);
  list.AddTriangle(v[0], v[2], v[3]);
}

// A triangle fan from the centre to the edge of the unit square, from the origin's direction
// through fillAmount x 360 degrees. The square's corners are inserted so its edges stay straight.
void Image::BuildRadial(DrawList& list, const Rect& r, Color c) const {
  // Degrees run counter-clockwise from the right, so a clockwise fill has a negative sweep.
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(fillOrigin_, 0, 3)];
  float sweep = 360.f * fillAmount_ * (fillClockwise_ ? -1.f : 1.f);
  auto edgePoint = [](float deg) {
    float a = deg * kDeg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    // Stretches the direction until its larger component is 1, which puts the point on the
    // square's edge: 45 degrees reaches the corner (1, 1).
    float t = 1.f / std::max(std::abs(dx), std::abs(dy));
    return Vec2{0.5f + 0.5f * dx * t, 0.5f + 0.5f * dy * t};
  };
  // Holds the start, the corners passed and the end; the n < 7 test below reserves the last slot
  // for the end.
  float angles[8];
  int n = 0;
  angles[n++] = start;
  // Corners at 45 + 90k degrees strictly inside the sweep, in sweep order.
  float dir = sweep < 0 ? -1.f : 1.f;
  // Finds the first corner beyond the start. From the bottom (-90) going clockwise it is -135; a
  // fill of 0.5 then gives -90, -135, -225 and -270, which covers the left half.
  float firstCorner = dir > 0 ? std::floor((start - 45.f) / 90.f + 1) * 90.f + 45.f
                              : std::ceil((start - 45.f) / 90.f - 1) * 90.f + 45.f;
  for (float a = firstCorner; (a - start) * dir < std::abs(sweep) && n < 7; a += 90.f * dir) angles[n++] = a;
  angles[n++] = start + sweep;
  int center;
  AddNormalizedVertex(list, r, {0.5f, 0.5f}, c, &center);
  int prev;
  AddNormalizedVertex(list, r, edgePoint(angles[0]), c, &prev);
  for (int i = 1; i < n; ++i) {
    int cur;
    AddNormalizedVertex(list, r, edgePoint(angles[i]), c, &cur);
    list.AddTriangle(center, prev, cur);
    prev = cur;
  }
}

void Image::BuildGlow(DrawList& list, const DrawState& state, const Rect& r) {
  if (!sprite_ || !sprite_->texture) return;
  const Material& mat = *material();
  GlowTexture glow = GlowArt::Get(*sprite_, mat.GetFloat("_GlowWidth", 0));
  if (!glow.texture) return;
  // The glow's padding is in texture pixels, so it scales with the sprite: a 50 pixel sprite drawn
  // 100 wide turns a pad of 8 into 16 units on each side.
  float sx = r.w / sprite_->rect.w, sy = r.h / sprite_->rect.h;  // canvas units per texture pixel
  Rect g{r.x - glow.pad * sx, r.y - glow.pad * sy, r.w + 2 * glow.pad * sx, r.h + 2 * glow.pad * sy};
  Color c = mat.GetColor("_GlowColor", Color::White());
  // The image's alpha fades the glow too, but its colour does not tint it.
  c.a *= state.alpha * color().a;
  list.Use(glow.texture.get(), state);
  Vec2 q[4];
  Corners(rect().LocalToWorld(), g, q);
  list.AddQuad(q, c, 0, 0, 1, 1);
}

void Image::BuildFocusMask(DrawList& list, const DrawState& state) {
  const Material& mat = *material();
  Rect r = rect().rect();
  if (r.w <= 0 || r.h <= 0) return;
  // The id is compared as well as the version because two materials may share a version number.
  // The rect is local, so moving the node alone does not rebuild the texture.
  if (!maskTexture_ || maskMaterialId_ != mat.InstanceId() || maskMaterialVersion_ != mat.version() || !(maskRect_ == r)) {
    FocusHole holes[2];
    // The second hole reads the same properties with a 2 appended, such as _Center2.
    const char* suffix[2] = {"", "2"};
    for (int i = 0; i < 2; ++i) {
      std::string s = suffix[i];
      Vec4 ctr = mat.GetVector("_Center" + s);
      holes[i].center = {ctr.x, ctr.y};
      holes[i].halfSize = {mat.GetFloat("_Width" + s), mat.GetFloat("_Height" + s)};
      holes[i].radius = mat.GetFloat("_Ellipse" + s);
    }
    FocusMaskArt::Build(maskTexture_, r, holes);
    maskMaterialId_ = mat.InstanceId();
    maskMaterialVersion_ = mat.version();
    maskRect_ = r;
  }
  list.Use(maskTexture_.get(), state);
  Vec2 q[4];
  Corners(rect().LocalToWorld(), r, q);
  list.AddQuad(q, DrawColor(state), 0, 0, 1, 1);
}

}  // namespace eng
