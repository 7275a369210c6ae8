// Per-redraw reading of one catalogue zone, brightest star first, down to
// the limiting magnitude.
//
// The records are fetched with pread in growing blocks (a zone read to a
// bright limit touches only its first few records; one read to 10.1 runs
// through thousands), so a star costs a few bytes of a block instead of a
// seek and three reads.
#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <unistd.h>

#include "datafiles/program_pi.h"
#include "datafiles/star_catalogue.h"

namespace {

constexpr int FIRST_BLOCK_RECORDS = 32;
constexpr int LARGEST_BLOCK_RECORDS = 4096;
constexpr std::int64_t SKIPPED_NORTH_POSITION =
    std::int64_t(STAR_RECORD_BYTES) * SKIPPED_NORTH_RECORD - 4;

// Reads up to `size` bytes at `offset`; returns the number read (short at
// the end of the file or on an error).
std::int64_t read_at(int fd, unsigned char* buf, std::int64_t size, std::int64_t offset) {
    std::int64_t got = 0;
    while (got < size) {
        ssize_t n = ::pread(fd, buf + got, std::size_t(size - got), off_t(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    return got;
}

// As read_at, from the file's bytes kept in memory when there are any.
std::int64_t read_at(int fd, const std::vector<unsigned char>& kept, unsigned char* buf, std::int64_t size,
                     std::int64_t offset) {
    if (kept.empty()) return read_at(fd, buf, size, offset);
    const std::int64_t total = std::int64_t(kept.size());
    if (offset < 0 || offset >= total || size <= 0) return 0;
    const std::int64_t n = std::min(size, total - offset);
    std::copy_n(kept.data() + offset, n, buf);
    return n;
}

std::int16_t int16_le(const unsigned char* p) {
    return std::int16_t(std::uint16_t(p[0] | (p[1] << 8)));
}

// The first record of the next zone in the same file: the smallest first
// record of the file's zones above `first`, or one past the last record
// that is ever read when no zone follows. A zone's reading never runs into
// the next zone, even when its closing record is missing.
std::int32_t next_zone_first_record(const StarCatalogues& cat, bool south, std::int32_t first) {
    std::int32_t next = std::int32_t(STAR_LAST_BYTE_POSITION / STAR_RECORD_BYTES) + 1;
    const int j_from = south ? STAR_FIRST_SOUTH_BAND : 0;
    const int j_to = south ? STAR_ZONES_DEC : STAR_FIRST_SOUTH_BAND;
    for (int i = 0; i < STAR_ZONES_RA; ++i)
        for (int j = j_from; j < j_to; ++j) {
            const std::int32_t r = cat.star_zone_index[i][j];
            if (r > first && r < next) next = r;
        }
    return next;
}

// Reads zone (i, j), valid indices, up to the record next_first.
int read_zone(const StarCatalogues& cat, int i, int j, float limit_mag, std::vector<CatalogueStar>& out,
              std::int32_t next_first);

}  // namespace

StarZoneEnds star_zone_ends(const StarCatalogues& cat) {
    StarZoneEnds ends;
    const std::int32_t none = std::int32_t(STAR_LAST_BYTE_POSITION / STAR_RECORD_BYTES) + 1;
    for (const bool south : {false, true}) {
        const int j_from = south ? STAR_FIRST_SOUTH_BAND : 0;
        const int j_to = south ? STAR_ZONES_DEC : STAR_FIRST_SOUTH_BAND;
        std::vector<std::int32_t> firsts;
        for (int i = 0; i < STAR_ZONES_RA; ++i)
            for (int j = j_from; j < j_to; ++j) firsts.push_back(cat.star_zone_index[i][j]);
        std::sort(firsts.begin(), firsts.end());
        for (int i = 0; i < STAR_ZONES_RA; ++i)
            for (int j = j_from; j < j_to; ++j) {
                // The smallest first record above this zone's, when below `none`.
                const auto above = std::upper_bound(firsts.begin(), firsts.end(), cat.star_zone_index[i][j]);
                ends.next_first[i][j] = above != firsts.end() && *above < none ? *above : none;
            }
    }
    return ends;
}

int read_zone_stars(const StarCatalogues& cat, int i, int j, float limit_mag,
                    std::vector<CatalogueStar>& out) {
    if (i < 0 || i >= STAR_ZONES_RA || j < 0 || j >= STAR_ZONES_DEC) return 0;
    const bool south = j >= STAR_FIRST_SOUTH_BAND;
    return read_zone(cat, i, j, limit_mag, out, next_zone_first_record(cat, south, cat.star_zone_index[i][j]));
}

int read_zone_stars(const StarCatalogues& cat, int i, int j, float limit_mag,
                    std::vector<CatalogueStar>& out, const StarZoneEnds& ends) {
    if (i < 0 || i >= STAR_ZONES_RA || j < 0 || j >= STAR_ZONES_DEC) return 0;
    return read_zone(cat, i, j, limit_mag, out, ends.next_first[i][j]);
}

namespace {

int read_zone(const StarCatalogues& cat, int i, int j, float limit_mag, std::vector<CatalogueStar>& out,
              std::int32_t next_first) {
    const bool south = j >= STAR_FIRST_SOUTH_BAND;
    const int fd = south ? cat.south_fd : cat.north_fd;
    if (fd < 0) return 0;

    const std::int32_t first = cat.star_zone_index[i][j];
    // Byte positions are counted from 1, as the record numbers are.
    std::int64_t p = std::int64_t(STAR_RECORD_BYTES) * first - 4;
    if (p < 1) return 0;
    const std::int64_t zone_end = std::int64_t(STAR_RECORD_BYTES) * next_first - 4;

    bool replace_first = false;
    float replacement = 0.0f;
    if (south && first == SIRIUS_ZONE_FIRST_RECORD) {
        replace_first = true;
        replacement = SIRIUS_READ_MAGNITUDE;
    } else if (south && first == CANOPUS_ZONE_FIRST_RECORD) {
        replace_first = true;
        replacement = CANOPUS_READ_MAGNITUDE;
    }

    const double ra_centre_deg = 10.0 * i + 5.0;
    const double dec_centre_deg = south ? -(10.0 * (j - STAR_FIRST_SOUTH_BAND) + 5.0)
                                        : 10.0 * j + 5.0;
    const double rad_per_deg = PI / 180.0;

    unsigned char block[LARGEST_BLOCK_RECORDS * STAR_RECORD_BYTES];
    std::int64_t block_start = 0;  // byte position of block[0]
    std::int64_t block_bytes = 0;
    int block_records = FIRST_BLOCK_RECORDS;
    int records_read = 0;

    while (p <= STAR_LAST_BYTE_POSITION && p < zone_end) {
        if (p + STAR_RECORD_BYTES > block_start + block_bytes) {
            // The records left before the bound, at most one block.
            std::int64_t wanted = (STAR_LAST_BYTE_POSITION - p) / STAR_RECORD_BYTES + 1;
            if (wanted > block_records) wanted = block_records;
            block_start = p;
            block_bytes = read_at(fd, south ? cat.south_bytes : cat.north_bytes, block, wanted * STAR_RECORD_BYTES, p - 1);
            block_records = std::min(block_records * 4, LARGEST_BLOCK_RECORDS);
            if (block_bytes < STAR_RECORD_BYTES) break;  // end of the file
        }
        const unsigned char* rec = block + (p - block_start);
        ++records_read;

        float mag = float(int(rec[4]) - 100) / 10.0f;
        if (replace_first) {
            mag = replacement;
            replace_first = false;
        }
        if (!(mag < limit_mag)) break;
        // A magnitude no star has (an all-zero record reads as -10) means
        // the zone is damaged from here on.
        if (mag < STAR_BRIGHTEST_MAGNITUDE) break;
        if (!south && p == SKIPPED_NORTH_POSITION) {
            p += STAR_RECORD_BYTES;
            continue;
        }

        const std::int16_t a = int16_le(rec);
        std::int16_t b = int16_le(rec + 2);
        if (south) b = std::int16_t(-int(b));  // -32768 stays -32768
        const double ra_deg = ra_centre_deg + a / STAR_OFFSET_UNITS_PER_DEG;
        const double dec_deg = dec_centre_deg + b / STAR_OFFSET_UNITS_PER_DEG;
        out.push_back({float(ra_deg * rad_per_deg), float(dec_deg * rad_per_deg), mag});
        p += STAR_RECORD_BYTES;
    }
    return records_read;
}

}  // namespace
