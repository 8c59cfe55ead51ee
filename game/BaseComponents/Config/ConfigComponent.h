#pragma once
// Loads the game's configuration once during the launch and keeps it for the whole run: the four
// tables (audio clips, panels, skins, props) and the group of JSON documents (GlobalConfig,
// AndroidSettingsConfig, IosSettingsConfig, ValueConfig). Parsing is done by the tables' own
// FromJson readers and by AddJsonConfig, so it can be exercised without a package; this component
// only fetches the texts and files the results.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Configs/AudioClipConfig.h"
#include "Configs/ConfigJsonReader.h"
#include "Configs/PanelConfig.h"
#include "Configs/PropConfig.h"
#include "Configs/SkinConfig.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"

// One text asset of the package: its location (the file name without extension) and its text.
struct ConfigText {
  std::string name;
  std::string text;
};

// Where the configuration texts come from. The game reads them from the default asset package;
// tests hand in their own texts.
struct ConfigAssetSource {
  // The text asset at a location; none when it cannot be loaded.
  std::function<eng::Task<std::optional<std::string>>(std::string location)> loadText;
  // Every text asset of the package group that holds the location, in package order; none when
  // the group cannot be loaded.
  std::function<eng::Task<std::optional<std::vector<ConfigText>>>(std::string location)> loadGroup;
};

class ConfigComponent : public eng::Behaviour {
 public:
  static inline ConfigComponent* Instance = nullptr;

  bool IsPreloadDone = false;

  // Slots of the four tables; empty until loaded (or when the loaded text was no such table).
  static inline std::shared_ptr<const AudioClipConfig> audioConfig;
  static inline std::shared_ptr<const PanelConfig> panelConfig;
  static inline std::shared_ptr<const SkinConfig> skinConfig;
  static inline std::shared_ptr<const PropConfig> propConfig;
  // The JSON documents by name.
  static inline std::map<std::string, std::shared_ptr<const ConfigJson>> jsonConfigsDict;

  // Asset locations.
  static constexpr std::string_view AudioConfigLocation = "AudioConfig";
  static constexpr std::string_view PanelConfigLocation = "PanelConfig";
  static constexpr std::string_view SkinConfigLocation = "SkinConfig";
  static constexpr std::string_view PropConfigLocation = "PropConfig";
  // The document whose package group holds all JSON documents.
  static constexpr std::string_view DocumentGroupLocation = "GlobalConfig";

  // Loads everything not loaded yet; true once IsPreloadDone. A document that cannot be loaded or
  // parsed ends it with the error logged and IsPreloadDone left false.
  // A table that cannot be loaded or read ends it the same way.
  eng::Task<bool> PreloadConfigs();
  // Why the last preload did not finish (the first failure, one line); empty when it did.
  static const std::string& PreloadError() { return preloadError; }
  // Keeps the first reason of a failed preload.
  static void NoteError(std::string reason);

  // Fills a table slot from its text; true when the slot then holds a table. A text that is no
  // such table leaves the slot empty and logs why.
  static bool FillAudioConfig(std::string_view text);
  static bool FillPanelConfig(std::string_view text);
  static bool FillSkinConfig(std::string_view text);
  static bool FillPropConfig(std::string_view text);

  // Parses a document and files it under name. False (logged) when the text is not a JSON object or
  // the name is taken.
  static bool AddJsonConfig(const std::string& name, std::string_view text);
  // The document of that name, when loaded.
  static std::shared_ptr<const ConfigJson> FindJsonConfig(const std::string& name);

  // How the texts are fetched; by default from the default asset package.
  static void SetAssetSource(ConfigAssetSource source);
  static const ConfigAssetSource& AssetSource();

  // Empties every slot and the caches of the configuration readers (tests, and a fresh start).
  static void ResetAll();

  void Awake() override;
  void OnDestroy() override;

 private:
  static eng::Task<bool> LoadTables();
  static eng::Task<bool> LoadDocuments();
  static inline std::string preloadError;
};
