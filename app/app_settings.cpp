#include "app/app_settings.h"

#include "app/load_data.h"

void read_settings(AppState& st) {
    read_settings(st.settings, st.place, data_path(st, "udaje.dat"));
}

bool write_settings(AppState& st, std::string* error) {
    return write_settings(st.settings, data_path(st, "udaje.dat"), error);
}

void apply_locality_as_selected(AppState& st, int i) {
    apply_locality_as_selected(st.settings, st.place, i);
}

std::string format_settings(const AppState& st) { return format_settings(st.settings); }
