#pragma once
// The flight of a won level's extra chips to the chip counter: the coin flight with chip icons.
#include "SceneGame/GamePanel/FlyExtraCoinsRewards.h"

class FlyExtraChipsRewards : public FlyExtraCoinsRewards {
 public:
  CurrencyType Currency() const override { return CurrencyType::Chip; }
};
