#pragma once
// A material: the effect a graphic is drawn with and its named parameters. The renderer knows
// three effects: "UI/Default" (the plain sprite), "UI/Glow" (a glow of "_GlowWidth" texture pixels
// around the sprite's outline in "_GlowColor", drawn behind it) and "UI/FocusMask" (the graphic's
// rectangle filled with its colour except for up to two rounded holes: "_Center"/"_Center2" hole
// centres in the graphic's local units, "_Width"/"_Height" and "_Width2"/"_Height2" half-sizes,
// "_Ellipse"/"_Ellipse2" corner radii; a hole with half-sizes 0 is closed).
// Materials are objects, so tweens can take one as their target and die with it.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_ = 0, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vec4&) const = default;
};

class Material : public Object {
 public:
  static constexpr const char* kDefault = "UI/Default";
  static constexpr const char* kGlow = "UI/Glow";
  static constexpr const char* kFocusMask = "UI/FocusMask";

  explicit Material(std::string shader = kDefault, std::string name = {});
  static std::shared_ptr<Material> Create(std::string shader, std::string name = {});
  // A fresh copy with the same effect and parameters (per-object materials).
  std::shared_ptr<Material> Clone() const;

  const std::string& shader() const { return shader_; }
  const std::string& name() const { return name_; }

  void SetFloat(const std::string& key, float v);
  void SetColor(const std::string& key, Color c);
  void SetVector(const std::string& key, Vec4 v);
  // Unset parameters read as the fallback.
  float GetFloat(const std::string& key, float fallback = 0) const;
  Color GetColor(const std::string& key, Color fallback = Color::White()) const;
  Vec4 GetVector(const std::string& key, Vec4 fallback = {}) const;
  bool HasProperty(const std::string& key) const;

  // Bumped on every parameter change; caches of generated art compare against it.
  uint64_t version() const { return version_; }

 private:
  std::string shader_;
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vec4, std::less<>> vectors_;
  uint64_t version_ = 1;
};

}  // namespace eng
