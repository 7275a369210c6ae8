// The settings file in use by the program: the settings reader and writer
// applied to the application state and the data directory.
#pragma once

#include <string>

#include "state/app_settings.h"
#include "state/app_state.h"
#include "settings/settings_file.h"

// udaje.dat (st.data.config_dir, seeded from data/, or data/ itself) into
// st.look.settings and st.look.place; values refused, a missing file and a settings
// folder that cannot be used are added to st.ui.data_problems.
void read_settings(AppState& st);
// The whole settings file from st.look.settings into the settings folder; false
// when it was not written (told on stderr with the folder), with the reason
// in *reason when given.
bool write_settings(AppState& st, std::string* reason = nullptr);
// The folder a save writes to, for messages: the home folder as "~".
std::string settings_folder_shown(const ShownState& st);
// Locality i (1..5) becomes the observer's place.
void apply_locality_as_selected(AppState& st, int i);
// The file's full text for st.look.settings.
std::string format_settings(const ShownState& st);
