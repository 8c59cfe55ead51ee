#pragma once
// The sprite atlas service: loads atlases from the asset package on demand or ahead of time, keeps
// them, and hands out single sprites by atlas and sprite name through a cache keyed by sprite name
// alone (sprite names are unique across atlases). While it lives it also answers late-binding
// atlas requests (eng::SpriteAtlasManager).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaseComponents/SpriteAtlas/SpriteAtlasName.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"

class SpriteAtlasComponent : public eng::Behaviour {
 public:
  static inline SpriteAtlasComponent* Instance = nullptr;

  // The atlases loaded ahead of time by PreloadAtlases, in order; a scene setting.
  std::vector<SpriteAtlasName> SpriteAtlasNameList = {SpriteAtlasName::Ball,        SpriteAtlasName::Tube,
                                                      SpriteAtlasName::SkinIcons,   SpriteAtlasName::RewardIcons,
                                                      SpriteAtlasName::PropIcons,   SpriteAtlasName::GuessBalls};
  std::map<std::string, std::shared_ptr<eng::SpriteAtlas>> atlasDict;
  // A null entry remembers a sprite the atlas does not have.
  std::map<std::string, std::shared_ptr<eng::Sprite>> spriteDict;

  // Loads every atlas of SpriteAtlasNameList, one after the other, then logs "已预加载图集". True
  // when every one loaded; otherwise PreloadError() names the first that did not.
  eng::Task<bool> PreloadAtlases();
  const std::string& PreloadError() const { return preloadError_; }

  static eng::Task<std::shared_ptr<eng::SpriteAtlas>> LoadAtlas(std::string atlasName);
  static eng::Task<std::shared_ptr<eng::SpriteAtlas>> GetAtlas(std::string atlasName) { return LoadAtlas(atlasName); }
  static eng::Task<std::shared_ptr<eng::Sprite>> GetSprite(std::string atlasName, std::string spriteName);
  static eng::Task<std::shared_ptr<eng::Sprite>> GetSprite(SpriteAtlasName atlasName, std::string spriteName) {
    return GetSprite(std::string(ToString(atlasName)), std::move(spriteName));
  }
  // Forget atlases and let the package free what nothing holds; the sprite cache stays.
  static void UnloadAtlas(const std::string& atlasName);
  static void UnloadAllAtlases();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static void FreeUnused();
  static eng::Task<void> AnswerAtlasRequest(std::string tag, std::function<void(std::shared_ptr<eng::SpriteAtlas>)> provide);
  int atlasRequestId_ = 0;
  std::string preloadError_;
};
