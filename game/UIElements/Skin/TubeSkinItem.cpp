/*
 * Binds the shared shop item to the tube skins: each override passes itemIndex to the tube's own
 * table, icon or save data, and the base class decides when to call it.
 */
#include "UIElements/Skin/TubeSkinItem.h"

#include "BaseComponents/Event/EventComponent.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SkinConfigHelper.h"
#include "Helpers/SpriteAtlasHelper.h"

const SkinItemConfig* TubeSkinItem::Config() { return SkinConfigHelper::GetTubeSkinItemConfig(itemIndex); }

void TubeSkinItem::SetItemIconSprite() { LoadIcon(SpriteAtlasHelper::GetTubeSkinIconSprite(itemIndex)); }

bool TubeSkinItem::GetStoredUnlock() { return ArchiveDataHelper::GetTubeSkinUnlock(itemIndex); }

bool TubeSkinItem::GetItemSelected() { return ArchiveDataHelper::TubeSkinIndex() == itemIndex; }

void TubeSkinItem::OnUnlockItem() { ArchiveDataHelper::SetTubeSkinUnlock(itemIndex); }

// Listeners of the event may read the chosen tube index at once, so it is stored first.
void TubeSkinItem::OnSelectItem() {
  ArchiveDataHelper::SetTubeSkinIndex(itemIndex);
  EventComponent::SendEvent(SkinChangeEvent::Create(SkinType::Tube));
}
