#pragma once
// Turns the game's notions (a ball of skin i and colour c, the front of tube skin i, the icon of
// wallpaper i ...) into atlas and sprite names, so no other part of the game spells a sprite name.
// The *Name functions give the names; the Get* tasks fetch the sprites (none when missing, logged
// by the atlas service).
#include <memory>
#include <string>

#include "BaseComponents/SpriteAtlas/SpriteAtlasName.h"
#include "Datas/ArchiveData/Enums.h"
#include "engine/render/Texture.h"
#include "engine/task/Task.h"

class SpriteAtlasHelper {
 public:
  using SpriteTask = eng::Task<std::shared_ptr<eng::Sprite>>;

  static SpriteTask GetBallSprite(int index, int num);
  static SpriteTask GetTubeSprite(int index, std::string part);
  static SpriteTask GetBallSkinIconSprite(int index);
  static SpriteTask GetTubeSkinIconSprite(int index);
  static SpriteTask GetWallpaperIconSprite(int index);
  static SpriteTask GetPropSprite(PropType propType);
  static SpriteTask GetGuessBallSprite(int index);
  // A single sprite asset, loaded from the package and not cached by the atlas service.
  static SpriteTask GetWallpaperSprite(int index);

  static std::string BallSpriteName(int index, int num);
  static std::string TubeSpriteName(int index, const std::string& part);
  static std::string BallSkinIconName(int index);
  static std::string TubeSkinIconName(int index);
  static std::string WallpaperIconName(int index);
  static std::string PropSpriteName(PropType propType);
  static std::string GuessBallSpriteName(int index);
  static std::string WallpaperLocation(int index);
};
