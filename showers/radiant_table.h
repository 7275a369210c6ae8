// The table of radiants active on the working date, rebuilt by the radiant
// pass on every redraw and read by the shower panels and the view lock.
//
// Slots follow the order of the shower table (IMO, other, daytime). The
// table has a slot for every possible shower row, so it can never
// overflow and a selected shower always keeps its slot while it is active.
#pragma once

#include "showers/shower_table.h"
#include "display/palette.h"

// Slots 1..ACTIVE_RADIANT_SLOTS; slot 0 is not used.
constexpr int ACTIVE_RADIANT_SLOTS = MAX_SHOWERS;

struct ActiveRadiant {
    int kind = SHOWER_NONE;  // ShowerKind of the shower: IMO, other or daytime
    int shower = 0;          // row of the shower table
    float ra = 0;            // radiant on the working date, degrees
    float dec = 0;           // degrees
    int list_row = 0;        // row offset in the source list (set when it is drawn)
    int colour = 0;          // index into shower_colours
};

struct RadiantTable {
    ActiveRadiant slots[ACTIVE_RADIANT_SLOTS + 1];
    int active_count = 0;  // filled slots 1..active_count
};

// The antihelion source as the last radiant pass placed it.
struct AntihelionSource {
    float ra = 0, dec = 0;  // centre, radians
    Rgb colour = ANTIHELION_PINK;
};
