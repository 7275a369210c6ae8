#include "display/page_pixels.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t HUGE_PAGE_BYTES = std::size_t(2) << 20;

// Under AddressSanitizer the pages come from the checked heap, so that a
// write past a page's end is still caught; small pages (the tests' little
// windows) too, where a 2 MiB mapping would be waste.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CHECKED_HEAP = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool CHECKED_HEAP = true;
#else
constexpr bool CHECKED_HEAP = false;
#endif
#else
constexpr bool CHECKED_HEAP = false;
#endif

bool from_heap(std::size_t bytes) {
#if defined(__linux__)
    return CHECKED_HEAP || bytes < 2 * HUGE_PAGE_BYTES;
#else
    (void)bytes;
    return true;
#endif
}

std::size_t whole_huge_pages(std::size_t bytes) {
    return (bytes + HUGE_PAGE_BYTES - 1) / HUGE_PAGE_BYTES * HUGE_PAGE_BYTES;
}

}  // namespace

void* page_storage_allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (from_heap(bytes)) {
        void* p = std::calloc(bytes, 1);
        if (!p) throw std::bad_alloc();
        return p;
    }
#if defined(__linux__)
    // A mapping one huge page longer than needed, trimmed to a run of whole
    // huge pages that starts on a huge-page boundary.
    const std::size_t size = whole_huge_pages(bytes);
    if (size > std::size_t(-1) - HUGE_PAGE_BYTES) throw std::bad_alloc();
    void* raw = ::mmap(nullptr, size + HUGE_PAGE_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (begin + HUGE_PAGE_BYTES - 1) & ~std::uintptr_t(HUGE_PAGE_BYTES - 1);
    if (aligned > begin) ::munmap(raw, aligned - begin);
    const std::uintptr_t tail = begin + size + HUGE_PAGE_BYTES - (aligned + size);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
#if defined(MADV_HUGEPAGE)
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // advice only
#endif
    return reinterpret_cast<void*>(aligned);
#else
    return nullptr;  // not reached: from_heap
#endif
}

void page_storage_free(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes == 0) bytes = 1;
    if (from_heap(bytes)) {
        std::free(p);
        return;
    }
#if defined(__linux__)
    ::munmap(p, whole_huge_pages(bytes));
#endif
}

void assign_page_pixels(PagePixels& v, std::size_t n) {
    if (v.capacity() < n) {
        PagePixels fresh;
        fresh.reserve(n);
        fresh.resize(n);  // the storage's own zeros
        v.swap(fresh);
        return;
    }
    v.assign(n, 0);
}
