/*
 * Fills four static table slots and a map of named documents from texts fetched through a
 * replaceable source. PreloadConfigs awaits LoadTables and then LoadDocuments, and sets
 * IsPreloadDone only when both succeed. Fill and AddJsonConfig do the parsing from plain text, so
 * they work without a source. Failures are logged and also passed to NoteError. The slots, the map
 * and the error belong to the class, while IsPreloadDone belongs to one instance.
 */
#include "BaseComponents/Config/ConfigComponent.h"

#include <utility>

#include "Helpers/JsonConfigHelper.h"
#include "Helpers/SkinConfigHelper.h"
#include "engine/core/Log.h"
#include "engine/task/WhenAll.h"

namespace {

// Built on first use, so it can be set at any point of start-up. Until SetAssetSource runs, both
// functions in it are empty, which the loaders test before calling them.
ConfigAssetSource& Source() {
  static ConfigAssetSource source;
  return source;
}

template <class T>
bool Fill(std::shared_ptr<const T>& slot, std::string_view location, std::string_view text, std::string_view loadedLog) {
  // The slot is assigned only after a successful parse, so a bad text leaves the slot as it was.
  // Holders of the previous shared pointer keep their table when a new one replaces it.
  std::string error;
  if (auto table = T::FromJson(text, error)) {
    slot = std::make_shared<const T>(std::move(*table));
    eng::Log::Info(loadedLog);
    return true;
  }
  eng::Log::Errorf("配置表 {} 无法读取: {}", location, error);
  ConfigComponent::NoteError(fmt::format("the table {} cannot be read: {}", location, error));
  return false;
}

// The tables are no documents, should a package ever put them in the documents' group.
bool IsTableLocation(std::string_view name) {
  return name == ConfigComponent::AudioConfigLocation || name == ConfigComponent::PanelConfigLocation ||
         name == ConfigComponent::SkinConfigLocation || name == ConfigComponent::PropConfigLocation;
}

}  // namespace

void ConfigComponent::Awake() { Instance = this; }

void ConfigComponent::OnDestroy() {
  // A component that woke later may have taken Instance over; destroying the older one must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

bool ConfigComponent::FillAudioConfig(std::string_view text) {
  return Fill(audioConfig, AudioConfigLocation, text, "音频配置已加载");
}
bool ConfigComponent::FillPanelConfig(std::string_view text) {
  return Fill(panelConfig, PanelConfigLocation, text, "界面配置已加载");
}
bool ConfigComponent::FillSkinConfig(std::string_view text) {
  return Fill(skinConfig, SkinConfigLocation, text, "皮肤配置已加载");
}
bool ConfigComponent::FillPropConfig(std::string_view text) {
  return Fill(propConfig, PropConfigLocation, text, "道具配置已加载");
}

bool ConfigComponent::AddJsonConfig(const std::string& name, std::string_view text) {
  // Tested before parsing, so the document filed first stays and the second text is not read at
  // all.
  if (jsonConfigsDict.count(name)) {
    eng::Log::Errorf("配置文档重复: {}", name);
    NoteError(fmt::format("the document {} is there twice", name));
    return false;
  }
  std::string error;
  auto json = ConfigJsonReader::Parse(text, error);
  if (!json) {
    eng::Log::Errorf("配置文档 {} 不是有效的JSON: {}", name, error);
    NoteError(fmt::format("the document {} is not valid JSON: {}", name, error));
    return false;
  }
  if (!json->is_object()) {
    eng::Log::Errorf("配置文档 {} 不是JSON对象", name);
    NoteError(fmt::format("the document {} is not a JSON object", name));
    return false;
  }
  // Documents are shared and const: a caller that still holds one keeps it alive after the map is
  // cleared.
  jsonConfigsDict.emplace(name, std::make_shared<const ConfigJson>(std::move(*json)));
  return true;
}

std::shared_ptr<const ConfigJson> ConfigComponent::FindJsonConfig(const std::string& name) {
  auto it = jsonConfigsDict.find(name);
  return it == jsonConfigsDict.end() ? nullptr : it->second;
}

void ConfigComponent::SetAssetSource(ConfigAssetSource source) { Source() = std::move(source); }

const ConfigAssetSource& ConfigComponent::AssetSource() { return Source(); }

// Leaves the asset source in place, so a later load fetches from the same one.
void ConfigComponent::ResetAll() {
  audioConfig.reset();
  panelConfig.reset();
  skinConfig.reset();
  propConfig.reset();
  jsonConfigsDict.clear();
  PropConfig::ResetCache();
  SkinConfigHelper::ResetCache();
  JsonConfigHelper::ResetCache();
}

eng::Task<bool> ConfigComponent::PreloadConfigs() {
  if (IsPreloadDone) co_return true;
  // The reason kept must come from this attempt, and NoteError would not overwrite an old one.
  preloadError.clear();
  // Every table and document is needed: the game does not go on with one missing.
  const bool tablesLoaded = co_await LoadTables();
  // Runs even when a table failed, so one attempt logs the problems of both halves; PreloadError
  // then still gives the table's reason, which was noted first.
  const bool documentsLoaded = co_await LoadDocuments();
  if (!tablesLoaded || !documentsLoaded) co_return false;
  IsPreloadDone = true;
  eng::Log::Info("已预加载配置");
  co_return true;
}

void ConfigComponent::NoteError(std::string reason) {
  if (preloadError.empty()) preloadError = std::move(reason);
}

// Loads only the tables whose slots are empty. With all four filled, the source is not asked for
// any text and the result is true.
eng::Task<bool> ConfigComponent::LoadTables() {
  struct Step {
    std::string_view location;
    bool (*filled)();
    bool (*fill)(std::string_view);
  };
  static const Step steps[] = {
      {AudioConfigLocation, [] { return audioConfig != nullptr; }, &FillAudioConfig},
      {PanelConfigLocation, [] { return panelConfig != nullptr; }, &FillPanelConfig},
      {SkinConfigLocation, [] { return skinConfig != nullptr; }, &FillSkinConfig},
      {PropConfigLocation, [] { return propConfig != nullptr; }, &FillPropConfig},
  };
  // The texts load side by side (each load finishes on a later frame); they are then read in the
  // table order, so the logs come in that order.
  std::vector<const Step*> wanted;
  // Grows in step with wanted, so texts[i] belongs to wanted[i]. If only the audio table is
  // filled, index 0 is PanelConfig, 1 is SkinConfig and 2 is PropConfig.
  std::vector<eng::Task<std::optional<std::string>>> loads;
  for (const Step& step : steps) {
    if (step.filled()) continue;  // filled before: neither loaded nor logged again
    if (!AssetSource().loadText) {
      eng::Log::Errorf("配置表 {} 无法加载: 没有资源来源", step.location);
      NoteError(fmt::format("the table {} has no source", step.location));
      co_return false;
    }
    wanted.push_back(&step);
    loads.push_back(AssetSource().loadText(std::string(step.location)));
  }
  std::vector<std::optional<std::string>> texts = co_await eng::WhenAll(std::move(loads));
  // One failure does not end the loop. If only PanelConfig fails, the other tables are still
  // filled, and the next preload fetches PanelConfig alone.
  bool all = true;
  for (size_t i = 0; i < wanted.size(); ++i) {
    // A table that does not load or read leaves its slot empty (a later preload tries it again).
    if (!texts[i]) {
      eng::Log::Errorf("配置表 {} 加载失败", wanted[i]->location);
      NoteError(fmt::format("the table {} cannot be loaded", wanted[i]->location));
      all = false;
      continue;
    }
    if (!wanted[i]->fill(*texts[i])) all = false;
  }
  co_return all;
}

eng::Task<bool> ConfigComponent::LoadDocuments() {
  if (!AssetSource().loadGroup) {
    eng::Log::Error("配置文档无法加载: 没有资源来源");
    NoteError("the documents have no source");
    co_return false;
  }
  std::optional<std::vector<ConfigText>> texts = co_await AssetSource().loadGroup(std::string(DocumentGroupLocation));
  // No value means the group failed to load; an empty list is a success that files no documents.
  if (!texts) {
    eng::Log::Errorf("配置文档组 {} 加载失败", DocumentGroupLocation);
    NoteError(fmt::format("the documents of {} cannot be loaded", DocumentGroupLocation));
    co_return false;
  }
  // The group is filed whole: what an earlier, failed try filed goes first.
  jsonConfigsDict.clear();
  for (const ConfigText& asset : *texts) {
    if (IsTableLocation(asset.name)) continue;
    // The first bad document ends the load. Those filed before it stay in the map until the next
    // attempt clears it.
    if (!AddJsonConfig(asset.name, asset.text)) co_return false;
  }
  co_return true;
}
