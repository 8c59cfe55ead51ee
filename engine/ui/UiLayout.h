#pragma once
// The layout step: runs every active layout group of every scene, parents first.
namespace eng {

class UiLayout {
 public:
  static void Run();
};

}  // namespace eng
