#pragma once
// Builds the scene "Game": wallpaper, the game panel with the board and the HUD, the burst pool,
// the reward-flight containers, and the level controller. The layout is written here in canvas
// units of the 1080 x 1920 reference screen, inside the safe area.
namespace eng {
class Scene;
}

class GameSceneBuilder {
 public:
  static void Build(eng::Scene& scene);
  // Registers the builders of "Game" and "Home" with the scene manager (the package's scene
  // descriptors name them).
  static void RegisterScenes();
};
