// The command lines of the small tools (vespera-showers, vespera-watch):
// names, "--" ending the options, --help (-h), --version, --data DIR and
// the tool's own switches.
#pragma once

#include <string>
#include <vector>

struct ToolArguments {
    std::vector<std::string> names;     // the arguments that are no options, in order
    std::vector<std::string> switches;  // the tool's own switches given (of `known`)
    std::string data_option;            // --data; empty when not given
    bool help = false, version = false;
};

// False with a one-line error (no program name) for an unknown option, a
// missing or empty --data value. `known` lists the tool's own switches
// (such as "--csv"), which take no value.
bool parse_tool_arguments(int argc, const char* const* argv, const std::vector<std::string>& known, ToolArguments& out,
                          std::string& error);
