#include "support/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr int MOST_LINK_HOPS = 40;

std::string directory_of(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a path finally names: symbolic links followed (a relative target
// counts from the link's folder), at most MOST_LINK_HOPS of them. A path
// that is no link (or does not exist) is its own target. False on a loop
// or an unreadable link, with errno set.
bool final_target(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < MOST_LINK_HOPS; ++hop) {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::vector<char> buf(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1);
        ssize_t n = ::readlink(target.c_str(), buf.data(), buf.size());
        if (n < 0) return false;
        if (std::size_t(n) >= buf.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::string next(buf.data(), std::size_t(n));
        if (next.empty() || next[0] != '/') next = directory_of(target) + "/" + next;
        target = next;
    }
    errno = ELOOP;
    return false;
}

bool fail_with(std::string* reason, int error) {
    if (reason) *reason = std::strerror(error);
    return false;
}

}  // namespace

bool write_file_atomically(const std::string& link_path, const std::function<bool(std::FILE*)>& fill,
                           std::string* reason) {
    // A link is written through: the file it leads to is replaced, the
    // link itself stays as the user made it.
    std::string path;
    if (!final_target(link_path, path)) return fail_with(reason, errno);
    struct stat existing;
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return fail_with(reason, EISDIR);
    // Keep the permissions of the file being replaced (0644 for a new one).
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;

    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail_with(reason, errno);
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail_with(reason, error);
    }

    errno = 0;
    bool ok = fill(f);
    ok = ok && std::fflush(f) == 0 && !std::ferror(f);
    ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    const int error_before_close = errno;
    if (std::fclose(f) != 0) ok = false;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int error = errno != 0 ? errno : (error_before_close != 0 ? error_before_close : EIO);
        ::unlink(temp.c_str());
        return fail_with(reason, error);
    }
    // Make the rename itself durable.
    const int dir = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool replace_file_atomically(const std::string& path, const void* data, std::size_t size,
                             std::string* reason) {
    return write_file_atomically(
        path, [&](std::FILE* f) { return size == 0 || std::fwrite(data, 1, size, f) == size; }, reason);
}

bool replace_file_atomically(const std::string& path, const std::string& content, std::string* reason) {
    return replace_file_atomically(path, content.data(), content.size(), reason);
}
