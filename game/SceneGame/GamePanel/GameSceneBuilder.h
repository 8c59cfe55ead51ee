#pragma once
// Builds the scene "Game": wallpaper, the game panel with the board and the HUD, the burst pool,
// the reward-flight containers, the chip notice and the level controller. The layout is written
// here in canvas units of the 1080 x 1920 reference screen; the game panel's UIAdapter fits its
// bars to the safe area when the scene starts.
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
