/*
 * Returns the version text the build defines, or "unknown" when it defines none.
 */
#include "state/version.h"

#ifndef VESPERA_VERSION
#define VESPERA_VERSION "unknown"
#endif

const char* program_version() { return VESPERA_VERSION; }
