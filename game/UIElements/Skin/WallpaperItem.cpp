#include "UIElements/Skin/WallpaperItem.h"

#include "BaseComponents/Event/EventComponent.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SkinConfigHelper.h"
#include "Helpers/SpriteAtlasHelper.h"

const SkinItemConfig* WallpaperItem::Config() { return SkinConfigHelper::GetWallpaperItemConfig(itemIndex); }

void WallpaperItem::SetItemIconSprite() { LoadIcon(SpriteAtlasHelper::GetWallpaperIconSprite(itemIndex)); }

int32_t WallpaperItem::GetItemPrice() {
  const SkinItemConfig* c = Config();
  return c ? c->coinPrice : 0;
}

int32_t WallpaperItem::GetItemUnlockLv() {
  const SkinItemConfig* c = Config();
  return c ? c->unlockLv : 0;
}

bool WallpaperItem::GetItemUnlocked() {
  if (ArchiveDataHelper::GetThemeUnlock(itemIndex)) return true;
  // Without a table entry there is no unlock level to pass.
  return Config() && PassedUnlockLevel();
}

bool WallpaperItem::GetItemSelected() { return ArchiveDataHelper::ThemeIndex() == itemIndex; }

void WallpaperItem::OnUnlockItem() { ArchiveDataHelper::SetThemeUnlock(itemIndex); }

void WallpaperItem::OnSelectItem() {
  ArchiveDataHelper::SetThemeIndex(itemIndex);
  EventComponent::SendEvent(SkinChangeEvent::Create(SkinType::Wallpaper));
}
