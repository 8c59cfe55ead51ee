#pragma once
// The panel manager's enumerations: which panel, on which layer root, created once or per opening,
// and the named sorting layers of the canvases. Callers name panels only by PanelName.
#include <cstdint>
#include <optional>
#include <string_view>

enum class PanelName : int32_t {
  None = 0,
  TermsPanel = 1,
  GuidePanel = 2,
  SettingPanel = 3,
  ReStartPanel = 4,
  BuyPropPanel = 5,
  SkinPanel = 6,
  VictoryPanel = 7,
  RateUsPanel = 8,
  GetChipsPanel = 30,
  DialogPanel = 99,
  RegionErrorPanel = 100,
  NetworkErrorPanel = 101,
  WalletPanel = 102,
  DataErrorPanel = 103,
  WalletGuidePanel = 104,
  WalletHelpPanel = 105,
  BindAccountPanel = 106,
  CashoutPanel = 107,
  CashoutRecordPanel = 108,
  AdBreakPanel = 200,
  TestAdPanel = 201,
  GuessBallPanel = 202,
  TestPanel = 300,
};

enum class PanelLayer : int32_t { Game = 0, Menu = 1, Pop = 2, Guide = 3, Overlay = 4, AdLayer = 5 };

enum class PanelType : int32_t { Singleton = 0, Multiton = 1 };

// Sorting layers are addressed by the member's name ("Default", "Game", ... "Ad").
enum class SortingLayer : int32_t { Default = 0, Game = 1, Menu = 2, Pop = 3, Effect = 4, Guide = 5, Overlay = 6, Ad = 7 };

// Member names; "" for a value that is no member.
std::string_view ToString(PanelName v);
std::string_view ToString(PanelLayer v);
std::string_view ToString(PanelType v);
std::string_view ToString(SortingLayer v);

// The member of that name; none for any other text (names are case-sensitive).
std::optional<PanelName> PanelNameFromString(std::string_view name);
std::optional<PanelLayer> PanelLayerFromString(std::string_view name);
std::optional<PanelType> PanelTypeFromString(std::string_view name);
std::optional<SortingLayer> SortingLayerFromString(std::string_view name);
