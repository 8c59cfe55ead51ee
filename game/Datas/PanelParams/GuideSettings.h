#pragma once
// The open parameter of the guide panel: which step it shows, the focused element (and an optional
// second one), where the dialog goes, the pointing hand, which clicks get through, and the dimming.
// Settings are handed around as one shared record, so the builder calls of GuideHelper chain on
// the same object.
#include <cstdint>
#include <functional>
#include <memory>

#include "Datas/ArchiveData/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

// What the guide's dialog is placed against.
enum class AlignTarget : int32_t { Screen = 0, FocusTarget = 1 };
// Where the dialog goes, relative to that.
enum class AlignPosition : int32_t { Center = 0, Top = 1, Botttom = 2 };

struct GuideSettings {
  GuideStep guideStep = GuideStep::None;
  bool showDialog = false;
  AlignTarget dialogAlignTarget = AlignTarget::Screen;
  AlignPosition dialogAlignPosition = AlignPosition::Center;
  // Added to the dialog's vertical position.
  float positionOffset = 0;
  eng::Ref<eng::Node> target;
  // Added to the target's size for the hole and the click area.
  eng::Vec2 targetSizeExpand{};
  eng::Ref<eng::Node> extraTarget;
  eng::Vec2 extraTargetSizeExpand{};
  bool showHand = false;
  // World (canvas) coordinates.
  eng::Vec3 handPos{};
  // Lets clicks through the mask over the target.
  bool disableRaycast = false;
  float maskAlpha = 0.6f;
  // Corner rounding of the holes, handed to the mask material.
  float ellipse = 40;
  std::function<void()> clickTargetAction;
  std::function<void()> clickPanelAction;
};

using GuideSettingsPtr = std::shared_ptr<GuideSettings>;
