/*
 * Sells one kind of prop, either for coins or for watching a rewarded ad. Build lays out the nodes
 * and stores references to them, OnCreate wires the two buy buttons, and OnEnter takes the
 * PropType passed in and fills the texts and icon from its config. Both click handlers work from
 * that stored config and do nothing when hasConfig_ is false. Each way of paying ends in the same
 * steps: change the archive data, save, close.
 */
#include "PopPanels/BuyPropPanel.h"

#include <string>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Constants/Constant.Toast.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Takes a Ref because the panel may be destroyed while the sprite loads; the image is looked up
// again after the wait and left alone if it is gone. White removes any tint, and the native size
// replaces the 120 x 120 set in Build.
eng::Task<void> LoadPropIcon(eng::Ref<eng::Image> image, PropType type) {
  auto sprite = co_await SpriteAtlasHelper::GetPropSprite(type);
  eng::Image* target = image.get();
  if (!target || !sprite) co_return;
  target->setSprite(sprite);
  target->setColor(eng::Color::White());
  target->SetNativeSize();
}

// Unlike the prop icon, the coin keeps the 72 x 72 size from Build, whatever the size of its
// sprite.
eng::Task<void> LoadCoinIcon(eng::Ref<eng::Image> image) {
  auto sprite = co_await SpriteAtlasComponent::GetSprite(SpriteAtlasName::RewardIcons, "Coin");
  if (eng::Image* target = image.get(); target && sprite) {
    target->setSprite(sprite);
    target->setColor(eng::Color::White());
  }
}

}  // namespace

void BuyPropPanel::RegisterTemplate() { PanelTemplates::Register("BuyPropPanel", &BuyPropPanel::Build); }

eng::Node* BuyPropPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "BuyPropPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 900}, "Add");
  ScaleButton* close = PanelKit::AddCloseButton(window);

  eng::Node* frame = eng::Node::Create("IconFrame", window);
  frame->rect().SetCentered({240, 240}, {0, 180});
  eng::Image* frameImage = PanelKit::AddImage(frame);
  frameImage->setRaycastTarget(false);
  PanelKit::UseSprite(frameImage, "Btn_Round", eng::Color::FromRgb(0x4FC3F7));
  eng::Node* iconNode = eng::Node::Create("Icon", frame);
  iconNode->rect().SetCentered({120, 120});
  eng::Image* iconImage = PanelKit::AddImage(iconNode);
  iconImage->setRaycastTarget(false);

  eng::Node* badge = eng::Node::Create("Amount", frame);
  badge->rect().SetCentered({130, 80}, {110, -90});
  eng::Image* badgeImage = PanelKit::AddImage(badge);
  badgeImage->setRaycastTarget(false);
  PanelKit::UseSprite(badgeImage, "Pill_Green", eng::Color::FromRgb(0x43A047), true);
  eng::Text* amount = PanelKit::AddLabel(badge, "GetAmount", "+1", 48, eng::Color::White(), true);
  amount->setOutline(true, eng::Color::FromRgb(0x1B5E20), 2);

  eng::Text* description = PanelKit::AddLabel(window, "Desc", "", PanelKit::kBodySize + 4, PanelKit::kTextDark);
  description->node()->rect().SetCentered({760, 160}, {0, -50});
  description->setWrap(true);

  ScaleButton* coinBtn =
      PanelKit::AddButton(window, "CoinBuyBtn", "0", PanelKit::ButtonStyle::Primary, {340, 150}, {-195, -290});
  eng::Node* coinIcon = eng::Node::Create("Coin", coinBtn->node());
  coinIcon->rect().SetCentered({72, 72}, {-110, 0});
  eng::Image* coinImage = PanelKit::AddImage(coinIcon);
  coinImage->setRaycastTarget(false);
  coinImage->setColor(eng::Color::FromRgb(0xFDC827));
  // Without an atlas component no load is started, and the image keeps the flat colour set above.
  if (SpriteAtlasComponent::Instance) eng::Tasks::Start(LoadCoinIcon(coinImage), coinImage, "BuyPropPanel coin");
  // The button's own label serves as the price text; its rectangle is narrowed to leave room for
  // the coin icon.
  eng::Node* priceNode = coinBtn->node()->Find("Text");
  priceNode->rect().SetStretched(90, 0, 20, 0);
  ScaleButton* adBtn =
      PanelKit::AddButton(window, "AdBuyBtn", "Free", PanelKit::ButtonStyle::Ad, {340, 150}, {195, -290});

  auto* self = panel->AddComponent<BuyPropPanel>();
  self->m_CloseBtn = close;
  // The path has to match the names of the nodes that AddWindow creates. The result is used
  // without a null check, so renaming the ribbon or its title means changing this line too.
  self->title = window->Find("Ribbon/Title")->GetComponent<eng::Text>();
  self->icon = iconImage;
  self->getAmountTxt = amount;
  self->desc = description;
  self->coinCost = priceNode->GetComponent<eng::Text>();
  self->coinBuyBtn = coinBtn;
  self->adBuyBtn = adBtn;
  return panel;
}

void BuyPropPanel::OnCreate() {
  PopPanel::OnCreate();
  if (eng::Button* b = adBuyBtn.get()) Utils::AddClickEvent(b, [this] { OnAdBuyClick(); });
  if (eng::Button* b = coinBuyBtn.get()) Utils::AddClickEvent(b, [this] { OnCoinBuyClick(); });
}

void BuyPropPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  // Cleared first, so that an opening without a valid PropType cannot go on selling the prop of
  // the previous opening.
  mPropType = PropType::None;
  // The pointer form of any_cast gives null on another type instead of throwing, and the match is
  // exact: a plain int holding the enum's value is not accepted.
  if (auto* p = std::any_cast<PropType>(&userData))
    mPropType = *p;
  else
    eng::Log::Error("BuyPropPanel was opened without a PropType");
  const PropItemConfig* config = PropConfig::GetPropConfig(mPropType);
  hasConfig_ = config != nullptr;
  // Held as a copy, with a default item standing in when the prop has no config, so the texts
  // below can be filled without further checks.
  itemConfig = config ? *config : PropItemConfig{};
  if (eng::Text* t = title.get()) t->setText("Add " + itemConfig.propName);
  if (eng::Text* t = coinCost.get()) t->setText(std::to_string(itemConfig.coinPrice));
  if (eng::Text* t = getAmountTxt.get()) t->setText("+" + std::to_string(itemConfig.getAmount));
  if (eng::Text* t = desc.get()) t->setText(itemConfig.propDesc);
  if (eng::Image* image = icon.get(); image && hasConfig_)
    eng::Tasks::Start(LoadPropIcon(image, mPropType), image, "BuyPropPanel icon");
}

void BuyPropPanel::OnAdBuyClick() {
  if (!hasConfig_) return;  // nothing to sell (logged on opening)
  eng::Ref<BuyPropPanel> self(this);
  // Type and amount are copied now because the ad reports back later, when the panel may be closed
  // or showing another prop. The player gets what was on offer at the click.
  const PropType type = mPropType;
  const int32_t amount = itemConfig.getAmount;
  GameSceneHooks::RewardedAd(
      [self, type, amount](bool success) {
        if (!success) {
          ToastComponent::Toast(std::string(Constant::Toast::AdFailMsg));
          return;
        }
        // Credited before the panel is looked at, so the reward does not depend on the panel still
        // being there. Only the closing needs a panel that exists and is active.
        ArchiveDataHelper::UpdatePropCount(type, amount, true);
        ArchiveComponent::Save();  // a credited reward is kept at once
        if (BuyPropPanel* panel = self.get(); panel && panel->node()->activeInHierarchy()) panel->Close();
      },
      kAdDescPrefix + itemConfig.propName);
}

void BuyPropPanel::OnCoinBuyClick() {
  if (!hasConfig_) return;
  // Having exactly the price is enough: at a price of 100, 100 coins buy the prop and leave 0,
  // while 99 bring up the toast and change nothing.
  if (ArchiveDataHelper::Coin() < itemConfig.coinPrice) {
    ToastComponent::Toast(kNotEnoughCoinsMsg);
    return;
  }
  // The price is taken by adding a negative amount. This must stay behind the balance check above,
  // which is what keeps a purchase from costing more than the player has.
  ArchiveDataHelper::AddCoins(-itemConfig.coinPrice, true);
  ArchiveDataHelper::UpdatePropCount(mPropType, itemConfig.getAmount, true);
  ArchiveComponent::Save();  // a purchase is kept at once, coins and props together
  Close();
}
