#include "BaseComponents/Panel/PanelRoots.h"

#include "BaseComponents/Panel/CanvasLayer.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "engine/core/Node.h"

namespace {
eng::Node* MakeLayerRoot(eng::Node* parent, const char* name, SortingLayer layer, int order) {
  eng::Node* root = eng::Node::Create(name, parent);
  root->rect().SetStretched();
  auto* canvasLayer = root->AddComponent<CanvasLayer>();
  canvasLayer->SetCanvas(layer, order);
  return root;
}
}  // namespace

eng::Node* BuildPanelRoots(eng::Node* parent) {
  eng::Node* panelRoot = eng::Node::Create("PanelRoot", parent);
  panelRoot->rect().SetStretched();
  // The roots exist before the manager wakes, so they are set on it first (it is added inactive).
  panelRoot->SetActive(false);
  auto* manager = panelRoot->AddComponent<PanelComponent>();
  manager->GameRoot = MakeLayerRoot(panelRoot, "GameRoot", SortingLayer::Game, 0);
  manager->MenuRoot = MakeLayerRoot(panelRoot, "MenuRoot", SortingLayer::Menu, 0);
  manager->PopRoot = MakeLayerRoot(panelRoot, "PopRoot", SortingLayer::Pop, 0);
  manager->GuideRoot = MakeLayerRoot(panelRoot, "GuideRoot", SortingLayer::Guide, 0);
  manager->OverlayRoot = MakeLayerRoot(panelRoot, "OverlayRoot", SortingLayer::Overlay, 0);
  manager->AdRoot = MakeLayerRoot(panelRoot, "AdRoot", SortingLayer::Ad, 0);
  panelRoot->SetActive(true);

  eng::Node* toastRoot = eng::Node::Create("ToastRoot", parent);
  toastRoot->rect().SetStretched();
  auto* toastLayer = toastRoot->AddComponent<CanvasLayer>();
  toastLayer->SetCanvas(SortingLayer::Overlay, 100);
  toastRoot->AddComponent<ToastComponent>();
  return panelRoot;
}
