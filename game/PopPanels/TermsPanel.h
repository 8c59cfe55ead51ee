#pragma once
// The terms shown at the first start: links to the terms of service and the privacy policy and an
// accept button. Opening it clears the archive's NeedShowTerms, so it shows once per save.
#include "BaseComponents/Panel/PopPanel.h"

class TermsPanel : public PopPanel {
 public:
  // The terms text with its two links ("terms", "privacy").
  static constexpr const char* kTermsText =
      "Welcome to Tulvanor!\n\nBefore you play, please read our "
      "<link=\"terms\"><color=#1E88E5>Terms of Service</color></link> and our "
      "<link=\"privacy\"><color=#1E88E5>Privacy Policy</color></link>. "
      "By tapping Accept you agree to them.";

  // Registers the layout under "TermsPanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnEnter(const std::any& userData) override;
};
