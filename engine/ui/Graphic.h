#pragma once
// The base of everything drawn on the canvas (images, texts, particles). A graphic builds its
// geometry in canvas space when the render pass asks, and answers pointer hits inside its rect.
#include <functional>
#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Material.h"

namespace eng {

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }
  // A multiplier on top of the colour, set by selectables for their pressed and disabled states.
  Color stateTint() const { return stateTint_; }
  void setStateTint(Color c) { stateTint_ = c; }

  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

  // Called by the render pass: appends this graphic's geometry (canvas space) to the list.
  virtual void Populate(DrawList& list, const DrawState& state);
  // Whether a canvas point hits this graphic: inside its rect and accepted by
  // IsRaycastLocationValid.
  bool HitTest(Vec2 canvasPoint) const;
  // Lets a graphic refuse hits inside its rect (a mask that lets clicks through a hole).
  virtual bool IsRaycastLocationValid(Vec2 /*canvasPoint*/) const { return true; }

  // A hook that may move or recolour the vertices this graphic produced (text along a curve).
  using MeshModifier = std::function<void(std::span<Vertex>)>;
  void setMeshModifier(MeshModifier fn) { meshModifier_ = std::move(fn); }

 protected:
  Graphic() = default;
  // Builds the geometry; Populate wraps it with the mesh modifier.
  virtual void BuildGeometry(DrawList& list, const DrawState& state) = 0;
  // The colour to draw with: colour x state tint, alpha x the groups' opacity.
  Color DrawColor(const DrawState& state) const;

 private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
  MeshModifier meshModifier_;
};

}  // namespace eng
