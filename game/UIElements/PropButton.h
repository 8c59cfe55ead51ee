#pragma once
// One prop button of the HUD (Replay, Undo, Hint, AddEmptyTube): the prop's icon, its owned count
// on a badge (hidden for a prop configured with getAmount 0, which is free to use), and the click
// that uses the prop or opens the panel that sells it.
#include <cstdint>

#include "Datas/ArchiveData/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng
class PropCountChangeEvent;

class PropButton : public eng::Behaviour {
 public:
  static constexpr const char* kOncePerLevelMsg = "It is allowed to use once in each level.";
  static constexpr const char* kCannotUndoMsg = "Can not undo anymore.";
  // The tag on the AddEmptyTube button once this level's added tube is in.
  static constexpr const char* kUsedTag = "Used";

  PropType propType = PropType::None;
  eng::Ref<eng::Button> mButton;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Node> count;
  eng::Ref<eng::Text> countTxt;
  int32_t baseCount = 0;
  bool infiniteUse = false;
  int32_t propCount = 0;

  void UpdatePropButton();
  // AddEmptyTube only: the level's one added tube is in, so the button offers no other.
  bool IsUsedUp() const;
  void OnPropClick();
  void UseProp();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // A round prop button with its "Icon" and "Count" badge under parent.
  static PropButton* Create(eng::Node* parent, PropType type, eng::Vec2 position);

 private:
  void OnPropCountChange(const PropCountChangeEvent& e);
  void OpenBuyPanel();
  void ShowUsed(bool used);
  bool shownUsed_ = false;
  eng::Ref<eng::Node> usedTag_;
};
