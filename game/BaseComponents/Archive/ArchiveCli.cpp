#include "BaseComponents/Archive/ArchiveCli.h"

#include <cstdio>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"

int RunDumpArchive() {
  std::string dir = eng::Paths::DataDir();
  if (dir.empty()) return 1;
  // Opens only an existing database, so that looking leaves no file behind.
  eng::KeyValueStore store(eng::Paths::Join(dir, std::string(eng::KeyValueStore::kFileName)),
                           eng::KeyValueStore::OpenMode::ExistingOnly);
  if (!store.IsOpen()) return 1;
  std::optional<std::string> text = store.FindString(ArchiveComponent::mGameArchiveDataTag);
  if (!text || text->empty()) return 1;
  std::fwrite(text->data(), 1, text->size(), stdout);
  std::fputc('\n', stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
