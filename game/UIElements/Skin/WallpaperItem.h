#pragma once
// A shop item of the wallpaper page: its skin's table entry, unlock flag and chosen index in the save
// data, and its icon.
#include "UIElements/Skin/SkinItem.h"

class WallpaperItem : public SkinItem {
 protected:
  void SetItemIconSprite() override;
  bool GetStoredUnlock() override;
  bool GetItemSelected() override;
  void OnUnlockItem() override;
  // Stores the choice and tells the board and the shop.
  void OnSelectItem() override;
  const SkinItemConfig* Config() override;
};
