// The main of every test program.
#include <gtest/gtest.h>

#include "support/ProcessState.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  InstallProcessStateGuard();
  return RUN_ALL_TESTS();
}
