/*
 * Looks for the archive step by step (data folder, save database, stored key) and stops at the
 * first that is missing with a message on stderr, so stdout carries archive text alone.
 */
#include "BaseComponents/Archive/ArchiveCli.h"

#include <cstdio>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"

int RunDumpArchive() {
  std::string dir = eng::Paths::DataDir();
  if (dir.empty()) {
    std::fprintf(stderr, "tulvanor: no data folder, so no archive\n");
    return 1;
  }
  // Opens only an existing database, so that looking leaves no file behind.
  const std::string path = eng::Paths::Join(dir, std::string(eng::KeyValueStore::kFileName));
  eng::KeyValueStore store(path, eng::KeyValueStore::OpenMode::ExistingOnly);
  if (!store.IsOpen()) {
    std::fprintf(stderr, "tulvanor: no archive in %s (no save database %s)\n", dir.c_str(), path.c_str());
    return 1;
  }
  std::optional<std::string> text = store.FindString(ArchiveComponent::mGameArchiveDataTag);
  if (!text || text->empty()) {
    std::fprintf(stderr, "tulvanor: no archive in %s (nothing stored under %s)\n", dir.c_str(),
                 std::string(ArchiveComponent::mGameArchiveDataTag).c_str());
    return 1;
  }
  // Written by length, so a zero byte inside the text would not cut the output short.
  std::fwrite(text->data(), 1, text->size(), stdout);
  std::fputc('\n', stdout);
  // Output is buffered, so a full disk may show only at the flush; that becomes exit code 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
