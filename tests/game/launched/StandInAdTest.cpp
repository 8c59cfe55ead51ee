// The stand-in ad as a player meets it in the launched game, at two phone aspects: while its
// countdown runs it shows the seconds and no close button; once the ad may be closed the spent
// countdown is gone and the close button is there and works.
#include <cstdlib>

#include "LaunchedGameFixture.h"
#include "Services/AdsManager.h"
#include "engine/sdk/LocalAdOverlay.h"
#include "engine/ui/Button.h"

namespace {

using launched::BootOptions;
using launched::LaunchedGame;

struct Size {
  int w, h;
};

class StandInAd : public LaunchedGame, public ::testing::WithParamInterface<Size> {
 protected:
  static eng::LocalAdOverlay* Showing() {
    for (eng::Scene* scene : {&eng::SceneManager::PersistentScene(), &eng::SceneManager::ActiveScene()})
      if (auto* overlay = scene->root()->GetComponentInChildren<eng::LocalAdOverlay>()) return overlay;
    return nullptr;
  }
  void Shot(const std::string& name) {
    const char* env = std::getenv("TULVANOR_SHOT_DIR");
    const std::string dir = env ? std::string(env) : std::string(TULVANOR_BINARY_DIR) + "/screenshots/ads";
    eng::Screenshots::SetDirectory(dir);
    eng::Screenshots::Request(std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + "_" + name);
    Step();
  }
};

TEST_P(StandInAd, ShowsItsCountdownThenOnlyAWorkingCloseButton) {
  BootOptions o;
  o.width = GetParam().w;
  o.height = GetParam().h;
  Boot(o);
  std::vector<bool> answers;
  // The rewarded unit loads with the network's own latency: asked again each half second.
  int frame = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!Showing() && frame++ % 30 == 0) {
          answers.clear();
          AdsManager::PlayRewardedAds([&](bool ok) { answers.push_back(ok); }, "重玩关卡");
        }
        return Showing() != nullptr;
      },
      1800));
  eng::LocalAdOverlay* ad = Showing();
  RunSeconds(0.5f);
  eng::Node* countdown = ad->node()->Find("Countdown");
  ASSERT_TRUE(countdown);
  EXPECT_TRUE(countdown->activeInHierarchy());
  EXPECT_FALSE(ad->closeButton()->node()->activeInHierarchy()) << "no dead close button";
  Shot("ad_countdown");
  ASSERT_TRUE(RunUntil([ad] { return ad->canClose(); }, 1200));
  Step();
  EXPECT_FALSE(countdown->activeInHierarchy()) << "no empty square where the seconds were";
  EXPECT_TRUE(ad->closeButton()->node()->activeInHierarchy());
  Shot("ad_closable");
  TapNode(ad->closeButton()->node());
  RunSeconds(0.3f);
  EXPECT_EQ(Showing(), nullptr);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(Phones, StandInAd, ::testing::Values(Size{540, 960}, Size{450, 975}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
