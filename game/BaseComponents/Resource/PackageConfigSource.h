#pragma once
// Hands the configuration loader its texts from the asset package: a text asset by location, and
// every text asset of the group that holds a location.
#include "BaseComponents/Config/ConfigComponent.h"

class PackageConfigSource {
 public:
  static ConfigAssetSource Make();
  // Installs Make() as the configuration's source unless a source has been set already.
  static void InstallIfUnset();
};
