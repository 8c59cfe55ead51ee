/*
 * Builds the two currency counters and keeps their numbers in step with the saved balance. Build
 * creates the nodes and hands them to the component; OnInit then wires the buttons, and OnShow
 * fills in the numbers and subscribes to the events until OnHide. A currency change counts towards
 * the saved balance, while a landed flying reward adds its own amount to the number on screen.
 * Both paths read their starting point back from the label through Shown, so the text itself is
 * the shared state, and both use Pulse to draw the eye.
 */
#include "UIElements/CurrencyElement.h"

#include <cstdlib>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Setting/Motion.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Events/CurrencyChangeEvent.h"
#include "Events/FlyRewardEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "SceneGame/GameLogic/RewardFlyer.h"
#include "UIElements/FitText.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// An icon, its "Count" sibling with the number, and a button over both.
eng::Node* Counter(eng::Node* parent, const std::string& name, eng::Vec2 position, const char* sprite, eng::Color color,
                   eng::Text** text, eng::Button** button) {
  // The parts are placed relative to the centre of a 260-wide slot: the icon spans -140 to -60, so
  // it sticks out 10 past the left edge at -130, and the number spans -50 to 120, clear of the
  // icon.
  eng::Node* slot = eng::Node::Create(name, parent);
  slot->rect().SetCentered({260, 90}, position);
  PanelKit::UseSprite(PanelKit::AddImage(slot), "CurrencyBar_Bg", eng::Color(0, 0, 0, 0.35f), true);
  eng::Node* icon = eng::Node::Create("Icon", slot);
  icon->rect().SetCentered({80, 80}, {-100, 0});
  PanelKit::UseAtlasSprite(PanelKit::AddImage(icon), "RewardIcons", sprite, color);
  eng::Node* count = eng::Node::Create("Count", slot);
  count->rect().SetCentered({170, 80}, {35, 0});
  *text = PanelKit::AddLabel(count, "Text", "0", 44, eng::Color::White(), true, eng::TextAnchor::MiddleLeft);
  (*text)->setOutline(true, eng::Color(0, 0, 0, 0.7f), 2);
  // A big count shrinks to stay on one line inside the pill.
  auto* fit = (*text)->node()->AddComponent<FitText>();
  fit->maxSize = 44;
  fit->minSize = 22;
  fit->Fit();
  auto* b = slot->AddComponent<ScaleButton>();
  b->setTargetGraphic(slot->GetComponent<eng::Image>());
  *button = b;
  // The icon is returned rather than the slot because it is the landing point of rewards; Pulse
  // gets from it to the number through the shared parent, so "Count" must remain its sibling.
  return icon;
}

}  // namespace

// The slots are 90 high and centred at 50 and -50, which leaves a gap of 10 between them inside
// the 200-high root.
eng::Node* CurrencyElement::Build(eng::Node* parent) {
  eng::Node* root = eng::Node::Create("CurrencyElement", parent);
  root->rect().SetCentered({280, 200});
  eng::Text *coinTxt = nullptr, *chipTxt = nullptr;
  eng::Button *coinButton = nullptr, *chipButton = nullptr;
  eng::Node* coin = Counter(root, "Coin", {0, 50}, "Coin", eng::Color::FromRgb(0xFFC107), &coinTxt, &coinButton);
  eng::Node* chip = Counter(root, "Chip", {0, -50}, "Chip", eng::Color::FromRgb(0xFF8F00), &chipTxt, &chipButton);
  auto* self = root->AddComponent<CurrencyElement>();
  self->coinIcon = coin;
  self->chipIcon = chip;
  self->coinText = coinTxt;
  self->chipText = chipTxt;
  self->coinBtn = coinButton;
  self->chipBtn = chipButton;
  return root;
}

// Debug mode is tested at each click, not when the listener is added, so the coin button follows
// the mode of the moment.
void CurrencyElement::OnInit() {
  if (eng::Button* b = coinBtn.get()) {
    Utils::AddClickListener(b, [] {
      if (BaseComponent::IsDebugMode()) PanelComponent::ShowPanel(PanelName::TestPanel);
    });
  }
  if (eng::Button* b = chipBtn.get()) {
    Utils::AddClickEvent(b, [] { PanelComponent::ShowPanel(PanelName::WalletPanel); });
  }
}

// The saved values are written without counting up, so changes made while the bar was hidden
// appear at once.
void CurrencyElement::OnShow() {
  if (eng::Text* t = coinText.get()) t->setText(std::to_string(ArchiveDataHelper::Coin()));
  if (eng::Text* t = chipText.get()) t->setText(Utils::FormatGoldText(ArchiveDataHelper::Chip()));
  eng::Ref<CurrencyElement> self(this);
  // The call runs 0.1 s later, when the element may be gone, hence the reference that is checked
  // before the icons are registered as landing points.
  eng::Tasks::DelayCall(
      0.1, [self] {
        if (!self) return;
        RewardFlyer::SetFlyTargetPos(CurrencyType::Coin, self->coinIcon.get());
        RewardFlyer::SetFlyTargetPos(CurrencyType::Chip, self->chipIcon.get());
      },
      this);
  EventComponent::Subscribe<CurrencyChangeEvent>(this, &CurrencyElement::OnCurrencyChange);
  EventComponent::Subscribe<FlyRewardEvent>(this, &CurrencyElement::OnFlyReward);
}

// Mirrors the subscriptions of OnShow; the two must stay paired, or a hidden bar would go on
// reacting to events.
void CurrencyElement::OnHide() {
  EventComponent::Unsubscribe<CurrencyChangeEvent>(this, &CurrencyElement::OnCurrencyChange);
  EventComponent::Unsubscribe<FlyRewardEvent>(this, &CurrencyElement::OnFlyReward);
}

// The level's scene goes with this element: every tween of the game stops, except those of the UI
// that outlives the scene (a toast or a panel still animating), which would otherwise be left
// frozen half-way on screen.
void CurrencyElement::OnDestroy() {
  // The filter returns true for a tween to keep. A target can be a node or a component, which is
  // traced to its node; a tween with no target, or one of another kind, yields no node and is
  // stopped.
  eng::Tweens::KillAllExcept([](const eng::Object* target) {
    const eng::Node* node = dynamic_cast<const eng::Node*>(target);
    if (!node)
      if (auto* c = dynamic_cast<const eng::Component*>(target)) node = c->node();
    return node && node->scene() == &eng::SceneManager::PersistentScene();
  });
}

// Keeps the digits and a minus sign that comes before them, dropping separators: "1,250" gives
// 1250 and "-40" gives -40. A missing label or one without digits gives 0.
int CurrencyElement::Shown(const eng::Text* text) {
  if (!text) return 0;
  std::string digits;
  for (char c : text->text()) {
    if ((c >= '0' && c <= '9') || (c == '-' && digits.empty())) digits += c;
  }
  return digits.empty() ? 0 : static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
}

// The end value comes from the saved balance and not from addValue, so the balance must be updated
// before the event is raised. Starting from the shown number lets a change during a running count
// carry on from there. Spending only counts down; the sound and the pulse are kept for gains.
void CurrencyElement::OnCurrencyChange(const CurrencyChangeEvent& e) {
  const bool chip = e.currencyType == CurrencyType::Chip;
  if (!chip && e.currencyType != CurrencyType::Coin) return;
  eng::Text* text = chip ? chipText.get() : coinText.get();
  if (!text) return;
  const int to = chip ? ArchiveDataHelper::Chip() : ArchiveDataHelper::Coin();
  Utils::DoGoldCounter(text, Shown(text), to, CountTime);
  if (e.addValue > 0) {
    AudioComponent::PlayAudio(chip ? AudioClipName::Reward_Chip : AudioClipName::Reward_Coin);
    Pulse(chip ? chipIcon.get() : coinIcon.get());
  }
}

// Unlike OnCurrencyChange, this adds the reward's own amount to the visible number: a label at 100
// with an addValue of 20 counts to 120, whatever balance is saved. The sound and pulse come first,
// so they happen even without a label.
void CurrencyElement::OnFlyReward(const FlyRewardEvent& e) {
  const bool chip = e.currencyType == CurrencyType::Chip;
  if (!chip && e.currencyType != CurrencyType::Coin) return;
  AudioComponent::PlayAudio(AudioClipName::RewardFlyEnd);
  Pulse(chip ? chipIcon.get() : coinIcon.get());
  eng::Text* text = chip ? chipText.get() : coinText.get();
  if (!text) return;
  const int from = Shown(text);
  Utils::DoGoldCounter(text, from, from + e.addValue, FlyCountTime);
}

void CurrencyElement::Pulse(eng::Node* icon) {
  // With reduced motion the counter's new value is the whole notice.
  if (!icon || Motion::IsReduced()) return;
  eng::Node* count = icon->parent() ? icon->parent()->Find("Count") : nullptr;
  for (eng::Node* n : {icon, count}) {
    if (!n) continue;
    // A pulse cut short (by the next one, or killed with its target's tweens) leaves the icon at
    // its rest size: the next pulse starts from 1 and never from where the last one stopped.
    eng::Tweens::Kill(n);
    n->rect().setLocalScale(1.0f);
    eng::Ref<eng::Node> ref(n);
    // Two yoyo loops of 0.1 s take the scale from 1 to 1.2 and back, 0.2 s in all. The callbacks
    // check the reference because the node may be destroyed while the tween runs.
    eng::Tween::Counter(1.0f, PulseScale, PulseTime,
                        [ref](float s) {
                          if (ref) ref->rect().setLocalScale(s);
                        })
        .SetEase(eng::Ease::Linear)
        .SetLoops(2, eng::LoopType::Yoyo)
        .SetUpdate(true)
        .SetTarget(n)
        .OnKill([ref] {
          if (ref) ref->rect().setLocalScale(1.0f);
        });
  }
}
