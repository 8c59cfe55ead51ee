/*
 * Builds a pop-up window with a close button and one block of fixed text. RegisterTemplate hands
 * Build to PanelTemplates under the panel's name, and Build makes the nodes first and attaches the
 * component last.
 */
#include "PopPanels/Wallet/WalletHelpPanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kHelp =
    "1. Every sorted tube and every won level pays chips.\n\n"
    "2. Your chips are converted to cash every three hours; the countdown shows when.\n\n"
    "3. Bind the e-mail of your withdrawal account, then cash out your whole balance once it reaches the minimum.\n\n"
    "4. Withdrawals are reviewed and paid within a few days; the records show their status.";

}  // namespace

void WalletHelpPanel::RegisterTemplate() { PanelTemplates::Register("WalletHelpPanel", &WalletHelpPanel::Build); }

eng::Node* WalletHelpPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "WalletHelpPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 1100}, "Help", WalletKit::kGreen);
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Text* text = WalletKit::TextAt(window, "HelpTxt", kHelp, 36, {780, 880}, {0, -40}, PanelKit::kTextDark, false,
                                      eng::TextAnchor::UpperLeft);
  // The numbered points are longer than the 780 wide box, so wrapping keeps their lines inside it;
  // the box leaves 60 free on either side of the 900 wide window.
  text->setWrap(true);
  auto* self = panel->AddComponent<WalletHelpPanel>();
  // The button goes to the inherited m_CloseBtn; this class wires no click of its own.
  self->m_CloseBtn = close;
  return panel;
}
