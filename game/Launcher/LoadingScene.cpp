/*
 * Builds the first scene entirely in code. The services are added first, then the UI root with the
 * panel roots, and last the loading screen, whose Launcher is handed pointers to the widgets it
 * animates. The recovery window is not built along with them: the launcher receives a callback
 * that creates it at the first failure and fills in the remaining pointers.
 */
#include "Launcher/LoadingScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelRoots.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Configs/TestConfig.h"
#include "Launcher/LaunchOptions.h"
#include "Launcher/Launcher.h"
#include "Network/AppNetworkManager.h"
#include "Network/WebRequestHelper.h"
#include "Services/AdsManager.h"
#include "Services/AttributionManager.h"
#include "UIElements/LoadingBalls.h"
#include "UIElements/LoadingText.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "UIElements/TMPCircleText.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DebugConsole.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The package is not open while the loading screen first shows, so its dots are drawn here: a
// glossy ball of the given colour with a soft highlight and an anti-aliased rim.
std::shared_ptr<eng::Sprite> MakeBallSprite(eng::Color c) {
  constexpr int kSize = 64;
  std::vector<uint8_t> px(kSize * kSize * 4);
  // A radius of 31 in a 64 pixel square leaves a pixel free all round for the soft rim.
  const float r = kSize / 2.0f - 1;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Measured from the pixel's centre, which keeps the ball symmetric: x runs from -31.5 to
      // 31.5.
      float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      // The rim fades over one pixel: alpha is 1 at a distance of 30.5, 0.5 at 31 and 0 from 31.5
      // outwards.
      float alpha = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      // Lighter towards the top-left, darker at the rim.
      float hx = dx + r * 0.35f, hy = dy + r * 0.35f;
      // The highlight is strongest 10.85 pixels left of and above the centre and has faded to
      // nothing 21.7 pixels away from that point.
      float highlight = std::max(0.0f, 1.0f - std::sqrt(hx * hx + hy * hy) / (r * 0.7f));
      // Falls with the square of the distance, from 1 at the centre to 0.65 at the rim.
      float shade = 1.0f - 0.35f * (d / r) * (d / r);
      auto ch = [&](float v) {
        // Darkens the channel first, then moves it up to 60 percent of the way to white. A channel
        // of 0.5 with full shade and full highlight becomes 0.8.
        float out = v * shade + (1 - v * shade) * highlight * 0.6f;
        return static_cast<uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255);
      };
      uint8_t* p = &px[(y * kSize + x) * 4];
      p[0] = ch(c.r);
      p[1] = ch(c.g);
      p[2] = ch(c.b);
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->name = "LoadingBall";
  sprite->texture = std::make_shared<eng::Texture>(kSize, kSize, std::move(px), "LoadingBall");
  sprite->rect = {0, 0, kSize, kSize};
  // 64 pixels at 64/44 pixels per unit measure 44 units, the size of the dots on the loading
  // screen.
  sprite->pixelsPerUnit = kSize / 44.0f;
  return sprite;
}

constexpr eng::Color kBackdrop = eng::Color::FromRgb(0x0D3B66);
constexpr eng::Color kTrack = eng::Color::FromRgb(0x0A2A4A);
constexpr eng::Color kFill = eng::Color::FromRgb(0x29B6F6);

// The services, on one object that survives every scene load. The event bus comes first so that
// it dispatches before anything else updates.
void AddServices(eng::Node* base) {
  auto* settings = base->AddComponent<BaseComponent>();
  // Debug unless the command line asked for release.
  settings->m_RunMode = LaunchOptions::Current().releaseMode ? RunMode::Release : RunMode::Debug;
  base->AddComponent<EventComponent>();
  base->AddComponent<TestConfig>();
  base->AddComponent<ResourceComponent>();
  base->AddComponent<ConfigComponent>();
  base->AddComponent<ArchiveComponent>();
  base->AddComponent<AudioComponent>();
  base->AddComponent<SpriteAtlasComponent>();
  base->AddComponent<WebRequestHelper>();
  base->AddComponent<AppNetworkManager>();
  base->AddComponent<AttributionManager>();
  base->AddComponent<AdsManager>();
}

eng::Text* AddText(eng::Node* parent, const char* name, const std::string& text, float size, bool bold,
                   eng::Vec2 pos, eng::Color color = eng::Color::White()) {
  eng::Text* t = PanelKit::AddLabel(parent, name, text, size, color, bold);
  // The box is 1000 units wide and 1.6 times the font size high, so the title at 150 gets a height
  // of 240.
  t->node()->rect().SetCentered({1000, size * 1.6f}, pos);
  return t;
}

// Called by the launcher when it first needs the window. It has to fill in each of the recovery
// pointers, because ShowRecovery uses them without testing them one by one.
void BuildRecovery(Launcher* launcher) {
  eng::Node* screen = launcher->node();
  eng::Node* root = eng::Node::Create("Recovery", screen);
  root->rect().SetStretched();
  PanelKit::AddBackdrop(root)->setColor(eng::Color(0, 0, 0, 0.6f));
  eng::Node* window = PanelKit::AddWindow(root, {900, 760}, "Oops", eng::Color::FromRgb(0xFB8C00));
  launcher->recoveryTitle = window->FindDeep("Title") ? window->FindDeep("Title")->GetComponent<eng::Text>() : nullptr;
  eng::Text* msg = PanelKit::AddLabel(window, "Message", "", PanelKit::kBodySize, PanelKit::kTextDark);
  msg->setWrap(true);
  msg->node()->rect().SetCentered({780, 300}, {0, 80});
  launcher->recoveryMessage = msg;
  // Without a title label both pointers lead to the message. ShowRecovery writes the title first
  // and the message second, so the message is what remains visible.
  if (!launcher->recoveryTitle) launcher->recoveryTitle = msg;

  ScaleButton* over = PanelKit::AddButton(window, "StartOverBtn", "Start over", PanelKit::ButtonStyle::Primary,
                                          {360, 130}, {-200, -230});
  // Same position as the start-over button on purpose: ShowRecovery switches each of them on or
  // off, and the launcher never offers both.
  ScaleButton* retry = PanelKit::AddButton(window, "RetryBtn", "Try again", PanelKit::ButtonStyle::Primary,
                                           {360, 130}, {-200, -230});
  ScaleButton* quit = PanelKit::AddButton(window, "QuitBtn", "Quit", PanelKit::ButtonStyle::Secondary, {360, 130},
                                          {200, -230});
  // The handlers hold a Ref and test it, so a click that arrives after the launcher is gone does
  // nothing.
  eng::Ref<Launcher> l(launcher);
  Utils::AddClickEvent(over, [l] { if (l) l->OnStartOver(); });
  Utils::AddClickEvent(retry, [l] { if (l) l->OnRetry(); });
  Utils::AddClickEvent(quit, [l] { if (l) l->OnQuit(); });
  launcher->startOverButton = over->node();
  launcher->retryButton = retry->node();
  launcher->quitButton = quit->node();
  launcher->recoveryRoot = root;
  // Hidden until ShowRecovery has written its texts and switches it on.
  root->SetActive(false);
}

void BuildLoadingScreen(eng::Node* parent) {
  eng::Node* screen = eng::Node::Create("LoadingScreen", parent);
  screen->rect().SetStretched();
  PanelKit::AddImage(screen)->setColor(kBackdrop);

  // The name arches over the tagline.
  eng::Text* title = AddText(screen, "Title", "Tulvanor", 150, true, {0, 360});
  title->node()->AddComponent<TMPCircleText>()->radius = 2000;
  AddText(screen, "Tagline", "Sort the balls, one colour a tube", 40, false, {0, 230}, eng::Color(1, 1, 1, 0.8f));

  eng::Node* dots = eng::Node::Create("LoadingBalls", screen);
  dots->rect().SetCentered({240, 60}, {0, -120});
  const eng::Color dotColors[4] = {eng::Color::FromRgb(0xE53935), eng::Color::FromRgb(0xFDD835),
                                   eng::Color::FromRgb(0x7CB342), eng::Color::FromRgb(0x29B6F6)};
  for (int i = 0; i < 4; ++i) {
    eng::Node* d = eng::Node::Create(fmt::format("Dot{}", i), dots);
    // The centres lie at -90, -30, 30 and 90, which leaves a gap of 16 between dots 44 wide.
    d->rect().SetCentered({44, 44}, {-90.f + 60.f * i, 0});
    PanelKit::AddImage(d)->setSprite(MakeBallSprite(dotColors[i]));
  }
  dots->AddComponent<LoadingBalls>();
  AddText(screen, "LoadingTxt", "Loading", 40, false, {0, -200}, eng::Color(1, 1, 1, 0.8f))
      ->node()
      ->AddComponent<LoadingText>();

  eng::Node* track = eng::Node::Create("ProgressTrack", screen);
  track->rect().SetCentered({760, 36}, {0, -520});
  PanelKit::AddImage(track)->setColor(kTrack);
  eng::Node* fillNode = eng::Node::Create("ProgressFill", track);
  // Covers the whole track at all times. Progress shows through the fill amount, not through the
  // width of the node.
  fillNode->rect().SetStretched();
  eng::Image* fill = PanelKit::AddImage(fillNode);
  fill->setColor(kFill);
  fill->setType(eng::Image::Type::Filled);
  fill->setFillMethod(eng::Image::FillMethod::Horizontal);
  fill->setFillAmount(0);

  // The pointers below must be set before the launcher's Start runs, because Launching begins with
  // a progress update and a null widget is skipped without a message.
  auto* launcher = screen->AddComponent<Launcher>();
  // The starting text matters: UpdateProgress reads the number back from this label to know where
  // to count from.
  launcher->progressTxt = AddText(screen, "ProgressTxt", "0%", 56, true, {0, -600});
  launcher->procedureTxt = AddText(screen, "ProcedureTxt", "", 34, false, {0, -680}, eng::Color(1, 1, 1, 0.7f));
  launcher->progressFill = fill;
  launcher->buildRecovery = [](Launcher& l) { BuildRecovery(&l); };
}

}  // namespace

void BuildLoadingScene(eng::Scene& scene) {
  eng::Node* base = eng::Node::Create("BaseComponent", scene.root());
  base->rect().SetStretched();
  AddServices(base);

  // The panels and toasts live above every scene.
  eng::Node* ui = eng::Node::Create("UIRoot", scene.root());
  // The order here counts: the services come first because the code below already asks for the run
  // mode that AddServices sets.
  ui->rect().SetStretched();
  ui->AddComponent<eng::Canvas>();
  ui->DontDestroyOnLoad();
  BuildPanelRoots(ui);
  // A release run gets no console.
  if (BaseComponent::IsDebugMode()) {
    eng::Node* console = eng::Node::Create("DebugConsole", ui);
    console->rect().SetStretched();
    console->AddComponent<eng::DebugConsole>();
  }

  // Placed under the scene's root and not under the UI root, so the loading screen and its
  // launcher go away with this scene while the panels stay.
  BuildLoadingScreen(scene.root());
}
