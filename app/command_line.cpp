#include "app/command_line.h"
#include "state/version.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/data_places.h"


namespace {

bool parse_size(const std::string& v, int& w, int& h) {
    char tail;
    if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

bool parse_png_level(const std::string& text, int& level) {
    int n = 0;
    char tail;
    if (std::sscanf(text.c_str(), "%d%c", &n, &tail) != 1 || n < PNG_LEVEL_MIN || n > PNG_LEVEL_MAX) return false;
    level = n;
    return true;
}

bool parse_scale(const std::string& text, int& scale) {
    int n = 0;
    char tail;
    if (std::sscanf(text.c_str(), "%d%c", &n, &tail) != 1 || n < 1 || n > MAX_SCALE) return false;
    scale = n;
    return true;
}

std::string program_name(ProgramKind kind) {
    return kind == ProgramKind::Window ? "vespera" : "vespera-render";
}

std::string usage_text(ProgramKind kind) {
    if (kind == ProgramKind::Window)
        return "Usage: vespera [OPTION]...\n"
               "Planetarium for visual meteor observers, in a window over the whole desktop.\n"
               "\n"
               "  --data DIR   folder that holds data/ (default: $VESPERA_DATA, else the\n"
               "               installed share/vespera; a build tree uses its checkout's)\n"
               "  --scale N    draw each pixel N x N times (1 to 8; default $VESPERA_SCALE,\n"
               "               else 2 on a desktop 2880 pixels wide or more, else 1)\n"
               "  --help       show this text and exit\n"
               "  --version    show the version and exit\n"
               "\n"
               "Settings are kept in $XDG_CONFIG_HOME/vespera (default ~/.config/vespera),\n"
               "or in ./data when run from a checkout's build tree in its root.\n";
    return "Usage: vespera-render [OPTION]...\n"
           "Runs Vespera off-screen with scripted input and writes the picture and state.\n"
           "\n"
           "  --data DIR        folder that holds data/ (as for vespera)\n"
           "  --scale N         enlarge the picture N times (1 to 8; default $VESPERA_SCALE, else 1)\n"
           "  --size WxH        desktop size in pixels (default 1920x1080)\n"
           "  --today YYYY-MM-DD           the system date the program sees\n"
           "  --at YYYY-MM-DDTHH:MM:SS     working time after start-up\n"
           "  --script FILE     input script (see the README)\n"
           "  --out FILE.png    write the visible page\n"
           "  --state FILE.json write the application state\n"
           "  --year-csv FILE   write the year at a glance (the working year, the place's\n"
           "                    IMO showers' maxima, Moon and best hours) as CSV\n"
           "  --png-level N     PNG compression, 0 (none) to 9 (smallest file; slowest);\n"
           "                    default 1 (fast)\n"
           "  --help            show this text and exit\n"
           "  --version         show the version and exit\n";
}

std::string version_text(ProgramKind kind) { return program_name(kind) + " " + program_version() + "\n"; }

bool parse_command_line(ProgramKind kind, int argc, const char* const* argv, CommandLine& out,
                        std::string& error) {
    const bool render = kind == ProgramKind::Render;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        if (a == "--version") {
            out.version = true;
            continue;
        }
        const bool takes_value = a == "--data" || a == "--scale" ||
                                 (render && (a == "--size" || a == "--today" || a == "--at" ||
                                             a == "--script" || a == "--out" || a == "--state" || a == "--year-csv" ||
                                             a == "--png-level"));
        if (!takes_value) {
            error = "unknown option " + a + " (try --help)";
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value for " + a;
            return false;
        }
        const std::string v = argv[++i];
        auto bad = [&](const char* expected) {
            error = "bad value for " + a + ": \"" + v + "\" (expected " + expected + ")";
            return false;
        };
        if (a == "--data") {
            if (v.empty()) return bad("a folder");
            out.data_option = v;
        } else if (a == "--scale") {
            if (!parse_scale(v, out.opt.scale)) return bad("a whole number 1 to 8");
            out.scale_given = true;
        } else if (a == "--size") {
            if (!parse_size(v, out.opt.width, out.opt.height)) return bad("WxH, 64 to 16384 each");
        } else if (a == "--today") {
            if (!parse_iso_date(v, out.opt.today)) return bad("YYYY-MM-DD");
        } else if (a == "--at") {
            if (!parse_iso_datetime(v, out.opt.at)) return bad("YYYY-MM-DDTHH:MM:SS");
            out.opt.has_at = true;
        } else if (a == "--script") {
            std::error_code ec;
            if (std::filesystem::is_directory(v, ec)) {
                error = "cannot read " + v + " (a folder, not a file)";
                return false;
            }
            std::ifstream f(v);
            if (!f) {
                error = "cannot read " + v;
                return false;
            }
            std::stringstream ss;
            ss << f.rdbuf();
            std::string err;
            if (!parse_render_script(ss.str(), out.opt.script, err)) {
                error = v + ": " + err;
                return false;
            }
        } else if (a == "--out") {
            out.opt.out_png = v;
        } else if (a == "--state") {
            out.opt.out_state = v;
        } else if (a == "--year-csv") {
            out.opt.out_year_csv = v;
        } else if (a == "--png-level") {
            if (!parse_png_level(v, out.opt.png_level)) return bad("a whole number 0 to 9");
        }
    }
    return true;
}

bool prepare_program(ProgramKind kind, int argc, const char* const* argv, CommandLine& out,
                     int& status) {
    const std::string name = program_name(kind);
    std::string error;
    // The window chooses its scale from the desktop unless told.
    out.opt.scale = kind == ProgramKind::Window ? 0 : 1;
    if (!parse_command_line(kind, argc, argv, out, error)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        status = 2;
        return false;
    }
    if (out.help || out.version) {
        std::fputs(out.help ? usage_text(kind).c_str() : version_text(kind).c_str(), stdout);
        status = 0;
        return false;
    }
    if (!out.scale_given) {
        const char* env = std::getenv("VESPERA_SCALE");
        if (env && *env && !parse_scale(env, out.opt.scale)) {
            std::fprintf(stderr, "%s: bad value for VESPERA_SCALE: \"%s\" (expected a whole number 1 to 8)\n",
                         name.c_str(), env);
            status = 2;
            return false;
        }
    }
    const DataPlaces places = find_data_places(out.data_option);
    if ((places.source == DataSource::Option || places.source == DataSource::Environment) &&
        !holds_data_folder(places.data_root)) {
        std::fprintf(stderr, "%s: no data/ folder in %s (from %s)\n", name.c_str(), places.data_root.c_str(),
                     places.source == DataSource::Option ? "--data" : "VESPERA_DATA");
        status = 2;
        return false;
    }
    if (!places.warning.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), places.warning.c_str());
    out.opt.data_root = places.data_root;
    out.opt.config_dir = places.config_dir;
    out.opt.watches_dir = places.watches_dir;
    status = 0;
    return true;
}
