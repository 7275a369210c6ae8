// The settings file data/udaje.dat: the five stored localities, which of
// them is the main one, the horizon picture prefix and its two offsets.
//
// Format: six lines, each ended by CR LF, fields separated by commas,
// texts in double quotes, numbers as plain decimal text:
//   lines 1..5  "name",lon,lat,zone,"abbr","abbr_dst",main
//   line 6      "prefix",dy,dx
// lon and lat are packed dd.mmss degrees (east and north positive), zone the
// standard-time offset in hours, main 1 for the main locality.
#pragma once

#include <cstddef>
#include <string>

#include "astro/astro_state.h"
#include "settings/settings_state.h"

// Reads the settings file at path (normally data/udaje.dat) into
// settings.localities[1..5] and the horizon fields.
// Each line is read on its own, so a short or damaged line leaves only its
// own missing fields empty or zero. Every locality marked main (loc_main 1)
// is applied as selected when it is read, so with several marks the last
// one wins and all keep their mark. A missing file leaves the table empty,
// no locality selected and the horizon prefix empty. A horizon prefix that
// is not a plain file-name stem (see is_safe_horizon_prefix) is dropped.
void read_settings(SettingsState& settings, ObserverPlace& place, const std::string& path);

// Writes the whole settings file at path. With no locality selected,
// locality 1 is marked main first (in memory as well). The file is replaced
// atomically: a crash or a failed write leaves the previous file whole.
// Returns false when the file could not be written, with the system's
// reason in *error when error is given.
bool write_settings(SettingsState& settings, const std::string& path, std::string* error = nullptr);

// Makes locality i (1..5) the observer's place: longitude in hours,
// latitude in radians, its zone and abbreviations; selected_locality = i.
void apply_locality_as_selected(SettingsState& settings, ObserverPlace& place, int i);

// The file's full text for the current table and horizon fields.
std::string format_settings(const SettingsState& settings);

// A float as plain decimal text (no exponent) with the fewest significant
// digits, at most 7, that read back as the same value where 7 suffice.
std::string format_settings_number(float v);

// True for a prefix that can only name a file stem inside data/: not
// longer than 200 bytes, and no '/', '\\', "..", or control characters.
// The empty prefix is safe.
bool is_safe_horizon_prefix(const std::string& prefix);

// Text cut to at most width bytes without splitting a UTF-8 sequence.
std::string cut_to_width(const std::string& text, std::size_t width);

// Replaces the file at path with content: writes a temporary file in the
// same directory, flushes and syncs it, then renames it over path. Returns
// false (and removes the temporary file) when any step fails; path is then
// untouched and *error, when given, holds the system's reason.
bool replace_file_atomically(const std::string& path, const std::string& content,
                             std::string* error = nullptr);
