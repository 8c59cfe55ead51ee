#pragma once
// The player's Hint props, as the board sees them. Spending goes through the save data, which
// raises the prop change event (and keeps the count under the infinite-prop switch).
class IHintPropCounter {
 public:
  virtual ~IHintPropCounter() = default;
  virtual int GetHintPropCount() const = 0;
  virtual void SpendHintProp() = 0;
};
