/*
 * Turns an atlas value into the text that the atlas service loads by; the final return covers
 * integers cast to no member.
 */
#include "BaseComponents/SpriteAtlas/SpriteAtlasName.h"

std::string_view ToString(SpriteAtlasName v) {
  switch (v) {
    case SpriteAtlasName::Ball: return "Ball";
    case SpriteAtlasName::Tube: return "Tube";
    case SpriteAtlasName::SkinIcons: return "SkinIcons";
    case SpriteAtlasName::RewardIcons: return "RewardIcons";
    case SpriteAtlasName::PropIcons: return "PropIcons";
    case SpriteAtlasName::GuessBalls: return "GuessBalls";
  }
  return "";
}
