/*
 * Binds the shared shop item to the wallpapers, whose unlock flag and chosen index are kept in the
 * save data under the name Theme; itemIndex is the key throughout.
 */
#include "UIElements/Skin/WallpaperItem.h"

#include "BaseComponents/Event/EventComponent.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SkinConfigHelper.h"
#include "Helpers/SpriteAtlasHelper.h"

const SkinItemConfig* WallpaperItem::Config() { return SkinConfigHelper::GetWallpaperItemConfig(itemIndex); }

void WallpaperItem::SetItemIconSprite() { LoadIcon(SpriteAtlasHelper::GetWallpaperIconSprite(itemIndex)); }

bool WallpaperItem::GetStoredUnlock() { return ArchiveDataHelper::GetThemeUnlock(itemIndex); }

bool WallpaperItem::GetItemSelected() { return ArchiveDataHelper::ThemeIndex() == itemIndex; }

void WallpaperItem::OnUnlockItem() { ArchiveDataHelper::SetThemeUnlock(itemIndex); }

// Storing comes before sending, so that whoever handles the event finds the new wallpaper index in
// place.
void WallpaperItem::OnSelectItem() {
  ArchiveDataHelper::SetThemeIndex(itemIndex);
  EventComponent::SendEvent(SkinChangeEvent::Create(SkinType::Wallpaper));
}
