#pragma once
// The server's state in one SQLite database: registered devices and their withdrawals. Every
// statement binds its values; nothing from a request is ever spliced into SQL. Not thread-safe:
// DevApi serialises access.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct DeviceRow {
  std::int64_t id = 0;
  std::string uid;
  std::string packageName;
  std::string gaid;
  std::string adjustId;
  std::string account;        // bound withdrawal e-mail, empty when none
  std::string pushToken;
  std::int64_t chips = 0;         // chips of the current period
  std::int64_t chipBaseline = 0;  // converted chips the game may still be counting (see DevApi)
  std::int64_t chipPeriod = 0;    // period the chips belong to
  std::int64_t balanceMicros = 0; // dollars × 1 000 000
  std::int64_t createdMs = 0;
};

struct WithdrawalRow {
  std::int64_t id = 0;
  std::int64_t deviceId = 0;
  std::int64_t amountCents = 0;
  std::string account;
  int status = 1;
  std::string outcome;  // "paid", "rejected" or "failed", fixed when requested
  bool closed = false;  // final status reached (and any refund made)
  std::int64_t createdMs = 0;
};

class DevStore {
 public:
  // Opens (creating when needed) the database; none with `error` set on failure.
  static std::unique_ptr<DevStore> Open(const std::string& path, std::string& error);
  ~DevStore();
  DevStore(const DevStore&) = delete;
  DevStore& operator=(const DevStore&) = delete;

  std::optional<DeviceRow> FindByTokenHash(const std::string& tokenHash);
  std::optional<DeviceRow> FindByIdentity(const std::string& packageName, const std::string& gaid,
                                          const std::string& adjustId);
  // Inserts the device (its id and uid are assigned here) with the token's hash.
  bool InsertDevice(DeviceRow& row, const std::string& tokenHash);
  bool SetTokenHash(std::int64_t deviceId, const std::string& tokenHash);
  bool UpdateDevice(const DeviceRow& row);

  bool InsertWithdrawal(WithdrawalRow& row);
  bool UpdateWithdrawal(const WithdrawalRow& row);
  // Newest first.
  std::vector<WithdrawalRow> Withdrawals(std::int64_t deviceId);

  // Runs body inside one transaction; commits when it returns true, rolls back otherwise.
  bool Transaction(const std::function<bool()>& body);

 private:
  explicit DevStore(sqlite3* db) : db_(db) {}
  bool Exec(const char* sql);
  sqlite3* db_;
};

}  // namespace devserver
