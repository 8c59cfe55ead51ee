#pragma once
// The developer switches the board rules read; all read false outside the debug run mode.
class IDebugSwitches {
 public:
  virtual ~IDebugSwitches() = default;
  // Props are usable with a count of 0.
  virtual bool IsInfiniteProp() const = 0;
};
