// Indices of the working-time fields: work_time[1..6] (and every copy of
// it, such as saved_time) holds day, month, year, hour, minute, second of
// the active zone's clock; index 0 is unused. step_item names the field the
// arrow keys, the step arrows and animation change.
#pragma once

enum TimeField : int {
    TIME_DAY = 1,
    TIME_MONTH = 2,
    TIME_YEAR = 3,
    TIME_HOUR = 4,
    TIME_MINUTE = 5,
    TIME_SECOND = 6,
};

// True when `item` names one of the six fields.
constexpr bool is_time_field(int item) { return item >= TIME_DAY && item <= TIME_SECOND; }
