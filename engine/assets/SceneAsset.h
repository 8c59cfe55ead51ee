#pragma once
// A scene descriptor: maps a scene's location in the package ("Game", "Home") to the name of the
// builder function registered with the scene manager. Stored as JSON: {"builder": "Game"}.
#include <memory>
#include <span>
#include <string>

#include "engine/assets/AssetTraits.h"

namespace eng {

class SceneAsset {
 public:
  SceneAsset(std::string name, std::string builder) : name_(std::move(name)), builder_(std::move(builder)) {}
  const std::string& name() const { return name_; }
  const std::string& builder() const { return builder_; }

  static std::string ToJson(const std::string& builder);

 private:
  std::string name_;
  std::string builder_;
};

template <>
struct AssetTraits<SceneAsset> {
  static constexpr std::string_view kType = "Scene";
  static std::shared_ptr<SceneAsset> Decode(std::string_view location, std::span<const uint8_t> bytes,
                                            std::string& error);
};

}  // namespace eng
