#include "skymap/map_layers.h"

// Not yet built: the radiant pass (antihelion source, active radiants with
// their markers and labels, and the table of active radiants it fills) is
// still to come, so this layer draws nothing for now.
void draw_radiants(const SkyContext&) {}

