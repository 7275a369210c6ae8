// The data directory and the fixed order in which start-up reads it.
#pragma once

#include <string>

struct AppState;

// Path of a file in the data directory: <data_root>/data/<name>.
std::string data_path(const AppState& st, const std::string& name);

// Reads every start-up data file in its fixed order; a missing or short
// file leaves its table empty and the program runs on.
void load_data_files(AppState& st);
// Closes the files kept open for the whole run (the star catalogues).
void close_data_files(AppState& st);
