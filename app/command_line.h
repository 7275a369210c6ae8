// The command lines of the two programs: vespera (the window) and
// vespera-render (the off-screen renderer).
//
//   vespera        [--data DIR] [--scale N] [--help] [--version]
//   vespera-render [--data DIR] [--scale N] [--size WxH] [--today YYYY-MM-DD]
//                  [--at YYYY-MM-DDTHH:MM:SS] [--script FILE]
//                  [--out FILE.png] [--state FILE.json] [--year-csv FILE]
//                  [--png-level N]
//                  [--help] [--version]
#pragma once

#include <string>

#include "app/render_script.h"

enum class ProgramKind { Window, Render };

// Largest enlargement --scale and VESPERA_SCALE take.
constexpr int MAX_SCALE = 8;

struct CommandLine {
    RenderOptions opt;        // the render options (only the scale for the window)
    std::string data_option;  // --data; empty when not given
    bool scale_given = false; // --scale was given
    bool help = false, version = false;
};

// Parses argv[1..argc-1]. False with a one-line `error` (no program name)
// for an unknown option, a missing value or a bad value.
bool parse_command_line(ProgramKind kind, int argc, const char* const* argv, CommandLine& out,
                        std::string& error);

// A whole number 1..MAX_SCALE.
bool parse_scale(const std::string& text, int& scale);
// A whole number PNG_LEVEL_MIN..PNG_LEVEL_MAX (display/png_writer.h).
bool parse_png_level(const std::string& text, int& level);

std::string program_name(ProgramKind kind);
std::string usage_text(ProgramKind kind);
std::string version_text(ProgramKind kind);

// Everything before start-up: parses the command line, answers --help and
// --version, takes VESPERA_SCALE when --scale is not given, finds the data
// and the settings folders (data_places.h) and reports problems on stderr.
// Returns true when the program should run; otherwise `status` is the exit
// status (0 after --help or --version, 2 after an error).
bool prepare_program(ProgramKind kind, int argc, const char* const* argv, CommandLine& out,
                     int& status);
