// How the app pauses and quits: every way of quitting raises the background pause first, waits for
// held work for a bounded time, then raises the quit; going to the background pauses once.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "support/CoreFixture.h"

namespace {

std::vector<std::string> g_calls;

class AppCallRecorder : public eng::Behaviour {
 public:
  void OnApplicationPause(bool paused) override { g_calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { g_calls.push_back("quit"); }
  // Focus changes are recorded too, so an unexpected one would break the exact lists the tests
  // compare.
  void OnApplicationFocus(bool focus) override { g_calls.push_back(focus ? "focus" : "blur"); }
};

// Starts a piece of work at the pause that the quit must wait for, as a chip report does.
class ReportOnPause : public eng::Behaviour {
 public:
  void OnApplicationPause(bool paused) override {
    // Taken from inside the pause call, so the hold is already in place when the app decides
    // whether it may quit. A resume does not release it; the tests do so with reset().
    if (paused) hold.emplace();
  }
  std::optional<eng::App::QuitHold> hold;
};

using Calls = std::vector<std::string>;

class QuitAndPause : public CoreFixture {
 protected:
  QuitAndPause() {
    g_calls.clear();
    eng::Node::Create("recorder", Root())->AddComponent<AppCallRecorder>();
  }
};

TEST_F(QuitAndPause, QuitRaisesThePauseThenTheQuitAndStopsTheFrames) {
  Step();
  app_.Quit(3);
  EXPECT_TRUE(app_.QuitRequested());
  EXPECT_TRUE(g_calls.empty()) << "nothing is raised from inside the frame that asked";
  // More frames than the quit needs, to show that neither call is repeated.
  Step(5);
  EXPECT_EQ(g_calls, (Calls{"pause", "quit"}));
  EXPECT_TRUE(app_.QuitDone());
  EXPECT_EQ(app_.ExitCode(), 3);
  app_.Quit(7);
  Step();
  EXPECT_EQ(g_calls, (Calls{"pause", "quit"}));
  EXPECT_EQ(app_.ExitCode(), 3) << "the first exit code stays";
}

TEST_F(QuitAndPause, QuitWaitsForHeldWorkUntilItEnds) {
  auto* reporter = eng::Node::Create("reporter", Root())->AddComponent<ReportOnPause>();
  app_.Quit();
  Step();
  // The frame that raises the pause stops there, because the reporter took its hold during it.
  EXPECT_EQ(g_calls, (Calls{"pause"}));
  EXPECT_EQ(eng::App::QuitHoldCount(), 1);
  Step(30);  // half a second: the report is still in flight
  EXPECT_FALSE(app_.QuitDone());
  reporter->hold.reset();
  Step();
  EXPECT_EQ(g_calls, (Calls{"pause", "quit"}));
  EXPECT_TRUE(app_.QuitDone());
}

TEST_F(QuitAndPause, QuitWaitsAtMostTwoSecondsForWorkThatNeverEnds) {
  auto* reporter = eng::Node::Create("reporter", Root())->AddComponent<ReportOnPause>();
  app_.Quit();
  Step();
  // With the Step above this makes 115 frames, about 1.92 s. The 12 after it bring 127 frames,
  // about 2.12 s, past the limit of 2 s.
  Step(114);  // 1.9 s
  EXPECT_FALSE(app_.QuitDone());
  Step(12);
  EXPECT_TRUE(app_.QuitDone());
  EXPECT_EQ(g_calls, (Calls{"pause", "quit"}));
  // The hold outlasted the quit. The count belongs to the App class and not to one app, so it is
  // released here and checked to be back at zero.
  reporter->hold.reset();
  EXPECT_EQ(eng::App::QuitHoldCount(), 0);
}

TEST(QuitAndPauseRun, TheEndOfARunOfFixedLengthIsAQuit) {
  eng::AppConfig config;
  config.useSdl = false;
  config.headless = true;  // fixed steps of its own
  eng::App app(config);
  g_calls.clear();
  eng::Node::Create("recorder", eng::SceneManager::ActiveScene().root())->AddComponent<AppCallRecorder>();
  EXPECT_EQ(app.Run(10), 0);
  EXPECT_EQ(g_calls, (Calls{"pause", "quit"}));
  // The pause and the quit at the end add no frames to the count.
  EXPECT_EQ(eng::Time::frameCount(), 10);
}

TEST_F(QuitAndPause, ASignalQuitsLikeEveryOtherQuit) {
  eng::App::RequestQuitFromSignal();
  Step(3);
  EXPECT_EQ(g_calls, (Calls{"pause", "quit"}));
}

TEST_F(QuitAndPause, ASecondSignalEndsTheWaitForHeldWork) {
  auto* reporter = eng::Node::Create("reporter", Root())->AddComponent<ReportOnPause>();
  eng::App::RequestQuitFromSignal();
  Step(2);
  EXPECT_FALSE(app_.QuitDone());
  // One more frame is now enough, long before the two seconds are up.
  eng::App::RequestQuitFromSignal();
  Step();
  EXPECT_TRUE(app_.QuitDone());
  // Released by hand so that the shared hold count does not carry over into another test.
  reporter->hold.reset();
}

TEST_F(QuitAndPause, GoingToTheBackgroundPausesOnceAndComingBackResumes) {
  // Calls are raised on a change of state, at once and without a Step; repeating the same state
  // does nothing.
  app_.SetInBackground(true);
  app_.SetInBackground(true);  // minimised and hidden
  app_.SetInBackground(false);
  app_.SetInBackground(false);
  EXPECT_EQ(g_calls, (Calls{"pause", "resume"}));
}

// Under SDL: the window's close (SDL_QUIT) and a minimise or hide, as SDL reports them.
class QuitAndPauseUnderSdl : public ::testing::Test {
 protected:
  // Passes the clock's address to the app, which relies on clock_ being declared before app_: it
  // is then built first and destroyed last.
  QuitAndPauseUnderSdl() : app_(Config(&clock_)) {}
  static eng::AppConfig Config(eng::ManualClock* clock) {
    eng::AppConfig c;
    c.headless = true;  // SDL's offscreen video and dummy audio
    c.clock = clock;
    return c;
  }
  void SetUp() override {
    // Done here and not in the constructor, since ASSERT macros need a function returning void; a
    // failure here also skips the test body.
    ASSERT_TRUE(app_.Init());
    // Cleared after Init, so anything raised during start-up does not count.
    g_calls.clear();
    eng::Node::Create("recorder", eng::SceneManager::ActiveScene().root())->AddComponent<AppCallRecorder>();
  }
  static void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&e);
  }
  eng::ManualClock clock_;
  eng::App app_;
};

TEST_F(QuitAndPauseUnderSdl, ClosingTheWindowPausesThenQuits) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  app_.StepFrames(3);
  EXPECT_EQ(g_calls, (Calls{"pause", "quit"}));
}

TEST_F(QuitAndPauseUnderSdl, MinimisingOrHidingPausesOnceAndRestoringResumes) {
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // Both events wait in the queue for the same frame, yet they must give a single pause; the shown
  // and restored pair below must likewise give one resume.
  PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
  app_.StepFrames(1);
  EXPECT_EQ(g_calls, (Calls{"pause"}));
  PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  app_.StepFrames(1);
  EXPECT_EQ(g_calls, (Calls{"pause", "resume"}));
  EXPECT_FALSE(app_.QuitRequested());
}

TEST_F(QuitAndPauseUnderSdl, ASignalGoesThroughTheWindowsQuitEvent) {
  // The outcome must match that of closing the window.
  eng::App::RequestQuitFromSignal();
  app_.StepFrames(3);
  EXPECT_EQ(g_calls, (Calls{"pause", "quit"}));
}

}  // namespace
