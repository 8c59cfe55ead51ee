#pragma once
// `tulvanor --dump-archive`: prints the stored archive text of the data folder exactly as stored
// (the access token in its protected form) and returns 0; prints nothing and returns 1 when no
// archive is stored.
int RunDumpArchive();
