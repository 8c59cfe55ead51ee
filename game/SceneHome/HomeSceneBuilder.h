#pragma once
// The scene "Home": the selected wallpaper; the coin and chip counts; the game's name; a picture
// of the level reached as it stands, in the selected skins, with the level number and how far it
// has been played; Play (or Continue) loading the scene "Game"; and round buttons for the skin
// shop, the wallet and the settings. Everything is anchored to the canvas's edges and centre, so
// it follows the canvas at any aspect; the root "HomeCanvas" takes screen adapters.
namespace eng {
class Scene;
}

class HomeSceneBuilder {
 public:
  static void Build(eng::Scene& scene);
};
