#pragma once
// One item of the skin shop: a skin of one kind (wallpaper, tube or ball) at the item's position
// on its page, which is also its skin index. It shows whether the skin is locked (and from which
// level it is free, and its price), whether it is chosen, and takes the taps that choose or buy it.
// The three kinds differ only in where they read and write their save data and icons.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/task/Task.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng
struct SkinItemConfig;

class SkinItem : public eng::Behaviour {
 public:
  // Parts, found when the item is created.
  eng::Ref<eng::Image> itemBg;
  eng::Ref<eng::Button> itemBtn;
  eng::Ref<eng::Node> select, disable, locked;
  eng::Ref<eng::Text> unlockLvTxt;
  eng::Ref<eng::Button> unlockBtn;
  eng::Ref<eng::Text> priceTxt;
  eng::Ref<eng::Image> itemIcon;

  int32_t itemIndex = 0;
  int32_t itemPrice = 0;
  int32_t itemUnlockLv = 0;
  bool isUnlocked = false;
  bool isSelected = false;

  // Called when the item is created: finds the parts and wires both buttons to OnItemSelect.
  void Awake() override;
  // Called when the item's page is first shown: price, unlock level, icon and state.
  void Start() override;

  // Recomputes locked and selected from the save data; a skin free by level is saved as unlocked.
  void UpdateItem();
  // A tap on the item or its unlock button: choose it, or buy it when it is locked.
  virtual void OnItemSelect();

 protected:
  // Loads the icon of the skin (then set at its native size).
  virtual void SetItemIconSprite() = 0;
  // Price and unlock level come from the item's table entry (0 without one).
  virtual int32_t GetItemPrice();
  virtual int32_t GetItemUnlockLv();
  // Unlocked when the save data says so, or once the player has passed the unlock level.
  virtual bool GetItemUnlocked();
  // The save data's unlock flag of this item.
  virtual bool GetStoredUnlock() = 0;
  virtual bool GetItemSelected() = 0;
  virtual void OnUnlockItem() = 0;
  virtual void OnSelectItem() = 0;

  // The table entry of the item's skin (null, logged by the table, when it has none).
  virtual const SkinItemConfig* Config() = 0;
  // Free by level: the current level is past the skin's unlock level.
  bool PassedUnlockLevel() const;
  // What a tap on the locked item says when the coins fall short of its price: the level that
  // frees it, or that coins are missing when no level is still to come.
  std::string ShortOfCoinsMessage() const;
  // Starts loading the icon from the sprite task and shows it at its native size.
  void LoadIcon(eng::Task<std::shared_ptr<eng::Sprite>> spriteTask);

 private:
  // Until the item starts its unlock level is unknown, so its state is not worked out.
  bool started_ = false;
  static eng::Task<void> ShowIcon(eng::Ref<eng::Image> icon, eng::Task<std::shared_ptr<eng::Sprite>> spriteTask);
};
