// In the browser the data folder is an IDBFS mount: the page's memory, copied to IndexedDB by
// FS.syncfs. The loading and the copying are the JavaScript of StorageFlush.web.js; this side starts
// a flush and hears how it ended.
#include <emscripten/emscripten.h>

#include <string>

#include "engine/storage/StorageFlush.h"

extern "C" {
// StorageFlush.web.js
void tulvanor_storage_flush();
int tulvanor_storage_flushes_in_flight();
int tulvanor_storage_lasting();
void tulvanor_storage_error(char* buffer, int size);

// Called by the JavaScript when a flush has ended.
EMSCRIPTEN_KEEPALIVE void tulvanor_storage_flush_ended(int ok);
}

namespace {

std::string LastError() {
  char buffer[512] = {};
  tulvanor_storage_error(buffer, sizeof buffer);
  return buffer;
}

}  // namespace

void tulvanor_storage_flush_ended(int ok) {
  if (!ok) eng::StorageFlush::ReportStorageFailure(LastError());
}

namespace eng {

void StorageFlush::Request() { tulvanor_storage_flush(); }

int StorageFlush::InFlight() { return tulvanor_storage_flushes_in_flight(); }

void StorageFlush::CheckAtLaunch() {
  if (!tulvanor_storage_lasting()) ReportStorageFailure(LastError());
}

}  // namespace eng
