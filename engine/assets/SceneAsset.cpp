/*
 * Writes and parses the one-field JSON of a scene descriptor; the scene's name comes from its
 * location, not from the stored bytes.
 */
#include "engine/assets/SceneAsset.h"

#include <nlohmann/json.hpp>

namespace eng {

std::string SceneAsset::ToJson(const std::string& builder) { return nlohmann::ordered_json{{"builder", builder}}.dump(); }

std::shared_ptr<SceneAsset> AssetTraits<SceneAsset>::Decode(std::string_view location, std::span<const uint8_t> bytes,
                                                            std::string& error) {
  // Exceptions are off, so malformed JSON yields a discarded value, which is no object and ends in
  // the error below.
  auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  auto it = j.is_object() ? j.find("builder") : j.end();
  if (!j.is_object() || it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    error = "scene descriptor " + std::string(location) + " has no builder name";
    return nullptr;
  }
  return std::make_shared<SceneAsset>(std::string(location), it->get<std::string>());
}

}  // namespace eng
