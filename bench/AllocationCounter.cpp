// Replaces the global allocation functions with counting ones that forward to glibc's own
// allocator, so memory from any of them may be freed by any other.
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
// These are glibc's own entry points. The replacements below must call them, because calling
// malloc from inside malloc would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

// Both counters are constant-initialised, so allocations made by static constructors before main
// are already counted correctly.
std::atomic<std::uint64_t> newCount{0};
std::atomic<std::uint64_t> mallocCount{0};

void* CountedNew(std::size_t size) {
    newCount.fetch_add(1, std::memory_order_relaxed);
    // This call lands in the malloc below, so one operator new raises both counters. A size of 0
    // asks for 1 byte, since malloc(0) may return null and that would be thrown as bad_alloc.
    if (void* pointer = std::malloc(size == 0 ? 1 : size)) return pointer;
    throw std::bad_alloc();
}

}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
    mallocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    mallocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, std::size_t size) noexcept {
    mallocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}

// Frees are not counted, so the figures are allocations made, not memory still held.
extern "C" void free(void* pointer) noexcept { __libc_free(pointer); }

void* operator new(std::size_t size) { return CountedNew(size); }
void* operator new[](std::size_t size) { return CountedNew(size); }
void operator delete(void* pointer) noexcept { std::free(pointer); }
void operator delete[](void* pointer) noexcept { std::free(pointer); }
void operator delete(void* pointer, std::size_t /*size*/) noexcept { std::free(pointer); }
void operator delete[](void* pointer, std::size_t /*size*/) noexcept { std::free(pointer); }

namespace floater::bench {

// The two loads are separate and relaxed, so allocations on other threads may fall between them.
AllocationCount Allocations() {
    return {newCount.load(std::memory_order_relaxed), mallocCount.load(std::memory_order_relaxed)};
}

}  // namespace floater::bench
