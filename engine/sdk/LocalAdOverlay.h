#pragma once
// The full-screen ad of the local ad network: a dark backdrop that swallows every tap, a coloured
// creative naming the network, the kind and the unit, a countdown with a progress bar and a close
// button that works once the countdown has ended. It draws on the "Ad" sorting layer above
// everything else and counts on real time, so it runs while the game is paused. The countdown's
// square shows only while it counts, and the close button only once it works.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sdk/AdMediationSdk.h"

namespace eng {

class Button;
class Image;
class Node;
class Text;

class LocalAdOverlay : public Behaviour {
 public:
  struct Options {
    AdFormat format = AdFormat::Interstitial;
    AdInfo info;
    double seconds = 5;      // before the close button works
    bool autoClose = false;  // closes itself when the countdown ends
    std::function<void()> onCountdownEnd;
    std::function<void()> onClick;
    std::function<void()> onClose;  // after the overlay is gone from the screen
  };

  // Builds the overlay at the top of the scene (it survives scene loads) and starts its countdown.
  static LocalAdOverlay* Create(Options options);

  double remaining() const { return remaining_; }
  bool canClose() const { return remaining_ <= 0; }
  Button* closeButton() const { return close_.get(); }
  // Closes it as the close button would; false while the countdown runs.
  bool Close();

  void Update() override;

 private:
  void Build();
  void Refresh();

  Options options_;
  double remaining_ = 0;
  bool ended_ = false;
  bool closed_ = false;
  Ref<Node> counter_;
  Ref<Text> countdownText_;
  Ref<Text> footerText_;
  Ref<Image> ring_;  // the progress fill
  Ref<Button> close_;
};

}  // namespace eng
