// The application state as a JSON object, every field under its own name.
#pragma once

#include <string>

#include "state/app_state.h"
#include "showers/shower_table.h"

std::string state_to_json(const AppState& st);
