// Where the program finds its data and keeps the files it writes.
//
// Data (the folder that holds data/): --data DIR, else $VESPERA_DATA; for a
// program run from the build tree of a checkout, ./data when it exists,
// else the checkout's own data/; else the installed share/vespera (beside
// the program's bin/, else the configured install prefix). An installed
// program never takes a data/ in the working folder for its own (the
// desktop entry starts it in $HOME, where any ~/data would take over).
// Written files (udaje.dat, the horizon mask and line): in a checkout found
// as ./data they stay in its data/; otherwise $XDG_CONFIG_HOME/vespera
// (default ~/.config/vespera), seeded from the data folder on first use.
// Watch files, the observer's own records: $XDG_DATA_HOME/vespera/watches
// (default ~/.local/share/vespera/watches, watch/watch_places.h), in a
// checkout too.
#pragma once

#include <string>

// Everything the choice depends on, gathered by find_data_places.
struct DataPlaceInputs {
    std::string data_option;      // --data; empty when not given
    std::string env_data;         // $VESPERA_DATA; empty when unset
    bool cwd_has_data = false;    // ./data is a folder
    bool from_build_tree = false; // the program runs from its build tree
    std::string source_root;      // that build tree's checkout
    bool source_has_data = false;
    std::string installed_root;   // share/vespera of the installation
    bool installed_has_data = false;
    std::string xdg_config_home;  // $XDG_CONFIG_HOME; empty when unset
    std::string xdg_data_home;    // $XDG_DATA_HOME; empty when unset
    std::string home;             // $HOME; empty when unset
};

enum class DataSource { Option, Environment, Checkout, SourceTree, Installed, Missing };

struct DataPlaces {
    DataSource source = DataSource::Missing;
    std::string data_root = ".";  // the folder that holds data/
    std::string config_dir;       // empty: written files stay in data/
    std::string watches_dir;      // the watch files; empty without XDG_DATA_HOME or HOME
    // A one-line warning for the user (no data anywhere, no home folder);
    // empty when all is well.
    std::string warning;
};

// The choice itself, from its inputs only. An explicit folder (option or
// environment) is taken as given; the caller checks that it holds data/.
DataPlaces choose_data_places(const DataPlaceInputs& in);

// Gathers the inputs from the environment, the working folder and the
// program's own path (/proc/self/exe), then chooses.
DataPlaces find_data_places(const std::string& data_option);

// True when <root>/data is a folder.
bool holds_data_folder(const std::string& root);
