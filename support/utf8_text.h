// Small text helpers shared by the readers and the panels.
#pragma once

#include <cstddef>
#include <string>

// Text cut to at most width bytes without splitting a UTF-8 sequence.
std::string cut_to_width(const std::string& text, std::size_t width);
