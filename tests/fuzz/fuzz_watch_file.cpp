// libFuzzer target: the watch file reader, over the shipped shower table
// when the fuzzer runs from the source root. Whatever the text, every
// period kept passes the record's checks, and what was kept, written and
// read again, is the same watch with no fault, and written again the same
// bytes.
#include <cstdint>
#include <string>

#include "showers/shower_table.h"
#include "watch/watch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ShowerTable table;
    static bool read = false;
    if (!read) load_shower_table(table, "data/showers.tab");  // empty when run elsewhere
    read = true;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const WatchRead r = read_watch_text(text, "f.watch", table);
    if (!r.is_watch) {
        if (!r.watch.periods.empty() || r.faults.empty()) __builtin_trap();
        return 0;
    }
    for (std::size_t i = 0; i < r.watch.periods.size(); ++i) {
        if (!watch_period_refusal(r.watch.periods[i], table).empty()) __builtin_trap();
        if (i > 0 && !watch_order_refusal(r.watch.periods[i - 1].end_min, r.watch.periods[i].start_min).empty())
            __builtin_trap();
    }
    if (r.watch.periods.size() > std::size_t(WATCH_MOST_PERIODS)) __builtin_trap();
    if (!watch_file_refusal(r.watch).empty()) __builtin_trap();
    const std::string written = watch_file_text(r.watch);
    const WatchRead again = read_watch_text(written, "f.watch", table);
    if (!again.faults.empty() || !(again.watch == r.watch)) __builtin_trap();
    if (watch_file_text(again.watch) != written) __builtin_trap();
    return 0;
}
