#include "app/data_places.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "watch/watch_places.h"

namespace fs = std::filesystem;

#ifndef VESPERA_INSTALL_DATADIR
#define VESPERA_INSTALL_DATADIR "/usr/local/share/vespera"
#endif
#ifndef VESPERA_BUILD_DIR
#define VESPERA_BUILD_DIR ""
#endif
#ifndef VESPERA_SOURCE_DATA_ROOT
#define VESPERA_SOURCE_DATA_ROOT ""
#endif

namespace {

// XDG Base Directory Specification: a relative $XDG_CONFIG_HOME is invalid
// and ignored; the default is $HOME/.config.
std::string config_dir_for(const DataPlaceInputs& in) {
    if (!in.xdg_config_home.empty() && in.xdg_config_home.front() == '/')
        return (fs::path(in.xdg_config_home) / "vespera").string();
    if (!in.home.empty()) return (fs::path(in.home) / ".config" / "vespera").string();
    return "";
}

// True when the folder `inner` is `outer` or lies inside it (both as the
// system names them, links resolved).
bool inside_folder(const fs::path& inner, const std::string& outer) {
    if (outer.empty()) return false;
    std::error_code ec;
    const fs::path o = fs::canonical(outer, ec);
    if (ec) return false;
    const fs::path rel = inner.lexically_relative(o);
    return !rel.empty() && *rel.begin() != "..";
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

bool holds_data_folder(const std::string& root) {
    std::error_code ec;
    return fs::is_directory(fs::path(root.empty() ? "." : root) / "data", ec);
}

DataPlaces choose_data_places(const DataPlaceInputs& in) {
    DataPlaces p;
    p.watches_dir = watches_folder(in.xdg_data_home, in.home);
    if (!in.data_option.empty()) {
        p.source = DataSource::Option;
        p.data_root = in.data_option;
    } else if (!in.env_data.empty()) {
        p.source = DataSource::Environment;
        p.data_root = in.env_data;
    } else if (in.from_build_tree && in.cwd_has_data) {
        p.source = DataSource::Checkout;
        p.data_root = ".";
        return p;  // the checkout's own data/ keeps the written files
    } else if (in.from_build_tree && in.source_has_data) {
        p.source = DataSource::SourceTree;
        p.data_root = in.source_root;
    } else if (in.installed_has_data) {
        p.source = DataSource::Installed;
        p.data_root = in.installed_root;
    } else {
        p.source = DataSource::Missing;
        p.data_root = ".";
        p.warning = "no data folder found (give --data DIR or set VESPERA_DATA)";
    }
    p.config_dir = config_dir_for(in);
    if (p.config_dir.empty()) {
        // Nowhere else to keep them: the data folder's own copies are used,
        // and writing them fails where that folder is read-only.
        p.warning = "neither XDG_CONFIG_HOME nor HOME is set: settings are kept in the data folder";
    }
    return p;
}

DataPlaces find_data_places(const std::string& data_option) {
    DataPlaceInputs in;
    in.data_option = data_option;
    in.env_data = env("VESPERA_DATA");
    in.cwd_has_data = holds_data_folder(".");
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // The programs, tools, tests and benchmarks of the build tree.
    in.from_build_tree = !ec && inside_folder(exe.parent_path(), VESPERA_BUILD_DIR);
    in.source_root = VESPERA_SOURCE_DATA_ROOT;
    in.source_has_data = in.from_build_tree && holds_data_folder(in.source_root);
    // An installation is relocatable: share/vespera beside the bin/ that
    // holds the program, else the prefix it was configured for.
    if (!ec) {
        const std::string beside = (exe.parent_path().parent_path() / "share" / "vespera").string();
        if (holds_data_folder(beside)) in.installed_root = beside;
    }
    if (in.installed_root.empty()) in.installed_root = VESPERA_INSTALL_DATADIR;
    in.installed_has_data = holds_data_folder(in.installed_root);
    in.xdg_config_home = env("XDG_CONFIG_HOME");
    in.xdg_data_home = env("XDG_DATA_HOME");
    in.home = env("HOME");
    return choose_data_places(in);
}
