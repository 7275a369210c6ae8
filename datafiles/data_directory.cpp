#include "datafiles/data_directory.h"

std::string data_file_path(const std::string& data_root, const std::string& name) {
    std::string root = data_root.empty() ? std::string(".") : data_root;
    if (root.back() != '/') root += '/';
    return root + "data/" + name;
}
