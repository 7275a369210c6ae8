// The program's version: one value, set by the build from the project's
// version in CMakeLists.txt, shown by --version and the about panel.
#pragma once

const char* program_version();
