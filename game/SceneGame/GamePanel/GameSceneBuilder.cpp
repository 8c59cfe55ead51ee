/*
 * Builds the node tree of the game scene in one straight pass. Small helpers make and place nodes,
 * while Build nests them, adds the components and hands each component its references. The panel
 * node is switched off while it is filled and switched on once its fields are set, so its
 * components do not run half wired. GameSceneHooks can take over the currency and exchange
 * elements and add reward parts. GameManager comes last because it needs the finished panel.
 */
#include "SceneGame/GamePanel/GameSceneBuilder.h"

#include "Autoplay/Autoplay.h"
#include "BaseComponents/Panel/CanvasLayer.h"
#include "BaseComponents/UIAdapt/UIAdapter.h"
#include "BaseComponents/Setting/Motion.h"
#include "Launcher/LaunchOptions.h"
#include "Push/PushManager.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "SceneGame/GameLogic/TubeEffectPool.h"
#include "SceneGame/GamePanel/GamePanel.h"
#include "SceneGame/GamePanel/NoWayOutNotice.h"
#include "SceneGame/GamePanel/TubesHolder.h"
#include "SceneGame/GamePanel/Wallpaper.h"
#include "SceneHome/HomeSceneBuilder.h"
#include "UIElements/CurrencyElement.h"
#include "UIElements/ExchangeElement.h"
#include "UIElements/PanelKit.h"
#include "UIElements/PropButton.h"
#include "UIElements/ScaleButton.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Also the content's top inset and the base for the offsets of what hangs on the bar, so changing
// it moves the bar, the board area and the buttons together.
constexpr float kTopBarHeight = 180;
// The board leaves this much free at its lower end, so the prop bar and the lowest tube row do not
// share space.
constexpr float kPropBarHeight = 240;
constexpr float kLevelLabelHeight = 110;

eng::Node* Stretched(const char* name, eng::Node* parent) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetStretched();
  return n;
}

// A node pinned to the top (anchorY 1) or bottom (0) edge of its parent, full width.
eng::Node* Band(const char* name, eng::Node* parent, float anchorY, float height, float offsetY) {
  // Pivot and anchor share the same y, so the height grows inwards from the edge. The level label,
  // anchored at 1 with height 110 and offset -20, covers 20 to 130 below the top of its parent.
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().setAnchors({0, anchorY}, {1, anchorY});
  n->rect().setPivot({0.5f, anchorY});
  n->rect().setSizeDelta({0, height});
  n->rect().setAnchoredPosition({0, offsetY});
  return n;
}

// A child of the top bar, placed from the bar's lower edge: the bar grows upwards into the notch,
// and what it holds stays where it is under the notch.
void PinToBarBottom(eng::Node* n, eng::Vec2 size, eng::Vec2 fromBottomCentre) {
  // The pivot is the node's centre, so the offset names where that centre goes. A negative y puts
  // it below the bar, over the content.
  n->rect().setAnchors({0.5f, 0}, {0.5f, 0});
  n->rect().setPivot({0.5f, 0.5f});
  n->rect().setSizeDelta(size);
  n->rect().setAnchoredPosition(fromBottomCentre);
}

// Either iconSprite or glyph must be given: with a null iconSprite the glyph is drawn as text.
ScaleButton* RoundButton(eng::Node* parent, const char* name, const char* iconSprite, const char* glyph,
                         eng::Vec2 position) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetCentered({110, 110}, position);
  PanelKit::UseSprite(PanelKit::AddImage(n), "Btn_RoundSmall", eng::Color::FromRgb(0x4FC3F7));
  auto* button = n->AddComponent<ScaleButton>();
  if (iconSprite) {
    eng::Node* icon = eng::Node::Create("Icon", n);
    icon->rect().SetCentered({70, 70});
    eng::Image* img = PanelKit::AddImage(icon);
    // Neither icon nor glyph takes touches, so a tap lands on the round image of the node that
    // carries the ScaleButton.
    img->setRaycastTarget(false);
    PanelKit::UseSprite(img, iconSprite, eng::Color::White());
  } else {
    PanelKit::AddLabel(n, "Text", glyph, 60, eng::Color::White(), true)->setRaycastTarget(false);
  }
  return button;
}

eng::Node* FlightObject(eng::Node* parent, const char* name, eng::Vec2 position) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetCentered({300, 200}, position);
  eng::Node* icons = eng::Node::Create("Icons", n);
  icons->rect().SetCentered({85, 88});
  // The group sits on Icons and not on the whole object, so fading the icons leaves the amount
  // label, a sibling, untouched.
  icons->AddComponent<eng::CanvasGroup>();
  eng::Node* icon = eng::Node::Create("Icon", icons);
  icon->rect().SetCentered({85, 88});
  icon->AddComponent<eng::Image>()->setRaycastTarget(false);
  eng::Text* amount = PanelKit::AddLabel(n, "Amount", "+0", 64, eng::Color::White(), true);
  amount->setOutline(true, eng::Color::FromRgb(0x37474F), 3);
  amount->node()->rect().SetCentered({300, 90}, {0, -90});
  n->SetActive(false);
  return n;
}

// With a null text no label is made, and textSize and textColor have no effect.
eng::Node* Banner(eng::Node* parent, const char* name, const char* sprite, eng::Vec2 size, const char* text,
                  float textSize, eng::Color textColor) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetCentered(size, {0, 80});
  eng::Node* part = eng::Node::Create("Ribbon", n);
  part->rect().SetCentered(size);
  eng::Image* img = PanelKit::AddImage(part);
  img->setRaycastTarget(false);
  PanelKit::UseSprite(img, sprite, eng::Color::FromRgb(0x29B6F6));
  if (text) {
    eng::Text* label = PanelKit::AddLabel(part, "Text", text, textSize, textColor, true);
    label->setOutline(true, eng::Color::FromRgb(0x5D4037), 4);
    label->setRaycastTarget(false);
  }
  // Above the tubes, which draw on their own canvases.
  auto* cv = n->AddComponent<eng::Canvas>();
  // Tubes sort on the same layer by their board index and the no-way-out banner uses 150, so 200
  // puts this banner over both.
  cv->setOverrideSorting(true);
  cv->setSortingLayerName("Game");
  cv->setSortingOrder(200);
  n->SetActive(false);
  return n;
}
// The chip notice: a pool of banners that wait above the top edge, in line with the exchange
// element, and slide down to it over the board.
void BuildChipNotice(eng::Node* canvas) {
  eng::Node* n = Stretched("PushManager", canvas);
  n->AddComponent<CanvasLayer>()->SetCanvas(SortingLayer::Effect, 20);
  auto* push = n->AddComponent<PushManager>();
  if (eng::Node* item = push->item.get()) {
    // Anchored at the top edge with its pivot at the bottom, the item rests with its lower edge 40
    // units above the screen. The x of 260 is the one the exchange slot uses in the top bar.
    item->rect().setAnchors({0.5f, 1}, {0.5f, 1});
    item->rect().setPivot({0.5f, 0});
    item->rect().setAnchoredPosition({260, 40});
  }
}
}  // namespace

// Siblings created later draw over earlier ones, so the order of the calls is also the stacking:
// wallpaper, panel, effects, flyers, chip notice. Moving a block can hide what it draws.
void GameSceneBuilder::Build(eng::Scene& scene) {
  Motion::Apply();
  eng::Node* canvas = Stretched("GameCanvas", scene.root());
  eng::Node* wallpaper = Stretched("Wallpaper", canvas);
  // Wallpaper picks up this same Image in its Awake. The plain colour shows until the theme's
  // sprite arrives, and stays if none does.
  wallpaper->AddComponent<eng::Image>()->setColor(eng::Color::FromRgb(0x0D3B66));
  wallpaper->AddComponent<Wallpaper>();

  eng::Node* panelNode = Stretched("GamePanel", canvas);
  // Switched off until its children and references are complete; it goes on again near the end of
  // Build.
  panelNode->SetActive(false);

  // The top bar reaches into the notch and the board's content ends above the system bar: the
  // panel's adapter sizes the bars from the safe area when the scene starts.
  eng::Node* topBar = Band("TopBar", panelNode, 1, kTopBarHeight, 0);
  eng::Node* content = Stretched("Content", panelNode);
  content->rect().SetStretched(0, 0, 0, kTopBarHeight);
  // Starts with no height, so it takes no room until the adapter sizes it.
  eng::Node* bottomBar = Band("BottomBar", panelNode, 0, 0, 0);
  auto* adapter = panelNode->AddComponent<UIAdapter>();
  adapter->topBar = topBar;
  adapter->contentArea = content;
  adapter->bottomBar = bottomBar;

  eng::Node* currencySlot = eng::Node::Create("CurrencyElement", topBar);
  PinToBarBottom(currencySlot, {300, 200}, {-360, kTopBarHeight / 2 - 10});
  eng::Node* exchangeSlot = eng::Node::Create("ExchangeElement", topBar);
  PinToBarBottom(exchangeSlot, {300, 160}, {260, kTopBarHeight / 2 - 10});
  // The empty positions do not matter: PinToBarBottom replaces anchors and offset just below.
  ScaleButton* homeBtn = RoundButton(topBar, "HomeBtn", nullptr, "\u2302", {});
  ScaleButton* skinBtn = RoundButton(topBar, "SkinBtn", "Icon_Skin", nullptr, {});
  ScaleButton* settingBtn = RoundButton(topBar, "SettingBtn", "Icon_Settings", nullptr, {});
  // 180 / 2 - 185 = -95, so these buttons are centred 95 below the bar's lower edge and cover 40
  // to 150 below it, beside the level label. The outer two end at x = 525 either side, 15 short of
  // the edge of a 1080-wide canvas.
  PinToBarBottom(homeBtn->node(), {110, 110}, {-470, kTopBarHeight / 2 - 185});
  PinToBarBottom(skinBtn->node(), {110, 110}, {340, kTopBarHeight / 2 - 185});
  PinToBarBottom(settingBtn->node(), {110, 110}, {470, kTopBarHeight / 2 - 185});

  eng::Node* label = Band("LevelLabel", content, 1, kLevelLabelHeight, -20);
  eng::Text* levelTxt = PanelKit::AddLabel(label, "Text", "Level 1", 64, eng::Color::White(), true);
  levelTxt->node()->rect().SetStretched();
  levelTxt->setOutline(true, eng::Color::FromRgb(0x263238), 3);

  eng::Node* board = eng::Node::Create("TubesHolder", content);
  board->rect().setAnchors({0.5f, 0}, {0.5f, 1});
  board->rect().setPivot({0.5f, 0.5f});
  // Space kept above the board: the label's 110 and 40 more, 150 in total.
  const float top = kLevelLabelHeight + 40;
  // The anchors span the content's height, so a negative delta shortens the board by 150 + 240 =
  // 390. The centre then moves up by (240 - 150) / 2 = 45 to even out the unequal margins. With a
  // content height of 1740 the board is 1350 high and runs from 240 above the bottom to 150 below
  // the top.
  board->rect().setSizeDelta({900, -(top + kPropBarHeight)});
  board->rect().setAnchoredPosition({0, (kPropBarHeight - top) / 2});
  auto* holder = board->AddComponent<TubesHolder>();
  // The holder compares this node with the sender of each adaptation event; without it the rows
  // would not be spaced again when the safe area changes the panel.
  holder->panelNode = panelNode;

  eng::Node* propBar = Band("PropBar", content, 0, kPropBarHeight, 0);
  std::vector<eng::Ref<PropButton>> props;
  const PropType types[4] = {PropType::Replay, PropType::Undo, PropType::Hint, PropType::AddEmptyTube};
  // Centres at x = -345, -115, 115 and 345, symmetric about the middle, in the order of types from
  // left to right.
  for (int i = 0; i < 4; ++i) props.emplace_back(PropButton::Create(propBar, types[i], {-345.0f + 230.0f * i, 10}));

  eng::Node* start = Banner(content, "Start", "Banner_Start", {960, 220}, "Level 1", 80, eng::Color::White());
  // The bravo art carries its own lettering.
  eng::Node* bravo = Banner(content, "Bravo", "Banner_Bravo", {860, 300}, nullptr, 0, eng::Color::White());

  eng::Node* extra = Stretched("ExtraRewards", content);
  eng::Node* flyCoins = FlightObject(extra, "FlyCoins", {-200, 0});
  eng::Node* flyChips = FlightObject(extra, "FlyChips", {200, 0});
  // The container is off as well as the two flight objects in it, so showing one takes both
  // switches.
  extra->SetActive(false);

  // Has to follow the prop buttons, because it puts a ring behind each of them using the button's
  // position and sibling index. The result can be dropped: the component stays on the panel node.
  NoWayOutNotice::Build(panelNode, content, props);

  auto* panel = panelNode->AddComponent<GamePanel>();
  panel->skinBtn = skinBtn;
  panel->settingBtn = settingBtn;
  panel->homeBtn = homeBtn;
  panel->levelIdTxt = levelTxt;
  panel->tubeHolder = holder;
  panel->start = start;
  panel->bravo = bravo;
  panel->ExtraRewards = extra;
  panel->FlyCoins = flyCoins;
  panel->FlyChips = flyChips;
  panel->propButtons = props;

  eng::Node* effects = Stretched("Effects", canvas);
  effects->AddComponent<TubeEffectPool>();
  eng::Node* flyers = Stretched("Flyers", canvas);
  BuildChipNotice(canvas);

  // Filled by position. The nine values are all node pointers, so two swapped entries would still
  // compile; keep the order of the struct's fields.
  GameSceneNodes nodes{canvas, panelNode, topBar, currencySlot, exchangeSlot, extra, flyCoins, flyChips, flyers};
  // A hook replaces the standard elements instead of adding to them, so with a hook set the slots
  // hold whatever it puts there.
  if (GameSceneHooks::BuildHudParts) {
    GameSceneHooks::BuildHudParts(nodes);
  } else {
    CurrencyElement::Build(currencySlot);
    ExchangeElement::Build(exchangeSlot);
  }
  // The slots stand for the elements until (or unless) the wallet's elements are in them.
  panel->currencyElement = currencySlot;
  panel->exchangeElement = exchangeSlot;
  // The panel is still inactive here, so the search has to include inactive nodes. When nothing is
  // found, the slot stays as the element and currencyComponent is left unset.
  if (auto* c = currencySlot->GetComponentInChildren<CurrencyElement>(true)) {
    panel->currencyElement = c->node();
    panel->currencyComponent = c;
  }
  if (auto* e = exchangeSlot->GetComponentInChildren<ExchangeElement>(true)) {
    panel->exchangeElement = e->node();
    panel->exchangeComponent = e;
  }
  // Optional and without a fallback. It runs before the panel goes active, so the parts it adds
  // are there from the start.
  if (GameSceneHooks::BuildRewardParts) GameSceneHooks::BuildRewardParts(nodes);
  panelNode->SetActive(true);

  eng::Node* gmNode = eng::Node::Create("GameManager", canvas);
  // gamePanel is set after the component is added, so code that runs inside AddComponent cannot
  // count on it.
  auto* gm = gmNode->AddComponent<GameManager>();
  gm->gamePanel = panel;

  // --autoplay N: the built-in player starts with the first level it can see.
  const int autoplay = LaunchOptions::Current().autoplayLevels;
  // Build runs each time the scene is made; the check on begun keeps a later build from starting
  // the run again.
  if (autoplay > 0 && !Autoplay::begun) Autoplay::Begin(autoplay);
}

// Hands over function pointers and builds nothing yet. It has to run before either scene is asked
// for by name.
void GameSceneBuilder::RegisterScenes() {
  eng::SceneManager::RegisterScene("Game", &GameSceneBuilder::Build);
  eng::SceneManager::RegisterScene("Home", &HomeSceneBuilder::Build);
}
