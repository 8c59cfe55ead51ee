#pragma once
// An image: a sprite (an atlas region) drawn over the node's rect with a tint, simple, 9-sliced or
// filled (horizontal, vertical, radial). Without a sprite it is a plain coloured rectangle.
// With the "UI/Glow" material a glow is drawn behind the sprite; with "UI/FocusMask" the rect is
// dimmed except for the material's holes.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Node;

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
  enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on) { preserveAspect_ = on; }
  // A simple image that covers its whole rect with the sprite's aspect kept, the overflow cut
  // evenly from both sides (a wallpaper on a canvas of any aspect).
  bool coverRect() const { return cover_; }
  void setCoverRect(bool on) { cover_ = on; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = Clamp01(f); }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool on) { fillClockwise_ = on; }
  // Sizes the rect to the sprite's size in canvas units.
  void SetNativeSize();

  // Clicks inside this node's rect pass through the image to whatever lies below.
  void setPenetrableRect(Node* node) { penetrable_ = node; }
  Node* penetrableRect() const { return penetrable_.get(); }
  bool IsRaycastLocationValid(Vec2 canvasPoint) const override;

 protected:
  void BuildGeometry(DrawList& list, const DrawState& state) override;

 private:
  // The local rect the sprite covers (preserve-aspect fits the sprite inside the node's rect).
  Rect DrawRect() const;
  void BuildSimple(DrawList& list, const Rect& r, Color c) const;
  void BuildSliced(DrawList& list, const Rect& r, Color c) const;
  void BuildFilled(DrawList& list, const Rect& r, Color c) const;
  void BuildRadial(DrawList& list, const Rect& r, Color c) const;
  void BuildGlow(DrawList& list, const DrawState& state, const Rect& r);
  void BuildFocusMask(DrawList& list, const DrawState& state);
  // Local point and uv of a normalised point (0..1) of the draw rect.
  void AddNormalizedVertex(DrawList& list, const Rect& r, Vec2 n, Color c, int* out) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool cover_ = false;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  Ref<Node> penetrable_;

  // Focus-mask art, remade when the material or the rect changes.
  std::shared_ptr<Texture> maskTexture_;
  uint64_t maskMaterialVersion_ = 0;
  uint64_t maskMaterialId_ = 0;
  Rect maskRect_;
};

}  // namespace eng
