#pragma once
// Layout pieces shared by the wallet screens: labelled texts, a progress bar, an e-mail field, a
// check box, a loading mark and a group node, in the panels' common look.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace eng {
class Image;
class InputField;
class Node;
class Text;
class Toggle;
}  // namespace eng

class WalletKit {
 public:
  static constexpr eng::Color kGold = eng::Color::FromRgb(0xFFA000);
  static constexpr eng::Color kGreen = eng::Color::FromRgb(0x2E7D32);
  static constexpr eng::Color kMuted = eng::Color::FromRgb(0x78909C);

  // An empty, stretched group node (the screens' "Content" and "Loading" parts).
  static eng::Node* Group(eng::Node* parent, const std::string& name);
  // A text of the given size at a position inside parent.
  static eng::Text* TextAt(eng::Node* parent, const std::string& name, const std::string& text, float size,
                           eng::Vec2 boxSize, eng::Vec2 position, eng::Color color, bool bold = false,
                           eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
  // A rounded-looking bar with a horizontal fill child "Fill"; returns the fill.
  static eng::Image* ProgressBar(eng::Node* parent, const std::string& name, eng::Vec2 size, eng::Vec2 position);
  // A text field for an e-mail address with a grey hint.
  static eng::InputField* EmailField(eng::Node* parent, const std::string& name, const std::string& hint,
                                     eng::Vec2 position);
  // A check box with a label to its right.
  static eng::Toggle* CheckBox(eng::Node* parent, const std::string& name, const std::string& label,
                               eng::Vec2 position);
  // Now in UTC, Unix milliseconds: the countdowns' clock (tests set a source).
  static inline std::function<int64_t()> nowSource;
  static int64_t NowMs();

  // The "Loading" group: a dimmed strip with a spinning-dots label.
  static eng::Node* Loading(eng::Node* parent);
};
