/*
 * Validates and edits the watch log declared in watch/watch.h, and turns its minute times into
 * calendar text and Julian dates. Each *_refusal function returns the first reason a value fails,
 * or "" when it passes. watch_period_refusal chains the field checks in a fixed order, so a caller
 * sees only the first failure. watch_add_meteor and watch_remove_meteor test every bound before
 * they change anything, so a refused call leaves the period as it was. Both keep a code's
 * magnitude halves at most twice its count.
 */
#include "watch/watch.h"

#include <cstdio>

#include <cmath>

#include "showers/zhr_calculator.h"

namespace {

constexpr double UNIX_EPOCH_JD = 2440587.5;  // 1970-01-01 00:00 UT
// Magnitudes are stored in half meteors: a whole meteor adds 2 to its class, and a meteor between
// two classes adds 1 to each.
constexpr int HALVES = 2;

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// Index into mag_halves: magnitude -6 is index 0 and +7 is index 13.
int class_of(int magnitude) { return magnitude - WATCH_MAG_FIRST; }

int halves_sum(const WatchCount& c) {
    int sum = 0;
    for (int h : c.mag_halves) sum += h;
    return sum;
}

WatchCount* count_of(WatchPeriod& p, const std::string& code) {
    for (WatchCount& c : p.counts)
        if (c.code == code) return &c;
    return nullptr;
}

// Why a magnitude entry (a class, or a class and the next) is refused.
std::string entry_refusal(int magnitude, bool between_next) {
    // Tested before the range check because WATCH_NO_MAGNITUDE lies outside -6..+7 yet stands for
    // no magnitude; a half entry needs a real class on both sides.
    if (magnitude == WATCH_NO_MAGNITUDE) return between_next ? "a half needs a magnitude" : "";
    if (const std::string why = watch_magnitude_refusal(magnitude); !why.empty()) return why;
    // With +7 the second half would go to index 14, one past the last class.
    if (between_next && magnitude == WATCH_MAG_LAST) return "no class after magnitude +7";
    return "";
}

}  // namespace

std::string watch_text_refusal(const std::string& text) {
    if (text.size() > std::size_t(WATCH_MOST_TEXT_BYTES)) return "text longer than 80 bytes";
    // UTF-8 sequences checked by their lead and continuation bytes.
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return "control character in the text";
        // more is the number of continuation bytes the lead byte announces; -1 marks a byte that
        // cannot lead, such as a stray 10xxxxxx byte or 0xF8 and above.
        int more = c < 0x80 ? 0 : (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
        // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 would
        // encode past U+10FFFF.
        if (more < 0 || (more == 1 && c < 0xc2) || (more == 3 && c > 0xf4)) return "text is not UTF-8";
        // All announced continuation bytes must lie inside the text; a lone 0xC3 as the last byte
        // gives i + 1 >= size and is refused.
        if (i + std::size_t(more) >= text.size()) return "text is not UTF-8";
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return "text is not UTF-8";
        i += std::size_t(more) + 1;
    }
    // Only spaces are tested here; tabs were already refused as control bytes.
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return "blanks around the text";
    return "";
}

std::string watch_imo_code_refusal(const std::string& code) {
    if (code.size() > std::size_t(WATCH_IMO_CODE_MOST_CHARS)) return "IMO code longer than 8 characters";
    for (char c : code)
        if (!is_capital(c) && !(c >= '0' && c <= '9')) return "IMO code must be capitals and digits";
    return "";
}

std::string watch_longitude_refusal(double longitude) {
    // An inclusive range test, so NaN fails both comparisons and is refused.
    return longitude >= -180 && longitude <= 180 ? "" : "longitude must be -180 to 180 degrees";
}

std::string watch_latitude_refusal(double latitude) {
    return latitude >= -90 && latitude <= 90 ? "" : "latitude must be -90 to 90 degrees";
}

std::string watch_elevation_refusal(float elevation_m) {
    return elevation_m >= WATCH_LEAST_ELEVATION_M && elevation_m <= WATCH_MOST_ELEVATION_M
               ? ""
               : "elevation must be -500 to 9000 m";
}

std::string watch_zone_refusal(ZoneOffset zone) {
    return zone_is_kept(zone) ? "" : "zone must be -12:00 to +14:00 in quarter hours";
}

std::string watch_times_refusal(long long start_min, long long end_min) {
    // Range comes first, then order, then length. The end may equal WATCH_LATEST_MIN exactly.
    // Example: start 0 and end 721 passes the first two tests and is refused by the 720-minute
    // limit.
    if (start_min < WATCH_EARLIEST_MIN || end_min > WATCH_LATEST_MIN) return "time must be 1970 to 2199";
    if (end_min <= start_min) return "end must be after the start";
    if (end_min - start_min > WATCH_MOST_PERIOD_MIN) return "period longer than 12 hours";
    return "";
}

std::string watch_order_refusal(long long previous_end_min, long long start_min) {
    // Equal values pass, so a period may start in the minute the previous one ends, as
    // watch_next_period makes them.
    return start_min >= previous_end_min ? "" : "period starts before the previous one ends";
}

std::string watch_break_refusal(int break_min, long long period_min) {
    if (break_min < 0) return "break below 0 min";
    // A break equal to the period is refused, so watch_effective_minutes is at least 1 for a
    // period that passes.
    if (break_min >= period_min) return "break must be shorter than the period";
    return "";
}

std::string watch_clouds_refusal(int percent) {
    return percent >= 0 && percent < 100 ? "" : "clouds must be 0 to 99 %";
}

std::string watch_lm_refusal(float lm) { return zhr_lm_refusal(lm); }

std::string watch_field_refusal(float ra, float dec) {
    // The negated tests refuse NaN as well as out-of-range values; RA 360 is refused.
    if (!(ra >= 0 && ra < 360)) return "field RA must be 0 to 360 degrees";
    if (!(dec >= -90 && dec <= 90)) return "field Dec must be -90 to 90 degrees";
    return "";
}

std::string watch_count_refusal(double count) {
    // The negated test also refuses NaN; infinity passes the floor test and is then refused by the
    // bound.
    if (!(count >= 0)) return "count must not be negative";
    if (count != std::floor(count)) return "count must be a whole number";
    if (count > WATCH_MOST_COUNT) return "count must be at most 10000";
    return "";
}

std::string watch_half_count_refusal(double count) {
    if (!(count >= 0)) return "count must not be negative";
    // Doubling must give a whole number: 2.5 gives 5 and passes, while 2.3 gives 4.6 and is
    // refused.
    if (count * HALVES != std::floor(count * HALVES)) return "count must be in steps of 0.5";
    if (count > WATCH_MOST_COUNT) return "count must be at most 10000";
    return "";
}

std::string watch_magnitude_refusal(int magnitude) {
    return magnitude >= WATCH_MAG_FIRST && magnitude <= WATCH_MAG_LAST ? "" : "magnitude must be -6 to +7";
}

std::string watch_magnitudes_refusal(const WatchCount& c) {
    for (int h : c.mag_halves)
        if (h < 0 || h > HALVES * WATCH_MOST_COUNT) return "magnitude count out of range";
    // Example: count 3 allows 6 halves, which may be three whole meteors or six half entries; 7
    // halves are refused.
    if (halves_sum(c) > HALVES * c.count) return "more magnitudes than meteors of " + c.code;
    return "";
}

std::string watch_code_refusal(const std::string& code, const ShowerTable& table) {
    if (code.size() != 3 || !is_capital(code[0]) || !is_capital(code[1]) || !is_capital(code[2]))
        return "shower code must be three capital letters";
    if (code == WATCH_ANTIHELION_CODE || code == WATCH_SPORADIC_CODE) return "";
    // Rows 1 to shower_count(table) are searched, skipping the index custom_slot returns, so that
    // row's code is never accepted.
    const int custom = custom_slot(table);
    for (int i = 1; i <= shower_count(table); ++i)
        if (i != custom && table.rows[i].code == code) return "";
    return "unknown shower code " + code;
}

std::string watch_period_refusal(const WatchPeriod& p, const ShowerTable& table) {
    // The checks run in this order and the first reason is returned; the break is measured against
    // end minus start.
    if (std::string why = watch_times_refusal(p.start_min, p.end_min); !why.empty()) return why;
    if (std::string why = watch_break_refusal(p.break_min, p.end_min - p.start_min); !why.empty()) return why;
    if (std::string why = watch_clouds_refusal(p.clouds_percent); !why.empty()) return why;
    if (std::string why = watch_lm_refusal(p.lm); !why.empty()) return why;
    if (std::string why = watch_field_refusal(p.field_ra, p.field_dec); !why.empty()) return why;
    if (p.counts.size() > std::size_t(WATCH_MOST_CODES)) return "more than 16 codes in one period";
    for (std::size_t i = 0; i < p.counts.size(); ++i) {
        const WatchCount& c = p.counts[i];
        if (std::string why = watch_code_refusal(c.code, table); !why.empty()) return why;
        // Each code is compared only with the codes before it, so the second occurrence is the one
        // named.
        for (std::size_t k = 0; k < i; ++k)
            if (p.counts[k].code == c.code) return c.code + " counted twice";
        if (std::string why = watch_count_refusal(c.count); !why.empty()) return why;
        if (std::string why = watch_magnitudes_refusal(c); !why.empty()) return why;
    }
    return "";
}

// Example: a 60-minute period with a 10-minute break gives 50.
long long watch_effective_minutes(const WatchPeriod& p) { return p.end_min - p.start_min - p.break_min; }

const WatchCount* watch_count_of(const WatchPeriod& p, const std::string& code) {
    for (const WatchCount& c : p.counts)
        if (c.code == code) return &c;
    return nullptr;
}

bool watch_next_period(const WatchPeriod& last, WatchPeriod& next) {
    const long long length = last.end_min - last.start_min;
    // Writing end > LATEST - length avoids computing end + length. A period without positive
    // length is refused too.
    if (length <= 0 || last.end_min > WATCH_LATEST_MIN - length) return false;
    WatchPeriod p;
    p.start_min = last.end_min;
    p.end_min = last.end_min + length;
    p.clouds_percent = last.clouds_percent;
    p.lm = last.lm;
    p.field_ra = last.field_ra, p.field_dec = last.field_dec;
    // The same codes stay listed with count 0 and empty magnitudes; the break keeps WatchPeriod's
    // default of 0.
    for (const WatchCount& c : last.counts) p.counts.push_back(WatchCount{c.code, 0, {}});
    next = p;
    return true;
}

std::string watch_add_meteor(WatchPeriod& p, const std::string& code, int magnitude, bool between_next) {
    if (std::string why = entry_refusal(magnitude, between_next); !why.empty()) return why;
    WatchCount* c = count_of(p, code);
    // Every refusal comes before the first change, so a refused call leaves the period untouched.
    if (c == nullptr && p.counts.size() >= std::size_t(WATCH_MOST_CODES)) return "no room for another code";
    if (c != nullptr && c->count >= WATCH_MOST_COUNT) return "count must be at most 10000";
    if (c == nullptr) {
        p.counts.push_back(WatchCount{code, 0, {}});
        // The pointer is taken after push_back, so a reallocation of counts cannot leave it
        // pointing at freed storage.
        c = &p.counts.back();
    }
    ++c->count;
    if (magnitude == WATCH_NO_MAGNITUDE) return "";
    // Example: magnitude 2 with between_next adds 1 to index 8 and 1 to index 9; without it, index
    // 8 gains 2.
    if (between_next) {
        ++c->mag_halves[class_of(magnitude)];
        ++c->mag_halves[class_of(magnitude) + 1];
    } else {
        c->mag_halves[class_of(magnitude)] += HALVES;
    }
    return "";
}

std::string watch_remove_meteor(WatchPeriod& p, const std::string& code, int magnitude, bool between_next) {
    if (std::string why = entry_refusal(magnitude, between_next); !why.empty()) return why;
    WatchCount* c = count_of(p, code);
    if (c == nullptr || c->count == 0) return "no meteor of " + code + " to remove";
    if (magnitude == WATCH_NO_MAGNITUDE) {
        // The remaining count must still cover the halves: count 3 with 6 halves gives 6 > 4 and
        // is refused, while count 3 with 4 halves passes.
        if (halves_sum(*c) > HALVES * (c->count - 1)) return "remove it from its magnitude class";
        --c->count;
        return "";
    }
    const int k = class_of(magnitude);
    // A half entry needs at least one half in each of the two classes; a whole entry needs two
    // halves in its class.
    if (between_next ? (c->mag_halves[k] < 1 || c->mag_halves[k + 1] < 1) : c->mag_halves[k] < HALVES)
        return "no meteor of that magnitude to remove";
    --c->count;
    if (between_next) {
        --c->mag_halves[k];
        --c->mag_halves[k + 1];
    } else {
        c->mag_halves[k] -= HALVES;
    }
    return "";
}

long long watch_minutes_of(int year, int month, int day, int hour, int minute) {
    // Hour and minute are not range checked, so hour 24 simply rolls into the next day.
    return watch_days_from_civil(year, month, day) * WATCH_MINUTES_PER_DAY + hour * 60LL + minute;
}

void watch_calendar_of(long long minutes, int& year, int& month, int& day, int& hour, int& minute) {
    // H. Hinnant's civil_from_days.
    long long days = minutes / WATCH_MINUTES_PER_DAY;
    // / and % truncate toward zero, so the next line turns them into floor division. Example: -1
    // gives days -1 and rest 1439, which is 1969-12-31 23:59.
    long long rest = minutes % WATCH_MINUTES_PER_DAY;
    if (rest < 0) rest += WATCH_MINUTES_PER_DAY, --days;
    // The day count is shifted to start on 0000-03-01 so that each year ends with February and its
    // leap day; era counts 400-year cycles of 146097 days.
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March; 10 and 11 are January and February, which belong to the next
    // civil year.
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
    hour = int(rest / 60);
    minute = int(rest % 60);
}

std::string watch_time_text(long long minutes) {
    int y, mo, d, h, mi;
    watch_calendar_of(minutes, y, mo, d, h, mi);
    char s[32];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d", y, mo, d, h, mi);
    return s;
}

// Example: 1440 minutes gives 2440588.5, one day after the epoch's Julian date.
double watch_julian_date(long long minutes) { return UNIX_EPOCH_JD + double(minutes) / WATCH_MINUTES_PER_DAY; }
