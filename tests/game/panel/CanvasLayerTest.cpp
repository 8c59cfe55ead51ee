/*
 * Checks that a CanvasLayer carries its own layer and order over to a Canvas on the same node,
 * creating that canvas if the node has none, and that later calls on the component move the same
 * canvas.
 */
#include "BaseComponents/Panel/CanvasLayer.h"
#include "engine/ui/Canvas.h"
#include "support/CoreFixture.h"

namespace {

using CanvasLayers = CoreFixture;

TEST_F(CanvasLayers, PutsTheObjectOnItsLayerAndOrder) {
  eng::Node* node = eng::Node::Create("Effect", Root());
  // The fields are set while the node is inactive, so both values are in place before activation
  // lets the component act on them.
  node->SetActive(false);
  auto* layer = node->AddComponent<CanvasLayer>();
  layer->_Layer = SortingLayer::Effect;
  layer->_Order = 7;
  node->SetActive(true);
  eng::Canvas* canvas = node->GetComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingLayerName(), "Effect");
  EXPECT_EQ(layer->Order(), 7);
  layer->SetCanvasOrder(3);
  EXPECT_EQ(canvas->sortingOrder(), 3);
  layer->SetCanvas(SortingLayer::Guide, 12);
  EXPECT_EQ(canvas->sortingLayerName(), "Guide");
  EXPECT_EQ(canvas->sortingOrder(), 12);
}

TEST_F(CanvasLayers, UsesTheCanvasAlreadyThere) {
  eng::Node* node = eng::Node::Create("Node", Root());
  auto* existing = node->AddComponent<eng::Canvas>();
  auto* layer = node->AddComponent<CanvasLayer>();
  EXPECT_EQ(layer->canvas.get(), existing);
  EXPECT_EQ(node->GetComponents<eng::Canvas>().size(), 1u);
}

}  // namespace
