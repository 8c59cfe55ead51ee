/*
 * Reads the three skin lists out of one JSON object and hands out the loaded tables. GetSkinConfig
 * looks at ConfigComponent::skinConfig on each call and keeps nothing itself, so a newly loaded
 * table is seen at once.
 */
#include "Configs/SkinConfig.h"

#include "BaseComponents/Config/ConfigComponent.h"
#include "Configs/ConfigJsonReader.h"

namespace {

bool ReadSkinItemConfig(ConfigJsonReader::Record& r, SkinItemConfig& d) {
  return r.Int32("index", d.index) && r.Int32("unlockLv", d.unlockLv) && r.Int32("coinPrice", d.coinPrice);
}

bool ReadSkinList(const ConfigJson& json, const char* key, std::vector<SkinItemConfig>& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) {
    error = std::string("SkinConfig.") + key + ": missing";
    return false;
  }
  // The key becomes part of the path, so an error names its list, as in
  // "SkinConfig.BallSkinConfigs[2]".
  auto list = ConfigJsonReader::List<SkinItemConfig>(*it, std::string("SkinConfig.") + key, ReadSkinItemConfig, error);
  if (!list) return false;
  out = std::move(*list);
  return true;
}

}  // namespace

std::optional<SkinConfig> SkinConfig::FromJson(std::string_view text, std::string& error) {
  auto json = ConfigJsonReader::Parse(text, error);
  if (!json) return std::nullopt;
  if (!json->is_object()) {
    error = "SkinConfig: expected an object with the three skin lists";
    return std::nullopt;
  }
  // The lists are filled in a local object, so a failure in the third one does not let the first
  // two out.
  SkinConfig config;
  if (!ReadSkinList(*json, "WallpaperConfigs", config.WallpaperConfigs, error) ||
      !ReadSkinList(*json, "TubeSkinConfigs", config.TubeSkinConfigs, error) ||
      !ReadSkinList(*json, "BallSkinConfigs", config.BallSkinConfigs, error))
    return std::nullopt;
  return config;
}

const SkinConfig& SkinConfig::GetSkinConfig() {
  static const SkinConfig empty;
  const auto& loaded = ConfigComponent::skinConfig;
  return loaded ? *loaded : empty;
}
