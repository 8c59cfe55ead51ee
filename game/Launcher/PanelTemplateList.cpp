/*
 * Registers four panel templates in a fixed order, through one static call for each panel class.
 */
#include "Launcher/PanelTemplateList.h"

#include "PopPanels/AdBreakPanel.h"
#include "PopPanels/DemoPanel.h"
#include "PopPanels/GuessBallPanel.h"
#include "PopPanels/TestAdPanel.h"

void RegisterAllPanelTemplates() {
  DemoPanel::RegisterTemplate();
  AdBreakPanel::RegisterTemplate();
  TestAdPanel::RegisterTemplate();
  GuessBallPanel::RegisterTemplate();
}
