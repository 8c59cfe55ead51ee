/*
 * Checks how two layout adapters fit UI rects to the screen's safe area, on a canvas of 1080 by
 * 1920. UIAdapter resizes a panel's top and bottom bars, fits the content between them and sends
 * an event naming the panel; SafeAreaAdapter shrinks the rect of its own node. The layout happens
 * while stepping, so a test sets insets and fields first, steps, and then reads sizes. Insets and
 * event bus are static state, which the fixture resets before and after each test.
 */
#include <memory>

#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelBase.h"
#include "BaseComponents/UIAdapt/SafeAreaAdapter.h"
#include "BaseComponents/UIAdapt/UIAdapter.h"
#include "Events/UIAdaptEvent.h"
#include "Utils/CustomExpand.h"
#include "engine/render/Screen.h"
#include "support/CoreFixture.h"

namespace {

// Adds nothing to PanelBase; the tests only need a panel component that the event can carry.
class PlainPanel : public PanelBase {};

class Adapters : public CoreFixture {
 protected:
  Adapters() {
    EventComponent::ResetBus();
    eng::Screen::Reset();
  }
  ~Adapters() override {
    eng::Screen::Reset();
    EventComponent::ResetBus();
  }
  // A full-screen panel with a top bar (160 high), a content area and a bottom bar (100 high).
  UIAdapter* BuildPanel(float minTop, float minBottom) {
    eng::Node* panel = eng::Node::Create("Panel", Root());
    panel->rect().SetStretched();
    // Kept inactive while the parts are built, so that the adapter does not wake before its bars
    // and paddings are set.
    panel->SetActive(false);
    panel_ = panel->AddComponent<PlainPanel>();
    top_ = eng::Node::Create("Top", panel);
    top_->rect().setAnchors({0, 1}, {1, 1});
    // With anchor and pivot both on the top edge, a change of height grows the bar downwards. The
    // bottom bar mirrors this and grows upwards.
    top_->rect().setPivot({0.5f, 1});
    top_->rect().setSizeDelta({0, 160});
    content_ = eng::Node::Create("Content", panel);
    content_->rect().SetStretched();
    bottom_ = eng::Node::Create("Bottom", panel);
    bottom_->rect().setAnchors({0, 0}, {1, 0});
    bottom_->rect().setPivot({0.5f, 0});
    bottom_->rect().setSizeDelta({0, 100});
    auto* adapter = panel->AddComponent<UIAdapter>();
    adapter->topBar = top_;
    adapter->contentArea = content_;
    adapter->bottomBar = bottom_;
    adapter->minTopPadding = minTop;
    adapter->minBottomPadding = minBottom;
    panel->SetActive(true);
    return adapter;
  }
  PanelBase* panel_ = nullptr;
  eng::Node *top_ = nullptr, *content_ = nullptr, *bottom_ = nullptr;
};

TEST_F(Adapters, WithoutANotchTheBarsTakeTheMinimumPaddings) {
  BuildPanel(40, 30);
  std::vector<const UIAdaptEvent*> seen;
  eng::Node* bus = eng::Node::Create("Bus", Root());
  bus->AddComponent<EventComponent>();
  int received = 0;
  eng::Ref<PanelBase> receivedPanel;
  // Subscribed before the first step, since the adapter sends its event during the steps.
  EventComponent::Subscribe(UIAdaptEvent::EventId(), EventHandler::Make(this, 1, [&](const GameEvent& e) {
                              ++received;
                              receivedPanel = static_cast<const UIAdaptEvent&>(e).panel;
                            }));
  Step(2);
  // The top padding is added to the bar's own height, 160 + 40 = 200, while the bottom padding
  // replaces the height of 100 with 30.
  EXPECT_FLOAT_EQ(top_->rect().size().y, 200);
  EXPECT_FLOAT_EQ(bottom_->rect().size().y, 30);
  // The content ends below the top bar and above the bottom bar.
  EXPECT_FLOAT_EQ(CustomExpand::GetOffsetMax(content_->rect()).y, -200);
  EXPECT_FLOAT_EQ(CustomExpand::GetOffsetMin(content_->rect()).y, 30);
  EXPECT_FLOAT_EQ(content_->rect().size().y, 1920 - 230);
  EXPECT_FLOAT_EQ(content_->rect().size().x, 1080) << "horizontal offsets stay";
  EXPECT_EQ(received, 1);
  EXPECT_EQ(receivedPanel.get(), panel_);
}

TEST_F(Adapters, WithANotchTheBarsGrowByTheInsets) {
  eng::Screen::SetSafeAreaInsets(90, 60);
  BuildPanel(40, 30);
  Step(2);
  // An inset larger than the minimum padding takes its place and is not added to it: 250, not 160
  // + 40 + 90 = 290.
  EXPECT_FLOAT_EQ(top_->rect().size().y, 160 + 90);
  EXPECT_FLOAT_EQ(bottom_->rect().size().y, 60) << "the bottom bar becomes exactly the bottom height";
  EXPECT_FLOAT_EQ(CustomExpand::GetOffsetMax(content_->rect()).y, -250);
  EXPECT_FLOAT_EQ(CustomExpand::GetOffsetMin(content_->rect()).y, 60);
}

TEST_F(Adapters, UnsetPartsAreSkipped) {
  eng::Screen::SetSafeAreaInsets(90, 60);
  UIAdapter* adapter = BuildPanel(0, 0);
  // Changing the adapter after activation still works here because no step has run yet.
  adapter->topBar.reset();
  adapter->adaptBottomSafeArea = false;
  float topBefore = top_->rect().size().y;
  Step(2);
  EXPECT_FLOAT_EQ(top_->rect().size().y, topBefore);
  EXPECT_FLOAT_EQ(bottom_->rect().size().y, 100);
  // Neither skipped side takes space from the content, although both insets are set.
  EXPECT_FLOAT_EQ(content_->rect().size().y, 1920);
}

TEST_F(Adapters, SafeAreaAdapterShrinksAFullScreenRectAndFollowsChanges) {
  eng::Screen::SetSafeAreaInsets(90, 60);
  eng::Node* node = eng::Node::Create("Safe", Root());
  node->rect().SetStretched();
  node->AddComponent<SafeAreaAdapter>();
  eng::LogCapture log;
  Step();
  EXPECT_TRUE(log.Contains("顶部安全区高度: 90"));
  EXPECT_TRUE(log.Contains("底部安全区高度: 60"));
  // The area is measured from the bottom: y is the lower inset, and 1920 - 90 - 60 leaves a height
  // of 1770. Its top edge is therefore at 60 + 1770 = 1830.
  EXPECT_TRUE(log.Contains("安全区域: x=0, y=60, width=1080, height=1770"));
  EXPECT_FLOAT_EQ(node->rect().size().y, 1770);
  eng::Vec2 corners[4];
  node->rect().GetWorldCorners(corners);
  EXPECT_FLOAT_EQ(corners[0].y, 60);
  EXPECT_FLOAT_EQ(corners[1].y, 1830);

  // The same adapter must notice the change by itself and return to the full 1920, so the size
  // cannot be derived from the already shrunken rect.
  eng::Screen::SetSafeAreaInsets(0, 0);
  Step();
  EXPECT_FLOAT_EQ(node->rect().size().y, 1920);
}

}  // namespace
