#pragma once
// Persistent key/value store of strings, integers and floats: one SQLite database file, private to
// the user (mode 0600, and so its write-ahead log). Every
// write is its own transaction, so a crash or a kill can never leave a half-written value; a read of
// an absent key (or of a key that holds another kind of value) yields the caller's default.
// Keys and values are bound as statement parameters, never pasted into SQL.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace eng {

class KeyValueStore {
 public:
  enum class OpenMode {
    Create,        // create the database file when missing
    ExistingOnly,  // fail when the file does not exist (readers that must not leave a file behind)
  };

  // Opens (or creates) the database at path. Check IsOpen(); the reason of a failure is logged.
  explicit KeyValueStore(std::string path, OpenMode mode = OpenMode::Create);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool IsOpen() const { return db_ != nullptr; }
  // When the file at path was found damaged (not a database, or failing its check) on opening
  // with Create, it is moved aside whole, with its write-ahead log, and a new database made in its
  // place: where the damaged file went. Empty when that did not happen.
  const std::string& MovedAsidePath() const { return movedAside_; }
  const std::string& path() const { return path_; }
  // What was at path when this store was made: no file, a file of no bytes (a database that lost
  // everything it held), or something else (a database, or a damaged file moved aside).
  enum class Found { NoFile, EmptyFile, File };
  Found FoundAtOpen() const { return found_; }

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  // The stored text, or none when the key is absent or holds no text.
  std::optional<std::string> FindString(std::string_view key) const;
  // A read that tells an absent key from one that could not be read, for callers that must not
  // take a failed read for "nothing stored".
  struct TextRead {
    enum Status { Absent, Found, NotText, Failed } status = Absent;
    std::string text;
  };
  TextRead ReadText(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  // False (logged) when the write could not be committed; the previous value is then kept.
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int64_t value);
  bool SetFloat(std::string_view key, float value);
  bool DeleteKey(std::string_view key);

  // The file name of the game's database inside the data folder.
  static constexpr std::string_view kFileName = "tulvanor.sqlite";
  // The store in the data folder (eng::Paths::DataDir()), opened on first use and reopened when
  // the data folder changes. Null (logged) when it cannot be opened.
  static KeyValueStore* Shared();
  // Closes the shared store (before fork(), or at the end of a test).
  static void CloseShared();

 private:
  struct Statements;
  bool Open(OpenMode mode);
  // Closes the connection and moves the damaged files aside; false when they cannot be moved.
  bool MoveAside();
  bool Write(std::string_view key, int kind, const void* value);

  std::string path_;
  std::string movedAside_;
  bool damaged_ = false;  // the last Open found a file that is no sound database
  Found found_ = Found::NoFile;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> st_;
};

}  // namespace eng
