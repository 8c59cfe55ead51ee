/*
 * Stores a shader name and three separate maps of named parameters. Setters overwrite an entry and
 * raise version_, even when the value is the same; getters only look up and never add an entry.
 */
#include "engine/ui/Material.h"

namespace eng {

Material::Material(std::string shader, std::string name) : shader_(std::move(shader)), name_(std::move(name)) {}

std::shared_ptr<Material> Material::Create(std::string shader, std::string name) {
  return std::make_shared<Material>(std::move(shader), std::move(name));
}

std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(shader_, name_);
  // The maps are copied directly rather than through the setters, so the copy's version_ starts at
  // 1 again. Versions are comparable only within one material.
  m->floats_ = floats_;
  m->colors_ = colors_;
  m->vectors_ = vectors_;
  return m;
}

void Material::SetFloat(const std::string& key, float v) {
  floats_[key] = v;
  ++version_;
}
void Material::SetColor(const std::string& key, Color c) {
  colors_[key] = c;
  ++version_;
}
void Material::SetVector(const std::string& key, Vec4 v) {
  vectors_[key] = v;
  ++version_;
}

float Material::GetFloat(const std::string& key, float fallback) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? fallback : it->second;
}
Color Material::GetColor(const std::string& key, Color fallback) const {
  auto it = colors_.find(key);
  return it == colors_.end() ? fallback : it->second;
}
Vec4 Material::GetVector(const std::string& key, Vec4 fallback) const {
  auto it = vectors_.find(key);
  return it == vectors_.end() ? fallback : it->second;
}
bool Material::HasProperty(const std::string& key) const {
  // The maps do not share keys: one name can hold a float, a colour and a vector at once, and any
  // of them counts here.
  return floats_.count(key) || colors_.count(key) || vectors_.count(key);
}

}  // namespace eng
