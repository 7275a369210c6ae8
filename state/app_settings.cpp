#include "state/app_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state/data_report.h"
#include "state/load_data.h"
#include "datafiles/data_directory.h"

void read_settings(AppState& st) {
    const std::string problem = settings_folder_problem(st.data.config_dir);
    if (!problem.empty())
        st.ui.data_problems.push_back("settings folder " + st.data.config_dir + " " + problem +
                                   ": the settings are read from the data folder and cannot be saved");
    read_settings(st.look.settings, st.look.place, writable_file_path(st.data.data_root, st.data.config_dir, "udaje.dat"),
                  st.ui.data_problems);
}

std::string settings_folder_shown(const ShownState& st) {
    std::string folder = st.data.config_dir.empty() ? data_folder_shown(st.data) : st.data.config_dir;
    const char* home = std::getenv("HOME");
    const std::size_t n = home ? std::strlen(home) : 0;
    if (n > 1 && folder.compare(0, n, home) == 0 && (folder.size() == n || folder[n] == '/'))
        folder = "~" + folder.substr(n);
    return folder;
}

bool write_settings(AppState& st, std::string* reason) {
    // A folder that cannot be used is named in the reason itself, which
    // the panels show; the system's reasons for a file that cannot be
    // written are short, and stderr names the folder for them.
    std::string why = settings_folder_problem(st.data.config_dir);
    if (!why.empty()) why = settings_folder_shown(st) + " " + why;
    if (why.empty() &&
        write_settings(st.look.settings, written_file_target(st.data.data_root, st.data.config_dir, "udaje.dat"), &why))
        return true;
    std::fprintf(stderr, "vespera: settings not saved in %s: %s\n",
                 st.data.config_dir.empty() ? data_folder_shown(st.data).c_str() : st.data.config_dir.c_str(), why.c_str());
    if (reason) *reason = why;
    return false;
}

void apply_locality_as_selected(AppState& st, int i) {
    apply_locality_as_selected(st.look.settings, st.look.place, i);
}

std::string format_settings(const ShownState& st) { return format_settings(st.look.settings); }
