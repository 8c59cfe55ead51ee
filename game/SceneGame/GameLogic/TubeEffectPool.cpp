/*
 * Shows a sorted tube's burst in the colour of its top ball and then hands over to the cork. Awake
 * fills the palettes and publishes the pool through a static pointer, which the static colour
 * lookup needs to reach them. ShowEffect takes an item from the pool, tints and plays it, and sets
 * one delayed call that returns the item and carries on with the cork or the callback.
 */
#include "SceneGame/GameLogic/TubeEffectPool.h"

#include "BaseComponents/Setting/Motion.h"
#include "Constants/Constant.Game.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "SceneGame/GameLogic/MagicBuff.h"
#include "SceneGame/GameLogic/TubeModel.h"
#include "SceneGame/Units/Tube.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"

#include <optional>

namespace {
std::vector<eng::Color> Palette(std::initializer_list<uint32_t> rgb) {
  std::vector<eng::Color> out;
  for (uint32_t c : rgb) out.push_back(eng::Color::FromRgb(c));
  return out;
}
}  // namespace

void TubeEffectPool::Awake() {
  instance = this;
  // Skin 0 is the glossy palette; the other skins lean to their own art (symbols brighter, candy
  // softer, gems deeper, planets dustier) but keep each colour recognisable.
  if (effectColors0.empty())
    effectColors0 = Palette({0xE53935, 0xFB8C00, 0xFDD835, 0x7CB342, 0x00897B, 0x29B6F6, 0x3949AB, 0x8E24AA, 0xF06292, 0x6D4C41});
  if (effectColors1.empty())
    effectColors1 = Palette({0xFF5252, 0xFFA726, 0xFFEE58, 0x9CCC65, 0x26A69A, 0x4FC3F7, 0x5C6BC0, 0xAB47BC, 0xF48FB1, 0x8D6E63});
  if (effectColors2.empty())
    effectColors2 = Palette({0xFF8A80, 0xFFCC80, 0xFFF59D, 0xC5E1A5, 0x80CBC4, 0x81D4FA, 0x9FA8DA, 0xCE93D8, 0xF8BBD0, 0xBCAAA4});
  if (effectColors3.empty())
    effectColors3 = Palette({0xC62828, 0xEF6C00, 0xF9A825, 0x558B2F, 0x00695C, 0x0288D1, 0x283593, 0x6A1B9A, 0xD81B60, 0x4E342E});
  if (effectColors4.empty())
    effectColors4 = Palette({0xD84315, 0xF57C00, 0xFBC02D, 0x689F38, 0x00796B, 0x039BE5, 0x303F9F, 0x7B1FA2, 0xEC407A, 0x5D4037});
  // Pointers to this object's own palettes, in skin order, so the ball skin index picks the entry
  // directly.
  list = {&effectColors0, &effectColors1, &effectColors2, &effectColors3, &effectColors4};
  POOL_SIZE = 3;
  ItemPool::Awake();
}

void TubeEffectPool::OnDestroy() {
  // A newer pool may have registered itself already, and its pointer must survive this one's end.
  if (instance == this) instance = nullptr;
  ItemPool::OnDestroy();
}

eng::Node* TubeEffectPool::BuildItem(eng::Node* parent) { return MagicBuff::Build(parent); }

eng::Color TubeEffectPool::GetTubeTopColor(const TubeModel& tube) {
  std::optional<int32_t> top = tube.TopBall();
  // Tested before the palette lookup, so the chip ball's colour does not depend on the skin or on
  // a pool being there.
  if (top && *top == Constant::Game::ChipBallColor) return eng::Color{0, 1, 0, 1};
  int skin = ArchiveDataHelper::BallSkinIndex();
  const std::vector<eng::Color>* colors = nullptr;
  if (instance && skin >= 0 && skin < static_cast<int>(instance->list.size())) colors = instance->list[skin];
  // White stands in for an empty tube, no pool, an unknown skin or a ball outside the palette.
  // With the built-in skin 0, ball 3 gives 0x7CB342 and ball 10 gives white.
  if (!top || !colors || *top < 0 || *top >= static_cast<int32_t>(colors->size())) return eng::Color::White();
  return (*colors)[static_cast<size_t>(*top)];
}

void TubeEffectPool::ShowEffect(Tube& tube, int factor, std::function<void()> onCorked, bool dropCork) {
  eng::Node* item = GetItem();
  eng::Color color = tube.Model() ? GetTubeTopColor(*tube.Model()) : eng::Color::White();
  // Without an item only the burst is left out; the delay, the cork and the callback still follow.
  if (item) {
    activeItems.emplace_back(item);
    auto* buff = item->GetComponent<MagicBuff>();
    item->SetActive(true);
    if (buff) {
      buff->SetBuffColor(color);
      buff->SetEmission(factor);
    }
    item->rect().setPosition(tube.rect().position());
    if (buff) buff->Play();
  }
  eng::Ref<eng::Node> itemRef(item);
  eng::Ref<Tube> tubeRef(&tube);
  eng::Tasks::DelayCall(
      Motion::Time(kBurstTime),
      [this, itemRef, tubeRef, dropCork, onCorked = std::move(onCorked)]() mutable {
        if (eng::Node* it = itemRef.get()) ReturnItem(it);
        Tube* t = tubeRef.get();
        // onCorked goes to the cork when one is to drop, otherwise it runs here, also when the
        // tube has gone during the burst.
        if (t && dropCork)
          t->InsertCork(std::move(onCorked));
        else if (onCorked)
          onCorked();
      },
      this, true);
}
