/*
 * Static helpers for UI nodes, images, texts and particle systems, plus factories that build
 * ready-configured tweens. The simple accessors accept a null object and then do nothing or return
 * an empty value, whereas the tween factories use their target at once and so need a real one.
 * Sizes are mostly handled as the size delta, and the image sizing functions share one way of
 * measuring the sprite. The tweens read and write their target through small closures and return
 * to the caller, who can stop them through the target set on them.
 */
#include "Utils/CustomExpand.h"

#include <cmath>

#include <algorithm>

#include "BaseComponents/Setting/Motion.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"

void CustomExpand::Show(eng::Node* node) {
  if (node) node->SetActive(true);
}
void CustomExpand::Hide(eng::Node* node) {
  if (node) node->SetActive(false);
}
bool CustomExpand::IsShow(const eng::Node* node) { return node && node->activeSelf(); }
void CustomExpand::Show(eng::Component* component) {
  if (component) Show(component->node());
}
void CustomExpand::Hide(eng::Component* component) {
  if (component) Hide(component->node());
}
bool CustomExpand::IsShow(const eng::Component* component) { return component && IsShow(component->node()); }

eng::Node* CustomExpand::FindObject(eng::Node* parent, std::string_view path) {
  return parent ? parent->Find(path) : nullptr;
}

// Returns a copy of the child list in order, so callers can change the hierarchy while looping
// over it. A null node gives an empty list, which is why the loops over all children below need no
// null check of their own.
std::vector<eng::Node*> CustomExpand::GetChildren(eng::Node* node) {
  std::vector<eng::Node*> out;
  if (!node) return out;
  for (int i = 0; i < node->childCount(); ++i) out.push_back(node->child(i));
  return out;
}

void CustomExpand::ShowAllChildren(eng::Node* node) {
  for (eng::Node* child : GetChildren(node)) child->SetActive(true);
}

void CustomExpand::HideAllChildren(eng::Node* node) {
  for (eng::Node* child : GetChildren(node)) child->SetActive(false);
}

void CustomExpand::Destroy(eng::Node* node) {
  if (node) eng::Destroy(node);
}

void CustomExpand::DestroyAllChildren(eng::Node* node) {
  for (eng::Node* child : GetChildren(node)) eng::Destroy(child);
}

namespace {
// Native size first; the aspect of the sprite (1 without one).
float NativeAspect(eng::Image* image) {
  // This overwrites the image's current size, so each caller must set the final size afterwards. A
  // zero height gives aspect 1 instead of a division by zero.
  image->SetNativeSize();
  eng::Vec2 size = image->rect().sizeDelta();
  return size.y > 0 ? size.x / size.y : 1.0f;
}
}  // namespace

void CustomExpand::SetImageSizeByWidth(eng::Image* image, float width) {
  if (!image) return;
  float aspect = NativeAspect(image);
  image->rect().setSizeDelta({width, width / aspect});
}

void CustomExpand::SetImageSizeByHeight(eng::Image* image, float height) {
  if (!image) return;
  float aspect = NativeAspect(image);
  image->rect().setSizeDelta({height * aspect, height});
}

// Fits the image inside the box with its aspect kept, enlarging small sprites too. For a box of
// 200 x 100, a 300 x 100 sprite (aspect 3, wider than the box's 2) takes the full width and
// becomes 200 x 66.7, while a 50 x 50 sprite takes the full height and becomes 100 x 100.
void CustomExpand::SetImageScaleMaxSize(eng::Image* image, eng::Vec2 size) {
  if (!image || size.y <= 0) return;
  float aspect = NativeAspect(image);
  if (aspect >= size.x / size.y)
    image->rect().setSizeDelta({size.x, size.x / aspect});
  else
    image->rect().setSizeDelta({size.y * aspect, size.y});
}

float CustomExpand::CalcTextWidth(const eng::Text* text) { return text ? text->preferredWidth() : 0; }
float CustomExpand::CalcTextHeight(const eng::Text* text) { return text ? text->preferredHeight() : 0; }

eng::Vec2 CustomExpand::GetSize(const eng::Node* node) { return node ? node->rect().sizeDelta() : eng::Vec2{}; }
float CustomExpand::GetWidth(const eng::Node* node) { return GetSize(node).x; }
float CustomExpand::GetHeight(const eng::Node* node) { return GetSize(node).y; }
eng::Vec2 CustomExpand::GetAnchoredSize(const eng::Node* node) { return node ? node->rect().size() : eng::Vec2{}; }
float CustomExpand::GetAnchoredWidth(const eng::Node* node) { return GetAnchoredSize(node).x; }
float CustomExpand::GetAnchoredHeight(const eng::Node* node) { return GetAnchoredSize(node).y; }

void CustomExpand::SetSize(eng::Node* node, eng::Vec2 size) {
  if (node) node->rect().setSizeDelta(size);
}
// Width means the size delta's x, the measure GetWidth reads and not that of GetAnchoredWidth; the
// y part is written back unchanged.
void CustomExpand::SetWidth(eng::Node* node, float width) {
  if (node) node->rect().setSizeDelta({width, node->rect().sizeDelta().y});
}
void CustomExpand::SetHeight(eng::Node* node, float height) {
  if (node) node->rect().setSizeDelta({node->rect().sizeDelta().x, height});
}

// The pivot splits the size around the anchored position: at x = 10 with width 100 and pivot 0.5,
// the minimum offset is -40 and the maximum is 60.
eng::Vec2 CustomExpand::GetOffsetMin(const eng::RectTransform& rect) {
  return rect.anchoredPosition() - eng::Vec2::Scale(rect.sizeDelta(), rect.pivot());
}

eng::Vec2 CustomExpand::GetOffsetMax(const eng::RectTransform& rect) {
  return rect.anchoredPosition() + eng::Vec2::Scale(rect.sizeDelta(), eng::Vec2{1, 1} - rect.pivot());
}

void CustomExpand::SetOffsetMin(eng::RectTransform& rect, eng::Vec2 value) {
  // The shift has to be measured before either setter runs, because GetOffsetMin depends on both
  // the size and the position.
  eng::Vec2 offset = value - GetOffsetMin(rect);
  rect.setSizeDelta(rect.sizeDelta() - offset);
  // Moving by the shift times (1 - pivot) keeps the opposite corner in place. Raising the minimum
  // by 10 at pivot 0.5 makes the rectangle 10 narrower and moves its position by 5, so the maximum
  // stays where it was.
  rect.setAnchoredPosition(rect.anchoredPosition() + eng::Vec2::Scale(offset, eng::Vec2{1, 1} - rect.pivot()));
}

void CustomExpand::SetOffsetMax(eng::RectTransform& rect, eng::Vec2 value) {
  eng::Vec2 offset = value - GetOffsetMax(rect);
  rect.setSizeDelta(rect.sizeDelta() + offset);
  // The mirror case: the size grows by the shift and the position moves by shift times pivot,
  // which leaves the minimum corner unmoved.
  rect.setAnchoredPosition(rect.anchoredPosition() + eng::Vec2::Scale(offset, rect.pivot()));
}

void CustomExpand::SetLocalPosX(eng::Node* node, float x) {
  if (!node) return;
  eng::Vec2 p = node->rect().localPosition();
  // The position is read as two components, so z is written as 0 whatever it was before.
  node->rect().setLocalPosition(eng::Vec3{x, p.y, 0});
}

void CustomExpand::SetLocalPosY(eng::Node* node, float y) {
  if (!node) return;
  eng::Vec2 p = node->rect().localPosition();
  node->rect().setLocalPosition(eng::Vec3{p.x, y, 0});
}

eng::Vec3 CustomExpand::SetZ(eng::Vec3 vector, float z) { return {vector.x, vector.y, z}; }

void CustomExpand::SetAnchoredPosition(eng::Node* node, eng::Vec2 position) {
  if (node) node->rect().setAnchoredPosition(position);
}
void CustomExpand::SetAnchoredPosX(eng::Node* node, float x) {
  if (node) node->rect().setAnchoredPosition({x, node->rect().anchoredPosition().y});
}
void CustomExpand::SetAnchoredPosY(eng::Node* node, float y) {
  if (node) node->rect().setAnchoredPosition({node->rect().anchoredPosition().x, y});
}

void CustomExpand::SetLocalEulerAngles(eng::Node* node, float angleZ) {
  if (node) node->rect().setLocalRotation(angleZ);
}

// Tweens the local angle from its value when the tween reads it to angleZ.
eng::Tween CustomExpand::DoLocalRotateZ(eng::Node* node, float angleZ, float duration) {
  eng::RectTransform* rect = &node->rect();
  // The angle itself is tweened, so 720 turns twice.
  return eng::Tween::To([rect] { return rect->localRotation(); }, [rect](float a) { rect->setLocalRotation(a); },
                        angleZ, duration)
      .SetTarget(node);
}

eng::Tween CustomExpand::DoRotateZ(eng::Node* node, float angleZ, float duration) {
  // World rotation = parent's world rotation + local rotation (rotations about z add).
  float parentAngle = 0;
  // The parents' angles are summed once, at the call, so a parent that turns during the tween is
  // not compensated for. With parents at 30 and 10 degrees, a world target of 90 becomes a local
  // target of 50.
  for (eng::Node* p = node->parent(); p; p = p->parent()) parentAngle += p->rect().localRotation();
  return DoLocalRotateZ(node, angleZ - parentAngle, duration);
}

void CustomExpand::SetAlpha(eng::Graphic* graphic, float alpha) {
  if (graphic) graphic->setAlpha(alpha);
}

void CustomExpand::SetAlpha(eng::ParticleSystem* system, float alpha) {
  if (!system) return;
  std::vector<eng::ParticleSystem*> systems;
  system->node()->GetComponentsInChildren(systems, true);
  // The alpha is replaced, not multiplied, so systems that had different opacities all end up with
  // the same one.
  for (eng::ParticleSystem* s : systems) s->startColor = s->startColor.WithAlpha(alpha);
}

std::optional<std::vector<int32_t>> CustomExpand::ToIntArray(std::string_view str, char separator) {
  return Utils::FormatStrToIntArray(str, separator);
}

std::optional<std::vector<float>> CustomExpand::ToFloatArray(std::string_view str, char separator) {
  return Utils::FormatStrToFloatArray(str, separator);
}

namespace {
eng::Tween Fade(eng::Image* image, float from, float to, float duration) {
  // The start value is written at once, before the tween takes its first step. The colour becomes
  // white as well, so a tint set earlier is lost; Flash below changes only the alpha and keeps the
  // tint.
  image->setColor(eng::Color::White().WithAlpha(from));
  return eng::Tween::To([image] { return image->alpha(); }, [image](float a) { image->setAlpha(a); }, to, duration)
      .SetEase(eng::Ease::Linear)
      .SetTarget(image);
}
}  // namespace

eng::Tween CustomExpand::FadeIn(eng::Image* image, float duration) { return Fade(image, 0, 1, duration); }
eng::Tween CustomExpand::FadeOut(eng::Image* image, float duration) { return Fade(image, 1, 0, duration); }

// Sets startAlpha immediately, then swings between it and full opacity without end, so the caller
// has to stop it.
eng::Tween CustomExpand::Flash(eng::Image* image, float duration, float startAlpha) {
  image->setAlpha(startAlpha);
  return eng::Tween::To([image] { return image->alpha(); }, [image](float a) { image->setAlpha(a); }, 1.0f, duration)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetTarget(image);
}

eng::Tween CustomExpand::Shake(eng::Node* node, float duration) {
  eng::RectTransform* rect = &node->rect();
  // Punch works on three components, so the angle travels in z and the other two are dropped when
  // it is written back.
  return eng::Tween::Punch([rect] { return eng::Vec3{0, 0, rect->localRotation()}; },
                           [rect](eng::Vec3 v) { rect->setLocalRotation(v.z); }, eng::Vec3{0, 0, 20}, Motion::Time(duration), 3, 1)
      .SetEase(eng::Ease::Linear)
      // Reduced motion: one short knock instead of a shake without end.
      .SetLoops(Motion::IsReduced() ? 1 : -1, eng::LoopType::Restart)
      .SetTarget(node);
}

eng::Tween CustomExpand::Float(eng::Node* node, float range, float duration) {
  eng::RectTransform* rect = &node->rect();
  // The end height is fixed when the tween is built: a node at y = 10 with range 5 moves between
  // 10 and 15 until it is stopped. The setter reads x afresh at each step, so another tween may
  // move the node sideways meanwhile.
  float endY = rect->localPosition().y + range;
  return eng::Tween::To([rect] { return rect->localPosition().y; },
                        [rect](float y) { rect->setLocalPosition(eng::Vec2{rect->localPosition().x, y}); }, endY, duration)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetTarget(node);
}

eng::Tween CustomExpand::PlayRotateAnimation(eng::Node* node, float anglePerSecond, bool forward, bool loop) {
  eng::RectTransform* rect = &node->rect();
  // The duration is that of one full turn, so 90 degrees per second gives 4 seconds; a zero or
  // negative speed gives a duration of 0.
  float duration = anglePerSecond > 0 ? 360.0f / anglePerSecond : 0;
  // The end is exactly one turn from the present angle, lower when forward. Restarting from there
  // shows the same orientation, so the loop has no visible jump.
  float end = rect->localRotation() + (forward ? -360.0f : 360.0f);
  return eng::Tween::To([rect] { return rect->localRotation(); }, [rect](float a) { rect->setLocalRotation(a); }, end,
                        duration)
      .SetEase(eng::Ease::Linear)
      .SetLoops(loop ? -1 : 1, eng::LoopType::Restart)
      .SetTarget(node);
}

eng::Tween CustomExpand::PlayScaleAnimation(eng::Node* node, eng::Vec3 startScale, eng::Vec3 endScale, float duration,
                                            bool yoyo, bool loop) {
  eng::RectTransform* rect = &node->rect();
  // The start scale must be in place before the tween first reads the scale, since no start value
  // is passed to it.
  rect->setLocalScale(startScale);
  // As shipped: yoyo true restarts each loop, false plays back and forth.
  eng::LoopType type = yoyo ? eng::LoopType::Restart : eng::LoopType::Yoyo;
  return eng::Tween::To([rect] { return rect->localScale(); }, [rect](eng::Vec3 s) { rect->setLocalScale(s); }, endScale,
                        duration)
      .SetEase(eng::Ease::Linear)
      .SetLoops(loop ? -1 : 1, type)
      .SetTarget(node);
}

eng::RectTransform* CustomExpand::RectTransform(eng::Node* node) { return node ? &node->rect() : nullptr; }

eng::Tween CustomExpand::DoSpriteSize(eng::Image* target, eng::Vec2 endValue, float duration, bool snapping) {
  // The closures hold a Ref and test it on each call, so once the image is gone the getter yields
  // a zero size and the setter does nothing.
  eng::Ref<eng::Image> ref(target);
  auto get = [ref] { return ref ? ref->rect().size() : eng::Vec2{}; };
  auto set = [ref, snapping](eng::Vec2 size) {
    if (!ref) return;
    if (snapping) size = {std::round(size.x), std::round(size.y)};
    ref->rect().setSize(size);
  };
  return eng::Tween::To(get, set, endValue, duration).SetEase(eng::Ease::Linear).SetTarget(target);
}
