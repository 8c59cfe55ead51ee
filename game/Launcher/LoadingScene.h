#pragma once
// The first scene: the long-lived services on one object that survives every scene load, the
// panel roots, and the loading screen with its Launcher.
namespace eng {
class Scene;
}

void BuildLoadingScene(eng::Scene& scene);
