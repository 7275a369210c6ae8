// Storage of the display's pages. A page of a large window is several
// megabytes; memory taken straight from the kernel comes zeroed (black)
// and costs nothing until it is first written, so making the three pages
// writes nothing, and a part of a page that is never drawn on (most of the
// start-up page) is never faulted in. Where it is written it comes in as
// transparent huge pages where the kernel allows: one fault per 2 MiB
// instead of one per 4 KiB, which on a virtual machine is most of the cost
// of a short run such as vespera-render's.
//
// Growing a PagePixels vector leaves the new pixels as the storage holds
// them (no value-initialisation); page_storage_allocate guarantees that is
// zero for fresh storage, and assign_page_pixels relies on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

// Zeroed storage of `bytes` bytes (never null: throws std::bad_alloc), and
// its release with the same byte count.
void* page_storage_allocate(std::size_t bytes);
void page_storage_free(void* p, std::size_t bytes) noexcept;

template <class T>
struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(page_storage_allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { page_storage_free(p, n * sizeof(T)); }

    // Default-initialisation: a new pixel keeps the storage's zero.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const PageAllocator<U>&) const noexcept {
        return true;
    }
};

using PagePixels = std::vector<std::uint32_t, PageAllocator<std::uint32_t>>;

// Sizes v to n pixels, all 0 (black): fresh zeroed storage when v has too
// little, else the pixels it has, overwritten.
void assign_page_pixels(PagePixels& v, std::size_t n);
