/*
 * Checks when and in what order the engine calls a behaviour's hooks. Recorders on different nodes
 * append "node.Hook" to one shared list, which keeps the order between nodes as well as within
 * one. Take hands over the list and empties it, so a check covers just the calls since the
 * previous Take. Waking, enabling and disabling through the node are recorded at once, while
 * Start, Update and destruction wait for a Step.
 */
#include <string>
#include <vector>

#include "support/CoreFixture.h"

namespace {

std::vector<std::string> g_calls;

// Records every lifecycle call with its node's name.
class Recorder : public eng::Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Noted before the callback, so an Update that throws is still on record.
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::function<void(Recorder&)> onUpdate;

 private:
  // Reads the name through the node, so even OnDestroy has to run while the component is still
  // attached.
  void Note(const char* what) { g_calls.push_back(node()->name() + "." + what); }
};

class Lifecycle : public CoreFixture {
 protected:
  // The list is global and outlives a test, so calls left by an earlier one are dropped here.
  Lifecycle() { g_calls.clear(); }
  std::vector<std::string> Take() {
    auto c = g_calls;
    g_calls.clear();
    return c;
  }
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  eng::Node* a = eng::Node::Create("a", Root());
  a->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Update"}));
}

TEST_F(Lifecycle, InactiveNodeWakesWhenActivated) {
  eng::Node* parent = eng::Node::Create("p", Root());
  // Switched off before the child exists: the child's own flag stays on, but it is inactive
  // through its parent, so even Awake is held back.
  parent->SetActive(false);
  eng::Node* child = eng::Node::Create("c", parent);
  child->AddComponent<Recorder>();
  EXPECT_FALSE(child->activeInHierarchy());
  Step();
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"c.Start", "c.Update"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, UpdatesRunInTreeOrder) {
  eng::Node* a = eng::Node::Create("a", Root());
  eng::Node* b = eng::Node::Create("b", Root());
  // Added in the order a1, b, a, so that the expected a, a1, b can come from the tree and not from
  // the order of creation.
  eng::Node::Create("a1", a)->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  a->AddComponent<Recorder>();
  Step();
  Take();
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Update", "a1.Update", "b.Update"}));
  b->SetSiblingIndex(0);
  Step();
  EXPECT_EQ(Take(), (Calls{"b.Update", "a.Update", "a1.Update"}));
}

TEST_F(Lifecycle, NodeCreatedDuringUpdateStartsNextFrame) {
  eng::Node* a = eng::Node::Create("a", Root());
  auto* rec = a->AddComponent<Recorder>();
  bool made = false;
  rec->onUpdate = [&](Recorder& self) {
    // Without this guard another node would be made at each later Update.
    if (made) return;
    made = true;
    eng::Node::Create("late", self.node()->parent())->AddComponent<Recorder>();
  };
  Take();
  Step();
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "late.Awake", "late.OnEnable"}));
  Step();
  // Pending Starts run before the frame's Updates, so late.Start precedes a.Update although a
  // comes first in the tree.
  EXPECT_EQ(Take(), (Calls{"late.Start", "a.Update", "late.Update"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  eng::Node* a = eng::Node::Create("a", Root());
  eng::Node* b = eng::Node::Create("b", Root());
  // a is updated before b, so the request arrives before b's turn in the same frame.
  a->AddComponent<Recorder>()->onUpdate = [b](Recorder&) { eng::Destroy(b); };
  b->AddComponent<Recorder>();
  eng::Ref<eng::Node> bref(b);
  Take();
  Step();
  // b is not updated once its destruction was asked for, and goes at the end of the frame.
  EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start", "a.Update", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(bref);
  EXPECT_EQ(Root()->childCount(), 1);
}

TEST_F(Lifecycle, DestroyingAParentTakesTheSubtree) {
  eng::Node* p = eng::Node::Create("p", Root());
  eng::Node* c = eng::Node::Create("c", p);
  c->AddComponent<Recorder>();
  eng::Ref<eng::Node> cref(c);
  auto* rec = c->GetComponent<Recorder>();
  eng::Ref<Recorder> recRef(rec);
  Take();
  eng::Destroy(p);
  EXPECT_TRUE(cref.get() != nullptr) << "still alive until the frame ends";
  // Between Destroy and the end of the frame the pointer can still be read, but IsUsable already
  // says no.
  EXPECT_FALSE(cref.IsUsable());
  Step();
  EXPECT_FALSE(cref);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(Take(), (Calls{"c.OnDisable", "c.OnDestroy"})) << "no Start for what goes before its first frame";
}

TEST_F(Lifecycle, DisablingABehaviourStopsItsUpdates) {
  eng::Node* a = eng::Node::Create("a", Root());
  auto* rec = a->AddComponent<Recorder>();
  Step();
  Take();
  rec->setEnabled(false);
  Step();
  EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
  rec->setEnabled(true);
  Step();
  // Enabling again brings neither Awake nor Start: those ran when the component first came to
  // life.
  EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Update"}));
}

TEST_F(Lifecycle, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  eng::LogCapture log;
  eng::Node* a = eng::Node::Create("a", Root());
  a->AddComponent<Recorder>()->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  eng::Node::Create("b", Root())->AddComponent<Recorder>();
  Take();
  Step();
  // The exception costs a the rest of its own Update; b still gets its turn in the same frame.
  EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start", "a.Update", "b.Update"}));
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "boom"));
  // The log also names the node, which tells which behaviour threw.
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "'a'"));
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsNode) {
  eng::Node* a = eng::Node::Create("a", Root());
  auto* rec = a->AddComponent<Recorder>();
  Take();
  eng::Destroy(rec);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
  Step();
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnDestroy"}));
  // Destroying the component leaves the node itself alive, with an empty component list.
  EXPECT_TRUE(a->components().empty());
}

}  // namespace
