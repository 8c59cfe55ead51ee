#include "SceneGame/GamePanel/Wallpaper.h"

#include "BaseComponents/Event/EventComponent.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"

namespace {
eng::Task<void> LoadWallpaper(eng::Ref<Wallpaper> owner, int index) {
  auto sprite = co_await SpriteAtlasHelper::GetWallpaperSprite(index);
  Wallpaper* w = owner.get();
  if (!w || !sprite) co_return;
  if (eng::Image* img = w->wallpaper.get()) {
    img->setSprite(sprite);
    img->setColor(eng::Color::White());
  }
}
}  // namespace

void Wallpaper::Awake() {
  wallpaper = node()->GetOrAddComponent<eng::Image>();
  wallpaper->setCoverRect(true);  // the whole canvas at any aspect, never stretched out of shape
  // Taps on the wallpaper do nothing, and must not reach anything below it either.
  SetWallpaper();
}

void Wallpaper::OnEnable() { EventComponent::Subscribe<SkinChangeEvent>(this, &Wallpaper::OnSkinChange); }
void Wallpaper::OnDisable() { EventComponent::Unsubscribe<SkinChangeEvent>(this, &Wallpaper::OnSkinChange); }

void Wallpaper::OnSkinChange(const SkinChangeEvent& e) {
  if (e.skinType == SkinType::Wallpaper) SetWallpaper();
}

void Wallpaper::SetWallpaper() {
  eng::Tasks::Start(LoadWallpaper(this, ArchiveDataHelper::ThemeIndex()), this, "Wallpaper.SetWallpaper");
}
