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
#include "settings/zone_text.h"
#include "support/atomic_file.h"
#include "support/utf8_text.h"

namespace {

constexpr std::size_t MAX_PREFIX_BYTES = 200;
// Characters of a refused zone field quoted in the line that tells it.
constexpr std::size_t ZONE_FIELD_SHOWN = 20;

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

}  // namespace

bool is_safe_horizon_prefix(const std::string& prefix) {
    if (prefix.size() > MAX_PREFIX_BYTES) return false;
    for (char c : prefix) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    const std::string path = horizon_prefix_path(prefix);
    if (!path.empty() && path[0] == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    // No ".." folder anywhere: the set must stay below data/.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string horizon_prefix_path(const std::string& prefix) {
    std::string out = prefix;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string format_settings_number(float v) {
    if (!std::isfinite(v) || v == 0.0f) return "0";
    char buf[64];
    int digits = 1;
    for (; digits < 9; ++digits) {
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

namespace {

// The line telling a refused value: file, line, field, value and why.
std::string refused(const std::string& path, int line, const char* field, const std::string& value,
                    const char* why) {
    return path + " line " + std::to_string(line) + ": " + field + " " + value + " refused (" + why + ")";
}

// A field's text as the line telling it shows it: cut short, control
// characters as '?'.
std::string shown_field(const std::string& text) {
    std::string out = cut_to_width(text, ZONE_FIELD_SHOWN);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

std::string number_text(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

// A packed dd.mmss value is sane when finite and its degrees within limit.
bool packed_within(float v, float limit) {
    return std::isfinite(v) && std::fabs(dms_to_degrees(v)) <= limit;
}

// Where the fields of a line begin: the positions after each comma
// outside double quotes (0 first).
std::vector<std::size_t> field_starts(const std::string& line) {
    std::vector<std::size_t> starts = {0};
    bool quoted_text = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (line[k] == '"') quoted_text = !quoted_text;
        else if (line[k] == ',' && !quoted_text) starts.push_back(k + 1);
    }
    return starts;
}

// Why a line of `count` fields cannot be told apart into them ("" when it
// can): empty, control characters (tabs too: the program writes none), an
// odd number of double quotes, another number of fields, a number field
// with a blank inside, or a quote that does not enclose a whole text field
// (is_text[k]) with only blanks around.
std::string line_fault(const std::string& line, std::size_t count, const bool* is_text) {
    if (line.empty()) return "empty";
    for (char c : line) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return "control characters";
    }
    std::size_t quotes = 0;
    for (char c : line) quotes += c == '"';
    if (quotes % 2 != 0) return "a quote is not closed";
    const std::vector<std::size_t> starts = field_starts(line);
    if (starts.size() != count)
        return std::to_string(starts.size()) + (starts.size() == 1 ? " field" : " fields") + " where " +
               std::to_string(count) + " belong";
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t end = k + 1 < count ? starts[k + 1] - 1 : line.size();
        std::string field = line.substr(starts[k], end - starts[k]);
        const std::size_t a = field.find_first_not_of(' ');
        field = a == std::string::npos ? "" : field.substr(a, field.find_last_not_of(' ') - a + 1);
        if (!is_text[k] && field.find(' ') != std::string::npos)
            return "field " + std::to_string(k + 1) + " holds more than one number";
        const std::size_t inner = field.find('"');
        if (inner == std::string::npos) continue;
        const bool enclosed = is_text[k] && inner == 0 && field.size() >= 2 && field.back() == '"' &&
                              field.find('"', 1) == field.size() - 1;
        if (!enclosed) return "a quote out of place in field " + std::to_string(k + 1);
    }
    return "";
}

constexpr bool LOCALITY_TEXT_FIELDS[LOCALITY_FIELDS] = {true, false, false, false, true, true, false};
// With the optional dark-sky LM after the main mark.
constexpr std::size_t LOCALITY_FIELDS_WITH_LM = LOCALITY_FIELDS + 1;
constexpr bool LOCALITY_TEXT_FIELDS_WITH_LM[LOCALITY_FIELDS_WITH_LM] = {true, false, false, false, true, true, false, false};
constexpr std::size_t LOCALITY_MAIN_FIELD = 6;  // from 0
constexpr std::size_t HORIZON_FIELDS = 3;
constexpr bool HORIZON_TEXT_FIELDS[HORIZON_FIELDS] = {true, false, false};

// The line of a locality kept from the file, with the current main mark
// when the line's fields can be told apart (the seventh is the mark, an
// eighth the dark-sky LM); otherwise as it stood.
std::string kept_line_to_save(const std::string& kept, const Locality& loc) {
    if (!locality_line_fault(kept).empty()) return kept;
    const std::vector<std::size_t> starts = field_starts(kept);
    const std::size_t a = starts[LOCALITY_MAIN_FIELD];
    const std::size_t b = starts.size() > LOCALITY_MAIN_FIELD + 1 ? starts[LOCALITY_MAIN_FIELD + 1] - 1 : kept.size();
    return kept.substr(0, a) + std::to_string(loc.loc_main) + kept.substr(b);
}

}  // namespace

std::string locality_line_fault(const std::string& line) {
    if (field_starts(line).size() == LOCALITY_FIELDS_WITH_LM)
        return line_fault(line, LOCALITY_FIELDS_WITH_LM, LOCALITY_TEXT_FIELDS_WITH_LM);
    return line_fault(line, LOCALITY_FIELDS, LOCALITY_TEXT_FIELDS);
}

namespace {

// Line 7, after the horizon line: night mode, "1" on, "0" or no line off.
// Versions before it read six lines and ignore the rest; an extra field on
// line 6 would make the versions that count its fields refuse the horizon
// line instead.
void read_night_line(SettingsState& settings, TextInput& file, const std::string& path,
                     std::vector<std::string>& problems) {
    settings.night_mode = SWITCH_OFF;
    if (text_at_end(file)) return;
    const std::string raw = text_read_line(file);
    if (raw == NIGHT_LINE_ON) settings.night_mode = SWITCH_ON;
    else if (!raw.empty() && raw != NIGHT_LINE_OFF)
        problems.push_back(refused(path, NIGHT_LINE, "night mode", "\"" + shown_field(raw) + "\"", "not 0 or 1"));
}

}  // namespace

void read_settings(SettingsState& settings, ObserverPlace& place, const std::string& path) {
    std::vector<std::string> ignored;
    read_settings(settings, place, path, ignored);
}

void read_settings(SettingsState& settings, ObserverPlace& place, const std::string& path,
                   std::vector<std::string>& problems) {
    TextInput file;
    text_open(file, path);  // a missing file is told by the start-up checks

    settings.selected_locality = 0;
    int lines_missing_from = 0;
    for (int i = 1; i <= LOCALITY_COUNT; ++i) {
        if (text_at_end(file) && lines_missing_from == 0) lines_missing_from = i;
        const std::string raw = text_read_line(file);
        // A line that cannot be told apart into its fields is not used, and
        // kept as it stood for a save.
        if (const std::string fault = locality_line_fault(raw); !fault.empty()) {
            settings.localities[i] = Locality{};
            settings.kept_lines[i] = raw;
            if (lines_missing_from == 0 && !raw.empty())  // an empty line is an empty slot
                problems.push_back(path + " line " + std::to_string(i) + ": " + fault + "; locality " +
                                   std::to_string(i) + " is not used (a save keeps the line)");
            continue;
        }
        const std::size_t told_before = problems.size();
        settings.kept_lines[i].clear();
        TextInput line;
        text_from_string(line, raw);
        Locality loc;
        loc.loc_name = cut_to_width(text_read_text(line), LOC_NAME_WIDTH);
        const double lon = text_read_number(line);
        const double lat = text_read_number(line);
        const std::string zone = text_read_text(line);
        loc.loc_abbr = cut_to_width(text_read_text(line), LOC_ABBR_WIDTH);
        loc.loc_abbr_dst = cut_to_width(text_read_text(line), LOC_ABBR_WIDTH);
        const std::int32_t main = text_read_int(line);
        // The dark-sky LM came later than the other fields: a line without
        // it is the observer's default.
        const bool has_sky_lm = !text_at_end(line);
        const double sky_lm = has_sky_lm ? text_read_number(line) : OBSERVER_LM_DEFAULT;
        // Values out of range never reach the arithmetic: the locality keeps
        // its default (0) for that field.
        if (std::isfinite(lon) && std::fabs(lon) < 1e6 && packed_within(float(lon), 180.0f))
            loc.loc_lon = float(lon);
        else
            problems.push_back(refused(path, i, "longitude", number_text(lon), "beyond 180 degrees"));
        if (std::isfinite(lat) && std::fabs(lat) < 1e6 && packed_within(float(lat), 90.0f))
            loc.loc_lat = float(lat);
        else
            problems.push_back(refused(path, i, "latitude", number_text(lat), "beyond 90 degrees"));
        const ZoneTextResult zone_read = parse_zone_field(zone, loc.loc_zone);
        if (zone_read != ZONE_TEXT_READ)
            problems.push_back(refused(path, i, "zone", shown_field(zone), zone_field_refusal(zone_read)));
        if (main == FLAG_SET || main == FLAG_CLEAR)
            loc.loc_main = main;
        else
            problems.push_back(refused(path, i, "main mark", std::to_string(main), "not 0 or 1"));
        if (sky_lm >= OBSERVER_LM_LOWEST && sky_lm <= OBSERVER_LM_HIGHEST)
            loc.loc_sky_lm = float(sky_lm);
        else
            problems.push_back(refused(path, i, "dark-sky LM", number_text(sky_lm), "not within 3..8"));
        if (problems.size() > told_before) settings.kept_lines[i] = raw;  // a save writes the line as it stood
        settings.localities[i] = loc;
        if (loc.loc_main == FLAG_SET) apply_locality_as_selected(settings, place, i);
    }

    settings.kept_horizon_line.clear();
    if (text_at_end(file) && lines_missing_from == 0) lines_missing_from = LOCALITY_COUNT + 1;
    const std::string raw = text_read_line(file);
    if (lines_missing_from > 1)
        problems.push_back(path + " ends before line " + std::to_string(lines_missing_from) +
                           " of 6; the lines after it are left empty");
    if (const std::string fault = line_fault(raw, HORIZON_FIELDS, HORIZON_TEXT_FIELDS);
        !fault.empty() && lines_missing_from == 0) {
        settings.horizon_prefix.clear();
        settings.refused_horizon_prefix.clear();
        settings.horizon_dy = settings.horizon_dx = 0;
        settings.kept_horizon_line = raw;
        problems.push_back(path + " line 6: " + fault + "; no horizon picture set is used (a save keeps the line)");
        read_night_line(settings, file, path, problems);
        return;
    }
    TextInput line;
    text_from_string(line, raw);
    std::string prefix = text_read_text(line);
    // The prefix becomes part of file paths: only one below data/ is taken;
    // a refused one is kept aside so that a save writes it back unchanged.
    settings.horizon_prefix.clear();
    settings.refused_horizon_prefix.clear();
    if (is_safe_horizon_prefix(prefix)) {
        settings.horizon_prefix = prefix;
    } else {
        settings.refused_horizon_prefix = prefix;
        problems.push_back(refused(path, 6, "horizon prefix", "\"" + cut_to_width(prefix, 60) + "\"",
                                   "absolute, \"..\", control characters or too long"));
    }
    const std::int32_t offsets[2] = {text_read_int(line), text_read_int(line)};
    const char* names[2] = {"horizon dy", "horizon dx"};
    int* fields[2] = {&settings.horizon_dy, &settings.horizon_dx};
    for (int k = 0; k < 2; ++k) {
        *fields[k] = 0;
        if (offsets[k] >= -SETTINGS_HORIZON_OFFSET_MAX && offsets[k] <= SETTINGS_HORIZON_OFFSET_MAX)
            *fields[k] = offsets[k];
        else
            problems.push_back(refused(path, 6, names[k], std::to_string(offsets[k]), "beyond 40000 pixels"));
    }
    read_night_line(settings, file, path, problems);
}

namespace {

std::string horizon_line(const SettingsState& settings) {
    // A horizon line that could not be read goes back as it stood while
    // the offsets are as they were read (0).
    if (!settings.kept_horizon_line.empty() && settings.horizon_prefix.empty() && settings.horizon_dy == 0 &&
        settings.horizon_dx == 0)
        return settings.kept_horizon_line;
    // A prefix refused at reading goes back as it was read.
    const std::string prefix = is_safe_horizon_prefix(settings.horizon_prefix) && !settings.horizon_prefix.empty()
                                   ? settings.horizon_prefix
                                   : settings.refused_horizon_prefix;
    return quoted(prefix) + ',' + std::to_string(settings.horizon_dy) + ',' + std::to_string(settings.horizon_dx);
}

std::string settings_lines(const SettingsState& settings) {
    std::string out;
    for (int i = 1; i <= LOCALITY_COUNT; ++i) {
        const Locality& loc = settings.localities[i];
        if (!settings.kept_lines[i].empty()) {
            out += kept_line_to_save(settings.kept_lines[i], loc) + "\r\n";
            continue;
        }
        out += quoted(cut_to_width(loc.loc_name, LOC_NAME_WIDTH));
        out += ',' + format_settings_number(loc.loc_lon);
        out += ',' + format_settings_number(loc.loc_lat);
        out += ',' + zone_file_text(loc.loc_zone);
        out += ',' + quoted(cut_to_width(loc.loc_abbr, LOC_ABBR_WIDTH));
        out += ',' + quoted(cut_to_width(loc.loc_abbr_dst, LOC_ABBR_WIDTH));
        out += ',' + std::to_string(loc.loc_main);
        // Written only when the observer gave one, so that a file without
        // it stays as it was.
        if (loc.loc_sky_lm != OBSERVER_LM_DEFAULT) out += ',' + format_settings_number(loc.loc_sky_lm);
        out += "\r\n";
    }
    out += horizon_line(settings) + "\r\n";
    // Written only when on, so that a file without it stays as it was.
    if (settings.night_mode == SWITCH_ON) out += std::string(NIGHT_LINE_ON) + "\r\n";
    return out;
}

}  // namespace

std::string format_settings(const SettingsState& settings) {
    // A kept first line that starts with what reads as a byte-order mark
    // would lose it to the reader: the file gets a mark of its own first.
    static const std::string MARK = "\xEF\xBB\xBF";
    const std::string lines = settings_lines(settings);
    return lines.compare(0, MARK.size(), MARK) == 0 ? MARK + lines : lines;
}

bool write_settings(SettingsState& settings, const std::string& path, std::string* reason) {
    // Saved at a free position (no stored locality chosen): the first
    // locality becomes the main one, and the only one.
    if (settings.selected_locality == 0)
        for (int i = 1; i <= LOCALITY_COUNT; ++i) settings.localities[i].loc_main = i == 1 ? FLAG_SET : FLAG_CLEAR;
    return replace_file_atomically(path, format_settings(settings), reason);
}
