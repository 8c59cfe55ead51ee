/*
 * Checks object handles, scene loading, the node tree and rectangle placement. The fixture
 * registers two scenes whose builders each add one node with a telling name, so finding that node
 * shows which scene was built. Scene loads and destruction take effect during Step, so their
 * results are checked after it, while reparenting and placement can be read back at once.
 */
#include "support/CoreFixture.h"

namespace {

class Marker : public eng::Behaviour {};

class Scenes : public CoreFixture {
 protected:
  Scenes() {
    eng::SceneManager::RegisterScene("One", [](eng::Scene& s) { eng::Node::Create("one-node", s.root()); });
    eng::SceneManager::RegisterScene("Two", [](eng::Scene& s) { eng::Node::Create("two-node", s.root()); });
  }
};

TEST_F(Scenes, HandleReadsNullOnceTheObjectIsGone) {
  eng::Ref<eng::Node> never;
  EXPECT_FALSE(never);
  EXPECT_FALSE(never.WasSet());
  eng::Node* n = eng::Node::Create("n", Root());
  eng::Ref<eng::Node> ref(n);
  eng::Ref<Marker> comp(n->AddComponent<Marker>());
  EXPECT_EQ(ref.get(), n);
  eng::Destroy(n);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  // Tells a handle whose object has died from one that was never assigned, though both test false.
  EXPECT_TRUE(ref.WasSet());
  EXPECT_TRUE(ref == nullptr);
}

TEST_F(Scenes, LoadReplacesTheSceneButKeepsSurvivors) {
  auto op = eng::SceneManager::LoadSceneAsync("One");
  EXPECT_FALSE(op->isDone);
  Step();
  ASSERT_TRUE(op->isDone);
  EXPECT_TRUE(op->succeeded);
  eng::Node* one = Root()->Find("one-node");
  ASSERT_NE(one, nullptr);
  eng::Ref<eng::Node> oneRef(one);
  eng::Node* keep = eng::Node::Create("keeper", Root());
  keep->AddComponent<Marker>();
  // Moves the node out of the fate of scene "One": it ends up in the persistent scene, which
  // loading "Two" leaves alone.
  keep->DontDestroyOnLoad();
  eng::Ref<eng::Node> keepRef(keep);

  eng::SceneManager::LoadSceneAsync("Two");
  Step();
  EXPECT_EQ(eng::SceneManager::ActiveScene().name(), "Two");
  EXPECT_FALSE(oneRef) << "nodes of the old scene are destroyed";
  ASSERT_TRUE(keepRef) << "a surviving node lives on";
  EXPECT_TRUE(keepRef->activeInHierarchy());
  EXPECT_NE(Root()->Find("two-node"), nullptr);
  EXPECT_EQ(keepRef->scene(), &eng::SceneManager::PersistentScene());
}

TEST_F(Scenes, UnknownSceneFailsWithALog) {
  eng::LogCapture log;
  auto op = eng::SceneManager::LoadSceneAsync("Nowhere");
  Step();
  // A failed load still completes, so callers waiting on isDone do not hang; succeeded tells the
  // outcome.
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->succeeded);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "Nowhere"));
}

TEST_F(Scenes, FindByPathAndReparent) {
  eng::Node* a = eng::Node::Create("a", Root());
  eng::Node* b = eng::Node::Create("b", a);
  eng::Node* c = eng::Node::Create("c", b);
  EXPECT_EQ(Root()->Find("a/b/c"), c);
  EXPECT_EQ(Root()->Find("a/x"), nullptr);
  EXPECT_EQ(Root()->FindDeep("c"), c);
  c->SetParent(a);
  EXPECT_EQ(Root()->Find("a/c"), c);
  // Reparenting appends, so c comes after b.
  EXPECT_EQ(c->siblingIndex(), 1);
  eng::LogCapture log;
  a->SetParent(c);  // a cycle
  EXPECT_EQ(a->parent(), Root());
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "descendant"));
}

TEST_F(Scenes, RectPlacementFollowsAnchorsAndPivot) {
  eng::Node* panel = eng::Node::Create("panel", Root());
  panel->rect().SetCentered({400, 200}, {10, 20});
  // The offset 10, 20 is added to the root's centre, which is 540, 960 here.
  EXPECT_EQ(panel->rect().position(), (eng::Vec2{550, 980}));
  eng::Node* corner = eng::Node::Create("corner", panel);
  corner->rect().setAnchors({1, 1}, {1, 1});
  corner->rect().setPivot({1, 1});
  corner->rect().setSizeDelta({50, 50});
  corner->rect().setAnchoredPosition({0, 0});
  // top-right corner of the panel: (550 + 200, 980 + 100)
  EXPECT_EQ(corner->rect().position(), (eng::Vec2{750, 1080}));
  panel->rect().setLocalScale(2);
  // The panel scales about its centre: the half size 200, 100 becomes 400, 200, giving 550 + 400
  // and 980 + 200.
  EXPECT_EQ(corner->rect().position(), (eng::Vec2{950, 1180}));
  corner->rect().setPosition(eng::Vec2{550, 980});
  EXPECT_NEAR(corner->rect().localPosition().x, 0, 1e-4);
  eng::Node* stretch = eng::Node::Create("stretch", panel);
  stretch->rect().SetStretched(10, 20, 30, 40);
  // The insets come off the unscaled panel: 400 - 10 - 30 and 200 - 20 - 40.
  EXPECT_EQ(stretch->rect().size(), (eng::Vec2{360, 140}));
}

}  // namespace
