#include "display/large_pixels.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t HUGE_PAGE_BYTES = std::size_t(2) << 20;
constexpr std::uintptr_t SMALL_PAGE_BYTES = 4096;

// malloc serves a request this large from a mapping of its own that starts
// 16 bytes before the storage and is rounded up to whole 4 KiB pages; a
// request 32 bytes short of whole huge pages therefore gets a mapping of
// whole huge pages, which the kernel places on a huge-page boundary, so
// that every part of the storage can be a huge page. (Elsewhere the
// request is only a little larger than needed.)
constexpr std::size_t MALLOC_OVERHEAD = 32;

std::size_t huge_page_capacity(std::size_t n) {
    const std::size_t bytes = n * sizeof(Rgb) + MALLOC_OVERHEAD;
    const std::size_t whole = (bytes + HUGE_PAGE_BYTES - 1) / HUGE_PAGE_BYTES * HUGE_PAGE_BYTES;
    return (whole - MALLOC_OVERHEAD) / sizeof(Rgb);
}

// The storage of v (reserved, not yet written) advised for huge pages, and
// its first n pixels mapped in one call: on a virtual machine a page fault
// costs far more than the kernel's zeroing of the page it maps.
void advise_huge_pages(std::vector<Rgb>& v, std::size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto begin = reinterpret_cast<std::uintptr_t>(v.data());
    const std::uintptr_t first = begin & ~(SMALL_PAGE_BYTES - 1);
    const std::uintptr_t end = begin + v.capacity() * sizeof(Rgb);
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
    // Older kernels refuse it; the pages are then mapped as they are written.
    ::madvise(reinterpret_cast<void*>(first), begin + n * sizeof(Rgb) - first, MADV_POPULATE_WRITE);
#endif
#else
    (void)v;
    (void)n;
#endif
}

}  // namespace

void assign_large_pixels(std::vector<Rgb>& v, std::size_t n, Rgb fill) {
    if (v.capacity() < n && n * sizeof(Rgb) >= 2 * HUGE_PAGE_BYTES) {
        std::vector<Rgb>().swap(v);
        v.reserve(huge_page_capacity(n));
        advise_huge_pages(v, n);
    }
    v.assign(n, fill);
}
