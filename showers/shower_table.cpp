#include "showers/shower_table.h"

#include <cmath>

#include "astro/notation.h"
#include "astro/working_time.h"
#include "datafiles/text_input.h"

namespace {

// Columns a..b (counted from 1) of a row; shorter when the row ends first.
std::string columns(const std::string& row, int a, int b) {
    std::size_t from = std::size_t(a - 1);
    if (from >= row.size()) return std::string();
    return row.substr(from, std::size_t(b - a + 1));
}

// Value of columns a..b: their leading number (0 for none or one beyond the
// single-precision range).
float column_value(const std::string& row, int a, int b) {
    return float(number_from_text(columns(row, a, b)));
}

// Day of the year of the month at columns ma..ma+2 and the day at da..da+1.
// The day column holds at most two characters, so its value fits an int.
int day_of_year(const std::string& row, int ma, int da) {
    int m = month_from_abbrev(columns(row, ma, ma + 2));
    int day = int(std::nearbyint(number_from_text(columns(row, da, da + 1))));
    return day + month_offset[m];
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    text.resize(width, ' ');
    return text;
}

ShowerRecord record_from_row(const std::string& text) {
    ShowerRecord r;
    std::string row = text.size() > std::size_t(SHOWER_ROW_CHARS) ? text.substr(0, SHOWER_ROW_CHARS) : text;
    r.row_text = padded(row, SHOWER_ROW_CHARS);
    r.name = padded(columns(row, 1, 20), SHOWER_NAME_CHARS);
    r.code = padded(columns(row, 21, 23), SHOWER_CODE_CHARS);
    r.start_doy = day_of_year(row, 25, 29);
    r.end_doy = day_of_year(row, 32, 36);
    r.max_doy = day_of_year(row, 39, 43);
    r.max_lambda = column_value(row, 46, 51);
    r.ra = column_value(row, 53, 55);
    r.dec = column_value(row, 57, 59);
    r.ra_drift = column_value(row, 61, 64);
    r.dec_drift = column_value(row, 66, 69);
    r.velocity = column_value(row, 71, 72);
    r.pop_index = column_value(row, 74, 76);
    r.zhr = column_value(row, 78, 80);
    double colour = number_from_text(columns(row, 81, 82));
    r.colour = (colour >= 0 && colour <= 9 && colour == std::floor(colour)) ? int(colour)
                                                                             : SHOWER_COLOUR_FALLBACK;
    r.max_day = column_value(row, 43, 44);
    r.max_month = month_from_abbrev(columns(row, 39, 41));
    return r;
}

int clamp_count(std::int32_t n) { return n < 0 ? 0 : (n > MAX_SHOWERS ? MAX_SHOWERS : int(n)); }

void read_table(ShowerTable& table, TextInput& in) {
    table = ShowerTable{};
    int imo = clamp_count(text_read_int(in));
    int other = clamp_count(text_read_int(in));
    int daytime = clamp_count(text_read_int(in));
    (void)text_read_text(in);  // title line
    // Hold the table to its 64 shower rows, trimming the later blocks first.
    int excess = imo + other + daytime - MAX_SHOWERS;
    for (int* n : {&daytime, &other, &imo}) {
        if (excess <= 0) break;
        int cut = excess < *n ? excess : *n;
        *n -= cut;
        excess -= cut;
    }
    table.count_imo = imo;
    table.count_other = other;
    table.count_daytime = daytime;
    int last = imo + other + daytime + 1;  // the spare row
    for (int i = 0; i <= last; ++i) table.rows[i] = record_from_row(text_read_text(in));
}

}  // namespace

void load_shower_table(ShowerTable& table, const std::string& path) {
    TextInput in;
    text_open(in, path);  // a missing file reads as an empty one
    read_table(table, in);
}

void load_shower_table_from_text(ShowerTable& table, const std::string& text) {
    TextInput in;
    text_from_string(in, text);
    read_table(table, in);
}

int shower_count(const ShowerTable& table) {
    return table.count_imo + table.count_other + table.count_daytime;
}

ShowerKind shower_kind(const ShowerTable& table, int index) {
    if (index < 1 || index > shower_count(table)) return SHOWER_NONE;
    if (index <= table.count_imo) return SHOWER_IMO;
    if (index <= table.count_imo + table.count_other) return SHOWER_OTHER;
    return SHOWER_DAYTIME;
}

int custom_slot(const ShowerTable& table) {
    return table.count_other > 0 ? table.count_imo + table.count_other : 0;
}
