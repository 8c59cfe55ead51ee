// "Reduce motion": the same level played with the switch off and on, by taps through the game's
// own content (real panels, reward flights, bursts), raises the same events in the same order and
// pays the same rewards; with it on the level is over much sooner and no particle is made.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BaseComponents/Setting/Motion.h"
#include "BaseComponents/Setting/SettingComponent.h"
#include "Events/CurrencyChangeEvent.h"
#include "Events/FlyRewardEvent.h"
#include "Events/PropCountChangeEvent.h"
#include "BaseComponents/Panel/PopPanel.h"
#include "Launcher/GameContent.h"
#include "PopPanels/GetChipsPanel.h"
#include "Puzzle/BoardSolver.h"
#include "Utils/Utils.h"
#include "engine/ui/ParticleSystem.h"
#include "support/GameSceneFixture.h"

namespace {

struct PlayRecord {
  std::vector<std::string> events;  // bus events and log lines, in the order they happened
  int32_t coins = 0, chips = 0;
  int32_t levelAfter = 0;
  int frames = 0;  // from the first tap until the next level is playable
  int maxParticles = 0;
  int flyingFrames = 0;        // frames in which a reward flight or an amount was tweened
  int rollingFrames = 0;       // frames in which the chip panel showed a multiplier not on offer
};

bool AnyTweening(eng::Node* n) {
  if (!n) return false;
  if (eng::Tweens::IsTweening(n)) return true;
  for (int i = 0; i < n->childCount(); ++i)
    if (AnyTweening(n->child(i))) return true;
  return false;
}

// Looks at every frame of the level: what flies (the reward flyers' layer, the level-end
// flights) and what the chip panel's multiplier reads.
class MotionWatch : public eng::Behaviour {
 public:
  PlayRecord* rec = nullptr;
  void Update() override {
    eng::Node* root = eng::SceneManager::ActiveScene().root();
    if (!rec || !root) return;
    if (AnyTweening(root->FindDeep("Flyers")) || AnyTweening(root->FindDeep("ExtraRewards"))) ++rec->flyingFrames;
    auto* chips = PanelComponent::GetPanelByName<GetChipsPanel>(PanelName::GetChipsPanel);
    if (chips && PanelComponent::IsPanelShowing(PanelName::GetChipsPanel) &&
        chips->factorText->text() != GetChipsPanel::FactorLabel(chips->randomFactor))
      ++rec->rollingFrames;
  }
};

class ReduceMotionTest : public GameSceneFixture {
 protected:
  // A fresh install: new data folder, services brought up again, the game's content registered.
  void FreshInstall() {
    eng::World::Reset();
    ResetGameWorld();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    char pattern[] = "/tmp/tulvanor-motion-XXXXXX";
    dir_ = mkdtemp(pattern);
    eng::Paths::SetDataDir(dir_);
    AudioComponent::SetClipLoader(
        [](const std::string& location) { return eng::AudioClip::Silent(location, location == "BGM" ? 5.0f : 0.1f); });
    ResourceComponent::SetPackageRoot(TULVANOR_BINARY_DIR);
    BringUpServices();
    RegisterGameContent();
    // The cash-out tour of a first launch is a walk of its own; this level is played without it.
    GameSceneHooks::StartCashoutGuide = nullptr;
    if (services) services->rect().SetStretched();
  }

  void Record(std::vector<std::string>* out) {
    EventComponent::Subscribe(CurrencyChangeEvent::EventId(), EventHandler::Make(out, 1, [out](const GameEvent& e) {
      const auto& c = static_cast<const CurrencyChangeEvent&>(e);
      out->push_back(fmt::format("currency {} {}", static_cast<int>(c.currencyType), c.addValue));
    }));
    EventComponent::Subscribe(FlyRewardEvent::EventId(), EventHandler::Make(out, 2, [out](const GameEvent& e) {
      const auto& c = static_cast<const FlyRewardEvent&>(e);
      out->push_back(fmt::format("fly {} {}", static_cast<int>(c.currencyType), c.addValue));
    }));
    EventComponent::Subscribe(PropCountChangeEvent::EventId(), EventHandler::Make(out, 3, [out](const GameEvent& e) {
      const auto& c = static_cast<const PropCountChangeEvent&>(e);
      out->push_back(fmt::format("prop {} {}", static_cast<int>(c.propType), c.addValue));
    }));
  }

  void TapCentre(eng::Node* node) {
    eng::RectTransform& r = node->rect();
    const eng::Vec2 centre = r.TransformPoint(r.rect().Center());
    eng::Input::InjectPress(centre);
    Step();
    eng::Input::InjectRelease(centre);
    Step();
  }

  static int LiveParticles() {
    int n = 0;
    std::vector<eng::ParticleSystem*> all;
    for (eng::Node* root : {eng::SceneManager::ActiveScene().root()})
      if (root) root->GetComponentsInChildren<eng::ParticleSystem>(all, true);
    for (auto* p : all) n += p->particleCount();
    return n;
  }

  PlayRecord PlayFirstLevel(bool reduceMotion) {
    FreshInstall();
    SettingComponent::SetReduceMotion(reduceMotion);
    // Not the very first chip panel (that one can only be claimed through an advertisement).
    ArchiveDataHelper::SetFirstGetChips(false);
    PlayRecord rec;
    Record(&rec.events);
    eng::Ref<MotionWatch> watch(services->AddComponent<MotionWatch>());
    watch->rec = &rec;
    Utils::SeedRandom(4242);
    eng::LogCapture log;
    LoadGame(false);
    // The terms panel of a first launch pops in; the player closes it with its button.
    EXPECT_TRUE(StepUntil([] { return PanelComponent::IsPanelShowing(PanelName::TermsPanel); }, 3));
    if (auto* terms = PanelComponent::GetPanelByName<PopPanel>(PanelName::TermsPanel))
      if (eng::Button* accept = terms->m_CloseBtn.get()) {
        StepSeconds(0.5f);  // its pop-in
        TapCentre(accept->node());
      }
    StepUntil([] { return GM() && !GM()->IsInitializing; }, 10);
    EXPECT_TRUE(GM());
    if (!GM()) return rec;
    BoardSolver solver;
    const BoardSolver::Result plan = solver.Solve(GM()->Board().GetTubeDatas());
    EXPECT_EQ(plan.status, BoardSolver::Status::Solved);
    GameManager* level = GM();
    for (const BoardSolver::Move& m : plan.moves) {
      const int before = static_cast<int>(eng::Time::frameCount());
      TapTube(m.from);
      StepSeconds(0.25f);
      TapTube(m.to);
      StepUntil([&] { return GM() != level || !GM()->IsPourAnimating(); }, 5);
      rec.frames += static_cast<int>(eng::Time::frameCount()) - before;
      rec.maxParticles = std::max(rec.maxParticles, LiveParticles());
    }
    // The chip tube's panel: the player takes the plain amount with the close button, once it has
    // popped in.
    const int beforePanel = static_cast<int>(eng::Time::frameCount());
    if (StepUntil([] { return PanelComponent::IsPanelShowing(PanelName::GetChipsPanel); }, 5)) {
      auto* chips = PanelComponent::GetPanelByName<PopPanel>(PanelName::GetChipsPanel);
      eng::Button* close = chips ? chips->m_CloseBtn.get() : nullptr;
      EXPECT_TRUE(close);
      if (close) {
        StepUntil([&] { return close->node()->rect().localScale().x >= 1 && close->interactable(); }, 5);
        TapCentre(close->node());
      }
    }
    rec.frames += static_cast<int>(eng::Time::frameCount()) - beforePanel;
    const int before = static_cast<int>(eng::Time::frameCount());
    const bool next = StepUntil(
        [&] {
          rec.maxParticles = std::max(rec.maxParticles, LiveParticles());
          return GM() && GM() != level && !GM()->IsInitializing;
        },
        30);
    EXPECT_TRUE(next) << "the next level did not start";
    rec.frames += static_cast<int>(eng::Time::frameCount()) - before;
    for (const auto& line : log.Lines()) rec.events.push_back("log " + line.text);
    rec.coins = ArchiveDataHelper::Coin();
    rec.chips = ArchiveDataHelper::Chip();
    rec.levelAfter = ArchiveDataHelper::GameLevelId();
    if (watch) watch->rec = nullptr;
    return rec;
  }
};

TEST_F(ReduceMotionTest, ALevelPlayedWithAndWithoutMotionRaisesTheSameEventsAndPaysTheSame) {
  const PlayRecord full = PlayFirstLevel(false);
  const PlayRecord reduced = PlayFirstLevel(true);
  ASSERT_FALSE(full.events.empty());
  // Every stream of events (each currency's flights and credits, the props, the log) comes in the
  // same order. Two flights that run side by side (the level-end coins and chips) may interleave
  // differently once their icons land within one frame, so the streams are compared one by one,
  // and the whole as a multiset.
  auto stream = [](const std::vector<std::string>& events, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  };
  for (const char* prefix : {"fly 1", "fly 2", "currency 1", "currency 2", "prop", "log"})
    EXPECT_EQ(stream(reduced.events, prefix), stream(full.events, prefix)) << prefix;
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(reduced.events), sorted(full.events));
  EXPECT_EQ(reduced.coins, full.coins);
  EXPECT_EQ(reduced.chips, full.chips);
  EXPECT_GT(full.chips, 0) << "the level paid its tube rewards";
  EXPECT_EQ(full.levelAfter, 2);
  EXPECT_EQ(reduced.levelAfter, 2);
  // The animations end at once: far fewer frames, and not a single particle.
  EXPECT_GT(full.maxParticles, 0);
  EXPECT_EQ(reduced.maxParticles, 0);
  // Nothing flies or rolls: the chips and coins land at once and the multiplier shows its value.
  EXPECT_GT(full.flyingFrames, 0);
  EXPECT_GT(full.rollingFrames, 0);
  EXPECT_EQ(reduced.flyingFrames, 0);
  EXPECT_EQ(reduced.rollingFrames, 0);
  // The level's own pacing (start and bravo banners) stays; everything that moved is cut short.
  EXPECT_LT(reduced.frames * 3, full.frames * 2) << reduced.frames << " vs " << full.frames;
}

// The policy itself: unchanged with the switch off; an eighth, at most 0.1 s, with it on.
TEST_F(ReduceMotionTest, DurationsAreKeptOffAndCutShortOn) {
  BringUpServices();
  struct Case {
    float seconds, off, on;
  };
  const Case cases[] = {{0.2f, 0.2f, 0.025f}, {0.8f, 0.8f, 0.1f}, {2.0f, 2.0f, 0.1f}, {0, 0, 0}};
  for (const Case& c : cases) {
    SettingComponent::SetReduceMotion(false);
    EXPECT_FLOAT_EQ(Motion::Time(c.seconds), c.off);
    SettingComponent::SetReduceMotion(true);
    EXPECT_FLOAT_EQ(Motion::Time(c.seconds), c.on);
  }
  EXPECT_FALSE(eng::ParticleSystem::ParticlesEnabled());
  SettingComponent::SetReduceMotion(false);
  EXPECT_TRUE(eng::ParticleSystem::ParticlesEnabled());
}

}  // namespace
