/*
 * Converts the four panel enumerations to and from their text names. Each enumeration has one
 * constant table of value and name pairs, and both directions search that same table from the
 * front, so a name written out reads back as the same member. The public functions only choose the
 * table; two templates do the searching. A member added to an enumeration needs a row here too, or
 * it converts to "" and its name is not recognised.
 */
#include "BaseComponents/Panel/PanelName.h"

#include <cstddef>
#include <utility>

namespace {

// The text is a view of a string literal, so the names handed out stay valid for the whole run.
template <class E>
using Entry = std::pair<E, std::string_view>;

// The values have gaps (8 is followed by 30), so rows are matched by value, not indexed by it.
constexpr Entry<PanelName> kPanelNames[] = {
    {PanelName::None, "None"},
    {PanelName::TermsPanel, "TermsPanel"},
    {PanelName::GuidePanel, "GuidePanel"},
    {PanelName::SettingPanel, "SettingPanel"},
    {PanelName::ReStartPanel, "ReStartPanel"},
    {PanelName::BuyPropPanel, "BuyPropPanel"},
    {PanelName::SkinPanel, "SkinPanel"},
    {PanelName::VictoryPanel, "VictoryPanel"},
    {PanelName::RateUsPanel, "RateUsPanel"},
    {PanelName::GetChipsPanel, "GetChipsPanel"},
    {PanelName::DialogPanel, "DialogPanel"},
    {PanelName::RegionErrorPanel, "RegionErrorPanel"},
    {PanelName::NetworkErrorPanel, "NetworkErrorPanel"},
    {PanelName::WalletPanel, "WalletPanel"},
    {PanelName::DataErrorPanel, "DataErrorPanel"},
    {PanelName::WalletGuidePanel, "WalletGuidePanel"},
    {PanelName::WalletHelpPanel, "WalletHelpPanel"},
    {PanelName::BindAccountPanel, "BindAccountPanel"},
    {PanelName::CashoutPanel, "CashoutPanel"},
    {PanelName::CashoutRecordPanel, "CashoutRecordPanel"},
    {PanelName::AdBreakPanel, "AdBreakPanel"},
    {PanelName::TestAdPanel, "TestAdPanel"},
    {PanelName::GuessBallPanel, "GuessBallPanel"},
    {PanelName::TestPanel, "TestPanel"},
};

// The last layer is spelled "AdLayer" here but "Ad" among the sorting layers, so the two sets of
// names are not interchangeable.
constexpr Entry<PanelLayer> kPanelLayers[] = {
    {PanelLayer::Game, "Game"},   {PanelLayer::Menu, "Menu"},       {PanelLayer::Pop, "Pop"},
    {PanelLayer::Guide, "Guide"}, {PanelLayer::Overlay, "Overlay"}, {PanelLayer::AdLayer, "AdLayer"},
};

constexpr Entry<PanelType> kPanelTypes[] = {{PanelType::Singleton, "Singleton"}, {PanelType::Multiton, "Multiton"}};

constexpr Entry<SortingLayer> kSortingLayers[] = {
    {SortingLayer::Default, "Default"}, {SortingLayer::Game, "Game"},   {SortingLayer::Menu, "Menu"},
    {SortingLayer::Pop, "Pop"},         {SortingLayer::Effect, "Effect"}, {SortingLayer::Guide, "Guide"},
    {SortingLayer::Overlay, "Overlay"}, {SortingLayer::Ad, "Ad"},
};

template <class E, size_t N>
std::string_view NameIn(const Entry<E> (&table)[N], E v) {
  for (const auto& [value, name] : table)
    if (value == v) return name;
  // Reached by a cast number without a row, such as PanelName(9).
  return "";
}

// The text "None" yields PanelName::None, which is a found member and differs from the empty
// result for unknown text.
template <class E, size_t N>
std::optional<E> ValueIn(const Entry<E> (&table)[N], std::string_view text) {
  for (const auto& [value, name] : table)
    if (name == text) return value;
  return std::nullopt;
}

}  // namespace

std::string_view ToString(PanelName v) { return NameIn(kPanelNames, v); }
std::string_view ToString(PanelLayer v) { return NameIn(kPanelLayers, v); }
std::string_view ToString(PanelType v) { return NameIn(kPanelTypes, v); }
std::string_view ToString(SortingLayer v) { return NameIn(kSortingLayers, v); }

std::optional<PanelName> PanelNameFromString(std::string_view name) { return ValueIn(kPanelNames, name); }
std::optional<PanelLayer> PanelLayerFromString(std::string_view name) { return ValueIn(kPanelLayers, name); }
std::optional<PanelType> PanelTypeFromString(std::string_view name) { return ValueIn(kPanelTypes, name); }
std::optional<SortingLayer> SortingLayerFromString(std::string_view name) { return ValueIn(kSortingLayers, name); }
