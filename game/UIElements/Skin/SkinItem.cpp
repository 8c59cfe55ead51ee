/*
 * Drives one skin shop entry: Awake finds its parts and wires the taps, Start reads the price and
 * unlock level from the table entry, and UpdateItem recomputes the shown state through the
 * subclass hooks. A tap selects an unlocked skin, or pays for a locked one, unlocks, selects and
 * saves it. UpdateItem does nothing until Start has run, and taps go by the isUnlocked and
 * isSelected flags it last computed.
 */
#include "BaseComponents/Archive/ArchiveComponent.h"
#include "UIElements/Skin/SkinItem.h"

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "BaseComponents/Vibrate/VibrateComponent.h"
#include "Configs/SkinConfig.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
template <class T>
T* PartOf(eng::Node* root, const char* name) {
  eng::Node* n = root->Find(name);
  return n ? n->GetComponent<T>() : nullptr;
}
}  // namespace

void SkinItem::Awake() {
  eng::Node* root = node();
  itemBg = root->GetComponent<eng::Image>();
  itemBtn = root->GetComponent<eng::Button>();
  select = root->Find("Select");
  disable = root->Find("Disable");
  locked = root->Find("Lock");
  if (eng::Node* lock = locked.get()) unlockLvTxt = lock->GetComponentInChildren<eng::Text>(true);
  unlockBtn = PartOf<eng::Button>(root, "UnlockBtn");
  if (eng::Button* b = unlockBtn.get()) priceTxt = b->node()->GetComponentInChildren<eng::Text>(true);
  itemIcon = PartOf<eng::Image>(root, "Icon");
  // Read once, so the item must already stand at its place among its siblings when Awake runs.
  itemIndex = root->siblingIndex();

  if (eng::Button* b = itemBtn.get()) Utils::AddClickEvent(b, [this] { OnItemSelect(); });
  if (eng::Button* b = unlockBtn.get()) Utils::AddClickEvent(b, [this] { OnItemSelect(); });
}

void SkinItem::Start() {
  itemPrice = GetItemPrice();
  if (eng::Text* t = priceTxt.get()) t->setText(Utils::FormatGoldText(itemPrice, false));
  itemUnlockLv = GetItemUnlockLv();
  if (eng::Text* t = unlockLvTxt.get()) t->setText("Lv " + std::to_string(itemUnlockLv));
  // Set only after the unlock level is read: with the default level 0, UpdateItem would take the
  // skin as free for a player at level 1.
  started_ = true;
  SetItemIconSprite();
  UpdateItem();
}

int32_t SkinItem::GetItemPrice() {
  const SkinItemConfig* c = Config();
  return c ? c->coinPrice : 0;
}

int32_t SkinItem::GetItemUnlockLv() {
  const SkinItemConfig* c = Config();
  return c ? c->unlockLv : 0;
}

bool SkinItem::GetItemUnlocked() {
  if (GetStoredUnlock()) return true;
  // Without a table entry there is no unlock level to pass.
  return Config() && PassedUnlockLevel();
}

// The comparison is strict: with unlock level 5 the skin is still locked at level 5 and free at 6,
// hence the + 1 in ShortOfCoinsMessage.
bool SkinItem::PassedUnlockLevel() const { return itemUnlockLv < ArchiveDataHelper::GameLevelId(); }

void SkinItem::UpdateItem() {
  if (!started_) return;
  isUnlocked = GetItemUnlocked();
  for (eng::Node* part : {disable.get(), locked.get()})
    if (part) part->SetActive(!isUnlocked);
  if (eng::Button* b = unlockBtn.get()) b->node()->SetActive(!isUnlocked);
  // The background image sits on the item's own node, so it is hidden by alpha; deactivating that
  // node would hide the whole item.
  if (eng::Image* bg = itemBg.get()) bg->setAlpha(isUnlocked ? 1.0f : 0.0f);

  isSelected = GetItemSelected();
  if (eng::Node* s = select.get()) s->SetActive(isSelected);

  // Runs on each refresh of an unlocked item, not just the first, so an OnUnlockItem override must
  // bear being repeated.
  if (isUnlocked) OnUnlockItem();
}

void SkinItem::OnItemSelect() {
  if (isSelected) return;
  if (isUnlocked) {
    OnSelectItem();
    return;
  }
  if (!Config()) {
    // A shop item with no skin behind it can be neither chosen nor bought.
    eng::Log::Error("Skin item " + std::to_string(itemIndex) + " has no entry in its skin table");
    return;
  }
  // Exactly the price is enough: 100 coins buy a 100-coin skin and leave 0.
  if (ArchiveDataHelper::Coin() < itemPrice) {
    ToastComponent::Toast(ShortOfCoinsMessage());
    return;
  }
  ArchiveDataHelper::AddCoins(-itemPrice, true);
  OnUnlockItem();
  OnSelectItem();
  ArchiveComponent::Save();  // a purchase is kept at once, coins and skin together
  ToastComponent::Toast("Unlock success!");
  AudioComponent::PlayAudio(AudioClipName::UI_Unlock, 1);
  VibrateComponent::Vibrate(VibrateType::Medium);
}

std::string SkinItem::ShortOfCoinsMessage() const {
  // A skin that a later level frees tells when, rather than sending the player to save coins.
  if (!PassedUnlockLevel()) return "Unlocks at level " + std::to_string(itemUnlockLv + 1);
  return "Not enough coins!";
}

void SkinItem::LoadIcon(eng::Task<std::shared_ptr<eng::Sprite>> spriteTask) {
  eng::Tasks::Start(ShowIcon(itemIcon, std::move(spriteTask)), this, "SkinItem.Icon");
}

eng::Task<void> SkinItem::ShowIcon(eng::Ref<eng::Image> icon, eng::Task<std::shared_ptr<eng::Sprite>> spriteTask) {
  std::shared_ptr<eng::Sprite> sprite = co_await std::move(spriteTask);
  // Resolved only after the await, because the image may be gone by the time the sprite has
  // loaded.
  eng::Image* image = icon.get();
  if (!sprite || !image) co_return;
  image->setSprite(sprite);
  image->setColor(eng::Color::White());
  image->SetNativeSize();
}
