// libFuzzer target: the settings file read, written and read back. What
// was read must come back unchanged (texts, values, main marks, the
// horizon fields, night mode), every value kept must be within its range, and a second
// round must write the same file as the first.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/notation.h"
#include "settings/settings_file.h"

namespace {

std::string temp_path() {
    static const std::string path = "/tmp/vespera_fuzz_settings_" + std::to_string(getpid()) + ".dat";
    return path;
}

void put(const std::string& text) {
    std::FILE* f = std::fopen(temp_path().c_str(), "wb");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

SettingsState read_back(const std::string& text) {
    put(text);
    SettingsState s;
    ObserverPlace place;
    std::vector<std::string> problems;
    read_settings(s, place, temp_path(), problems);
    if (problems.size() > 64) __builtin_trap();  // a line each at most
    return s;
}

bool same_read(const SettingsState& a, const SettingsState& b) {
    for (int i = 1; i <= LOCALITY_COUNT; ++i) {
        const Locality& x = a.localities[i];
        const Locality& y = b.localities[i];
        if (x.loc_name != y.loc_name || x.loc_lon != y.loc_lon || x.loc_lat != y.loc_lat || x.loc_zone != y.loc_zone ||
            x.loc_abbr != y.loc_abbr || x.loc_abbr_dst != y.loc_abbr_dst || x.loc_main != y.loc_main ||
            x.loc_sky_lm != y.loc_sky_lm)
            return false;
    }
    return a.selected_locality == b.selected_locality && a.horizon_prefix == b.horizon_prefix &&
           a.refused_horizon_prefix == b.refused_horizon_prefix && a.horizon_dy == b.horizon_dy &&
           a.horizon_dx == b.horizon_dx && a.night_mode == b.night_mode;
}

void check_bounds(const SettingsState& s) {
    for (int i = 1; i <= LOCALITY_COUNT; ++i) {
        const Locality& l = s.localities[i];
        if (!(std::fabs(dms_to_degrees(l.loc_lon)) <= 180.0f) || !(std::fabs(dms_to_degrees(l.loc_lat)) <= 90.0f))
            __builtin_trap();
        if (!zone_is_kept(l.loc_zone)) __builtin_trap();
        if (!(l.loc_sky_lm >= OBSERVER_LM_LOWEST && l.loc_sky_lm <= OBSERVER_LM_HIGHEST)) __builtin_trap();
        if (l.loc_main != 0 && l.loc_main != 1) __builtin_trap();
    }
    if (std::abs(s.horizon_dx) > SETTINGS_HORIZON_OFFSET_MAX || std::abs(s.horizon_dy) > SETTINGS_HORIZON_OFFSET_MAX)
        __builtin_trap();
    if (s.selected_locality < 0 || s.selected_locality > LOCALITY_COUNT) __builtin_trap();
    if (!is_safe_horizon_prefix(s.horizon_prefix)) __builtin_trap();
    if (s.night_mode != SWITCH_ON && s.night_mode != SWITCH_OFF) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SettingsState first = read_back(std::string(reinterpret_cast<const char*>(data), size));
    check_bounds(first);
    const std::string written = format_settings(first);
    const SettingsState second = read_back(written);
    if (!same_read(first, second)) __builtin_trap();
    const std::string again = format_settings(second);
    if (format_settings(read_back(again)) != again) __builtin_trap();
    return 0;
}
