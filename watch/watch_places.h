// Where the watch files live: $XDG_DATA_HOME/vespera/watches, by default
// ~/.local/share/vespera/watches (the XDG Base Directory rules: a relative
// $XDG_DATA_HOME is invalid and ignored). The watches are the observer's
// own records, data rather than settings, so they are kept apart from
// the settings folder ($XDG_CONFIG_HOME/vespera, app/data_places.h).
#pragma once

#include <string>

// The folder from the two variables as the caller read them (empty when
// unset); "" when neither gives an absolute folder.
std::string watches_folder(const std::string& xdg_data_home, const std::string& home);
