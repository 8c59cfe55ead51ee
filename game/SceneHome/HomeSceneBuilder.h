#pragma once
// The scene "Home": the wallpaper, the game's name, the level reached and a Play button that loads
// the scene "Game" (the level in progress resumes there).
namespace eng {
class Scene;
}

class HomeSceneBuilder {
 public:
  static void Build(eng::Scene& scene);
};
