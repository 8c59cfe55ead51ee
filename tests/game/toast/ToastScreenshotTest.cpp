// Draws a toast over a pop-up that was opened with its pop-in, headless through the software
// renderer, writes the frames as PNG (build folder, "screenshots/") and checks the picture: the
// backdrop dims the screen, the card is white and the toast sits on top of it. The panel art comes
// from the baked package when one is found (TULVANOR_PACKAGE_ROOT, or the build folder); without
// one the parts draw as plain coloured rectangles.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../panel/PanelFixture.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "engine/assets/PackageManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshots.h"
#include "engine/render/SdlRenderer.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"

namespace {

std::string PackageRoot() {
  if (const char* env = std::getenv("TULVANOR_PACKAGE_ROOT"); env && *env) return env;
  if (std::filesystem::exists(std::string(TULVANOR_BINARY_DIR) + "/DefaultPackage")) return TULVANOR_BINARY_DIR;
  return "";
}

class ToastScreenshot : public CoreFixture {
 protected:
  ToastScreenshot() {
    BaseComponent::SetGameSpeed(1);
    ConfigComponent::ResetAll();
    eng::Screen::Reset();
    auto table = std::make_shared<PanelConfig>();
    table->PanelConfigList = {{"Demo", PanelName::TestPanel, DemoPanel::kBuilderName, PanelLayer::Pop, PanelType::Singleton}};
    ConfigComponent::panelConfig = table;
    DemoPanel::RegisterTemplate();
    auto renderer = eng::SdlRenderer::CreateOffscreen(540, 960);
    if (renderer) {
      render_ = std::make_unique<eng::RenderSystem>(std::move(renderer));
      app_.AddSystem(render_.get());
    }
  }
  ~ToastScreenshot() override {
    if (render_) app_.RemoveSystem(render_.get());
    eng::Tasks::Clear();
    eng::World::Reset();
    render_.reset();
    eng::Screenshots::SetDirectory("");
    eng::PackageManager::Destroy();
    ResourceComponent::package.reset();
    ResourceComponent::SetPackageRoot("");
    ConfigComponent::ResetAll();
    BaseComponent::SetGameSpeed(1);
  }

  // The package and the atlas service, as the launch brings them up; false without a package.
  bool OpenPackage(eng::Node* services) {
    std::string root = PackageRoot();
    if (root.empty()) return false;
    ResourceComponent::SetPackageRoot(root);
    auto* rc = services->AddComponent<ResourceComponent>();
    auto task = eng::Tasks::Start(rc->InitResourcePackage(), rc);
    for (int i = 0; i < 30 && task.IsRunning(); ++i) Step();
    if (!rc->isInitialized) return false;
    services->AddComponent<SpriteAtlasComponent>();
    return true;
  }

  // A canvas point's colour in the last frame.
  static eng::Color At(const eng::Pixels& p, float cx, float cy) {
    eng::Vec2 w = eng::Screen::CanvasToWindow({cx, cy});
    return p.At(static_cast<int>(w.x), static_cast<int>(w.y));
  }

  std::unique_ptr<eng::RenderSystem> render_;
};

TEST_F(ToastScreenshot, AToastOverAPanelThatPoppedIn) {
  ASSERT_NE(render_, nullptr) << "the software renderer did not start";
  eng::Node* ui = eng::Node::Create("UI", Root());
  ui->rect().SetStretched();
  bool art = OpenPackage(eng::Node::Create("Services", Root()));
  BuildPanelRoots(ui);
  // Something bright behind the panel, to see the backdrop dim it.
  eng::Node* wallpaper = eng::Node::Create("Wallpaper", PanelComponent::GetPanelLayer(PanelLayer::Game));
  wallpaper->rect().SetStretched();
  wallpaper->AddComponent<eng::Image>()->setColor(eng::Color::FromRgb(0x29B6F6));
  Step();

  std::string dir = std::string(TULVANOR_BINARY_DIR) + "/screenshots";
  eng::Screenshots::SetDirectory(dir);
  ASSERT_NE(PanelComponent::ShowPanel(PanelName::TestPanel), nullptr);
  Step(9);  // mid pop-in: the card is still growing
  eng::Screenshots::Request("panel_pop_in");
  Step();
  Step(20);  // the pop-in is over
  ToastComponent::Toast("Ad is not ready or available now");
  Step(25);  // the toast has slid into place
  eng::Screenshots::Request("toast_over_panel");
  Step();
  EXPECT_TRUE(std::filesystem::exists(dir + "/toast_over_panel.png"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/panel_pop_in.png"));

  eng::Pixels p = eng::Renderer::CapturePixels();
  ASSERT_GT(p.width, 0);
  eng::Color dimmed = At(p, 20, 1900);
  EXPECT_LT(dimmed.b, 0.35f) << "the backdrop dims the wallpaper (art: " << art << ")";
  EXPECT_GT(dimmed.b, 0.05f) << "but does not hide it";
  eng::Color card = At(p, 150, 1250);
  EXPECT_GT(card.r, 0.9f);
  EXPECT_GT(card.g, 0.9f);
  EXPECT_GT(card.b, 0.9f);
  // The dark toast rests near the bottom of the screen, below the card, not over what it says.
  eng::Color toast = At(p, 160, ToastComponent::REST_HEIGHT);  // left of its text
  EXPECT_LT(toast.r, 0.4f) << "the dark toast lies at the bottom of the screen";
}

}  // namespace
