/*
 * Binds the shared shop item to the ball skins: itemIndex selects the table entry, icon, unlock
 * flag and chosen index, while the base class decides when each is used.
 */
#include "UIElements/Skin/BallSkinItem.h"

#include "BaseComponents/Event/EventComponent.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SkinConfigHelper.h"
#include "Helpers/SpriteAtlasHelper.h"

const SkinItemConfig* BallSkinItem::Config() { return SkinConfigHelper::GetBallSkinItemConfig(itemIndex); }

void BallSkinItem::SetItemIconSprite() { LoadIcon(SpriteAtlasHelper::GetBallSkinIconSprite(itemIndex)); }

bool BallSkinItem::GetStoredUnlock() { return ArchiveDataHelper::GetBallSkinUnlock(itemIndex); }

bool BallSkinItem::GetItemSelected() { return ArchiveDataHelper::BallSkinIndex() == itemIndex; }

void BallSkinItem::OnUnlockItem() { ArchiveDataHelper::SetBallSkinUnlock(itemIndex); }

// The index is stored before the event goes out, so a listener that reads it back gets the new
// ball skin.
void BallSkinItem::OnSelectItem() {
  ArchiveDataHelper::SetBallSkinIndex(itemIndex);
  EventComponent::SendEvent(SkinChangeEvent::Create(SkinType::Ball));
}
