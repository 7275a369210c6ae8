#include "app/tool_arguments.h"

#include <algorithm>

bool parse_tool_arguments(int argc, const char* const* argv, const std::vector<std::string>& known, ToolArguments& out,
                          std::string& error) {
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (options_end || a.empty() || a[0] != '-' || a == "-") {
            out.names.push_back(a);
        } else if (a == "--") {
            options_end = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (std::find(known.begin(), known.end(), a) != known.end()) {
            out.switches.push_back(a);
        } else if (a == "--data") {
            if (i + 1 >= argc) {
                error = "missing value for --data";
                return false;
            }
            out.data_option = argv[++i];
            if (out.data_option.empty()) {
                error = "bad value for --data: \"\" (expected a folder)";
                return false;
            }
        } else {
            error = "unknown option " + a + " (try --help)";
            return false;
        }
    }
    return true;
}
