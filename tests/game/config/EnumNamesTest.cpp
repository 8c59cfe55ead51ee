// Member names of the shared enumerations that the tables spell out, and back.
#include <gtest/gtest.h>

#include "BaseComponents/Audio/AudioClipName.h"
#include "BaseComponents/Panel/PanelName.h"

namespace {

// Every member's name maps back to the member; values that are no member have no name.
template <class E>
int CheckRoundTrip(std::optional<E> (*fromName)(std::string_view), int lo, int hi) {
  int members = 0;
  for (int v = lo; v <= hi; ++v) {
    std::string_view name = ToString(static_cast<E>(v));
    if (name.empty()) continue;
    ++members;
    auto back = fromName(name);
    EXPECT_TRUE(back && static_cast<int>(*back) == v) << name;
  }
  return members;
}

TEST(EnumNames, EveryMemberRoundTrips) {
  EXPECT_EQ(CheckRoundTrip<PanelName>(&PanelNameFromString, -5, 400), 24);
  EXPECT_EQ(CheckRoundTrip<PanelLayer>(&PanelLayerFromString, -5, 10), 6);
  EXPECT_EQ(CheckRoundTrip<PanelType>(&PanelTypeFromString, -5, 10), 2);
  EXPECT_EQ(CheckRoundTrip<SortingLayer>(&SortingLayerFromString, -5, 10), 8);
  EXPECT_EQ(CheckRoundTrip<AudioClipName>(&AudioClipNameFromString, -5, 500), 21);
}

TEST(EnumNames, NamesAreExactAndCaseSensitive) {
  EXPECT_EQ(ToString(PanelName::GuessBallPanel), "GuessBallPanel");
  EXPECT_EQ(ToString(PanelLayer::AdLayer), "AdLayer");
  EXPECT_EQ(ToString(SortingLayer::Ad), "Ad");
  EXPECT_EQ(ToString(AudioClipName::UI_BtnClick), "UI_BtnClick");
  EXPECT_EQ(static_cast<int>(*PanelNameFromString("TestPanel")), 300);
  EXPECT_FALSE(PanelNameFromString("testpanel"));
  EXPECT_FALSE(PanelNameFromString(""));
  EXPECT_FALSE(AudioClipNameFromString("BGM "));
  EXPECT_EQ(ToString(static_cast<PanelName>(9)), "");
}

}  // namespace
