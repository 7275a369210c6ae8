#include "app/showers_command.h"

#include "app/tool_arguments.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/data_places.h"
#include "datafiles/data_directory.h"
#include "showers/shower_refresh.h"
#include "showers/shower_table.h"
#include "showers/vmdb_csv.h"
#include "state/shower_files.h"
#include "state/version.h"
#include "support/atomic_file.h"

namespace fs = std::filesystem;

namespace {

const char* const NAME = "vespera-showers";

void say(const std::string& line) { std::fprintf(stderr, "%s: %s\n", NAME, line.c_str()); }

// The file's text, at most VMDB_CSV_MOST_BYTES + 1 bytes of it (a longer
// one is refused as too large by the reader). False when it cannot be read.
bool read_text(const std::string& path, std::string& text) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    text.assign(VMDB_CSV_MOST_BYTES + 1, '\0');
    f.read(text.data(), std::streamsize(text.size()));
    if (f.bad()) return false;
    text.resize(std::size_t(f.gcount()));
    return true;
}

// Writes the pair: tracks.tab first, then showers.tab, each replaced
// atomically. When showers.tab cannot be written, tracks.tab is put back as
// it was (or removed when there was none): a failed write leaves the
// folder's pair as it found it.
bool write_pair(const std::string& showers_path, const std::string& tracks_path, const ShowerRefresh& r,
                std::string& why) {
    std::string before;
    std::error_code ec;
    const bool had_tracks = fs::exists(tracks_path, ec);
    if (had_tracks) {
        std::ifstream f(tracks_path, std::ios::binary);
        if (!f) {
            why = tracks_path + ": cannot be read to be kept should the table fail";
            return false;
        }
        before.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    if (!replace_file_atomically(tracks_path, r.tracks_tab, &why)) {
        why = tracks_path + ": " + why;
        return false;
    }
    if (replace_file_atomically(showers_path, r.showers_tab, &why)) return true;
    why = showers_path + ": " + why;
    if (had_tracks) replace_file_atomically(tracks_path, before);
    else fs::remove(tracks_path, ec);
    return false;
}

}  // namespace

bool parse_showers_command_line(int argc, const char* const* argv, ShowersCommandLine& out, std::string& error) {
    ToolArguments args;
    if (!parse_tool_arguments(argc, argv, {}, args, error)) return false;
    const std::vector<std::string>& files = args.names;
    out.data_option = args.data_option;
    out.help = args.help, out.version = args.version;
    if (out.help || out.version) return true;
    if (files.size() != 2) {
        error = "expected two files, SHOWERS.csv and RADIANTS.csv, got " + std::to_string(files.size()) + " (try --help)";
        return false;
    }
    out.showers_csv = files[0];
    out.radiants_csv = files[1];
    return true;
}

std::string showers_usage_text() {
    return "Usage: vespera-showers [--data DIR] SHOWERS.csv RADIANTS.csv\n"
           "Makes Vespera's shower table and radiant tracks from newer lists in the CSV\n"
           "form of imo-vmdb (its showers.csv and radiants.csv) and writes them, as\n"
           "showers.tab and tracks.tab, into the settings folder, where vespera and\n"
           "vespera-render read them in place of the installed ones.\n"
           "\n"
           "  --data DIR   folder that holds data/ with the installed showers.tab, which\n"
           "               gives what the lists lack (default as for vespera)\n"
           "  --help       show this text and exit\n"
           "  --version    show the version and exit\n"
           "\n"
           "Nothing is written when a row is refused; each refusal names the file, the\n"
           "line and the field. The settings folder is $XDG_CONFIG_HOME/vespera (default\n"
           "~/.config/vespera); remove showers.tab and tracks.tab from it to go back to\n"
           "the installed tables.\n";
}

int run_showers_command(int argc, const char* const* argv) {
    ShowersCommandLine cl;
    std::string error;
    if (!parse_showers_command_line(argc, argv, cl, error)) {
        say(error);
        return 2;
    }
    if (cl.help || cl.version) {
        std::fputs(cl.help ? showers_usage_text().c_str() : (std::string(NAME) + " " + program_version() + "\n").c_str(),
                   stdout);
        return 0;
    }
    RefreshSources in;
    in.showers_file = cl.showers_csv;
    in.radiants_file = cl.radiants_csv;
    for (const auto& [path, text] : {std::pair{&cl.showers_csv, &in.showers_csv}, std::pair{&cl.radiants_csv, &in.radiants_csv}})
        if (!read_text(*path, *text)) {
            say("cannot read " + *path);
            return 2;
        }

    const DataPlaces places = find_data_places(cl.data_option);
    if (places.source == DataSource::Missing) {
        say(places.warning);
        return 2;
    }
    const std::string installed_path = data_file_path(places.data_root, "showers.tab");
    std::error_code ec;
    if (!fs::is_regular_file(installed_path, ec)) {
        say("no installed shower table " + installed_path + " (give --data DIR or set VESPERA_DATA)");
        return 2;
    }
    if (places.config_dir.empty()) {
        say(places.source == DataSource::Checkout
                ? "no settings folder: a checkout's build tree started from the checkout's root keeps its settings "
                  "in data/, which holds the installed tables; run it from another folder"
                : "no settings folder: neither XDG_CONFIG_HOME nor HOME is set");
        return 2;
    }
    ShowerTable installed;
    load_shower_table(installed, installed_path);

    const ShowerRefresh r = refresh_shower_tables(in, installed);
    for (const std::string& note : r.notes) say("note: " + note);
    if (!r.refused.empty()) {
        for (const std::string& line : r.refused) say(line);
        say("nothing written: " + std::to_string(r.refused.size()) + (r.refused.size() == 1 ? " problem" : " problems"));
        return 2;
    }

    const std::string problem = settings_folder_problem(places.config_dir);
    if (!problem.empty()) {
        say("nothing written: the settings folder " + places.config_dir + " " + problem);
        return 1;
    }
    const std::string showers_path = user_shower_file(places.config_dir, "showers.tab");
    const std::string tracks_path = user_shower_file(places.config_dir, "tracks.tab");
    std::string why;
    if (!write_pair(showers_path, tracks_path, r, why)) {
        say("nothing written: " + why);
        return 1;
    }
    std::printf("%s: wrote %s (%d showers from %s, %d kept from the installed table) and %s (%d tracks, %d points)\n",
                NAME, showers_path.c_str(), r.listed, cl.showers_csv.c_str(), r.kept, tracks_path.c_str(), r.tracks,
                r.points);
    return 0;
}
