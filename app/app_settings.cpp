#include "app/app_settings.h"

#include "app/load_data.h"
#include "datafiles/data_directory.h"

void read_settings(AppState& st) {
    read_settings(st.settings, st.place, writable_file_path(st.data_root, st.config_dir, "udaje.dat"),
                  st.data_problems);
}

bool write_settings(AppState& st, std::string* reason) {
    return write_settings(st.settings, writable_file_path(st.data_root, st.config_dir, "udaje.dat"), reason);
}

void apply_locality_as_selected(AppState& st, int i) {
    apply_locality_as_selected(st.settings, st.place, i);
}

std::string format_settings(const AppState& st) { return format_settings(st.settings); }
