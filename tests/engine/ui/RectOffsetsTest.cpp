// Corner offsets of rect transforms: insets of a stretched rectangle (safe-area fitting).
#include <gtest/gtest.h>

#include "support/CoreFixture.h"

using namespace eng;

namespace {

class RectOffsets : public CoreFixture {};

TEST_F(RectOffsets, OffsetsMoveOneCornerAndKeepTheOther) {
  Node* n = Node::Create("Full");
  n->rect().SetStretched();
  n->rect().setPivot({0.3f, 0.8f});  // the pivot must not matter
  Vec2 before[4];
  n->rect().GetWorldCorners(before);
  n->rect().setOffsetMin({0, 68});
  n->rect().setOffsetMax({0, -88});
  Vec2 after[4];
  n->rect().GetWorldCorners(after);
  EXPECT_NEAR(after[0].y, 68, 1e-3);          // bottom-left moved up
  EXPECT_NEAR(after[2].y, 1920 - 88, 1e-3);   // top-right moved down
  EXPECT_NEAR(after[0].x, before[0].x, 1e-3);
  EXPECT_NEAR(after[2].x, before[2].x, 1e-3);
  EXPECT_EQ(n->rect().offsetMin(), (Vec2{0, 68}));
  EXPECT_NEAR(n->rect().offsetMax().y, -88, 1e-4);
  EXPECT_NEAR(n->rect().size().y, 1920 - 156, 1e-3);
}

TEST_F(RectOffsets, MatchStretchedInsets) {
  Node* n = Node::Create("Inset");
  n->rect().SetStretched(10, 20, 30, 40);
  EXPECT_EQ(n->rect().offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(n->rect().offsetMax(), (Vec2{-30, -40}));
}

}  // namespace
