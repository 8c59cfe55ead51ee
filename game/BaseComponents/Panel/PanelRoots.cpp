#include "BaseComponents/Panel/PanelRoots.h"

#include "BaseComponents/Panel/CanvasLayer.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "engine/core/Node.h"
#include "engine/render/Screen.h"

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

  // Toasts rest on a band across the bottom of the safe area, below the panels' cards; their
  // offsets are taken from the band's middle.
  eng::Node* toastRoot = eng::Node::Create("ToastRoot", parent);
  toastRoot->rect().setAnchors({0, 0}, {1, 0});
  toastRoot->rect().setPivot({0.5f, 0.5f});
  toastRoot->rect().setSizeDelta({0, 0});
  toastRoot->rect().setAnchoredPosition({0, ToastComponent::REST_HEIGHT + eng::Screen::safeAreaBottomInset()});
  auto* toastLayer = toastRoot->AddComponent<CanvasLayer>();
  toastLayer->SetCanvas(SortingLayer::Overlay, 100);
  toastRoot->AddComponent<ToastComponent>();
  return panelRoot;
}
