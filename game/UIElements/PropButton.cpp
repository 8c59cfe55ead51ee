/*
 * Builds and runs the in-game button of one prop: its icon, its count badge and what a tap does.
 * Create lays out the nodes, Awake finds them again by name, and Start reads the configuration to
 * decide whether the prop is counted or unlimited. The count lives in the archive; the button
 * keeps a copy in propCount, read again at each PropCountChangeEvent. A tap goes through
 * OnPropClick, which either uses the prop, opens the buy panel or explains in a toast why nothing
 * happens. For AddEmptyTube, Update also follows the board and switches the used look.
 */
#include "UIElements/PropButton.h"

#include <string>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Configs/PropConfig.h"
#include "Configs/TestConfig.h"
#include "Constants/Constant.Game.h"
#include "Events/PropCountChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Holds a Ref instead of a raw pointer because the button may be destroyed while the sprite loads;
// it is looked up again after the wait. Without a sprite the icon keeps the plain colour from
// Create.
eng::Task<void> LoadIcon(eng::Ref<PropButton> button, PropType type) {
  auto sprite = co_await SpriteAtlasHelper::GetPropSprite(type);
  PropButton* b = button.get();
  if (!b || !sprite) co_return;
  if (eng::Image* img = b->icon.get()) {
    img->setSprite(sprite);
    img->setColor(eng::Color::White());
    img->SetNativeSize();
  }
}
}  // namespace

PropButton* PropButton::Create(eng::Node* parent, PropType type, eng::Vec2 position) {
  eng::Node* n = eng::Node::Create(std::string(ToString(type)) + "Btn", parent);
  n->rect().SetCentered({170, 170}, position);
  eng::Image* bg = PanelKit::AddImage(n);
  PanelKit::UseSprite(bg, "Btn_Round", eng::Color::FromRgb(0xFFFFFF));
  n->AddComponent<ScaleButton>();
  eng::Node* iconNode = eng::Node::Create("Icon", n);
  iconNode->rect().SetCentered({120, 120});
  eng::Image* iconImg = iconNode->AddComponent<eng::Image>();
  iconImg->setColor(eng::Color::FromRgb(0x90A4AE));
  // The icon, the badge and its label take no raycasts, so a tap on them reaches the button
  // underneath.
  iconImg->setRaycastTarget(false);
  eng::Node* badge = eng::Node::Create("Count", n);
  badge->rect().SetCentered({56, 56}, {58, 58});
  eng::Image* badgeImg = PanelKit::AddImage(badge);
  badgeImg->setRaycastTarget(false);
  PanelKit::UseSprite(badgeImg, "Badge_Red", eng::Color::FromRgb(0xE53935));
  eng::Text* label = PanelKit::AddLabel(badge, "Text", "0", 32, eng::Color::White(), true);
  label->setRaycastTarget(false);
  auto* button = n->AddComponent<PropButton>();
  // Set only after the component is added, so code that depends on propType belongs in Start, not
  // in Awake.
  button->propType = type;
  return button;
}

void PropButton::Awake() {
  mButton = GetComponent<eng::Button>();
  if (eng::Node* n = node()->Find("Icon")) icon = n->GetComponent<eng::Image>();
  if (eng::Node* n = node()->Find("Count")) {
    count = n;
    countTxt = n->GetComponentInChildren<eng::Text>(true);
  }
  if (eng::Button* b = mButton.get()) Utils::AddClickEvent(b, [this] { OnPropClick(); });
}

void PropButton::Start() {
  const PropItemConfig* config = PropConfig::GetPropConfig(propType);
  // An amount of 0, or no configuration for this type, makes the prop unlimited: the badge is
  // hidden and a tap never leads to the buy panel for lack of stock.
  baseCount = config ? config->getAmount : 0;
  infiniteUse = baseCount == 0;
  if (eng::Node* badge = count.get()) badge->SetActive(!infiniteUse);
  UpdatePropButton();
  eng::Tasks::Start(LoadIcon(this, propType), this, "PropButton.LoadIcon");
}

void PropButton::OnEnable() { EventComponent::Subscribe<PropCountChangeEvent>(this, &PropButton::OnPropCountChange); }
void PropButton::OnDisable() { EventComponent::Unsubscribe<PropCountChangeEvent>(this, &PropButton::OnPropCountChange); }

// Only AddEmptyTube can be used up, and only while a GameManager exists; the limit counts tubes
// added in the level, not props owned.
bool PropButton::IsUsedUp() const {
  GameManager* gm = GameManager::Instance;
  return propType == PropType::AddEmptyTube && gm &&
         gm->AddedEmptyTubeCount() >= Constant::Game::MaxAddEmptyTubeCount;
}

void PropButton::Update() {
  if (propType != PropType::AddEmptyTube) return;
  // Follows the board, so a resumed level with its tube added shows it from the start.
  const bool used = IsUsedUp();
  // The look is rebuilt only when the state flips, although the board is asked on each frame.
  if (used != shownUsed_) ShowUsed(used);
}

void PropButton::ShowUsed(bool used) {
  shownUsed_ = used;
  // The tag is created at the first use and afterwards only switched on and off, so a button whose
  // prop is never used up has none.
  if (used && !usedTag_) {
    eng::Node* tag = eng::Node::Create("Used", node());
    tag->rect().SetCentered({150, 54}, {0, -70});
    eng::Image* bg = PanelKit::AddImage(tag);
    bg->setRaycastTarget(false);
    PanelKit::UseSprite(bg, "Pill_Dark", eng::Color::FromRgb(0x455A64), true);
    eng::Text* label = PanelKit::AddLabel(tag, "Text", kUsedTag, 32, eng::Color::White(), true);
    label->setRaycastTarget(false);
    usedTag_ = tag;
  }
  if (eng::Node* tag = usedTag_.get()) tag->SetActive(used);
  if (eng::Image* img = icon.get()) img->setAlpha(used ? 0.4f : 1.0f);
  // The badge comes back only for counted props; an unlimited one keeps it hidden, as Start left
  // it.
  if (eng::Node* badge = count.get()) badge->SetActive(!used && !infiniteUse);
}

void PropButton::UpdatePropButton() {
  propCount = ArchiveDataHelper::GetPropCount(propType);
  if (!infiniteUse)
    if (eng::Text* t = countTxt.get()) t->setText(std::to_string(propCount));
}

void PropButton::OnPropCountChange(const PropCountChangeEvent& e) {
  UpdatePropButton();
  // The count is reread for an event of any prop, but the flying amount appears only for a gain of
  // this button's own type. Spending posts a negative value at most, so it shows none. The hook
  // may be unset.
  if (e.propType == propType && e.addValue > 0 && GameSceneHooks::FlyAmount) {
    eng::Vec2 p = rect().position();
    GameSceneHooks::FlyAmount(eng::Vec3{p.x, p.y, 0}, e.addValue);
  }
}

void PropButton::OpenBuyPanel() {
  // If the panel does not open, the game is asked to resume here, since there is no panel whose
  // closing could do it.
  if (!PanelComponent::ShowPanel(PanelName::BuyPropPanel, propType)) BaseComponent::ResumeGameIfNoPopPanel();
}

void PropButton::OnPropClick() {
  // Hints are spent by the board when a lifted tube has a match, never from the button.
  if (propType == PropType::Hint) {
    OpenBuyPanel();
    return;
  }
  if (IsUsedUp()) {
    // Nothing to buy: another tube could not be added in this level anyway.
    ToastComponent::Toast(kOncePerLevelMsg);
    return;
  }
  const bool infiniteSwitch = TestConfig::Instance && TestConfig::Instance->IsInfiniteProp();
  // A counted prop with propCount 0 goes to the buy panel unless the test switch is on; a count of
  // 1 is used directly.
  if (infiniteUse || propCount > 0 || infiniteSwitch)
    UseProp();
  else
    OpenBuyPanel();
}

// Performs the effect first and takes one from the count only after it went through, so a refused
// use costs nothing.
void PropButton::UseProp() {
  GameManager* gm = GameManager::Instance;
  switch (propType) {
    case PropType::AddEmptyTube:
      if (!gm) return;
      if (gm->AddedEmptyTubeCount() >= Constant::Game::MaxAddEmptyTubeCount) {
        ToastComponent::Toast(kOncePerLevelMsg);
        return;
      }
      gm->AddEmptyTube();
      ArchiveDataHelper::UpdatePropCount(propType, -1, true);
      return;
    case PropType::Undo:
      // A missing GameManager and an Undo that reports false end alike: a toast, and the count
      // untouched.
      if (!gm || !gm->Undo()) {
        ToastComponent::Toast(kCannotUndoMsg);
        return;
      }
      ArchiveDataHelper::UpdatePropCount(propType, -1, true);
      return;
    case PropType::Replay:
      // Replay takes nothing from the count here; it only opens the restart panel.
      if (!PanelComponent::ShowPanel(PanelName::ReStartPanel)) BaseComponent::ResumeGameIfNoPopPanel();
      return;
    default:
      eng::Log::Info("使用了道具：" + std::string(ToString(propType)));
      return;
  }
}
