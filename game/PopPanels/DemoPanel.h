#pragma once
// A small pop-up that shows off the panel kit and the panel manager: a title, a message, a green
// button that closes it, an orange advertisement button and a grey button that shows a toast.
// Its template is registered as "DemoPanel"; it takes an optional message text when opened.
#include <any>
#include <string>

#include "BaseComponents/Panel/PopPanel.h"

class ScaleButton;
namespace eng {
class Text;
}

class DemoPanel : public PopPanel {
 public:
  static constexpr const char* kBuilderName = "DemoPanel";
  static constexpr const char* kDefaultMessage = "Sort the balls so every tube holds one colour.";

  eng::Ref<eng::Text> messageText;
  eng::Ref<ScaleButton> okButton, adButton, toastButton;

  void OnCreate() override;
  void OnEnter(const std::any& userData) override;

  // Registers the template builder.
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);
};
