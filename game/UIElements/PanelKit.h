#pragma once
// The common look of the panels, so every builder makes the same parts the same way: a black
// backdrop "BgMask", a white rounded "Window" with a coloured title ribbon and a round close
// button, and green (primary), orange (advertisement) and grey (secondary) buttons with white bold
// labels. Parts ask for their sprites in the "UI" atlas; until a sprite arrives (or when there is
// no atlas service) they are plain coloured rectangles in the same colours.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace eng {
class Node;
class Image;
class Text;
class Button;
}  // namespace eng
class ScaleButton;

class PanelKit {
 public:
  enum class ButtonStyle { Primary, Ad, Secondary };

  static constexpr const char* kAtlas = "UI";
  static constexpr eng::Color kTextDark = eng::Color::FromRgb(0x37474F);
  static constexpr eng::Color kRibbon = eng::Color::FromRgb(0x29B6F6);
  static constexpr float kBodySize = 36;
  static constexpr float kButtonSize = 48;
  static constexpr float kTitleSize = 64;
  static constexpr float kWindowWidth = 900;
  // Space kept free at each end of a title ribbon, and how far the close button sits inside the
  // window's corner.
  static constexpr float kTitleMargin = 80;
  static constexpr float kCloseInset = 56;

  // The panel's root: a full-screen rectangle, inactive until the panel manager opens it.
  static eng::Node* BeginPanel(eng::Node* parent, const std::string& name);
  // Child 0 of the panel: the black backdrop that takes the clicks behind the window.
  static eng::Image* AddBackdrop(eng::Node* panel);
  // Child 1 of the panel is the full-screen "SafeArea" (a SafeAreaAdapter; the part the pop
  // animations scale), and the window sits at its centre: shadow, white card, title ribbon with the
  // label "Title" (kept clear of the ribbon's ends, shrunk to fit). Returns the window.
  static eng::Node* AddWindow(eng::Node* panel, eng::Vec2 size, const std::string& title, eng::Color ribbon = kRibbon);
  // "CloseBtn" on the window's top-right corner.
  static ScaleButton* AddCloseButton(eng::Node* window);
  // A button with a white bold label "Text"; the advertisement style carries the video mark.
  static ScaleButton* AddButton(eng::Node* parent, const std::string& name, const std::string& label, ButtonStyle style,
                                eng::Vec2 size, eng::Vec2 position);
  static eng::Text* AddLabel(eng::Node* parent, const std::string& name, const std::string& text, float size,
                             eng::Color color, bool bold = false,
                             eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
  // An image on the node itself (no new node).
  static eng::Image* AddImage(eng::Node* node);

  // Shows `fallback` now and the UI atlas sprite once it is loaded (then drawn untinted, keeping
  // the fallback's opacity, and sliced when asked); `onLoaded` runs when the sprite arrives.
  static void UseSprite(eng::Image* image, const std::string& spriteName, eng::Color fallback, bool sliced = false,
                        std::function<void()> onLoaded = {}, bool tintWithFallback = false);
  // The same for a sprite of another atlas (the reward icons, for example), drawn untinted.
  static void UseAtlasSprite(eng::Image* image, const std::string& atlas, const std::string& spriteName,
                             eng::Color fallback);
  static eng::Color ButtonColor(ButtonStyle style);
  static const char* ButtonSprite(ButtonStyle style);
};
