#include "UIElements/Skin/TubeSkinItem.h"

#include "BaseComponents/Event/EventComponent.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SkinConfigHelper.h"
#include "Helpers/SpriteAtlasHelper.h"

const SkinItemConfig* TubeSkinItem::Config() { return SkinConfigHelper::GetTubeSkinItemConfig(itemIndex); }

void TubeSkinItem::SetItemIconSprite() { LoadIcon(SpriteAtlasHelper::GetTubeSkinIconSprite(itemIndex)); }

int32_t TubeSkinItem::GetItemPrice() {
  const SkinItemConfig* c = Config();
  return c ? c->coinPrice : 0;
}

int32_t TubeSkinItem::GetItemUnlockLv() {
  const SkinItemConfig* c = Config();
  return c ? c->unlockLv : 0;
}

bool TubeSkinItem::GetItemUnlocked() {
  if (ArchiveDataHelper::GetTubeSkinUnlock(itemIndex)) return true;
  // Without a table entry there is no unlock level to pass.
  return Config() && PassedUnlockLevel();
}

bool TubeSkinItem::GetItemSelected() { return ArchiveDataHelper::TubeSkinIndex() == itemIndex; }

void TubeSkinItem::OnUnlockItem() { ArchiveDataHelper::SetTubeSkinUnlock(itemIndex); }

void TubeSkinItem::OnSelectItem() {
  ArchiveDataHelper::SetTubeSkinIndex(itemIndex);
  EventComponent::SendEvent(SkinChangeEvent::Create(SkinType::Tube));
}
