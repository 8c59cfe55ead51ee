#pragma once
// The surviving UI of the loading scene: the panel manager with its six layer roots, each a
// full-screen rectangle on its sorting layer, and the toast service above them all.
namespace eng {
class Node;
}

// Builds "PanelRoot" (PanelComponent; children GameRoot, MenuRoot, PopRoot, GuideRoot, OverlayRoot,
// AdRoot) and "ToastRoot" (ToastComponent) under parent. Returns the "PanelRoot" node.
eng::Node* BuildPanelRoots(eng::Node* parent);
