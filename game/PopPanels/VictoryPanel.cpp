// The victory panel's layout.
#include "PopPanels/VictoryPanel.h"

#include <string>

#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "BaseComponents/UIAdapt/SafeAreaAdapter.h"
#include "PopPanels/GetChipsPanel.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace {

// Serves as the text and sparkle colour and as the fill of pictures that have no sprite yet.
constexpr eng::Color kGold = eng::Color::FromRgb(0xFFC107);
constexpr eng::Color kGoldOutline = eng::Color::FromRgb(0x8D5A00);

eng::Node* Child(eng::Node* parent, const std::string& name, eng::Vec2 size, eng::Vec2 position = {}) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetCentered(size, position);
  return n;
}

// A decorative picture that lets touches through. With a null uiSprite it is a plain coloured
// shape, which the reward and skin icons use until their own sprite is loaded.
eng::Image* Picture(eng::Node* parent, const std::string& name, eng::Vec2 size, eng::Vec2 position,
                    const char* uiSprite, eng::Color fallback) {
  eng::Image* image = PanelKit::AddImage(Child(parent, name, size, position));
  image->setRaycastTarget(false);
  if (uiSprite) PanelKit::UseSprite(image, uiSprite, fallback, true);
  else image->setColor(fallback);
  return image;
}

// The name is taken by value because the coroutine can outlive the call that started it; a
// reference could dangle after the wait. The image is checked again for the same reason.
eng::Task<void> LoadRewardIcon(eng::Ref<eng::Image> image, std::string name) {
  auto sprite = co_await SpriteAtlasComponent::GetSprite(SpriteAtlasName::RewardIcons, name);
  if (eng::Image* target = image.get(); target && sprite) {
    target->setSprite(sprite);
    target->setColor(eng::Color::White());
  }
}

// A golden sparkle burst behind a reward.
eng::Node* Sparkles(eng::Node* parent, eng::Color colour) {
  eng::Node* n = Child(parent, "RewardEffect", {10, 10}, {0, 30});
  auto* ps = n->AddComponent<eng::ParticleSystem>();
  // Nothing plays when the node appears; PlayAnimation sets the burst off just before the reward
  // boxes grow.
  ps->playOnAwake = false;
  ps->useUnscaledTime = true;
  ps->duration = 0.4f;
  // All 16 particles leave at time 0, and the spread of 360 sends them out in every direction.
  ps->bursts = {{0, 16}};
  ps->startLifetime = {0.5f, 0.9f};
  ps->startSpeed = {120, 320};
  ps->startSize = {16, 30};
  ps->spread = 360;
  ps->radius = 30;
  ps->startColor = colour;
  ps->sizeOverLifetimeEnd = 0.2f;
  ps->setRaycastTarget(false);
  return n;
}

// A reward box: the currency's icon, its "+N" and its sparkles.
eng::Node* RewardBox(eng::Node* parent, const char* name, const char* iconName, eng::Vec2 position, eng::Text** text,
                     eng::Node** effect) {
  // Returns the box and hands its text and sparkles back through the two pointers, which must not
  // be null. The sparkles are made between background and icon, so they are drawn over the one and
  // behind the other.
  eng::Node* box = Child(parent, name, {320, 240}, position);
  Picture(box, "Bg", {320, 240}, {}, "Panel_Inner", eng::Color::FromRgb(0xFFF8E1));
  *effect = Sparkles(box, kGold);
  // A golden square until LoadRewardIcon replaces it; without an atlas component it stays that
  // way.
  eng::Image* icon = Picture(box, "Icon", {120, 120}, {0, 35}, nullptr, kGold);
  if (SpriteAtlasComponent::Instance)
    eng::Tasks::Start(LoadRewardIcon(icon, iconName), icon, std::string("Victory icon ") + iconName);
  *text = PanelKit::AddLabel(box, "Text", "+0", 64, kGold, true);
  (*text)->node()->rect().SetCentered({300, 80}, {0, -70});
  (*text)->setOutline(true, kGoldOutline, 4);
  return box;
}

// One row of the progress card: icon, name, bar and "3/5".
eng::Node* ProgressRow(eng::Node* parent, const char* name, const char* label, float y, eng::Image** icon,
                       eng::Image** fill, eng::Text** text) {
  // Returns the row and fills the three output pointers, none of which may be null. Build stores
  // them as the icon, bar and text that the animation code works on.
  eng::Node* row = Child(parent, name, {800, 130}, {0, y});
  // Lets the whole row fade as one; ResetDisplay sets its alpha to 0 and FadeIn raises it.
  row->AddComponent<eng::CanvasGroup>();
  *icon = Picture(row, "Icon", {110, 110}, {-330, 0}, nullptr, eng::Color::FromRgb(0xB0BEC5));
  eng::Text* title = PanelKit::AddLabel(row, "Name", label, 40, PanelKit::kTextDark, true, eng::TextAnchor::MiddleLeft);
  // Name and progress text share a line and their boxes overlap from x 80 to 160, but one is
  // aligned left and the other right, which keeps short texts apart.
  title->node()->rect().SetCentered({400, 50}, {-40, 32});
  Picture(row, "BarBg", {560, 40}, {100, -25}, "Progress_Bg", eng::Color::FromRgb(0xCFD8DC));
  // Eight units smaller than its background each way, which leaves a rim of 4 all round. The
  // Filled type with a horizontal method is what makes the fill amount show as the bar's length.
  eng::Node* fillNode = Child(row, "Bar", {552, 32}, {100, -25});
  *fill = PanelKit::AddImage(fillNode);
  (*fill)->setRaycastTarget(false);
  (*fill)->setType(eng::Image::Type::Filled);
  (*fill)->setFillMethod(eng::Image::FillMethod::Horizontal);
  (*fill)->setColor(eng::Color::FromRgb(0xFFB300));
  *text = PanelKit::AddLabel(row, "Progress", "0/0", 40, PanelKit::kTextDark, true, eng::TextAnchor::MiddleRight);
  (*text)->node()->rect().SetCentered({300, 50}, {230, 32});
  return row;
}

// The headline group, moved and scaled as one node. It is built at kTopStartY, where ResetDisplay
// also puts it back before each showing. Rays come first and the ribbon last, so the stars stand
// between them.
eng::Node* Top(eng::Node* content) {
  eng::Node* top = Child(content, "Top", {900, 420}, {0, VictoryPanel::kTopStartY});
  Picture(top, "Rays", {700, 700}, {0, 40}, "Effect_Rays", eng::Color(1, 0.86f, 0.35f, 0.5f));
  Picture(top, "StarL", {140, 140}, {-210, 110}, "Star_Filled", kGold);
  Picture(top, "StarR", {140, 140}, {210, 110}, "Star_Filled", kGold);
  Picture(top, "StarM", {190, 190}, {0, 150}, "Star_Filled", kGold);
  eng::Image* ribbon = Picture(top, "Ribbon", {820, 190}, {0, -60}, "Panel_Ribbon", eng::Color::FromRgb(0xFFA000));
  // A child of the ribbon, so the title keeps its place on it.
  eng::Text* title = PanelKit::AddLabel(ribbon->node(), "Title", "Victory!", 110, eng::Color::White(), true);
  title->node()->rect().SetStretched(20, 0, 20, 10);
  title->setOutline(true, eng::Color::FromRgb(0x8D5A00), 5);
  return top;
}

}  // namespace

void VictoryPanel::RegisterTemplate() { PanelTemplates::Register("VictoryPanel", &VictoryPanel::Build); }

eng::Node* VictoryPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "VictoryPanel");
  PanelKit::AddBackdrop(panel);
  // Everything that must keep clear of screen cut-outs goes under this node. The backdrop and the
  // confetti hang on the panel itself and are not held to the safe area.
  eng::Node* content = eng::Node::Create("Content", panel);
  content->rect().SetStretched();
  content->AddComponent<SafeAreaAdapter>();

  eng::Node* top = Top(content);

  eng::Node* card = Child(content, "Progress", {880, 460}, {0, 120});
  // Made before the background so that it lies behind it; being 60 larger both ways, it shows 30
  // on each side, shifted down by 8.
  Picture(card, "Shadow", {940, 520}, {0, -8}, "Panel_Shadow", eng::Color(0, 0, 0, 0.18f));
  Picture(card, "Bg", {880, 460}, {}, "Panel_Bg", eng::Color::White());
  // Left unset here: the ProgressRow calls fill them all before they are read.
  eng::Image *icon1, *icon2, *icon3, *fill1, *fill2, *fill3;
  eng::Text *text1, *text2, *text3;
  // Rows 130 high stand 140 apart, leaving gaps of 10; together they reach from 205 to -205 inside
  // the card's 230 to -230.
  eng::Node* row1 = ProgressRow(card, "Item1", "New tube", 140, &icon1, &fill1, &text1);
  eng::Node* row2 = ProgressRow(card, "Item2", "New wallpaper", 0, &icon2, &fill2, &text2);
  eng::Node* row3 = ProgressRow(card, "Item3", "New balls", -140, &icon3, &fill3, &text3);

  eng::Text *coins, *chips;
  eng::Node *coinFx, *chipFx;
  // Boxes 320 wide centred at -200 and 200 leave a gap of 80 in the middle.
  eng::Node* coinBox = RewardBox(content, "ExtraCoins", "Coin", {-200, -260}, &coins, &coinFx);
  eng::Node* chipBox = RewardBox(content, "ExtraChips", "Chip", {200, -260}, &chips, &chipFx);

  // The claim button and its factor pill share this parent, so scaling the one node brings both
  // in.
  eng::Node* buttonRow = Child(content, "Buttons", {700, 200}, {0, -540});
  ScaleButton* claim =
      PanelKit::AddButton(buttonRow, "AdClaimBtn", "Claim", PanelKit::ButtonStyle::Ad, {600, 160}, {0, 0});
  // Sits on the button's upper right corner, reaching 50 past its right edge and 40 above its top.
  // It ignores touches, so a tap on it still goes to the button.
  eng::Node* pill = Child(claim->node(), "Factor", {160, 88}, {270, 76});
  PanelKit::UseSprite(PanelKit::AddImage(pill), "Pill_Red", eng::Color::FromRgb(0xE53935), true);
  pill->GetComponent<eng::Image>()->setRaycastTarget(false);
  eng::Text* factor = PanelKit::AddLabel(pill, "FactorText", "X1", 58, eng::Color::White(), true);
  factor->setOutline(true, eng::Color::FromRgb(0x8E1B18), 3);

  // A frame of its own for the close button, apart from the Buttons row, because that button
  // appears later than the rest.
  eng::Node* corner = Child(content, "CloseCorner", {960, 1700});
  ScaleButton* close = PanelKit::AddCloseButton(corner);
  // Built after the content, so the confetti falls in front of it.
  eng::Node* confetti = GetChipsPanel::BuildConfetti(panel);

  // Added once the tree is complete; the references below have to be in place before the panel is
  // created and entered.
  auto* self = panel->AddComponent<VictoryPanel>();
  self->m_CloseBtn = close;
  self->destTransfrom = content;
  self->top = top;
  self->progressCard = card;
  self->confetti = confetti;
  // Item1 is the tube, item2 the wallpaper and item3 the balls. The code that sets texts, bars and
  // icons relies on this numbering, so a changed row order must be carried through there too.
  self->item1 = row1;
  self->item2 = row2;
  self->item3 = row3;
  self->item1Icon = icon1;
  self->item2Icon = icon2;
  self->item3Icon = icon3;
  self->progress1 = fill1;
  self->progress2 = fill2;
  self->progress3 = fill3;
  self->progress1Txt = text1;
  self->progress2Txt = text2;
  self->progress3Txt = text3;
  self->extraCoins = coinBox;
  self->coinText = coins;
  self->coinRewardEffect = coinFx;
  self->extraChips = chipBox;
  self->chipText = chips;
  self->chipRewardEffect = chipFx;
  self->buttons = buttonRow;
  self->adClaimBtn = claim;
  self->factorText = factor;
  return panel;
}
