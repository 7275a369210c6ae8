// vespera-watch: reduces an observer's watch file (watch/watch_file.h) to
// the ZHR of each period and shower and each shower's average ZHR,
// population index and mean magnitude (watch/watch_reduction.h), or writes
// it as the CSV files of the IMO Visual Meteor Database
// (watch/vmdb_export.h).
//
//   vespera-watch [--data DIR] [--csv] FILE
//   vespera-watch [--data DIR] export FILE DIR
//   vespera-watch --help | --version
//
// FILE is taken as given; a bare name that is not in the working folder is
// looked for in the watches folder ($XDG_DATA_HOME/vespera/watches). The
// shower table is the one the programs read (the settings folder's, made
// by vespera-showers, else the installed one; --data as for vespera).
//
// Exit status: 0 done; 2 a bad command line, no shower table, or a watch
// file with a fault (one stderr line naming the first, file and line,
// and how many more); 1 an export that could not be written.
#pragma once

#include <string>

enum class WatchAction { Reduce, Export };

struct WatchCommandLine {
    std::string data_option;  // --data; empty when not given
    WatchAction action = WatchAction::Reduce;
    bool csv = false;         // --csv: the reduction as CSV
    std::string file;         // the watch file
    std::string folder;       // export: the folder the CSV files go into
    bool help = false, version = false;
};

// False with a one-line error (no program name) for an unknown option, a
// missing value or the wrong number of names.
bool parse_watch_command_line(int argc, const char* const* argv, WatchCommandLine& out, std::string& error);

std::string watch_usage_text();

// The program: parses, reads, reduces or exports; returns the exit status.
int run_watch_command(int argc, const char* const* argv);
