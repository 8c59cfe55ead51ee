#pragma once
// The panel manager: opens panels by PanelName from the panel table, creating each under the root
// of its layer on first use (Singleton: once, then reused; Multiton: a new object per opening,
// destroyed on close), keeps the list of panels on screen and closes them. Every failure is logged
// and leaves the lists as they were.
#include <any>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "BaseComponents/Panel/PanelName.h"
#include "Configs/PanelConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

class PanelBase;
namespace eng {
class Canvas;
}

class PanelComponent : public eng::Behaviour {
 public:
  static inline PanelComponent* instance = nullptr;

  // The layer roots, set on the scene object.
  eng::Ref<eng::Node> GameRoot, MenuRoot, PopRoot, OverlayRoot, GuideRoot, AdRoot;

  // The created Singleton panels.
  static inline std::map<::PanelName, eng::Ref<eng::Node>> LoadedPanelDic;
  // The panels on screen, oldest first (a panel opened twice is in it twice).
  static inline std::vector<eng::Ref<eng::Node>> ShowingPanelStack;
  // Told each time a panel leaves the stack (its closing, or the manager forgetting the panels on
  // screen), with the panel's object: the toast service takes that panel's toasts along.
  static inline std::function<void(eng::Node* panelObject)> OnPanelLeft;

  // Opens the panel: creates or fetches it, appends it to the stack and runs its OnEnter. The
  // panel's object, or null when it could not be opened.
  static eng::Node* ShowPanel(::PanelName name, const std::any& userData = {});
  template <class T>
  static T* ShowPanel(::PanelName name, const std::any& userData = {}) {
    eng::Node* node = ShowPanel(name, userData);
    return node ? node->GetComponent<T>() : nullptr;
  }
  // Creates or fetches the panel's object and activates it, without opening it. The object (null
  // when it cannot be had) and its table entry.
  static std::pair<eng::Node*, const PanelConfigData*> CreateOrGetPanel(::PanelName name);
  static void HidePanel(eng::Node* panelObject) { ExitPanel(panelObject); }
  // Closes the created Singleton panel of that name; nothing when none was created.
  static void HidePanel(::PanelName name);
  static void ExitPanel(eng::Node* panelObject);
  static void HidePanelIfShow(::PanelName name);
  static bool IsPanelShowing(::PanelName name);
  static eng::Node* GetPanelByName(::PanelName name);
  template <class T>
  static T* GetPanelByName(::PanelName name) {
    eng::Node* node = GetPanelByName(name);
    return node ? node->GetComponent<T>() : nullptr;
  }
  // The root of a layer; null (logged) for a value that is no layer or a root left unset.
  static eng::Node* GetPanelLayer(PanelLayer layer);
  static int ShowingPanelCount() { return static_cast<int>(ShowingPanelStack.size()); }
  // The canvas of the manager's parent object.
  static eng::Canvas* UICanvas();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static const PanelConfigData* FindEntry(::PanelName name);
  static void ForgetPanels();
};
