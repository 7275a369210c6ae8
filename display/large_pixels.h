// Pixel buffers of several megabytes (the panorama, its mask, the horizon
// pictures; the pages have storage of their own, page_pixels.h) are touched
// whole as soon as they are made; with 4 KiB pages that is one page fault
// per 1024 pixels, which on a virtual machine costs more than drawing them.
// Asking the kernel for transparent huge pages before the buffer is first
// written cuts that to one fault per 2 MiB.
#pragma once

#include <cstddef>
#include <vector>

#include "display/display.h"

// Sizes v to n pixels of the value fill, its storage advised for huge
// pages (Linux; elsewhere, or when the kernel declines, plain memory).
void assign_large_pixels(std::vector<Rgb>& v, std::size_t n, Rgb fill);
