#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "astro/astro_constants.h"
#include "astro/astro_pass.h"
#include "astro/notation.h"
#include "astro/switches.h"
#include "datafiles/text_input.h"

namespace {

constexpr std::size_t MAX_PREFIX_BYTES = 200;

// Texts are written in double quotes: a quote or a line break inside would
// end the item early on reading, so they are replaced.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"') out += '\'';
        else if (u < 0x20 || u == 0x7F) out += ' ';
        else out += c;
    }
    out += '"';
    return out;
}

bool write_all(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        done += std::size_t(n);
    }
    return true;
}

std::string directory_of(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string cut_to_width(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    std::size_t end = width;
    // Step back over continuation bytes so no UTF-8 sequence is split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

bool is_safe_horizon_prefix(const std::string& prefix) {
    if (prefix.size() > MAX_PREFIX_BYTES) return false;
    if (prefix.find("..") != std::string::npos) return false;
    for (char c : prefix) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::string format_settings_number(float v) {
    if (!std::isfinite(v) || v == 0.0f) return "0";
    char buf[64];
    int digits = 1;
    for (; digits < 7; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(v));
    // buf is [-]d[.ddd]e(+|-)xx: rewrite it without the exponent.
    std::string s(buf);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    std::size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9') mantissa += s[i];
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    int point = exponent + 1;  // digits before the decimal point
    std::string out;
    if (point <= 0) {
        out = "0." + std::string(std::size_t(-point), '0') + mantissa;
    } else if (std::size_t(point) >= mantissa.size()) {
        out = mantissa + std::string(std::size_t(point) - mantissa.size(), '0');
    } else {
        out = mantissa.substr(0, std::size_t(point)) + "." + mantissa.substr(std::size_t(point));
    }
    return negative ? "-" + out : out;
}

void apply_locality_as_selected(SettingsState& settings, ObserverPlace& place, int i) {
    if (i < 1 || i > LOCALITY_COUNT) return;
    const Locality& loc = settings.localities[i];
    place.observer_longitude = dms_to_degrees(loc.loc_lon) / 15.0f;
    place.observer_latitude = float(double(dms_to_degrees(loc.loc_lat)) * PI / 180.0);
    select_zone_from_locality(place, loc.loc_zone, loc.loc_abbr, loc.loc_abbr_dst);
    settings.selected_locality = i;
}

void read_settings(SettingsState& settings, ObserverPlace& place, const std::string& path) {
    TextInput file;
    text_open(file, path);

    settings.selected_locality = 0;
    for (int i = 1; i <= LOCALITY_COUNT; ++i) {
        TextInput line;
        text_from_string(line, text_read_line(file));
        Locality loc;
        loc.loc_name = cut_to_width(text_read_text(line), LOC_NAME_WIDTH);
        loc.loc_lon = float(text_read_number(line));
        loc.loc_lat = float(text_read_number(line));
        loc.loc_zone = text_read_int(line);
        loc.loc_abbr = cut_to_width(text_read_text(line), LOC_ABBR_WIDTH);
        loc.loc_abbr_dst = cut_to_width(text_read_text(line), LOC_ABBR_WIDTH);
        loc.loc_main = text_read_int(line);
        settings.localities[i] = loc;
        if (loc.loc_main == FLAG_SET) apply_locality_as_selected(settings, place, i);
    }

    TextInput line;
    text_from_string(line, text_read_line(file));
    std::string prefix = text_read_text(line);
    // The prefix becomes part of file paths: only a plain stem is taken.
    settings.horizon_prefix = is_safe_horizon_prefix(prefix) ? prefix : std::string();
    settings.horizon_dy = text_read_int(line);
    settings.horizon_dx = text_read_int(line);
}

std::string format_settings(const SettingsState& settings) {
    std::string out;
    for (int i = 1; i <= LOCALITY_COUNT; ++i) {
        const Locality& loc = settings.localities[i];
        out += quoted(cut_to_width(loc.loc_name, LOC_NAME_WIDTH));
        out += ',' + format_settings_number(loc.loc_lon);
        out += ',' + format_settings_number(loc.loc_lat);
        out += ',' + std::to_string(loc.loc_zone);
        out += ',' + quoted(cut_to_width(loc.loc_abbr, LOC_ABBR_WIDTH));
        out += ',' + quoted(cut_to_width(loc.loc_abbr_dst, LOC_ABBR_WIDTH));
        out += ',' + std::to_string(loc.loc_main);
        out += "\r\n";
    }
    const std::string prefix = is_safe_horizon_prefix(settings.horizon_prefix) ? settings.horizon_prefix : std::string();
    out += quoted(prefix);
    out += ',' + std::to_string(settings.horizon_dy);
    out += ',' + std::to_string(settings.horizon_dx);
    out += "\r\n";
    return out;
}

bool write_settings(SettingsState& settings, const std::string& path, std::string* error) {
    if (settings.selected_locality == 0) settings.localities[1].loc_main = FLAG_SET;
    return replace_file_atomically(path, format_settings(settings), error);
}

bool replace_file_atomically(const std::string& path, const std::string& content, std::string* error) {
    auto fail = [&](int err) {
        if (error) *error = std::strerror(err);
        return false;
    };
    std::string pattern = path + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(errno);

    // Keep the permissions of the file being replaced (0644 for a new one).
    struct stat old_info;
    mode_t mode = ::stat(path.c_str(), &old_info) == 0 ? (old_info.st_mode & 07777) : 0644;

    // errno of the first step that fails, kept past the clean-up.
    int err = 0;
    auto step = [&](bool done) {
        if (!done && err == 0) err = errno ? errno : EIO;
        return done && err == 0;
    };
    errno = 0;
    bool ok = step(write_all(fd, content));
    ok = ok && step(::fchmod(fd, mode) == 0);
    ok = ok && step(::fsync(fd) == 0);
    if (!step(::close(fd) == 0)) ok = false;
    ok = ok && step(::rename(temp.data(), path.c_str()) == 0);
    if (!ok) {
        ::unlink(temp.data());
        return fail(err);
    }
    // Make the rename itself durable.
    int dir = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
