#pragma once
// The save archive service: loads the archive once during the launch, holds it for the whole run
// and writes it back as one JSON text when the app loses focus, is paused or quits. Between those
// moments every change lives in memory only. The stored access token is protected with the secure
// key store's key.
//
// States: not loaded (Data none, flag false) -> loading (Data set, flag false; Save writes
// nothing) -> loaded (flag true; Save writes). A stored text that cannot be used at all (not JSON,
// not an object, `null`) ends the load with its error and leaves the flag false, so no later save
// overwrites it. A text with fields that do not fit loads with those fields at their defaults; its
// original is kept aside under a backup key first, and the log names the fields. Every load says
// in the log how the game starts: "Start: resumes the stored game ...", "Start: the first game
// ..." or "Start: a new game, the stored game is missing|unreadable ...", naming the file.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "BaseComponents/Archive/GameArchiveData.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"

class ArchiveComponent : public eng::Behaviour {
 public:
  static inline ArchiveComponent* Instance = nullptr;
  static inline std::shared_ptr<GameArchiveData> Data;
  static inline bool mIsArchiveDataLoaded = false;
  static constexpr std::string_view mGameArchiveDataTag = "GP_Tulvanor_GameArchiveData";

  // Until the launch sequence drives the load: when set, Start loads the archive as soon as the
  // configuration is loaded (at once when the scene has no configuration service).
  bool m_LoadOnStart = false;

  // Reads the archive once. True when the archive is loaded (or was already); false when the load
  // ended with an error (LoadError() says which) or was asked for twice while loading.
  // Static, like the state it fills, so that no task holds on to the service object.
  static eng::Task<bool> LoadArchiveData();
  // Data becomes a fresh archive, then Save.
  static void InitArchiveData();
  // After a load that ended with an error, when the player chose to start a new game: the archive
  // becomes a fresh one, counts as loaded, and is written (the unreadable text must have been kept
  // elsewhere first).
  static void StartOver();
  // Passes Data through the upgrade step, then Save.
  static void UpdateArchiveData();
  // Writes the archive (nothing before loading has finished).
  static void Save();

  // Why the last load ended with an error; empty when it did not.
  static const std::string& LoadError() { return loadError; }
  // The stored text of the archive as it is in the store; empty when nothing is stored.
  static std::string StoredText();
  // Keeps a stored text under a backup key that nothing overwrites: kBackupKey when free, else
  // kBackupKey + ".2", ".3", ... (a text that is kept already is not kept twice). The key that holds
  // it, or none (logged) when the store cannot take it.
  static std::optional<std::string> KeepAside(std::string_view text);
  static constexpr std::string_view kBackupKey = "GP_Tulvanor_GameArchiveData.unreadable";
  // True when the last Save that wrote could not store the archive.
  static bool LastSaveFailed() { return lastSaveFailed; }
  // Where the save database was moved when it was found damaged at this run's open; empty when not.
  static const std::string& DamagedStorePath();
  // The save database's file (named in the log and the message boxes).
  static std::string StorePath();
  // Why the player's progress cannot be kept on this device (the data folder cannot be made or
  // written, or the platform's storage keeps nothing beyond this run), or empty when it can.
  static std::string ProgressProblem();
  // The launch has told the player that nothing of this game will be kept: what fails to be kept
  // later is no news to them, so the game does not tell it again.
  static void NoteProgressNotKeptTold() { progressNotKeptTold = true; }
  static bool ProgressNotKeptTold() { return progressNotKeptTold; }
  // Back to "not loaded" (tests, and a fresh run in the same process).
  static void ResetState();
  // Records why a load ended with an error.
  static void SetLoadError(std::string error);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  static inline std::string loadError;
  static inline bool lastSaveFailed = false;
  static inline bool progressNotKeptTold = false;
};
