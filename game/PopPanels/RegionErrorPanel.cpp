/*
 * Builds the notice for a player who is kept out and prepares a mail to support. Build stores the
 * contact and close buttons, and OnCreate wires the contact button to OnContactClick, which joins
 * the configured address with the fixed subject and body through MailUrl and passes the link to
 * the device. The close button takes the exit path instead of only hiding the notice.
 */
#include "PopPanels/RegionErrorPanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "Helpers/JsonConfigHelper.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/crypto/UriEscape.h"
#include "engine/device/DeviceBridge.h"
#include "engine/ui/Text.h"

namespace {

// Form escaping, then spaces as %20: mail programs do not all read "+" as a space.
std::string MailEscape(const std::string& text) {
  // Form escaping turns a real plus sign into %2B, so each "+" left in the result stands for a
  // space and can be replaced. For example "a b+c" becomes "a+b%2Bc" and then "a%20b%2Bc".
  std::string out = eng::UriEscape::EscapeForm(text);
  std::string spaced;
  for (char c : out) spaced += c == '+' ? std::string("%20") : std::string(1, c);
  return spaced;
}

}  // namespace

void RegionErrorPanel::RegisterTemplate() { PanelTemplates::Register("RegionErrorPanel", &RegionErrorPanel::Build); }

eng::Node* RegionErrorPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "RegionErrorPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {860, 800}, "Sorry");
  ScaleButton* close = PanelKit::AddCloseButton(window);
  eng::Text* msg = WalletKit::TextAt(window, "MsgTxt",
                                     "The game is not available in your region, or a VPN is in use. "
                                     "Contact us if you think this is a mistake.",
                                     40, {740, 300}, {0, 80}, PanelKit::kTextDark);
  msg->setWrap(true);
  ScaleButton* contact = PanelKit::AddButton(window, "ContactBtn", "Contact Us", PanelKit::ButtonStyle::Primary,
                                             {460, 140}, {0, -240});
  auto* self = panel->AddComponent<RegionErrorPanel>();
  self->m_CloseBtn = close;
  self->contactBtn = contact;
  return panel;
}

// Only the subject and body are escaped; the address goes in as given. The subject part comes out
// as "Region%20Error%20Feedback".
std::string RegionErrorPanel::MailUrl(const std::string& address) {
  return "mailto:" + address + "?subject=" + MailEscape(Subject) + "&body=" + MailEscape(Body);
}

void RegionErrorPanel::OnCreate() {
  PopPanel::OnCreate();
  Utils::AddClickEvent(contactBtn.get(), [this] { OnContactClick(); });
}

// When the device reports that it could not open the link, the panel stays as it is and a warning
// is logged.
void RegionErrorPanel::OnContactClick() {
  const std::string url = MailUrl(JsonConfigHelper::feedback_email());
  if (!eng::DeviceBridge::Current().OpenUrl(url)) eng::Log::Warning("The mail link could not be opened: " + url);
}

void RegionErrorPanel::OnCloseClick() { OnExitClick(); }
