// The settings file in use by the program: the settings reader and writer
// applied to the application state and the data directory.
#pragma once

#include <string>

#include "app/app_settings.h"
#include "app/app_state.h"
#include "settings/settings_file.h"

// data/udaje.dat into st.settings and st.place.
void read_settings(AppState& st);
// The whole settings file from st.settings; false when it was not written,
// with the system's reason in *error when given.
bool write_settings(AppState& st, std::string* error = nullptr);
// Locality i (1..5) becomes the observer's place.
void apply_locality_as_selected(AppState& st, int i);
// The file's full text for st.settings.
std::string format_settings(const AppState& st);
