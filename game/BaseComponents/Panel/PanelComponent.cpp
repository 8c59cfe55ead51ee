/*
 * Opens and closes panels by name. ShowPanel finds the panel's entry in the configuration table,
 * builds the panel under its layer's root or reuses the loaded one, lists it as showing and then
 * enters it; ExitPanel takes it off the list before running its exit. Singleton panels stay in
 * LoadedPanelDic between openings, while Multiton panels are built for each opening and destroyed
 * on exit. Building needs the panel table loaded and a live instance, which holds the layer roots.
 */
#include "BaseComponents/Panel/PanelComponent.h"

#include <algorithm>
#include <string>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Panel/PanelBase.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace {
// A value without a name is written as its number, so the log line still identifies the panel.
std::string NameOf(PanelName name) {
  std::string_view text = ToString(name);
  return text.empty() ? std::to_string(static_cast<int32_t>(name)) : std::string(text);
}
}  // namespace

// The first match wins. The pointer leads into the table held by ConfigComponent::panelConfig, so
// it must not be kept once that slot is emptied or refilled.
const PanelConfigData* PanelComponent::FindEntry(::PanelName name) {
  auto table = ConfigComponent::panelConfig;
  if (!table) return nullptr;
  for (const auto& entry : table->PanelConfigList)
    if (entry.panelName == name) return &entry;
  return nullptr;
}

// A null entry means the panel is not configured. The entry can also come back with a null panel,
// when the root is missing, the build failed or the loaded object is gone, so callers test the
// panel.
std::pair<eng::Node*, const PanelConfigData*> PanelComponent::CreateOrGetPanel(::PanelName name) {
  const PanelConfigData* entry = FindEntry(name);
  if (!entry) {
    eng::Log::Error("该页面没有在 Resources/Configs/PanelConfig 进行配置！！！");
    return {nullptr, nullptr};
  }
  eng::Node* panel = nullptr;
  // Not entered in LoadedPanelDic, so HidePanel and GetPanelByName do not find it; it is closed
  // through its own node.
  if (entry->type == PanelType::Multiton) {
    eng::Node* root = GetPanelLayer(entry->layer);
    if (!root) return {nullptr, entry};
    panel = PanelTemplates::Build(entry->obj, root);
  } else if (auto it = LoadedPanelDic.find(name); it != LoadedPanelDic.end()) {
    if (!it->second.IsUsable()) {
      // Dropping the dead entry makes this call fail but lets the next one build the panel afresh.
      LoadedPanelDic.erase(it);
      eng::Log::Error("所显示界面已不存在！！！");
      return {nullptr, entry};
    }
    panel = it->second.get();
    // Last among its siblings, so it draws above the other panels of its layer.
    panel->SetAsLastSibling();
  } else {
    eng::Node* root = GetPanelLayer(entry->layer);
    if (!root) return {nullptr, entry};
    panel = PanelTemplates::Build(entry->obj, root);
    // A failed build is not stored, so the next call tries again.
    if (panel) LoadedPanelDic[name] = panel;
  }
  if (panel) panel->SetActive(true);
  return {panel, entry};
}

eng::Node* PanelComponent::ShowPanel(::PanelName name, const std::any& userData) {
  auto [panel, entry] = CreateOrGetPanel(name);
  if (!panel) return nullptr;
  auto* base = panel->GetComponent<PanelBase>();
  if (!base) {
    eng::Log::Error(NameOf(name) + " 面板未添加PanelBase脚本");
    return nullptr;
  }
  ShowingPanelStack.emplace_back(panel);
  // Must come before Enter, so that OnEnter can already read the panel's name and type, and
  // IsPanelShowing can match it.
  base->SetPanelInfo(entry->panelName, entry->type);
  base->Enter(userData);
  return panel;
}

void PanelComponent::ExitPanel(eng::Node* panelObject) {
  // The null test keeps a null argument from matching a list entry whose node is gone.
  auto it = std::find_if(ShowingPanelStack.begin(), ShowingPanelStack.end(),
                         [panelObject](const eng::Ref<eng::Node>& n) { return panelObject && n.get() == panelObject; });
  if (it == ShowingPanelStack.end()) {
    eng::Log::Error("弹窗未正常添加到列表！");
    return;
  }
  // Has to happen before OnExit, which resumes the game when the count is 0: closing the only
  // panel takes it from 1 to 0 and resumes, closing one of two leaves 1 and the pause stays.
  ShowingPanelStack.erase(it);
  if (OnPanelLeft) OnPanelLeft(panelObject);
  auto* base = panelObject->GetComponent<PanelBase>();
  if (!base) {
    eng::Log::Error(panelObject->name() + " 面板未添加PanelBase脚本");
    return;
  }
  base->OnExit();
  if (base->PanelType() == PanelType::Multiton) eng::Destroy(panelObject);
}

// A panel that is loaded but not showing still reaches ExitPanel, which logs an error;
// HidePanelIfShow checks first.
void PanelComponent::HidePanel(::PanelName name) {
  auto it = LoadedPanelDic.find(name);
  if (it == LoadedPanelDic.end()) return;
  ExitPanel(it->second.get());
}

void PanelComponent::HidePanelIfShow(::PanelName name) {
  if (IsPanelShowing(name)) HidePanel(name);
}

bool PanelComponent::IsPanelShowing(::PanelName name) {
  for (const auto& ref : ShowingPanelStack) {
    eng::Node* node = ref.get();
    auto* base = node ? node->GetComponent<PanelBase>() : nullptr;
    if (base && base->PanelName() == name) return true;
  }
  return false;
}

// Finds hidden panels too, as long as they are loaded; a result does not mean the panel is on
// screen.
eng::Node* PanelComponent::GetPanelByName(::PanelName name) {
  auto it = LoadedPanelDic.find(name);
  return it == LoadedPanelDic.end() ? nullptr : it->second.get();
}

eng::Node* PanelComponent::GetPanelLayer(PanelLayer layer) {
  PanelComponent* self = instance;
  if (!self) {
    eng::Log::Error("There is no PanelComponent: build the panel roots in the loading scene first.");
    return nullptr;
  }
  // A pointer to the Ref tells two failures apart: null for a layer with no case here, an empty
  // Ref for a root that was not set.
  const eng::Ref<eng::Node>* root = nullptr;
  switch (layer) {
    case PanelLayer::Game: root = &self->GameRoot; break;
    case PanelLayer::Menu: root = &self->MenuRoot; break;
    case PanelLayer::Pop: root = &self->PopRoot; break;
    case PanelLayer::Guide: root = &self->GuideRoot; break;
    case PanelLayer::Overlay: root = &self->OverlayRoot; break;
    case PanelLayer::AdLayer: root = &self->AdRoot; break;
  }
  if (!root) {
    std::string_view text = ToString(layer);
    eng::Log::Error("无此类型界面：" + (text.empty() ? std::to_string(static_cast<int32_t>(layer)) : std::string(text)));
    return nullptr;
  }
  if (!root->get()) eng::Log::Error("The root of layer " + std::string(ToString(layer)) + " is not set.");
  return root->get();
}

eng::Canvas* PanelComponent::UICanvas() {
  if (!instance || !instance->node()->parent()) return nullptr;
  return instance->node()->parent()->GetComponent<eng::Canvas>();
}

void PanelComponent::ForgetPanels() {
  LoadedPanelDic.clear();
  std::vector<eng::Ref<eng::Node>> left;
  // The list is emptied before the callbacks run, so they see no showing panels and cannot disturb
  // this loop. OnExit is not called for these panels.
  left.swap(ShowingPanelStack);
  if (OnPanelLeft)
    for (const eng::Ref<eng::Node>& panel : left) OnPanelLeft(panel.get());
}

void PanelComponent::Awake() {
  if (instance && instance != this) {
    eng::Log::Error("PanelComponent重复实例，自动销毁多余实例！");
    eng::Destroy(node());
    return;
  }
  instance = this;
  BaseComponent::ShowingPanelCount = &PanelComponent::ShowingPanelCount;
}

void PanelComponent::Start() {
  // The panel records are static and can outlast an earlier instance; they are cleared here so its
  // panels are not taken for loaded or showing.
  if (instance == this) ForgetPanels();
}

void PanelComponent::OnDestroy() {
  // A destroyed duplicate must not clear the records or unhook the count that the live instance
  // installed.
  if (instance != this) return;
  ForgetPanels();
  instance = nullptr;
  BaseComponent::ShowingPanelCount = nullptr;
}
