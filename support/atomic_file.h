// Writing a file so that it is either wholly the new content or wholly what
// was there before: every file the programs write (the settings, the
// horizon mask and line, PNG pictures, state JSON) goes through here.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Replaces the file at path with what `fill` writes into the stream it is
// given: a temporary file with a unique name is made in the same folder,
// filled, flushed and synced, given the permissions of the file it replaces
// (0644 for a new one), renamed over path, and the folder is synced so the
// rename itself lasts. When path is a symbolic link the file it leads to is
// replaced (the temporary file beside it) and the link stays. A `fill` that
// returns false, or any failing step, removes the temporary file and leaves
// path untouched; false is returned, with the system's reason in *reason
// when given.
bool write_file_atomically(const std::string& path, const std::function<bool(std::FILE*)>& fill,
                           std::string* reason = nullptr);

// The same, for content held in memory.
bool replace_file_atomically(const std::string& path, const std::string& content,
                             std::string* reason = nullptr);
bool replace_file_atomically(const std::string& path, const void* data, std::size_t size,
                             std::string* reason = nullptr);
