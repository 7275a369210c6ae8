// The watch file: one watch as a UTF-8 text of `key value` lines, to be
// read and mended by hand as well as by the program.
//
//   vespera-watch 1                      the format and its version (first line)
//   observer Jana Nováková               texts: the rest of the line, at most 80 bytes
//   imo_code NOVJA                       may be left out
//   site Ondřejov Observatory
//   country Czech Republic
//   longitude 14.7803                    degrees, east positive
//   latitude 49.9100                     degrees, north positive
//   elevation 500                        metres
//   zone +120                            minutes east of UT, for local times only
//
//   period 2026-08-12 21:30 2026-08-12 22:30   start and end, UT
//   break 5                              minutes
//   clouds 10                            percent of the field obstructed
//   lm 6.20
//   field 300.0 +60.0                    field centre, RA and Dec in degrees
//   count PER 23                         meteors of a code: a shower, ANT or SPO
//   mags PER -1:1 0:2 1:3.5 2:5.5        magnitude:meteors, halves allowed
//   end                                  closes the period
//
// Blank lines and lines starting with '#' are passed over; lines end with
// LF or CR LF; a UTF-8 byte-order mark is skipped. The header keys come
// before the first period, each at most once; within a period `lm` and
// `field` are needed, `break` and `clouds` are 0 when left out, each
// `mags` follows its code's `count`, and the magnitudes of a code add up
// to its count or less (meteors without a magnitude estimate).
//
// What the reader keeps: a file that does not start with the header line
// (or is larger than WATCH_FILE_MOST_BYTES) is no watch and nothing of it
// is kept. A header value that cannot be used (a number that is none or
// out of range, a text that is no UTF-8, an unknown or repeated key) is
// named and left at its default. A period with any fault (a value
// refused, an unknown shower code, a line it does not know, no `end`
// before the next period or the end of the file, a start before the
// previous period's end, one period more than WATCH_MOST_PERIODS) is
// named, by the line of its first fault, and left out; the other periods
// are kept. Each fault is one line "<file> line N: ..." (at most
// FAULT_LINES_MOST_TOLD of them, datafiles/fault_lines.h). A line longer
// than WATCH_FILE_MOST_LINE_BYTES is a fault of its own.
//
// The writer writes every value at the precision the reader keeps (LM to
// 0.01, field to 0.1 degree, place to 0.0001 degree, elevation to the
// metre; the reader rounds to the same), so a watch written, read and
// written again gives the same bytes.
#pragma once

#include <string>
#include <vector>

#include "showers/shower_table.h"
#include "watch/watch.h"

inline constexpr char WATCH_FILE_HEADER[] = "vespera-watch 1";
inline constexpr int WATCH_FILE_VERSION = 1;
inline constexpr std::size_t WATCH_FILE_MOST_BYTES = 1 << 20;
inline constexpr std::size_t WATCH_FILE_MOST_LINE_BYTES = 400;
inline constexpr char WATCH_FILE_EXTENSION[] = ".watch";

struct WatchRead {
    bool is_watch = false;            // the header line was found
    Watch watch;                      // what could be used
    std::vector<std::string> faults;  // "<file> line N: ...", "" none
};

// Reads a watch from the text of a file; `name` starts each fault line.
// The shower table says which codes are known.
WatchRead read_watch_text(const std::string& text, const std::string& name, const ShowerTable& table);
// The same from a file; a file that cannot be opened is one fault.
WatchRead read_watch_file(const std::string& path, const ShowerTable& table);

// Why the watch cannot be written as a file ("" when it can): a text that
// watch_text_refusal refuses, a code that is not three capital letters.
std::string watch_file_refusal(const Watch& w);
// The text of the file.
std::string watch_file_text(const Watch& w);
// Writes the file atomically; false with the reason (a refusal above, or
// the system's) in *reason.
bool write_watch_file(const std::string& path, const Watch& w, std::string* reason);

// A file name for the watch: the local date (zone of the place) of the
// first period's start and the site, "2026-08-12_ondrejov-observatory.watch";
// only a-z, 0-9, '-' and '_' (other characters become '-', at most 40 of
// the site's), "undated" without periods, "watch" without a site.
std::string watch_file_name(const Watch& w);
