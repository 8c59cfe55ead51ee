#pragma once
namespace eng {

// Where content sits in a rect: texts' alignment, grids' child alignment.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

}  // namespace eng
