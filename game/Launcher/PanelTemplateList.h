#pragma once
// Registers the builder of every panel template the panel table names. The game is a static
// library, so the templates are listed here explicitly rather than registering themselves.
void RegisterAllPanelTemplates();
