#include "SceneHome/HomeSceneBuilder.h"

#include "BaseComponents/UIAdapt/SafeAreaAdapter.h"
#include "SceneGame/GamePanel/Wallpaper.h"
#include "SceneHome/HomeScreen.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void HomeSceneBuilder::Build(eng::Scene& scene) {
  eng::Node* canvas = eng::Node::Create("HomeCanvas", scene.root());
  canvas->rect().SetStretched();
  eng::Node* wallpaper = eng::Node::Create("Wallpaper", canvas);
  wallpaper->rect().SetStretched();
  wallpaper->AddComponent<eng::Image>()->setColor(eng::Color::FromRgb(0x0D3B66));
  wallpaper->AddComponent<Wallpaper>();
  // The wallpaper covers the whole screen; everything else stays clear of the notch and system bar.
  eng::Node* safe = SafeAreaAdapter::CreateSafeArea(canvas);

  eng::Node* logo = eng::Node::Create("Logo", safe);
  logo->rect().SetCentered({820, 360}, {0, 380});
  eng::Image* logoImg = PanelKit::AddImage(logo);
  PanelKit::UseSprite(logoImg, "Logo", eng::Color{1, 1, 1, 0});
  eng::Text* name = PanelKit::AddLabel(safe, "Title", "Tulvanor", 120, eng::Color::White(), true);
  name->node()->rect().SetCentered({1000, 180}, {0, 120});
  name->setOutline(true, eng::Color::FromRgb(0x263238), 4);
  eng::Text* level = PanelKit::AddLabel(safe, "Level", "Level 1", 64, eng::Color::White(), true);
  level->node()->rect().SetCentered({800, 100}, {0, -40});
  level->setOutline(true, eng::Color::FromRgb(0x263238), 3);
  ScaleButton* play = PanelKit::AddButton(safe, "PlayBtn", "Play", PanelKit::ButtonStyle::Primary, {520, 170},
                                          {0, -320});

  auto* screen = canvas->AddComponent<HomeScreen>();
  screen->playBtn = play;
  screen->levelTxt = level;
}
