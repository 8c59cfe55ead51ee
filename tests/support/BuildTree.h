#pragma once
// Where this build tree and the sources it was configured from are (the baked package, the game
// and the server binaries, the assets). The folders are kept in one generated source of the build
// tree (BuildTree.cpp) rather than in every test's compile flags, so that no compile depends on
// the folder of the checkout and a fresh clone elsewhere reuses earlier compiles through ccache.
// Every test program sees this header (it is part of the test programs' precompiled header, or
// included by the compiler when that is off).
const char* TulvanorBinaryDir();
const char* TulvanorSourceDir();

#define TULVANOR_BINARY_DIR TulvanorBinaryDir()
#define TULVANOR_SOURCE_DIR TulvanorSourceDir()
