/*
 * Picks the watches folder from XDG_DATA_HOME, else HOME, taking either only when it starts with
 * '/'.
 */
#include "watch/watch_places.h"

std::string watches_folder(const std::string& xdg_data_home, const std::string& home) {
    if (!xdg_data_home.empty() && xdg_data_home.front() == '/') return xdg_data_home + "/vespera/watches";
    if (!home.empty() && home.front() == '/') return home + "/.local/share/vespera/watches";
    return "";
}
