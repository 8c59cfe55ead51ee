#pragma once
// Clickable links in a rich-text label (<link="terms">...</link>): a tap on a link opens its page
// in the system browser. Link "terms" opens the terms of service, "privacy" the privacy policy;
// the two addresses are settings of the global configuration ("terms_url", "privacy_url").
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"

namespace eng {
class Text;
}

class Hyperlink : public eng::Behaviour, public eng::IPointerClickHandler {
 public:
  eng::Ref<eng::Text> hyperlinkText;
  // The index (in text order) of the last link clicked; -1 when the last click hit none.
  int32_t linkIndex = -1;

  // One link of the laid-out text: its id, its visible text and its order.
  struct LinkInfo {
    std::string id;
    std::string text;
  };

  // Called when the label is created: rich text on.
  void Awake() override;
  void OnPointerClick(eng::PointerEventData& e) override;
  // Handles a click at a canvas point, as a tap there would.
  void ClickAt(eng::Vec2 canvasPoint);
  virtual void OnLinkClicked(const std::string& linkId, const std::string& linkText);

  // The links of the laid-out text, in text order (a link broken over two lines is one link).
  std::vector<LinkInfo> Links() const;

  // Each logs the address it opens; where no browser opens it, the address is shown in a toast.
  static void OpenTermsLink();
  static void OpenPrivacyLink();
  static std::string NoBrowserToast(const std::string& url);
  static std::string TermsUrl();
  static std::string PrivacyUrl();
};
