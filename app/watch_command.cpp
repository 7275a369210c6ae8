#include "app/watch_command.h"

#include "app/tool_arguments.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/data_places.h"
#include "showers/radiant_tracks.h"
#include "showers/shower_table.h"
#include "state/shower_files.h"
#include "state/version.h"
#include "watch/vmdb_export.h"
#include "watch/watch_file.h"
#include "watch/watch_reduction.h"
#include "watch/watch_report.h"

namespace fs = std::filesystem;

namespace {

const char* const NAME = "vespera-watch";

void say(const std::string& line) { std::fprintf(stderr, "%s: %s\n", NAME, line.c_str()); }

// The file as given; a bare name missing from the working folder is
// looked for in the watches folder.
std::string watch_path(const std::string& file, const std::string& watches_dir) {
    std::error_code ec;
    if (fs::exists(file, ec) || file.find('/') != std::string::npos || watches_dir.empty()) return file;
    if (fs::exists(watches_dir + "/" + file, ec)) return watches_dir + "/" + file;
    return file;
}

}  // namespace

bool parse_watch_command_line(int argc, const char* const* argv, WatchCommandLine& out, std::string& error) {
    ToolArguments args;
    if (!parse_tool_arguments(argc, argv, {"--csv"}, args, error)) return false;
    const std::vector<std::string>& names = args.names;
    out.data_option = args.data_option;
    out.csv = !args.switches.empty();
    out.help = args.help, out.version = args.version;
    if (out.help || out.version) return true;
    if (!names.empty() && names[0] == "export") {
        if (names.size() != 3) {
            error = "export needs a watch file and a folder (try --help)";
            return false;
        }
        if (out.csv) {
            error = "--csv is for the reduction, not the export";
            return false;
        }
        out.action = WatchAction::Export;
        out.file = names[1];
        out.folder = names[2];
        return true;
    }
    if (names.size() != 1) {
        error = "expected one watch file, got " + std::to_string(names.size()) + " (try --help)";
        return false;
    }
    out.file = names[0];
    return true;
}

std::string watch_usage_text() {
    return "Usage: vespera-watch [--data DIR] [--csv] FILE\n"
           "       vespera-watch [--data DIR] export FILE DIR\n"
           "Reduces a watch file, the log of a visual meteor watch, to the ZHR of each\n"
           "period and shower, each shower's average ZHR, population index and mean\n"
           "magnitude (the IMO's methods), or writes it into DIR as the sessions, rates\n"
           "and magnitudes CSV files of the IMO Visual Meteor Database (imo-vmdb form).\n"
           "\n"
           "  --csv        the reduction as CSV instead of a table\n"
           "  --data DIR   folder that holds data/ with the shower table (default as for\n"
           "               vespera; a table made by vespera-showers is read in its place)\n"
           "  --help       show this text and exit\n"
           "  --version    show the version and exit\n"
           "\n"
           "A FILE given without a folder and not in the working folder is looked for in\n"
           "$XDG_DATA_HOME/vespera/watches (default ~/.local/share/vespera/watches).\n"
           "A file with a fault is refused (status 2) with a line naming it.\n";
}

int run_watch_command(int argc, const char* const* argv) {
    WatchCommandLine cl;
    std::string error;
    if (!parse_watch_command_line(argc, argv, cl, error)) {
        say(error);
        return 2;
    }
    if (cl.help || cl.version) {
        std::fputs(cl.help ? watch_usage_text().c_str() : (std::string(NAME) + " " + program_version() + "\n").c_str(),
                   stdout);
        return 0;
    }
    const DataPlaces places = find_data_places(cl.data_option);
    if (places.source == DataSource::Missing) {
        say(places.warning);
        return 2;
    }
    ShowerTable table;
    RadiantTracks tracks;
    std::vector<std::string> problems;
    load_shower_files(places.data_root, places.config_dir, table, tracks, problems);
    for (const std::string& p : problems) say(p);
    if (shower_count(table) == 0) {
        say("no shower table in " + places.data_root + "/data (give --data DIR or set VESPERA_DATA)");
        return 2;
    }

    const std::string path = watch_path(cl.file, places.watches_dir);
    const WatchRead read = read_watch_file(path, table);
    if (!read.faults.empty()) {
        const std::size_t more = read.faults.size() - 1;
        say(read.faults.front() + (more > 0 ? " (and " + std::to_string(more) + " more)" : ""));
        return 2;
    }

    if (cl.action == WatchAction::Export) {
        std::error_code ec;
        if (!fs::is_directory(cl.folder, ec)) {
            say("no folder " + cl.folder);
            return 2;
        }
        std::string why;
        std::vector<std::string> written;
        if (!write_vmdb_files(cl.folder, read.watch, &why, &written)) {
            say(path + ": not exported: " + why);
            return vmdb_export_refusal(read.watch).empty() ? 1 : 2;
        }
        for (const std::string& f : written) std::printf("%s: wrote %s\n", NAME, f.c_str());
        return 0;
    }
    const WatchReduction r = reduce_watch(read.watch, table, &tracks);
    const std::string out = cl.csv ? watch_report_csv(read.watch, r) : watch_report_text(read.watch, r);
    std::fputs(out.c_str(), stdout);
    return 0;
}
