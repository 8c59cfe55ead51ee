#pragma once
// The game and the reference server as this build made them, and the key they speak with (the
// game's own, from its configuration), for the end-to-end runs.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

inline const std::string kGame = std::string(TULVANOR_BINARY_DIR) + "/tulvanor";
inline const std::string kServer = std::string(TULVANOR_BINARY_DIR) + "/devserver";

inline std::string GameKey() {
  std::ifstream in(std::string(TULVANOR_SOURCE_DIR) + "/assets/configs/AndroidSettingsConfig.json");
  return nlohmann::json::parse(in).at("network_api_key").get<std::string>();
}
