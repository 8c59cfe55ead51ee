#include "UIElements/Skin/BallSkinItem.h"

#include "BaseComponents/Event/EventComponent.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SkinConfigHelper.h"
#include "Helpers/SpriteAtlasHelper.h"

const SkinItemConfig* BallSkinItem::Config() { return SkinConfigHelper::GetBallSkinItemConfig(itemIndex); }

void BallSkinItem::SetItemIconSprite() { LoadIcon(SpriteAtlasHelper::GetBallSkinIconSprite(itemIndex)); }

int32_t BallSkinItem::GetItemPrice() {
  const SkinItemConfig* c = Config();
  return c ? c->coinPrice : 0;
}

int32_t BallSkinItem::GetItemUnlockLv() {
  const SkinItemConfig* c = Config();
  return c ? c->unlockLv : 0;
}

bool BallSkinItem::GetItemUnlocked() {
  if (ArchiveDataHelper::GetBallSkinUnlock(itemIndex)) return true;
  // Without a table entry there is no unlock level to pass.
  return Config() && PassedUnlockLevel();
}

bool BallSkinItem::GetItemSelected() { return ArchiveDataHelper::BallSkinIndex() == itemIndex; }

void BallSkinItem::OnUnlockItem() { ArchiveDataHelper::SetBallSkinUnlock(itemIndex); }

void BallSkinItem::OnSelectItem() {
  ArchiveDataHelper::SetBallSkinIndex(itemIndex);
  EventComponent::SendEvent(SkinChangeEvent::Create(SkinType::Ball));
}
