// Pointer hits and event delivery: the top drawn target takes the event, canvas groups and
// sorting layers decide what is on top, masks and penetrable rectangles let clicks through.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/UiFixture.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace eng;

namespace {

// Records every pointer call it gets, by name.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Must be set before the first event arrives, because Add uses it unchecked. Record does this.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Add(const char* what) { log->push_back(tag + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
};

class HitTest : public UiFixture {
 protected:
  // Gives the node a recorder that writes to the fixture's one log. Since the recorders share it,
  // a test can check the order of calls across different nodes as well as on one.
  Recorder* Record(Node* n, const std::string& tag) {
    auto* r = n->AddComponent<Recorder>();
    r->log = &log_;
    r->tag = tag;
    return r;
  }
  std::vector<std::string> log_;
};

TEST_F(HitTest, LaterSiblingIsOnTopAndOnlyItGetsTheClick) {
  Image* back = MakeImage("Back", {400, 400}, {540, 960}, Color::White());
  Image* front = MakeImage("Front", {200, 200}, {540, 960}, Color::White());
  Record(back->node(), "back");
  Record(front->node(), "front");
  // Rectangles are centred on their position. Front covers x 440 to 640 and Back x 340 to 740, so
  // x 380 meets only Back and (100, 100) meets neither.
  EXPECT_EQ(Input::HitTest({540, 960}), front->node());
  EXPECT_EQ(Input::HitTest({380, 960}), back->node());
  EXPECT_EQ(Input::HitTest({100, 100}), nullptr);

  Input::InjectClick({540, 960});
  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{"front:down", "front:up", "front:click"}));
}

TEST_F(HitTest, EventsBubbleToTheFirstHandlerUpTheChain) {
  Image* panel = MakeImage("Panel", {600, 600}, {540, 960}, Color::White());
  Record(panel->node(), "panel");
  Image* icon = MakeImage("Icon", {100, 100}, {540, 960}, Color::White(), panel->node());  // no handler
  Input::InjectClick({540, 960});
  Step();
  // The hit itself is still the icon. Only the delivery climbs from there to the panel, the
  // nearest ancestor with a handler.
  EXPECT_EQ(Input::HitTest({540, 960}), icon->node());
  EXPECT_EQ(log_, (std::vector<std::string>{"panel:down", "panel:up", "panel:click"}));
}

TEST_F(HitTest, CanvasGroupThatDoesNotBlockLetsHitsThrough) {
  Image* back = MakeImage("Back", {400, 400}, {540, 960}, Color::White());
  Image* popup = MakeImage("Popup", {400, 400}, {540, 960}, Color::White());
  auto* group = popup->node()->AddComponent<CanvasGroup>();
  EXPECT_EQ(Input::HitTest({540, 960}), popup->node());
  // The popup is still drawn last and still covers the point, so only the group's flag can make
  // the hit fall through to Back.
  group->setBlocksRaycasts(false);
  EXPECT_EQ(Input::HitTest({540, 960}), back->node());
  // A group lower in the tree cannot undo a parent's "let through".
  Image* child = MakeImage("Child", {100, 100}, {540, 960}, Color::White(), popup->node());
  child->node()->AddComponent<CanvasGroup>()->setBlocksRaycasts(true);
  EXPECT_EQ(Input::HitTest({540, 960}), back->node());
  // Unless it ignores its parents.
  child->node()->GetComponent<CanvasGroup>()->setIgnoreParentGroups(true);
  EXPECT_EQ(Input::HitTest({540, 960}), child->node());
}

TEST_F(HitTest, NonInteractableGroupBlocksButDisablesTheButton) {
  Image* back = MakeImage("Back", {400, 400}, {540, 960}, Color::White());
  Record(back->node(), "back");
  Image* img = MakeImage("Button", {200, 200}, {540, 960}, Color::White());
  int clicks = 0;
  auto* button = img->node()->AddComponent<Button>();
  button->onClick().AddListener([&] { ++clicks; });
  // Not interactable is different from not blocking: the button stays the hit target and swallows
  // the click, but its listeners do not run. That is why neither the counter nor Back's log
  // changes.
  img->node()->AddComponent<CanvasGroup>()->setInteractable(false);
  Input::InjectClick({540, 960});
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(log_.empty());  // the button still covers what lies below
  img->node()->GetComponent<CanvasGroup>()->setInteractable(true);
  Input::InjectClick({540, 960});
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, SortingLayerOutranksTreeOrder) {
  Image* first = MakeImage("Pop", {300, 300}, {540, 960}, Color::White());
  auto* c1 = first->node()->AddComponent<Canvas>();
  c1->setOverrideSorting(true);
  c1->setSortingLayerName("Pop");
  Image* second = MakeImage("Game", {300, 300}, {540, 960}, Color::White());
  auto* c2 = second->node()->AddComponent<Canvas>();
  c2->setOverrideSorting(true);
  c2->setSortingLayerName("Game");
  c2->setSortingOrder(500);  // a high order does not leave its layer
  // Layers are compared before orders, so "Pop" beats "Game" even though the second canvas has
  // order 500 and comes later in the tree.
  EXPECT_EQ(Input::HitTest({540, 960}), first->node());
  c2->setSortingLayerName("Pop");
  // Both canvases are now in one layer, so the order decides. The first never sets its own, and -1
  // falls below it while 1 rises above it.
  c2->setSortingOrder(-1);
  EXPECT_EQ(Input::HitTest({540, 960}), first->node());
  c2->setSortingOrder(1);
  EXPECT_EQ(Input::HitTest({540, 960}), second->node());
  // Override sorting off: back to tree order (second is later).
  c1->setOverrideSorting(false);
  c2->setOverrideSorting(false);
  EXPECT_EQ(Input::HitTest({540, 960}), second->node());
}

TEST_F(HitTest, ChildrenOfASortedCanvasInheritItsLayer) {
  Node* panel = MakeRect("Panel", {600, 600}, {540, 960});
  auto* canvas = panel->AddComponent<Canvas>();
  canvas->setOverrideSorting(true);
  canvas->setSortingLayerName("Overlay");
  // This image has no canvas of its own. By tree order "Later" would win, so a hit here proves
  // that the layer comes from the ancestor canvas.
  Image* inPanel = MakeImage("Inner", {100, 100}, {540, 960}, Color::White(), panel);
  MakeImage("Later", {100, 100}, {540, 960}, Color::White());  // Default layer
  EXPECT_EQ(Input::HitTest({540, 960}), inPanel->node());
}

TEST_F(HitTest, UnknownSortingLayerWarnsAndUsesDefault) {
  // The capture has to exist before the layer name is set, since the warning is logged during that
  // call.
  LogCapture logs;
  Node* n = MakeRect("N", {10, 10}, {5, 5});
  auto* c = n->AddComponent<Canvas>();
  c->setSortingLayerName("Popup");
  EXPECT_EQ(c->sortingLayerName(), "Default");
  EXPECT_TRUE(logs.Has(LogLevel::Warning, "Unknown sorting layer \"Popup\""));
}

TEST_F(HitTest, RaycastTargetOffAndInactiveAreNotHit) {
  Image* back = MakeImage("Back", {400, 400}, {540, 960}, Color::White());
  Image* front = MakeImage("Front", {400, 400}, {540, 960}, Color::White());
  // Three separate switches take an image out of hit testing: the raycast flag, the node's active
  // state and the component's enabled state. The first two are turned back on before the next is
  // tried, so each expectation depends on one switch alone.
  front->setRaycastTarget(false);
  EXPECT_EQ(Input::HitTest({540, 960}), back->node());
  front->setRaycastTarget(true);
  front->node()->SetActive(false);
  EXPECT_EQ(Input::HitTest({540, 960}), back->node());
  front->node()->SetActive(true);
  front->setEnabled(false);
  EXPECT_EQ(Input::HitTest({540, 960}), back->node());
}

TEST_F(HitTest, MaskClipsHitsOutsideIt) {
  Image* back = MakeImage("Back", {1080, 1920}, {540, 960}, Color::White());
  Node* view = MakeRect("View", {200, 200}, {540, 960});
  view->AddComponent<RectMask>();
  Image* content = MakeImage("Content", {800, 800}, {540, 960}, Color::White(), view);
  EXPECT_EQ(Input::HitTest({540, 960}), content->node());
  // The mask spans y 860 to 1060 and the content y 560 to 1360. At 1200 the content would be hit
  // if the mask limited drawing only.
  EXPECT_EQ(Input::HitTest({540, 1200}), back->node());  // inside content, outside the mask
}

TEST_F(HitTest, PenetrableRectangleLetsClicksThroughOnlyInsideIt) {
  Image* target = MakeImage("Target", {100, 100}, {540, 960}, Color::White());
  Record(target->node(), "target");
  Image* mask = MakeImage("Dim", {1080, 1920}, {540, 960}, Color(0, 0, 0, 0.6f));
  Record(mask->node(), "mask");
  Node* hole = MakeRect("Hole", {100, 100}, {540, 960});
  // The hole has the same place and size as the target. A click at (540, 960) therefore passes
  // through the dim image, while (200, 300) lies outside the hole and stays with it.
  mask->setPenetrableRect(hole);
  Input::InjectClick({540, 960});
  // Both clicks are queued before a single Step, and the log shows them delivered whole and in the
  // order they were injected.
  Input::InjectClick({200, 300});
  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{"target:down", "target:up", "target:click", "mask:down", "mask:up",
                                            "mask:click"}));
}

TEST_F(HitTest, RotatedAndScaledTargetsAreHitInTheirOwnShape) {
  Image* bar = MakeImage("Bar", {400, 40}, {540, 960}, Color::White());
  bar->rect().setLocalRotation(90);  // now tall and thin
  // After the turn the bar spans about x 520 to 560 and y 760 to 1160. The point (540, 1100) is
  // inside only because of the rotation, and (700, 960) would have been inside without it.
  EXPECT_EQ(Input::HitTest({540, 1100}), bar->node());
  EXPECT_EQ(Input::HitTest({700, 960}), nullptr);
  // A zero scale leaves no area and cannot be inverted, so even the centre must count as a miss.
  bar->rect().setLocalScale(0.f);
  EXPECT_EQ(Input::HitTest({540, 960}), nullptr);
}

TEST_F(HitTest, ReleaseElsewhereIsNoClick) {
  Image* a = MakeImage("A", {100, 100}, {300, 960}, Color::White());
  Image* b = MakeImage("B", {100, 100}, {800, 960}, Color::White());
  Record(a->node(), "a");
  Record(b->node(), "b");
  // Press and release go through separate steps, so the pressed target has to be remembered from
  // one dispatch to the next.
  Input::InjectPress({300, 960});
  Step();
  Input::InjectRelease({800, 960});
  Step();
  // b has a drag handler and so took the moves past the threshold, but only a pressed it.
  ASSERT_GE(log_.size(), 2u);
  EXPECT_EQ(log_.front(), "a:down");
  // A click needs press and release on the same target. A was pressed but not released on, and B
  // the reverse, so neither gets one.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "a:click"), 0);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "b:click"), 0);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "b:down"), 0);
}

TEST_F(HitTest, DragStartsPastTheThresholdAndCancelsTheClick) {
  Image* a = MakeImage("A", {600, 600}, {540, 960}, Color::White());
  Record(a->node(), "a");
  Input::InjectPress({540, 960});
  // Five units from the press point is still no drag, so after this step the log holds the press
  // alone.
  Input::InjectMove({545, 960});  // below the threshold
  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{"a:down"}));
  // This move is 60 units from the press. It yields both the begin call and a first drag call, and
  // the move to 650 yields the second. On release, up comes before the end of the drag, and the
  // click is dropped.
  Input::InjectMove({600, 960});
  Input::InjectMove({650, 960});
  Input::InjectRelease({650, 960});
  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{"a:down", "a:begindrag", "a:drag", "a:drag", "a:up", "a:enddrag"}));
}

TEST_F(HitTest, InjectedEventsWaitForTheNextDispatch) {
  Image* a = MakeImage("A", {100, 100}, {540, 960}, Color::White());
  Record(a->node(), "a");
  Input::InjectClick({540, 960});
  EXPECT_TRUE(log_.empty());
  Step();
  // One injected click makes three calls: down, up and click.
  EXPECT_EQ(log_.size(), 3u);
}

TEST_F(HitTest, HandlerDestroyingItsNodeMidEventIsSafe) {
  Image* a = MakeImage("A", {100, 100}, {540, 960}, Color::White());
  auto* l = a->node()->AddComponent<PointerListener>();
  int ups = 0;
  // This destroys the listener while its own callback is running, so dispatch must not use the
  // node or the listener once the call returns. The release of the same click is still queued and
  // has to find no target.
  l->onDown = [&](PointerEventData&) { DestroyImmediate(a->node()); };
  l->onUp = [&](PointerEventData&) { ++ups; };
  Input::InjectClick({540, 960});
  Step();
  EXPECT_EQ(ups, 0);
  EXPECT_EQ(Input::HitTest({540, 960}), nullptr);
}

// Builds a touch event by hand. SDL gives finger positions as fractions of the window, from 0 to
// 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  // Zeroes the event first, so the fields not set below have known values.
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST_F(HitTest, TouchFingersMapToCanvasAndMultiTouchCanBeOff) {
  Image* left = MakeImage("L", {200, 200}, {270, 960}, Color::White());
  Image* right = MakeImage("R", {200, 200}, {810, 960}, Color::White());
  Record(left->node(), "l");
  Record(right->node(), "r");
  app_.setMultiTouchEnabled(false);
  // On the 1080 by 1920 canvas, (0.25, 0.5) becomes (270, 960), the centre of L, and 0.75 becomes
  // x 810, the centre of R.
  input_.OnEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  input_.OnEvent(Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f));  // ignored: second finger
  input_.OnEvent(Finger(SDL_FINGERUP, 8, 0.75f, 0.5f));
  input_.OnEvent(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{"l:down", "l:up", "l:click"}));
  // The log keeps growing across steps, so it is emptied before the second half is compared.
  log_.clear();
  app_.setMultiTouchEnabled(true);
  input_.OnEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  input_.OnEvent(Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f));
  input_.OnEvent(Finger(SDL_FINGERUP, 8, 0.75f, 0.5f));
  input_.OnEvent(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
  Step();
  // Each finger keeps its own press. Finger 8 completes its click on R while finger 7 is still
  // down on L, and the calls follow the order of the events.
  EXPECT_EQ(log_, (std::vector<std::string>{"l:down", "r:down", "r:up", "r:click", "l:up", "l:click"}));
}

}  // namespace
