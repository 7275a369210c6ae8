// Pixel buffers of several megabytes (the three pages, the panorama and
// its mask) are touched whole as soon as they are made; with 4 KiB pages
// that is one page fault per 1024 pixels, about 16,000 for the program's
// start-up, which on a virtual machine cost more than everything else
// vespera-render does. Asking the kernel for transparent huge pages before
// the buffer is first written cuts that to one fault per 2 MiB.
#pragma once

#include <cstddef>
#include <vector>

#include "display/display.h"

// Sizes v to n pixels of the value fill, its storage advised for huge
// pages (Linux; elsewhere, or when the kernel declines, plain memory).
void assign_large_pixels(std::vector<Rgb>& v, std::size_t n, Rgb fill);
