/*
 * Keeps devices and withdrawals in SQLite. Open connects and creates missing tables, after which
 * each row method prepares a short-lived Statement on that one connection. Lookups return rows by
 * value, inserts write the generated id back into the caller's row, and updates find their row by
 * that id. Writes that must succeed together belong in one Transaction. SQL errors are logged
 * here, and the lookups and writes report them as nullopt or false.
 */
#include "tools/devserver/DevStore.h"

#include "engine/core/Log.h"

namespace devserver {
namespace {

// IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach databases
// already created. uid may be NULL because it is derived from id after the insert, and SQLite lets
// a UNIQUE column hold several NULLs.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS devices (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid TEXT UNIQUE,
  token_hash TEXT NOT NULL UNIQUE,
  package_name TEXT NOT NULL,
  gaid TEXT NOT NULL,
  adjust_id TEXT NOT NULL,
  account TEXT NOT NULL DEFAULT '',
  push_token TEXT NOT NULL DEFAULT '',
  chips INTEGER NOT NULL DEFAULT 0,
  chip_baseline INTEGER NOT NULL DEFAULT 0,
  chip_period INTEGER NOT NULL DEFAULT 0,
  balance_micros INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL,
  UNIQUE (package_name, gaid, adjust_id)
);
CREATE TABLE IF NOT EXISTS withdrawals (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  device_id INTEGER NOT NULL REFERENCES devices(id),
  amount_cents INTEGER NOT NULL,
  account TEXT NOT NULL,
  status INTEGER NOT NULL,
  outcome TEXT NOT NULL,
  closed INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS withdrawals_by_device ON withdrawals(device_id, id);
)";

// ReadDevice reads these by index, so the order here and there must change together. token_hash is
// left out, as DeviceRow has no field for it.
constexpr const char* kDeviceColumns =
    "id, uid, package_name, gaid, adjust_id, account, push_token, chips, chip_baseline, chip_period, "
    "balance_micros, created_ms";

// One prepared statement; binds by position, finalised on scope exit.
class Statement {
 public:
  // A failed prepare leaves stmt_ null: Bind then does nothing and Step returns SQLITE_ERROR, so
  // callers need only check Step or Run.
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
      eng::Log::Errorf("devserver: SQL prepare failed: {}", sqlite3_errmsg(db));
      stmt_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go away before Step.
    if (stmt_) sqlite3_bind_text(stmt_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, std::int64_t v) {
    if (stmt_) sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() {
    if (!stmt_) return SQLITE_ERROR;
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) eng::Log::Errorf("devserver: SQL step failed: {}", sqlite3_errmsg(db_));
    return rc;
  }
  // For statements that return no rows. An UPDATE that matches no row still counts as success.
  bool Run() { return Step() == SQLITE_DONE; }
  std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  std::string Text(int col) const {
    // A NULL column reads as an empty string. The text is fetched before its byte count, since
    // fetching may convert the value.
    const auto* p = sqlite3_column_text(stmt_, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

DeviceRow ReadDevice(const Statement& s) {
  DeviceRow d;
  d.id = s.Int(0);
  d.uid = s.Text(1);
  d.packageName = s.Text(2);
  d.gaid = s.Text(3);
  d.adjustId = s.Text(4);
  d.account = s.Text(5);
  d.pushToken = s.Text(6);
  d.chips = s.Int(7);
  d.chipBaseline = s.Int(8);
  d.chipPeriod = s.Int(9);
  d.balanceMicros = s.Int(10);
  d.createdMs = s.Int(11);
  return d;
}

}  // namespace

std::unique_ptr<DevStore> DevStore::Open(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    error = "cannot open database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    // A failed open usually still yields a handle, which must be closed, but only after its error
    // message has been copied.
    sqlite3_close(db);
    return nullptr;
  }
  // The store owns db from here on, so the failure return below closes the connection through the
  // destructor.
  std::unique_ptr<DevStore> store(new DevStore(db));
  sqlite3_busy_timeout(db, 2000);
  // SQLite holds the foreign key switch per connection, so it is set on each open; the schema's
  // REFERENCES clause depends on it.
  if (!store->Exec("PRAGMA foreign_keys = ON;") || !store->Exec(kSchema)) {
    error = "cannot set up database " + path + ": " + sqlite3_errmsg(db);
    return nullptr;
  }
  return store;
}

DevStore::~DevStore() { sqlite3_close(db_); }

bool DevStore::Exec(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) eng::Log::Errorf("devserver: SQL failed: {}", message ? message : "?");
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

std::optional<DeviceRow> DevStore::FindByTokenHash(const std::string& tokenHash) {
  Statement s(db_, std::string("SELECT ") + kDeviceColumns + " FROM devices WHERE token_hash = ?1");
  s.Bind(1, tokenHash);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return ReadDevice(s);
}

std::optional<DeviceRow> DevStore::FindByIdentity(const std::string& packageName, const std::string& gaid,
                                                  const std::string& adjustId) {
  Statement s(db_, std::string("SELECT ") + kDeviceColumns +
                       " FROM devices WHERE package_name = ?1 AND gaid = ?2 AND adjust_id = ?3");
  s.Bind(1, packageName).Bind(2, gaid).Bind(3, adjustId);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return ReadDevice(s);
}

// Takes only the identity, period and creation time from row; the other columns start at their
// schema defaults. The uid needs the generated id, hence the second statement: id 7 becomes
// "10000007". Inside a Transaction, a failure of the second statement also undoes the insert.
bool DevStore::InsertDevice(DeviceRow& row, const std::string& tokenHash) {
  Statement s(db_,
              "INSERT INTO devices (token_hash, package_name, gaid, adjust_id, chip_period, created_ms) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  s.Bind(1, tokenHash).Bind(2, row.packageName).Bind(3, row.gaid).Bind(4, row.adjustId).Bind(5, row.chipPeriod).Bind(6, row.createdMs);
  if (!s.Run()) return false;
  row.id = sqlite3_last_insert_rowid(db_);
  // Player-facing ids: eight digits, counting up.
  row.uid = std::to_string(10000000 + row.id);
  Statement u(db_, "UPDATE devices SET uid = ?1 WHERE id = ?2");
  u.Bind(1, row.uid).Bind(2, row.id);
  return u.Run();
}

// Each device has one token hash, so after this the previous token no longer finds the device.
bool DevStore::SetTokenHash(std::int64_t deviceId, const std::string& tokenHash) {
  Statement s(db_, "UPDATE devices SET token_hash = ?1 WHERE id = ?2");
  s.Bind(1, tokenHash).Bind(2, deviceId);
  return s.Run();
}

// Overwrites the stored values with those in row, not with differences, so no other change to the
// device may come between reading the row and this call. Identity, uid and creation time are not
// written.
bool DevStore::UpdateDevice(const DeviceRow& row) {
  Statement s(db_,
              "UPDATE devices SET account = ?1, push_token = ?2, chips = ?3, chip_baseline = ?4, chip_period = ?5, "
              "balance_micros = ?6 WHERE id = ?7");
  s.Bind(1, row.account).Bind(2, row.pushToken).Bind(3, row.chips).Bind(4, row.chipBaseline).Bind(5, row.chipPeriod);
  s.Bind(6, row.balanceMicros).Bind(7, row.id);
  return s.Run();
}

bool DevStore::InsertWithdrawal(WithdrawalRow& row) {
  Statement s(db_,
              "INSERT INTO withdrawals (device_id, amount_cents, account, status, outcome, closed, created_ms) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  s.Bind(1, row.deviceId).Bind(2, row.amountCents).Bind(3, row.account).Bind(4, static_cast<std::int64_t>(row.status));
  s.Bind(5, row.outcome).Bind(6, static_cast<std::int64_t>(row.closed)).Bind(7, row.createdMs);
  if (!s.Run()) return false;
  row.id = sqlite3_last_insert_rowid(db_);
  return true;
}

// Amount, account and outcome keep the values they were inserted with.
bool DevStore::UpdateWithdrawal(const WithdrawalRow& row) {
  Statement s(db_, "UPDATE withdrawals SET status = ?1, closed = ?2 WHERE id = ?3");
  s.Bind(1, static_cast<std::int64_t>(row.status)).Bind(2, static_cast<std::int64_t>(row.closed)).Bind(3, row.id);
  return s.Run();
}

std::vector<WithdrawalRow> DevStore::Withdrawals(std::int64_t deviceId) {
  Statement s(db_,
              "SELECT id, device_id, amount_cents, account, status, outcome, closed, created_ms FROM withdrawals "
              "WHERE device_id = ?1 ORDER BY id DESC");
  s.Bind(1, deviceId);
  std::vector<WithdrawalRow> out;
  while (s.Step() == SQLITE_ROW) {
    WithdrawalRow w;
    w.id = s.Int(0);
    w.deviceId = s.Int(1);
    w.amountCents = s.Int(2);
    w.account = s.Text(3);
    w.status = static_cast<int>(s.Int(4));
    w.outcome = s.Text(5);
    w.closed = s.Int(6) != 0;
    w.createdMs = s.Int(7);
    out.push_back(std::move(w));
  }
  return out;
}

// IMMEDIATE takes the write lock at the start, so no other connection can write between the reads
// and writes of body. SQLite does not nest BEGIN, so body must not call Transaction itself.
bool DevStore::Transaction(const std::function<bool()>& body) {
  if (!Exec("BEGIN IMMEDIATE;")) return false;
  if (body()) return Exec("COMMIT;");
  Exec("ROLLBACK;");
  return false;
}

}  // namespace devserver
