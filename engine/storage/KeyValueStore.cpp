#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/StorageFlush.h"

namespace eng {

namespace {

constexpr int kText = SQLITE_TEXT;
constexpr int kInteger = SQLITE_INTEGER;
constexpr int kFloat = SQLITE_FLOAT;

// A column without a declared type keeps each value in the storage class it was written with, so
// the kind of a value (text, integer, float) survives and a read of another kind can yield the
// default.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)";

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Resets a cached statement when the read or write ends, however it ends.
struct StatementUse {
  sqlite3_stmt* stmt;
  ~StatementUse() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

std::unique_ptr<KeyValueStore>& SharedStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

}  // namespace

struct KeyValueStore::Statements {
  Statement get, set, remove;
};

KeyValueStore::KeyValueStore(std::string path, OpenMode mode) : path_(std::move(path)) {
  struct stat before {};
  if (::stat(path_.c_str(), &before) == 0) found_ = before.st_size == 0 ? Found::EmptyFile : Found::File;
  bool ok = Open(mode);
  // A file that is there but is no sound database: kept aside whole, and a new one made.
  if (!ok && mode == OpenMode::Create && damaged_ && MoveAside())
    ok = Open(mode);
  if (!ok) {
    st_.reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }
}

bool KeyValueStore::MoveAside() {
  st_.reset();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  std::string target;
  std::error_code ec;
  for (int n = 1; n <= 1000 && target.empty(); ++n) {
    std::string candidate = path_ + (n == 1 ? std::string(".damaged") : ".damaged." + std::to_string(n));
    if (!std::filesystem::exists(candidate, ec) && !std::filesystem::exists(candidate + "-wal", ec)) target = candidate;
  }
  if (target.empty() || std::rename(path_.c_str(), target.c_str()) != 0) {
    Log::Errorf("The save database {} is damaged and cannot be moved aside", path_);
    return false;
  }
  // The write-ahead log belongs to the damaged file; the shared-memory index is rebuilt from it.
  std::rename((path_ + "-wal").c_str(), (target + "-wal").c_str());
  std::remove((path_ + "-shm").c_str());
  movedAside_ = target;
  Log::Errorf("The save database {} is damaged: it is kept as {} and a new one is made", path_, target);
  return true;
}

KeyValueStore::~KeyValueStore() {
  st_.reset();  // statements go before the connection
  if (db_) sqlite3_close(db_);
}

bool KeyValueStore::Open(OpenMode mode) {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (mode == OpenMode::Create) {
    flags |= SQLITE_OPEN_CREATE;
    // Made private before SQLite opens it (its write-ahead log takes the same mode); an older file
    // readable by others is made private again.
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) ::fchmod(fd, 0600);
      ::close(fd);
    }
  }
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    if (mode == OpenMode::Create || db_ == nullptr || sqlite3_errcode(db_) != SQLITE_CANTOPEN)
      Log::Errorf("Cannot open the save database {}: {}", path_, db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // The write-ahead log keeps every committed write whole across a crash of the process; NORMAL
  // sync leaves the fsync to checkpoints, so a save costs no disk flush.
  damaged_ = false;
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema}) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      Log::Errorf("Cannot prepare the save database {}: {}", path_, error ? error : "unknown error");
      sqlite3_free(error);
      int code = sqlite3_errcode(db_);
      damaged_ = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
      return false;
    }
  }
  // The check reads every page of the small database once: a damaged file is found at the open,
  // not halfway through a run.
  std::string verdict;
  int rc = sqlite3_exec(
      db_, "PRAGMA quick_check(1)",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values && values[0] ? values[0] : "";
        return 0;
      },
      &verdict, nullptr);
  if (rc != SQLITE_OK || verdict != "ok") {
    Log::Errorf("The save database {} fails its check: {}", path_, rc != SQLITE_OK ? sqlite3_errmsg(db_) : verdict);
    int code = sqlite3_errcode(db_);
    damaged_ = rc != SQLITE_OK ? code == SQLITE_NOTADB || code == SQLITE_CORRUPT : true;
    return false;
  }
  st_ = std::make_unique<Statements>();
  const std::pair<Statement*, const char*> sqls[] = {
      {&st_->get, "SELECT value FROM kv WHERE key = ?1"},
      {&st_->set, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&st_->remove, "DELETE FROM kv WHERE key = ?1"},
  };
  for (auto [statement, sql] : sqls) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement->stmt, nullptr) != SQLITE_OK) {
      Log::Errorf("Cannot prepare the save database {}: {}", path_, sqlite3_errmsg(db_));
      return false;
    }
  }
  return true;
}

namespace {

// Runs the look-up of key; calls read(stmt) when a row was found. False when the read failed.
template <class F>
bool Lookup(sqlite3* db, sqlite3_stmt* stmt, std::string_view key, F&& read) {
  if (!db) return false;
  StatementUse use{stmt};
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    read(stmt);
  } else if (rc != SQLITE_DONE) {
    Log::Errorf("Cannot read \"{}\" from the save database: {}", key, sqlite3_errmsg(db));
    return false;
  }
  return true;
}

}  // namespace

KeyValueStore::TextRead KeyValueStore::ReadText(std::string_view key) const {
  TextRead out;
  if (!db_) {
    out.status = TextRead::Failed;
    return out;
  }
  bool ok = Lookup(db_, st_->get.stmt, key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != kText) {
      out.status = TextRead::NotText;
      return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    out.status = TextRead::Found;
    out.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  });
  if (!ok) out.status = TextRead::Failed;
  return out;
}

std::optional<std::string> KeyValueStore::FindString(std::string_view key) const {
  TextRead read = ReadText(key);
  if (read.status != TextRead::Found) return std::nullopt;
  return std::move(read.text);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::optional<std::string> found = FindString(key);
  return found ? std::move(*found) : std::string(defaultValue);
}

int64_t KeyValueStore::GetInt(std::string_view key, int64_t defaultValue) const {
  int64_t out = defaultValue;
  if (!db_) return out;
  Lookup(db_, st_->get.stmt, key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) == kInteger) out = sqlite3_column_int64(s, 0);
  });
  return out;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  float out = defaultValue;
  if (!db_) return out;
  Lookup(db_, st_->get.stmt, key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) == kFloat) out = static_cast<float>(sqlite3_column_double(s, 0));
  });
  return out;
}

bool KeyValueStore::HasKey(std::string_view key) const {
  bool found = false;
  if (!db_) return false;
  Lookup(db_, st_->get.stmt, key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

// One statement in autocommit mode is one transaction: it is applied whole or not at all. Each one
// committed starts a flush (the browser keeps the folder in memory until then).
bool KeyValueStore::Write(std::string_view key, int kind, const void* value) {
  if (!db_) {
    Log::Errorf("Cannot write \"{}\": the save database {} is not open", key, path_);
    return false;
  }
  sqlite3_stmt* stmt = st_->set.stmt;
  StatementUse use{stmt};
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (kind == kText) {
    auto text = *static_cast<const std::string_view*>(value);
    sqlite3_bind_text64(stmt, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  } else if (kind == kInteger) {
    sqlite3_bind_int64(stmt, 2, *static_cast<const int64_t*>(value));
  } else {
    sqlite3_bind_double(stmt, 2, static_cast<double>(*static_cast<const float*>(value)));
  }
  if (sqlite3_step(stmt) != SQLITE_DONE) {
    Log::Errorf("Cannot write \"{}\" to the save database: {}", key, sqlite3_errmsg(db_));
    StorageFlush::ReportFailure(fmt::format("the save database {} cannot be written", path_));
    return false;
  }
  StorageFlush::Request();
  return true;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) { return Write(key, kText, &value); }
bool KeyValueStore::SetInt(std::string_view key, int64_t value) { return Write(key, kInteger, &value); }
bool KeyValueStore::SetFloat(std::string_view key, float value) { return Write(key, kFloat, &value); }

bool KeyValueStore::DeleteKey(std::string_view key) {
  if (!db_) return false;
  sqlite3_stmt* stmt = st_->remove.stmt;
  StatementUse use{stmt};
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (sqlite3_step(stmt) != SQLITE_DONE) {
    Log::Errorf("Cannot delete \"{}\" from the save database: {}", key, sqlite3_errmsg(db_));
    StorageFlush::ReportFailure(fmt::format("the save database {} cannot be written", path_));
    return false;
  }
  StorageFlush::Request();
  return true;
}

KeyValueStore* KeyValueStore::Shared() {
  auto& store = SharedStore();
  std::string dir = Paths::DataDir();
  if (dir.empty()) {
    StorageFlush::ReportFailure("the data folder cannot be made");
    return nullptr;
  }
  std::string path = Paths::Join(dir, std::string(kFileName));
  if (!store || store->path() != path || !store->IsOpen()) {
    store.reset();
    store = std::make_unique<KeyValueStore>(path);
  }
  if (!store->IsOpen()) {
    StorageFlush::ReportFailure(fmt::format("the save database {} cannot be opened", path));
    return nullptr;
  }
  return store.get();
}

void KeyValueStore::CloseShared() { SharedStore().reset(); }

}  // namespace eng
