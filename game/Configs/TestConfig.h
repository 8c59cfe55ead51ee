#pragma once
// Developer switches, set on the scene object. A switch reads true only while it is on and the
// game runs in the debug run mode; in the release run mode every switch reads false, whatever
// the scene object holds, so a shipped build can never run with a test switch left on.
//
// At run time the test panel turns them; for headless runs the command line's
// --debug-switches "Name=on,Name=off,..." sets them when the services wake (names as below).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class TestConfig : public eng::Behaviour {
 public:
  static inline TestConfig* Instance = nullptr;

  bool m_TestApi = true;        // talk to the server as in release
  bool m_CheckNetwork = true;   // run the network check
  bool m_PushEnable = true;     // raise chip notices
  bool m_AdEnable = true;       // show ads
  bool m_UseTestAd = false;     // the test-ad panel stands in for real ads
  bool m_GuessBall = true;      // the guess-ball check may follow an ad
  bool m_InfiniteProp = false;  // props are usable with a count of 0 and are not used up

  bool IsTestApi() const { return InDebug(m_TestApi); }
  bool IsCheckNetwork() const { return InDebug(m_CheckNetwork); }
  bool IsPushEnable() const { return InDebug(m_PushEnable); }
  bool IsAdEnable() const { return InDebug(m_AdEnable); }
  bool IsUseTestAd() const { return InDebug(m_UseTestAd); }
  bool IsGuessBall() const { return InDebug(m_GuessBall); }
  bool IsInfiniteProp() const { return InDebug(m_InfiniteProp); }

  // The switches by name ("TestApi", "CheckNetwork", "PushEnable", "AdEnable", "UseTestAd",
  // "GuessBall", "InfiniteProp"), in that order.
  static std::vector<std::string> SwitchNames();
  bool* Switch(std::string_view name);

  // Reads "Name=on,Name=off" (on/off, true/false, 1/0); false with a message naming the bad part.
  static bool ParseSwitches(std::string_view text, std::map<std::string, bool>& out, std::string& error);
  // Switch values the services take when they wake (the command line's, for headless runs).
  static inline std::map<std::string, bool> LaunchSwitches;

  void Awake() override;
  void OnDestroy() override;

 private:
  static bool InDebug(bool on);
};
