#include "display/large_pixels.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t HUGE_PAGE_BYTES = std::size_t(2) << 20;

// The whole huge pages inside the storage of v (reserved, not yet written).
void advise_huge_pages(std::vector<Rgb>& v) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto begin = reinterpret_cast<std::uintptr_t>(v.data());
    const auto end = begin + v.capacity() * sizeof(Rgb);
    const std::uintptr_t first = (begin + HUGE_PAGE_BYTES - 1) & ~(HUGE_PAGE_BYTES - 1);
    const std::uintptr_t last = end & ~(HUGE_PAGE_BYTES - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)v;
#endif
}

}  // namespace

void assign_large_pixels(std::vector<Rgb>& v, std::size_t n, Rgb fill) {
    if (v.capacity() < n && n * sizeof(Rgb) >= 2 * HUGE_PAGE_BYTES) {
        std::vector<Rgb>().swap(v);
        v.reserve(n);
        advise_huge_pages(v);
    }
    v.assign(n, fill);
}
