/*
 * Lays out a window whose text carries tappable links and whose one button is stored as the
 * panel's close button, so accepting runs through the ordinary close path. RegisterTemplate hands
 * Build to the template registry, and OnEnter updates the archive after the base class has handled
 * the opening.
 */
#include "PopPanels/TermsPanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "UIElements/Hyperlink.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

void TermsPanel::RegisterTemplate() { PanelTemplates::Register("TermsPanel", &TermsPanel::Build); }

eng::Node* TermsPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "TermsPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 900}, "Terms");

  eng::Text* text = PanelKit::AddLabel(window, "TermsText", kTermsText, 42, PanelKit::kTextDark, false,
                                       eng::TextAnchor::MiddleCenter);
  text->node()->rect().SetCentered({780, 480}, {0, 40});
  text->setWrap(true);
  text->setRichText(true);
  text->setRaycastTarget(true);  // taps reach the links
  text->node()->AddComponent<Hyperlink>();

  ScaleButton* accept =
      PanelKit::AddButton(window, "AcceptBtn", "Accept", PanelKit::ButtonStyle::Primary, {420, 130}, {0, -330});

  auto* self = panel->AddComponent<TermsPanel>();
  // Accepting is the only way out.
  self->m_CloseBtn = accept;
  return panel;
}

void TermsPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  // Cleared as the panel opens, not on Accept, so the flag is already off while the text is still
  // being read.
  ArchiveDataHelper::SetNeedShowTerms(false);
}
