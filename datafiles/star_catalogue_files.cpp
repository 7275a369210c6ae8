// ic.dat into the zone index; kat1.dat and kat2.dat opened for the run.
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datafiles/star_catalogue.h"

void read_star_zone_index(StarCatalogues& cat, TextInput& in) {
    for (int i = 0; i < STAR_ZONES_RA; ++i)
        for (int j = 0; j < STAR_ZONES_DEC; ++j) cat.star_zone_index[i][j] = text_read_int(in);
}

void load_star_zone_index(StarCatalogues& cat, const std::string& path) {
    // Past the end of the file (or with no file) every item reads as 0.
    TextInput in;
    text_open(in, path);
    read_star_zone_index(cat, in);
}

namespace {

int open_read_only(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The whole file behind fd, when it is a regular file of at most
// MAX_KEPT_BYTES that reads completely; otherwise nothing.
std::vector<unsigned char> whole_file(int fd) {
    constexpr off_t MAX_KEPT_BYTES = off_t(64) << 20;
    std::vector<unsigned char> bytes;
    struct stat sb;
    if (fd < 0 || ::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode) || sb.st_size <= 0 || sb.st_size > MAX_KEPT_BYTES)
        return bytes;
    bytes.resize(std::size_t(sb.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    if (got != bytes.size()) bytes.clear();
    return bytes;
}

}  // namespace

void open_star_catalogues(StarCatalogues& cat, const std::string& north_path,
                          const std::string& south_path) {
    close_star_catalogues(cat);
    cat.north_fd = open_read_only(north_path);
    cat.south_fd = open_read_only(south_path);
    cat.north_bytes = whole_file(cat.north_fd);
    cat.south_bytes = whole_file(cat.south_fd);
}

void close_star_catalogues(StarCatalogues& cat) {
    close_fd(cat.north_fd);
    close_fd(cat.south_fd);
    cat.north_bytes.clear();
    cat.south_bytes.clear();
}
