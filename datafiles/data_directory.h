// Where the data files are: <data_root>/data/<name>.
#pragma once

#include <string>

// Path of a file in the data directory under data_root ("." when empty).
std::string data_file_path(const std::string& data_root, const std::string& name);
