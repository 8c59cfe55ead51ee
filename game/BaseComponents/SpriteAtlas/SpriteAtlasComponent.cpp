/*
 * Loads sprite atlases through the resource service and keeps both the atlases and the sprites
 * taken from them in the current instance. Preloading, sprite lookups and late-binding requests
 * all go through LoadAtlas, so they share one atlas dictionary. The static methods reach that
 * state through Instance, which Awake sets and OnDestroy clears, and they look at it again after a
 * wait because the component may have gone meanwhile.
 */
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"

#include <optional>

#include "BaseComponents/Resource/ResourceComponent.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/Log.h"
#include "engine/task/WhenAll.h"
#include "engine/task/Tasks.h"

eng::Task<bool> SpriteAtlasComponent::PreloadAtlases() {
  // All atlases load side by side: each load finishes on a later frame.
  std::vector<eng::Task<std::shared_ptr<eng::SpriteAtlas>>> loads;
  // The copy keeps names[i] matched to atlases[i] even if the scene setting, or the component
  // itself, changes while the loads are awaited.
  const std::vector<SpriteAtlasName> names = SpriteAtlasNameList;
  for (SpriteAtlasName name : names) loads.push_back(LoadAtlas(std::string(ToString(name))));
  auto atlases = co_await eng::WhenAll(std::move(loads));
  std::optional<std::string> missing;
  for (size_t i = 0; i < atlases.size() && !missing; ++i)
    if (!atlases[i]) missing = std::string(ToString(names[i]));
  if (missing) {
    // A game drawn without its atlas is a board of blank squares: the launch does not go on.
    if (Instance) Instance->preloadError_ = "the sprite atlas " + *missing + " cannot be loaded";
    co_return false;
  }
  // A retry that succeeds wipes the message left by an earlier failed preload.
  if (Instance) Instance->preloadError_.clear();
  eng::Log::Info("已预加载图集");
  co_return true;
}

// The name is taken by value so that the coroutine owns it across the wait. Two callers may both
// miss the dictionary and load the same atlas; emplace keeps the first one stored, and the second
// caller is handed that one too.
eng::Task<std::shared_ptr<eng::SpriteAtlas>> SpriteAtlasComponent::LoadAtlas(std::string atlasName) {
  if (!Instance) {
    eng::Log::Error("SpriteAtlasComponent实例不存在！");
    co_return nullptr;
  }
  if (auto it = Instance->atlasDict.find(atlasName); it != Instance->atlasDict.end()) co_return it->second;
  auto atlas = co_await ResourceComponent::LoadAssetAsync<eng::SpriteAtlas>(atlasName);
  if (!atlas) {
    eng::Log::Error("无法加载图集: " + atlasName);
    co_return nullptr;
  }
  // The service may have gone while the atlas loaded; then the atlas is handed out uncached.
  if (Instance) Instance->atlasDict.emplace(atlasName, atlas);
  co_return Instance ? Instance->atlasDict[atlasName] : atlas;
}

eng::Task<std::shared_ptr<eng::Sprite>> SpriteAtlasComponent::GetSprite(std::string atlasName, std::string spriteName) {
  auto atlas = co_await LoadAtlas(atlasName);
  if (!atlas || !Instance) {
    eng::Log::Error("无法获取图集: " + atlasName);
    co_return nullptr;
  }
  // Nothing is awaited from here on, so the reference into Instance stays good to the end.
  auto& cache = Instance->spriteDict;
  if (auto it = cache.find(spriteName); it != cache.end()) co_return it->second;
  auto sprite = atlas->GetSprite(spriteName);
  // A missing sprite is stored as null as well, so the error is logged on the first lookup and
  // later ones get null from the cache.
  cache[spriteName] = sprite;
  if (!sprite) eng::Log::Error("在图集 " + atlasName + " 中找不到精灵: " + spriteName);
  co_return sprite;
}

void SpriteAtlasComponent::FreeUnused() {
  if (auto pkg = ResourceComponent::GetPackage()) pkg->UnloadUnusedAssets();
}

void SpriteAtlasComponent::UnloadAtlas(const std::string& atlasName) {
  // The dictionary's own reference has to go before FreeUnused, or the atlas would still count as
  // held.
  if (Instance) Instance->atlasDict.erase(atlasName);
  FreeUnused();
}

void SpriteAtlasComponent::UnloadAllAtlases() {
  if (Instance) Instance->atlasDict.clear();
  FreeUnused();
}

eng::Task<void> SpriteAtlasComponent::AnswerAtlasRequest(std::string tag,
                                                         std::function<void(std::shared_ptr<eng::SpriteAtlas>)> provide) {
  auto atlas = co_await LoadAtlas(tag);
  // When the load fails the requester is not called back; LoadAtlas has already logged the reason.
  if (atlas && provide) provide(atlas);
}

void SpriteAtlasComponent::Awake() { Instance = this; }

void SpriteAtlasComponent::Start() {
  atlasRequestId_ = eng::SpriteAtlasManager::AddAtlasRequested([this](const std::string& tag, auto provide) {
    eng::Tasks::Start(AnswerAtlasRequest(tag, std::move(provide)), this, "SpriteAtlasRequest");
  });
}

void SpriteAtlasComponent::OnDestroy() {
  if (atlasRequestId_) eng::SpriteAtlasManager::RemoveAtlasRequested(atlasRequestId_);
  atlasRequestId_ = 0;
  // A newer component may have taken over Instance in its Awake, so only its own registration is
  // cleared.
  if (Instance == this) Instance = nullptr;
}
