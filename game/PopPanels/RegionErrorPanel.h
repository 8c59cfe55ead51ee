#pragma once
// Shown when the launch check keeps the player out (region not served, or a VPN while proxies are
// not allowed): a contact button that opens a mail to support, and a close button that quits.
#include <string>

#include "BaseComponents/Panel/PopPanel.h"

namespace eng {
class Button;
}

class RegionErrorPanel : public PopPanel {
 public:
  static constexpr const char* Subject = "Region Error Feedback";
  static constexpr const char* Body =
      "Hello, I encountered a region error issue while playing the game. Please help me resolve this problem.";
  eng::Ref<eng::Button> contactBtn;

  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);
  // "mailto:" + address + "?subject=" + subject + "&body=" + body, escaped with spaces as %20.
  static std::string MailUrl(const std::string& address);

  void OnCreate() override;
  void OnContactClick();
  void OnCloseClick() override;
};
