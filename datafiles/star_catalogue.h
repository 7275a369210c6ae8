// Star zone index and the two open star catalogues.
//
// The sky is cut into 36 x 18 zones of 10 deg x 10 deg: i = 0..35 by right
// ascension (zone i spans 10i..10i+10 deg), j = 0..8 northern bands
// (declination 10j..10j+10 deg) and j = 9..17 southern bands (declination
// -10(j-9) down to -10(j-8) deg; band 9 touches the equator, band 17 the
// south pole).
//
// ic.dat (text): 648 whole numbers separated by commas, blanks or line
// ends, i = 0..35 outer, j = 0..17 inner: the number, counted from 1, of
// the first record of zone (i, j) in kat1.dat (j <= 8) or kat2.dat (j >= 9).
//
// kat1.dat (northern zones) and kat2.dat (southern zones): no header,
// 5-byte records, record n (from 1) at byte offset 5(n - 1):
//   bytes 0-1  int16 LE  a: right-ascension offset, 1/6550 deg
//   bytes 2-3  int16 LE  b: declination offset, 1/6550 deg
//   byte  4    uint8     m: magnitude code, magnitude = (m - 100) / 10
// A star of zone (i, j) lies at RA = 10i + 5 + a/6550 deg and
// Dec = 10j + 5 + b/6550 deg in kat1.dat, Dec = -(10(j-9) + 5) - b/6550 deg
// in kat2.dat (b counted towards the south), equinox and epoch J2000.0.
// A zone's records are consecutive, brightest first, and followed by a
// record with m >= 201 (magnitude 10.1, the faintest limit the map uses),
// which ends the zone's reading; a zone whose closing record is missing or
// damaged ends where the next zone begins. Only records 1..250000 are
// ever read.
//
// The catalogue files stay open from start-up to exit and are read again
// at every redraw (through the page cache); nothing read is kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/text_input.h"

inline constexpr int STAR_ZONES_RA = 36;
inline constexpr int STAR_ZONES_DEC = 18;
inline constexpr int STAR_FIRST_SOUTH_BAND = 9;
inline constexpr int STAR_RECORD_BYTES = 5;
inline constexpr std::int64_t STAR_LAST_BYTE_POSITION = 1250000;  // 250,000 records
inline constexpr double STAR_OFFSET_UNITS_PER_DEG = 6550.0;
// No star is brighter than this (Sirius, the brightest, is -1.46); a
// brighter record is damage and ends the zone.
inline constexpr float STAR_BRIGHTEST_MAGNITUDE = -2.0f;

// Fixed properties of the reader: in kat2.dat the first star of the zone
// whose first record is 23219 is taken as magnitude -1.7 and that of the
// zone starting at 101626 as -0.7 (the catalogue puts Sirius and Canopus
// there); record 46940 of kat1.dat is never drawn (the catalogue repeats
// record 46939 there).
inline constexpr std::int32_t SIRIUS_ZONE_FIRST_RECORD = 23219;
inline constexpr std::int32_t CANOPUS_ZONE_FIRST_RECORD = 101626;
inline constexpr float SIRIUS_READ_MAGNITUDE = -1.7f;
inline constexpr float CANOPUS_READ_MAGNITUDE = -0.7f;
inline constexpr std::int32_t SKIPPED_NORTH_RECORD = 46940;

struct StarCatalogues {
    // First record (from 1) of zone (i, j); 0 when ic.dat held no entry.
    std::int32_t star_zone_index[STAR_ZONES_RA][STAR_ZONES_DEC] = {};
    // Open read-only descriptors of kat1.dat and kat2.dat, -1 when the file
    // could not be opened (its zones then yield no stars).
    int north_fd = -1;
    int south_fd = -1;
    // The files' bytes, read once at opening (each is about 1 MB) so that a
    // redraw's zone reads are copies instead of system calls; empty when a
    // file could not be read whole, and the zones are then read with pread.
    std::vector<unsigned char> north_bytes, south_bytes;
};

// One star as the reader delivers it.
struct CatalogueStar {
    float ra;   // radians, 0..2 pi, J2000
    float dec;  // radians, J2000
    float mag;  // V magnitude as read (the two kat2.dat replacements applied)
};

struct StarZone {
    int i, j;
};

// Reads ic.dat into star_zone_index: the table is cleared first; a missing
// or short file leaves the remaining entries 0; items past 648 are ignored.
void load_star_zone_index(StarCatalogues& cat, const std::string& path);
void read_star_zone_index(StarCatalogues& cat, TextInput& in);

// Opens kat1.dat and kat2.dat for reading (closing any already open).
// A file that cannot be opened leaves its descriptor at -1.
void open_star_catalogues(StarCatalogues& cat, const std::string& north_path,
                          const std::string& south_path);
void close_star_catalogues(StarCatalogues& cat);

// Appends to `out` the stars of zone (i, j) brighter than limit_mag,
// brightest first, read from the zone's first record on:
//  - reading stops at the first record whose magnitude is not below
//    limit_mag, at a record brighter than STAR_BRIGHTEST_MAGNITUDE
//    (damage), at the next zone's first record of the same file (the
//    smallest first record above this one), past byte position 1,250,000
//    (record 250,000), at the end of the file, or at once when the zone's
//    first record number is not a record of the file (0, negative, beyond
//    the bound);
//  - in kat2.dat the first record of a zone starting at record 23219 reads
//    as magnitude -1.7 and of one starting at 101626 as -0.7;
//  - record 46940 of kat1.dat ends the zone when it is not below the limit
//    and is otherwise passed over;
//  - in kat2.dat the declination offset is negated in 16 bits (b = -32768
//    stays -32768).
// Returns the number of records read (stars delivered, passed over and the
// one that ended the zone). Zones outside 0..35 x 0..17 read nothing.
int read_zone_stars(const StarCatalogues& cat, int i, int j, float limit_mag,
                    std::vector<CatalogueStar>& out);

// The record each zone's reading stops at (the next zone's first record of
// the same file, or one past the last record ever read), worked out for
// all zones at once for a caller that reads many zones of an unchanged
// index; read_zone_stars with it reads exactly what it reads without.
struct StarZoneEnds {
    std::int32_t next_first[STAR_ZONES_RA][STAR_ZONES_DEC] = {};
};
StarZoneEnds star_zone_ends(const StarCatalogues& cat);
int read_zone_stars(const StarCatalogues& cat, int i, int j, float limit_mag,
                    std::vector<CatalogueStar>& out, const StarZoneEnds& ends);

// Right ascension and declination (radians) of zone (i, j)'s centre.
float star_zone_centre_ra(int i);
float star_zone_centre_dec(int j);

// The zones whose centres lie within radius_deg of (centre_ra, centre_dec)
// (radians): selected when
//   sin dz sin d0 + cos dz cos d0 cos(a0 - az) > cos(radius_deg),
// visited j = 0..17 outer, i = 0..35 inner; `out` is cleared first.
void select_star_zones(float centre_ra, float centre_dec, int radius_deg,
                       std::vector<StarZone>& out);
