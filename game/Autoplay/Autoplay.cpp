/*
 * Plays levels by injecting one tap at a time from Update, which runs a chain of checks each frame
 * and stops at the first that has work: a pending release, a quit, a stall, the pause between
 * actions, an ad, the wallet, a panel, a new level, a win, and last the board. Every tap is a
 * press now and a release on the next Update, and nextActionAt_ spaces the actions out. PlayBoard
 * moves step_ from Idle through WaitLift to WaitPour for each pour. Progress restarts the stall
 * clock, and Finish ends the run with an exit code.
 */
#include "Autoplay/Autoplay.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <map>
#include <vector>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Configs/TestConfig.h"
#include "Launcher/LaunchOptions.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "PopPanels/GuidePanel.h"
#include "Puzzle/BoardSolver.h"
#include "Puzzle/LayoutText.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GamePanel/TubesHolder.h"
#include "SceneGame/Units/Tube.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/task/Tasks.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screenshots.h"
#include "engine/sdk/LocalAdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace {
double Now() { return eng::Time::unscaledTime(); }

// Buttons a player would press first: the reward, then agreeing, then closing.
int ButtonRank(const std::string& name) {
  // The first word of the list found anywhere in the name decides, case-sensitively: "CloseButton"
  // ranks 6, and a name with none of the words ranks 8, after all the others.
  static const std::array<const char*, 8> order = {"Claim", "Yes", "Ok", "OK", "Accept", "Agree", "Close", "No"};
  for (size_t i = 0; i < order.size(); ++i)
    if (name.find(order[i]) != std::string::npos) return static_cast<int>(i);
  return static_cast<int>(order.size());
}

}  // namespace

bool Autoplay::Tappable(eng::Button* b) {
  if (!b) return false;
  eng::Node* n = b->node();
  // Both the button's own flag and the canvas groups above it have to allow the press; a hidden
  // ancestor rules it out as well.
  if (!n->activeInHierarchy() || !b->interactable() || !eng::CanvasGroup::AllowsInteraction(n)) return false;
  eng::Vec3 s = n->rect().lossyScale();
  return s.x > 0.95f && s.y > 0.95f;  // its pop-in is over
}

namespace {

eng::LocalAdOverlay* ShowingAdOverlay() {
  // The persistent scene is searched first, so an overlay there is found before one in the active
  // scene.
  for (eng::Scene* scene : {&eng::SceneManager::PersistentScene(), &eng::SceneManager::ActiveScene()})
    if (auto* overlay = scene->root()->GetComponentInChildren<eng::LocalAdOverlay>()) return overlay;
  return nullptr;
}

// Taps made so far on each panel, by instance id, so that HandlePanel can move on to another
// button when the same panel stays open.
std::map<uint64_t, int>& PanelTaps() {
  static std::map<uint64_t, int> taps;
  return taps;
}
}  // namespace

Autoplay* Autoplay::Begin(int levels) {
  begun = true;
  eng::Node* n = eng::Node::Create("Autoplay");
  n->DontDestroyOnLoad();
  auto* player = n->AddComponent<Autoplay>();
  player->levelsToPlay = levels;
  if (const std::string& email = LaunchOptions::Current().autoplayWallet; !email.empty()) {
    player->wallet_ = std::make_unique<WalletVisit>(email);
    eng::Log::Info(fmt::format("Autoplay: visits the wallet as {} at each level start and at the end", email));
  }
  // Needs both a loaded TestConfig and the debug run mode; otherwise the run goes on with the
  // check left as it is.
  if (TestConfig::Instance && BaseComponent::IsDebugMode()) {
    TestConfig::Instance->m_GuessBall = false;
    eng::Log::Info("Autoplay: the guess-ball check is switched off for this run (debug switch IsGuessBall)");
  } else {
    eng::Log::Warning("Autoplay: the guess-ball check can only be switched off in the debug run mode");
  }
  eng::Log::Info(fmt::format("Autoplay: playing {} levels from level {}", levels,
                             std::max(1, ArchiveDataHelper::GameLevelId())));
  return player;
}

void Autoplay::Awake() {
  Instance = this;
  chipsAtStart_ = ArchiveDataHelper::Chip();
}

void Autoplay::OnDestroy() {
  // A later player may already have taken Instance, and its pointer must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

// Widened before subtracting, so the result can go below zero when more chips were spent than
// earned.
int64_t Autoplay::chipsEarned() const { return static_cast<int64_t>(ArchiveDataHelper::Chip()) - chipsAtStart_; }

void Autoplay::Progress() { lastProgressAt_ = Now(); }

void Autoplay::Shot(const std::string& what) {
  if (!eng::Screenshots::enabled()) return;
  eng::Screenshots::Request(fmt::format("level{:03}_{}", levelNumber_, what));
}

void Autoplay::AnswerLaunchQuestion(eng::Node* button) {
  if (!button || LaunchOptions::Current().autoplayLevels <= 0) return;
  eng::Log::Info(fmt::format("Autoplay: taps {} on the loading screen", button->name()));
  // The Ref reads as null if the button's node is destroyed during the delay, and the tap is then
  // dropped.
  eng::Ref<eng::Node> target(button);
  // One second later, once the screen has shown, a press and a release as a finger makes them.
  eng::Tasks::DelayCall(
      1.0,
      [target] {
        if (!target) return;
        eng::Vec2 at = target->rect().position();
        eng::Input::InjectPress(at);
        // The point is captured by value, so the release still comes if the press itself removes
        // the button.
        eng::Tasks::DelayCall(0.1, [at] { eng::Input::InjectRelease(at); }, nullptr, true);
      },
      button, true);
}

// Holds one pending release only. Update sends it before doing anything else, so a second Tap
// cannot overwrite it as long as each pass through Update taps at most once.
void Autoplay::Tap(eng::Vec2 at) {
  eng::Input::InjectPress(at);
  releaseAt_ = at;
  releasePending_ = true;
}

// Setting finished_ makes every later Update return at once. An empty `why` leaves out the reason
// line, but the summary is logged either way.
void Autoplay::Finish(int code, const std::string& why) {
  finished_ = true;
  exitCode_ = code;
  if (!why.empty()) (code == 0 ? eng::Log::Info(why) : eng::Log::Error(why));
  eng::Log::Info(fmt::format("Autoplay: {} levels won, {} pours, {} chips earned", levelsWon, pours, chipsEarned()));
  if (eng::App* app = eng::App::Current()) app->Quit(code);
}

void Autoplay::Update() {
  if (finished_) return;
  const double now = Now();
  // Zero means the clock has not started; it starts at the first Update, so time spent before that
  // does not count as a stall.
  if (lastProgressAt_ == 0) lastProgressAt_ = now;
  if (releasePending_) {
    // The release of the press injected last frame: a tap is shorter than the board's limit.
    eng::Input::InjectRelease(releaseAt_);
    releasePending_ = false;
    return;
  }
  // A quit is under way (the window closed, a signal, the frame count reached): the game is
  // saving and reporting what it holds, and a player pours nothing more.
  if (eng::App* app = eng::App::Current(); app && app->QuitRequested()) return;
  // Tested before the nextActionAt_ pause and the panel handling, so a panel that never offers a
  // button still ends the run. Without a GameManager the layout is logged empty.
  if (now - lastProgressAt_ > kStallSeconds) {
    std::string layout;
    if (GameManager* gm = GameManager::Instance) {
      LayoutText::Tubes tubes;
      for (const auto& t : gm->Board().GetTubeDatas()) tubes.push_back(t.colors);
      layout = LayoutText::Format(tubes);
    }
    Finish(1, fmt::format("Autoplay: level {} cannot be finished, the run stalled; layout: {}", levelNumber_, layout));
    return;
  }
  if (now < nextActionAt_) return;
  // WaitLift is left out here and below, so that nothing comes between the tap on the source tube
  // and the tap on the target.
  if ((step_ == Step::Idle || step_ == Step::WaitPour) && HandleAd()) return;
  if (wallet_ && step_ == Step::Idle) {
    // A negative result means the wallet has nothing to do now and play goes on; zero or more is
    // the number of seconds to wait before the next action.
    const double wait = wallet_->Act([this](eng::Vec2 at) { Tap(at); });
    if (wait >= 0) {
      nextActionAt_ = now + wait;
      return;
    }
  }
  // WaitPour has to be included: a win stops PlayBoard from being called, which can leave step_
  // there while the victory panel waits for a tap.
  if ((step_ == Step::Idle || step_ == Step::WaitPour) && HandlePanel()) return;
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // A new instance id marks a new level. The target count is checked only here, so the last won
  // level can still show its settlement and have its panels closed before the run ends.
  if (gm->InstanceId() != levelManager_) {
    if (levelsWon >= levelsToPlay) {
      // The last visit, with every level's chips: the run ends once it is over.
      if (wallet_ && !finalVisitStarted_) {
        // levelManager_ keeps its old value in this branch, so each following frame comes back
        // here; the flag stops the visit from being started again while Act, above, carries it
        // through.
        finalVisitStarted_ = true;
        wallet_->Start();
        Progress();
      }
      if (!wallet_ || !wallet_->active()) Finish(0, "");
      return;
    }
    levelManager_ = gm->InstanceId();
    if (wallet_) wallet_->Start();
    // A level resumed sorted is settled (and the archive moved on) before it is first seen here.
    levelNumber_ = ArchiveDataHelper::GameLevelId() - (gm->IsDataReseted ? 1 : 0);
    levelSeenAt_ = now;
    levelShot_ = settleShot_ = wonCounted_ = false;
    step_ = Step::Idle;
    Progress();
  }
  if (!levelShot_ && now - levelSeenAt_ >= 0.8) {
    levelShot_ = true;
    Shot("start");
  }
  if (gm->IsWin) {
    // IsWin stays true over many frames, so the flag keeps the win from being counted more than
    // once; it is cleared when the next level is seen.
    if (!wonCounted_) {
      wonCounted_ = true;
      ++levelsWon;
      settleAt_ = now + 0.6;  // the banner or the victory panel is up
      Progress();
      eng::Log::Info(fmt::format("Autoplay: level {} won ({} coins, {} chips)", levelNumber_, ArchiveDataHelper::Coin(),
                                 ArchiveDataHelper::Chip()));
    }
    if (!settleShot_ && now >= settleAt_) {
      settleShot_ = true;
      Shot("settle");
    }
    return;
  }
  PlayBoard(*gm);
}

bool Autoplay::HandleAd() {
  eng::LocalAdOverlay* ad = ShowingAdOverlay();
  if (!ad) return false;
  Progress();  // watching an ad is progress
  // Returning true without a tap holds back everything after it in Update until the ad can be
  // closed.
  if (!ad->canClose() || !ad->closeButton()) return true;
  Tap(ad->closeButton()->rect().position());
  nextActionAt_ = Now() + 0.5;
  return true;
}

bool Autoplay::HandlePanel() {
  if (PanelComponent::ShowingPanelCount() == 0) return false;
  eng::Node* panel = PanelComponent::ShowingPanelStack.back().get();
  // An emptied entry on top of the stack also holds play back, but without Progress, so the stall
  // clock keeps running.
  if (!panel) return true;
  if (auto* guide = panel->GetComponent<GuidePanel>()) {
    // A guide is followed where it points: the tap goes through its hole onto the target.
    if (eng::Button* area = guide->clickAreaButton.get()) {
      eng::Log::Info("Autoplay: follows the guide");
      Tap(area->rect().position());
      nextActionAt_ = Now() + 1.0;
      Progress();
      return true;
    }
  }
  std::vector<eng::Button*> buttons;
  panel->GetComponentsInChildren<eng::Button>(buttons);
  buttons.erase(std::remove_if(buttons.begin(), buttons.end(), [](eng::Button* b) { return !Autoplay::Tappable(b); }),
                buttons.end());
  if (buttons.empty()) return true;  // still popping in
  // The sort is stable, so buttons of equal rank stay in the order in which they were collected.
  std::stable_sort(buttons.begin(), buttons.end(), [](eng::Button* a, eng::Button* b) {
    return ButtonRank(a->node()->name()) < ButtonRank(b->node()->name());
  });
  // A button that did not close the panel (an ad that was not ready) gives way to the next one.
  int& taps = PanelTaps()[panel->InstanceId()];
  // Each button gets two taps before the next has its turn. With three buttons, taps 0 and 1 go to
  // the first, 2 and 3 to the second, 4 and 5 to the third, and tap 6 starts over.
  eng::Button* choice = buttons[static_cast<size_t>(taps / 2) % buttons.size()];
  ++taps;
  eng::Log::Info(fmt::format("Autoplay: taps {} on {}", choice->node()->name(), panel->name()));
  Tap(choice->rect().position());
  nextActionAt_ = Now() + 0.8;
  Progress();
  return true;
}

void Autoplay::PlayBoard(GameManager& gm) {
  BoardRules& board = gm.Board();
  TubesHolder* holder = gm.Holder();
  if (!holder) return;
  const double now = Now();
  switch (step_) {
    case Step::Idle: {
      // The solver must see a board at rest, so nothing is chosen during setup, a pour animation
      // or a pause.
      if (gm.IsInitializing || !gm.Interactable() || gm.IsPourAnimating() || BaseComponent::IsGamePaused()) return;
      if (board.TubeCount() == 0 || board.IsGameWin()) return;  // corks still landing
      if (TubeModel* picked = board.selectedTubeFrom()) {
        // Someone else's pick: drop it first.
        if (Tube* t = holder->GetTube(picked->TubeIndex())) Tap(t->rect().position());
        nextActionAt_ = now + 0.3;
        return;
      }
      // Solved afresh before every pour, and only the first move is used, so a missed tap or a
      // board changed in between needs no repair of an old plan.
      BoardSolver solver;
      BoardSolver::Result result = solver.Solve(board.GetTubeDatas());
      // A solved result with no moves also ends the run here, which keeps front() below from
      // reading an empty list.
      if (result.status != BoardSolver::Status::Solved || result.moves.empty()) {
        LayoutText::Tubes tubes;
        for (const auto& t : board.GetTubeDatas()) tubes.push_back(t.colors);
        Finish(1, fmt::format("Autoplay: level {} cannot be finished ({}); layout: {}", levelNumber_,
                              BoardSolver::StatusName(result.status), LayoutText::Format(tubes)));
        return;
      }
      source_ = result.moves.front().from;
      target_ = result.moves.front().to;
      Tube* from = holder->GetTube(source_);
      if (!from) return;
      // Taken before the first tap; WaitPour recognises the pour by the history growing past this
      // size.
      historySize_ = board.moveHistory()->size();
      Tap(from->rect().position());
      step_ = Step::WaitLift;
      // The second tap waits until the selection animation has run, plus a tenth of a second.
      nextActionAt_ = now + Tube::selectionAnimTime + 0.1;
      return;
    }
    case Step::WaitLift: {
      Tube* to = holder->GetTube(target_);
      if (!to) {
        // The source tube may still be picked at this point; the next Idle pass then drops it and
        // solves again.
        step_ = Step::Idle;
        return;
      }
      Tap(to->rect().position());
      step_ = Step::WaitPour;
      pourAskedAt_ = now;
      nextActionAt_ = now + 0.1;
      return;
    }
    case Step::WaitPour: {
      // If the history held 5 moves before the tap, a size of 6 means the pour was accepted. It
      // counts as done only once the animation has ended too, so the screenshot shows the settled
      // tubes.
      const bool recorded = board.moveHistory()->size() > historySize_;
      if (recorded && !gm.IsPourAnimating()) {
        ++pours;
        Progress();
        // What the player has at this moment; the kill test holds the saved game to it.
        eng::Log::Info(fmt::format("Autoplay: pour {} done on level {} ({} coins, {} chips)", pours, levelNumber_,
                                   ArchiveDataHelper::Coin(), ArchiveDataHelper::Chip()));
        Shot(fmt::format("pour{:03}", pours));
        step_ = Step::Idle;
        nextActionAt_ = now + 0.05;
      } else if (!recorded && !gm.IsPourAnimating() && now - pourAskedAt_ > 1.0) {
        step_ = Step::Idle;  // the tap missed; think again
      }
      return;
    }
  }
}
