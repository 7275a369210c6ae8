#include "datafiles/data_directory.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string data_file_path(const std::string& data_root, const std::string& name) {
    std::string root = data_root.empty() ? std::string(".") : data_root;
    if (root.back() != '/') root += '/';
    return root + "data/" + name;
}

std::string writable_file_path(const std::string& data_root, const std::string& config_dir,
                               const std::string& name) {
    if (config_dir.empty()) return data_file_path(data_root, name);
    const fs::path own = fs::path(config_dir) / name;
    std::error_code ec;
    if (fs::exists(own, ec)) return own.string();
    const fs::path shipped = data_file_path(data_root, name);
    if (fs::is_regular_file(shipped, ec)) {
        // A failure here leaves no copy: the reader then finds nothing and
        // the writer reports that it could not write.
        fs::create_directories(own.parent_path(), ec);
        if (!ec) fs::copy_file(shipped, own, ec);
    } else {
        fs::create_directories(own.parent_path(), ec);
    }
    return own.string();
}
