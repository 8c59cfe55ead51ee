#pragma once
// Fixed values of the board: tube size, colours and layout sizes in canvas units.
#include <cstdint>

#include "engine/core/Math.h"

namespace Constant::Game {

inline constexpr int32_t TubeCapacity = 4;          // balls per tube
inline constexpr int32_t MaxAddEmptyTubeCount = 1;  // tubes the AddEmptyTube prop may add in one level
inline constexpr int32_t ColorsCount = 10;          // ordinary ball colours 0..9
inline constexpr int32_t ChipBallColor = 100;       // colour number of the chip balls
inline constexpr float BallSize = 75.0f;
inline constexpr eng::Vec2 TubeSize{100.0f, 340.0f};

}  // namespace Constant::Game
