#pragma once
// Extension operations on UI objects: show and hide, hierarchy walks, sizes, positions, opacity,
// parsing, and stock animations (tweens handed to the tweening library, whose target is the object
// animated so they can be stopped together).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Node;
class Component;
class Image;
class Graphic;
class Text;
class ParticleSystem;
class RectTransform;
}  // namespace eng

class CustomExpand {
 public:
  // Visibility: a node's own active flag (a component's node).
  static void Show(eng::Node* node);
  static void Hide(eng::Node* node);
  static bool IsShow(const eng::Node* node);
  static void Show(eng::Component* component);
  static void Hide(eng::Component* component);
  static bool IsShow(const eng::Component* component);

  // Hierarchy.
  static eng::Node* FindObject(eng::Node* parent, std::string_view path);
  static std::vector<eng::Node*> GetChildren(eng::Node* node);
  static void ShowAllChildren(eng::Node* node);
  static void HideAllChildren(eng::Node* node);
  static void Destroy(eng::Node* node);
  // Each direct child; destruction takes effect at the end of the frame.
  static void DestroyAllChildren(eng::Node* node);

  // Image sizing from the sprite's native size (aspect = native width / height).
  static void SetImageSizeByWidth(eng::Image* image, float width);
  static void SetImageSizeByHeight(eng::Image* image, float height);
  static void SetImageScaleMaxSize(eng::Image* image, eng::Vec2 size);

  // Text measures (canvas units).
  static float CalcTextWidth(const eng::Text* text);
  static float CalcTextHeight(const eng::Text* text);

  // Sizes: the size delta, or the rectangle's actual size.
  static eng::Vec2 GetSize(const eng::Node* node);
  static float GetWidth(const eng::Node* node);
  static float GetHeight(const eng::Node* node);
  static eng::Vec2 GetAnchoredSize(const eng::Node* node);
  static float GetAnchoredWidth(const eng::Node* node);
  static float GetAnchoredHeight(const eng::Node* node);
  static void SetSize(eng::Node* node, eng::Vec2 size);
  static void SetWidth(eng::Node* node, float width);
  static void SetHeight(eng::Node* node, float height);

  // The lower-left and upper-right corners' offsets from their anchors.
  static eng::Vec2 GetOffsetMin(const eng::RectTransform& rect);
  static eng::Vec2 GetOffsetMax(const eng::RectTransform& rect);
  static void SetOffsetMin(eng::RectTransform& rect, eng::Vec2 value);
  static void SetOffsetMax(eng::RectTransform& rect, eng::Vec2 value);

  // Positions.
  static void SetLocalPosX(eng::Node* node, float x);
  static void SetLocalPosY(eng::Node* node, float y);
  static eng::Vec3 SetZ(eng::Vec3 vector, float z);
  static void SetAnchoredPosition(eng::Node* node, eng::Vec2 position);
  static void SetAnchoredPosX(eng::Node* node, float x);
  static void SetAnchoredPosY(eng::Node* node, float y);
  // The object's rectangle transform; none for no object (every node of the game is a rectangle).
  static eng::RectTransform* RectTransform(eng::Node* node);

  // Rotation about z (degrees); the tweens allow turns beyond 360.
  static void SetLocalEulerAngles(eng::Node* node, float angleZ);
  static eng::Tween DoLocalRotateZ(eng::Node* node, float angleZ, float duration);
  static eng::Tween DoRotateZ(eng::Node* node, float angleZ, float duration);

  // Opacity, colour kept; a particle system's start colour, and every system below it.
  static void SetAlpha(eng::Graphic* graphic, float alpha);
  static void SetAlpha(eng::ParticleSystem* system, float alpha);

  // Parsing: split at the separator and parse each piece; none when a piece is no number.
  static std::optional<std::vector<int32_t>> ToIntArray(std::string_view str, char separator);
  static std::optional<std::vector<float>> ToFloatArray(std::string_view str, char separator);

  // Stock animations.
  static eng::Tween FadeIn(eng::Image* image, float duration);
  static eng::Tween FadeOut(eng::Image* image, float duration);
  static eng::Tween Flash(eng::Image* image, float duration, float startAlpha);
  static eng::Tween Shake(eng::Node* node, float duration);
  static eng::Tween Float(eng::Node* node, float range, float duration);
  static eng::Tween PlayRotateAnimation(eng::Node* node, float anglePerSecond, bool forward, bool loop);
  // The drawn size of an image (its rectangle's size) to endValue in duration, linear; with
  // snapping every step lands on whole units.
  static eng::Tween DoSpriteSize(eng::Image* target, eng::Vec2 endValue, float duration, bool snapping = false);
  static eng::Tween PlayScaleAnimation(eng::Node* node, eng::Vec3 startScale, eng::Vec3 endScale, float duration,
                                       bool yoyo, bool loop);
};
