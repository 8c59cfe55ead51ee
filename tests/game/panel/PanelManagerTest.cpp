/*
 * Exercises opening, closing and failing to open panels through the static calls of
 * PanelComponent, against the panel table and templates that the fixture registers. Results are
 * read from the showing count, the pause state, the node tree and the counters of CountingPanel.
 * Showing and pausing change within the call itself, whereas pop animations and the destruction of
 * nodes need clock steps, so the tests step before they check those. The last test also installs
 * static audio state and clears the loader at its end.
 */
#include <algorithm>

#include "PanelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using Panels = PanelFixture;

TEST_F(Panels, OpeningCreatesUnderTheLayerRootPausesAndPopsIn) {
  // The payload is built as a std::string because the any_cast below needs the exact stored type;
  // a bare literal would be stored as const char* and the cast would throw.
  eng::Node* panel = PanelComponent::ShowPanel(PanelName::DialogPanel, std::string("hello"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parent(), PanelComponent::GetPanelLayer(PanelLayer::Pop));
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 1);
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::DialogPanel));
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  CountingPanel* counting = Counting(panel);
  EXPECT_EQ(counting->enters, 1);
  EXPECT_EQ(std::any_cast<std::string>(counting->lastUserData), "hello");
  EXPECT_EQ(counting->PanelName(), PanelName::DialogPanel);
  EXPECT_EQ(counting->PanelType(), PanelType::Singleton);

  // The pop-in plays on real time although the game stands still; the scale overshoots.
  // The part that scales is the panel's safe area, which holds the window.
  eng::Node* window = counting->destTransfrom.get();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->name(), "SafeArea");
  EXPECT_TRUE(window->Find("Window"));
  // Read before any step, so this is the very start of the pop-in: the panel is already active but
  // still transparent.
  EXPECT_EQ(counting->canvasGroup->alpha(), 0);
  float maxScale = 0;
  // Thirty steps are half a second at the 60 steps per second that StepSeconds uses. The peak is
  // gathered step by step, because the scale has settled at 1 by the end and the overshoot would
  // be missed.
  for (int i = 0; i < 30; ++i) {
    Step();
    maxScale = std::max(maxScale, window->rect().localScale().x);
  }
  EXPECT_GT(maxScale, 1.01f) << "ease-out-back overshoots";
  EXPECT_FLOAT_EQ(window->rect().localScale().x, 1);
  EXPECT_FLOAT_EQ(counting->canvasGroup->alpha(), 1);
  EXPECT_TRUE(counting->canvasGroup->blocksRaycasts());
  EXPECT_TRUE(counting->Interactable());
  EXPECT_EQ(eng::Time::time(), 0) << "game time is frozen while a panel is open";
}

TEST_F(Panels, ClosingTheLastPanelResumesAndOneOfTwoKeepsPaused) {
  eng::Node* first = PanelComponent::ShowPanel(PanelName::DialogPanel);
  eng::Node* second = PanelComponent::ShowPanel(PanelName::SkinPanel);
  ASSERT_TRUE(first && second);
  StepSeconds(0.5f);
  PanelComponent::HidePanel(PanelName::DialogPanel);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  // The panel stops counting as showing at the call, although its node stays active until the
  // pop-out is over.
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::DialogPanel));
  StepSeconds(0.5f);
  EXPECT_FALSE(first->activeSelf()) << "the pop-out ends by deactivating the panel";
  EXPECT_EQ(PanelComponent::GetPanelByName(PanelName::DialogPanel), first) << "a Singleton is kept";
  Counting(second)->Close();
  EXPECT_FALSE(BaseComponent::IsGamePaused());
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 0);
}

// Each opening of a Singleton is counted although both return the same node: the count goes 1, 2,
// and back to 0 over two closes, with OnEnter and OnExit run twice each.
TEST_F(Panels, ASingletonOpenedTwiceNeedsTwoCloses) {
  eng::Node* panel = PanelComponent::ShowPanel(PanelName::DialogPanel);
  EXPECT_EQ(PanelComponent::ShowPanel(PanelName::DialogPanel), panel);
  EXPECT_EQ(Counting(panel)->enters, 2);
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 2);
  PanelComponent::HidePanel(PanelName::DialogPanel);
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::DialogPanel));
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  PanelComponent::HidePanel(PanelName::DialogPanel);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::DialogPanel));
  EXPECT_FALSE(BaseComponent::IsGamePaused());
  EXPECT_EQ(Counting(panel)->exits, 2);
}

TEST_F(Panels, ReopeningDuringThePopOutKeepsThePanelOnScreen) {
  eng::Node* panel = PanelComponent::ShowPanel(PanelName::DialogPanel);
  StepSeconds(0.5f);
  PanelComponent::HidePanel(PanelName::DialogPanel);
  Step(3);  // the pop-out is under way
  PanelComponent::ShowPanel(PanelName::DialogPanel);
  // 0.6 s is 36 steps, more than the 30 within which the tests above see a pop-in or a pop-out
  // finish, so a leftover of the interrupted close would have shown itself by now.
  StepSeconds(0.6f);
  EXPECT_TRUE(panel->activeSelf()) << "the old pop-out must not hide the reopened panel";
  EXPECT_FLOAT_EQ(Counting(panel)->canvasGroup->alpha(), 1);
  EXPECT_FLOAT_EQ(Counting(panel)->destTransfrom->rect().localScale().x, 1);
}

TEST_F(Panels, MultitonsAreNewEachTimeAndDestroyedOnClose) {
  eng::Node* a = PanelComponent::ShowPanel(PanelName::GetChipsPanel);
  eng::Node* b = PanelComponent::ShowPanel(PanelName::GetChipsPanel);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->parent(), PanelComponent::GetPanelLayer(PanelLayer::Overlay));
  // Two open Multitons share one name, so the name identifies neither of them; they have to be
  // closed through their node.
  EXPECT_EQ(PanelComponent::GetPanelByName(PanelName::GetChipsPanel), nullptr);
  PanelComponent::HidePanel(PanelName::GetChipsPanel);
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 2) << "a Multiton cannot be closed by name";
  // The Ref is taken before the close because it turns empty when the node is destroyed, while the
  // raw pointer would stay non-null and dangle.
  eng::Ref<eng::Node> aRef(a);
  PanelComponent::HidePanel(a);
  Step();
  EXPECT_FALSE(aRef) << "closed Multitons are destroyed";
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 1);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
}

// No step is taken anywhere here, so alpha, scale and the active flag must reach their final
// values inside ShowPanel and HidePanel.
TEST_F(Panels, WithoutPopAnimationAPanelShowsAndHidesAtOnce) {
  eng::Node* panel = PanelComponent::ShowPanel(PanelName::RateUsPanel);
  CountingPanel* counting = Counting(panel);
  EXPECT_FLOAT_EQ(counting->canvasGroup->alpha(), 1);
  EXPECT_FLOAT_EQ(counting->destTransfrom->rect().localScale().x, 1);
  EXPECT_TRUE(counting->canvasGroup->interactable());
  PanelComponent::HidePanel(PanelName::RateUsPanel);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(counting->canvasGroup->alpha(), 0);
  EXPECT_FALSE(counting->canvasGroup->blocksRaycasts());
}

TEST_F(Panels, ReopeningDrawsThePanelAboveTheOthersOfItsLayer) {
  eng::Node* a = PanelComponent::ShowPanel(PanelName::DialogPanel);
  eng::Node* b = PanelComponent::ShowPanel(PanelName::SkinPanel);
  EXPECT_GT(b->siblingIndex(), a->siblingIndex());
  // The first opening is still in force, so this is a repeated opening of a visible Singleton; it
  // must move the existing node behind its siblings in the list, which draws it on top.
  PanelComponent::ShowPanel(PanelName::DialogPanel);
  EXPECT_GT(a->siblingIndex(), b->siblingIndex());
}

TEST_F(Panels, PopPanelDimsItsBackdropAndClosesFromItsButton) {
  eng::Node* panel = PanelComponent::ShowPanel(PanelName::DialogPanel);
  CountingPanel* counting = Counting(panel);
  ASSERT_TRUE(counting->BgMask);
  EXPECT_FLOAT_EQ(counting->BgMask->alpha(), 0.8f);
  StepSeconds(0.5f);
  counting->m_CloseBtn->Press();
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::DialogPanel));
  EXPECT_EQ(counting->exits, 1);
}

TEST_F(Panels, FailuresAreLoggedAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* line;
  };
  // Each row pairs a call that must fail with the exact log line expected. WalletPanel has no row
  // in the fixture's table, SettingPanel's template builds a node without a panel component, and 9
  // matches no layer and is echoed in the message.
  const Case cases[] = {
      {"not in the table", [] { PanelComponent::ShowPanel(PanelName::WalletPanel); },
       "该页面没有在 Resources/Configs/PanelConfig 进行配置！！！"},
      {"no panel component", [] { PanelComponent::ShowPanel(PanelName::SettingPanel); },
       "SettingPanel 面板未添加PanelBase脚本"},
      {"closing what is not shown", [this] { PanelComponent::ExitPanel(Root()); }, "弹窗未正常添加到列表！"},
      {"closing nothing", [] { PanelComponent::ExitPanel(nullptr); }, "弹窗未正常添加到列表！"},
      {"no such layer", [] { PanelComponent::GetPanelLayer(static_cast<PanelLayer>(9)); }, "无此类型界面：9"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's line from satisfying a later one; two
    // rows expect the same text.
    eng::LogCapture log;
    c.act();
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, c.line)) << c.what;
    EXPECT_EQ(PanelComponent::ShowingPanelCount(), 0) << c.what;
    EXPECT_FALSE(BaseComponent::IsGamePaused()) << c.what;
  }
}

TEST_F(Panels, ADestroyedSingletonIsReportedOnceThenMadeAfresh) {
  eng::Node* panel = PanelComponent::ShowPanel(PanelName::DialogPanel);
  PanelComponent::HidePanel(PanelName::DialogPanel);
  eng::Destroy(panel);
  // The panel is destroyed while its pop-out is still pending, so these steps also carry the clock
  // past an animation whose target is gone.
  StepSeconds(0.5f);
  eng::LogCapture log;
  // The manager still remembers the destroyed node. This call reports it, returns null and drops
  // the record without counting an opening, which lets the next call build a new panel.
  EXPECT_EQ(PanelComponent::ShowPanel(PanelName::DialogPanel), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "所显示界面已不存在！！！"));
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 0);
  eng::Node* fresh = PanelComponent::ShowPanel(PanelName::DialogPanel);
  ASSERT_NE(fresh, nullptr);
  // One enter rather than two shows that this is a new component, not the earlier one reused.
  EXPECT_EQ(Counting(fresh)->enters, 1);
}

TEST_F(Panels, ASecondManagerDestroysItself) {
  PanelComponent* first = PanelComponent::instance;
  eng::LogCapture log;
  eng::Node* other = eng::Node::Create("Other", Root());
  other->AddComponent<PanelComponent>();
  eng::Ref<eng::Node> ref(other);
  // A panel is opened before the step so that the final count can tell whether the extra manager's
  // end touched the shared lists.
  PanelComponent::ShowPanel(PanelName::DialogPanel);
  Step();
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "PanelComponent重复实例，自动销毁多余实例！"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(PanelComponent::instance, first);
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 1) << "the extra manager's end must not clear the lists";
}

TEST_F(Panels, TheDemoPanelOpensWithItsMessageAndClosesFromOk) {
  eng::Node* panel = PanelComponent::ShowPanel(PanelName::TestPanel);
  auto* demo = panel ? panel->GetComponent<DemoPanel>() : nullptr;
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->messageText->text(), DemoPanel::kDefaultMessage);
  // The demo pointer stays valid across this close because the table lists the panel as a
  // Singleton, so reopening reuses the node and must replace the default message.
  PanelComponent::HidePanel(PanelName::TestPanel);
  PanelComponent::ShowPanel(PanelName::TestPanel, std::string("Level 3 is next"));
  EXPECT_EQ(demo->messageText->text(), "Level 3 is next");
  StepSeconds(0.5f);
  demo->okButton->Press();
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::TestPanel));
  EXPECT_FALSE(BaseComponent::IsGamePaused());
}

TEST_F(Panels, LayerRootsSitOnTheirSortingLayers) {
  struct Case {
    PanelLayer layer;
    const char* sortingLayer;
  };
  // The names equal the enumerators except for AdLayer, whose sorting layer is "Ad".
  for (Case c : {Case{PanelLayer::Game, "Game"}, Case{PanelLayer::Menu, "Menu"}, Case{PanelLayer::Pop, "Pop"},
                 Case{PanelLayer::Guide, "Guide"}, Case{PanelLayer::Overlay, "Overlay"}, Case{PanelLayer::AdLayer, "Ad"}}) {
    eng::Node* root = PanelComponent::GetPanelLayer(c.layer);
    ASSERT_NE(root, nullptr);
    auto* canvas = root->GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingLayerName(), c.sortingLayer);
  }
}

}  // namespace

#include "BaseComponents/Audio/AudioComponent.h"

namespace {

TEST_F(PanelFixture, ClosingAPanelThatAsksForItPlaysTheCloseSound) {
  auto table = std::make_shared<AudioClipConfig>();
  // The location in this row reaches the loader, which uses it as the clip's name; closeSounds
  // then finds the clip by that name, so the three strings must agree.
  table->audioClipDatas = {{"Close", AudioClipName::UI_ClosePop, "UI_ClosePop"}};
  ConfigComponent::audioConfig = table;
  AudioComponent::SetClipLoader([](const std::string& location) { return eng::AudioClip::Silent(location, 0.2f); });
  AudioComponent::Init();
  eng::Node::Create("Audio", Root())->AddComponent<AudioComponent>();
  // Counts the players sounding at this moment. No step separates a close from its count, so the
  // 0.2 s clip cannot have run out.
  auto closeSounds = [] {
    int n = 0;
    for (auto& p : AudioComponent::AllAudioPlayers())
      if (p && p->isPlaying() && p->clip() && p->clip()->name() == "UI_ClosePop") ++n;
    return n;
  };
  eng::Node* panel = PanelComponent::ShowPanel(PanelName::DialogPanel);
  PanelComponent::HidePanel(PanelName::DialogPanel);
  EXPECT_EQ(closeSounds(), 0) << "PlayCloseSfx is off by default";
  // The flag is set on the kept Singleton, so it still holds when the same component is reopened
  // and closed below.
  Counting(panel)->PlayCloseSfx = true;
  PanelComponent::ShowPanel(PanelName::DialogPanel);
  PanelComponent::HidePanel(PanelName::DialogPanel);
  EXPECT_EQ(closeSounds(), 1);
  // The loader is static and PanelFixture's destructor resets only the speed and the
  // configuration, so it is cleared here to keep it from later tests.
  AudioComponent::SetClipLoader({});
  AudioComponent::Init();
}

}  // namespace
