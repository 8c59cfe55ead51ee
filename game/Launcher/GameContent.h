#pragma once
// Puts the game's content in place before the first scene: every panel template the panel table
// names, the scene builders of "Game" and "Home", and the links between subsystems that are made
// once per run (the guide's start, the reward flights, the rate-us prompt of the save rules). The
// game is a static library, so nothing registers itself; everything is listed here.
void RegisterGameContent();
// Connects the guide to the game scene: the level start calls GuideHelper::GuideCashout with the
// exchange element (part of RegisterGameContent; tests that register only some panels call it).
void InstallGuideStart();
