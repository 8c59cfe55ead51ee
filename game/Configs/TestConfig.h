#pragma once
// Developer switches, set on the scene object. A switch reads true only while it is on and the
// game runs in the debug run mode; in the release run mode every switch reads false, whatever
// the scene object holds, so a shipped build can never run with a test switch left on.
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

  void Awake() override;
  void OnDestroy() override;

 private:
  static bool InDebug(bool on);
};
