// Every operator new and delete form without an alignment argument, over malloc with the
// block size kept in front of the block, so a free knows what it gives back.
#include "AllocationWatch.h"

#include <cstdlib>
#include <new>

namespace floater::testing {
namespace {

// Also the room for the size stored at the front, so it must be no smaller than a std::size_t.
constexpr std::size_t kPrefix = alignof(std::max_align_t);  // keeps blocks aligned

bool watching = false;
long long liveBytes = 0;  // since the watch opened; frees of older blocks make it negative
long long peakLiveBytes = 0;

// Counts the requested size without the prefix. The size is stored even with no watch open, since
// the block may be freed during one.
void* allocate(std::size_t size) noexcept {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kPrefix));
    if (block == nullptr) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    if (watching) {
        liveBytes += static_cast<long long>(size);
        // Only an allocation can raise the peak: 100 bytes taken and freed, then 40 taken, leave
        // 40 live and a peak of 100.
        peakLiveBytes = liveBytes > peakLiveBytes ? liveBytes : peakLiveBytes;
    }
    return block + kPrefix;
}

void* allocateOrThrow(std::size_t size) {
    void* memory = allocate(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void release(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    // Steps back to the address malloc gave; the size there must be read before the block is
    // freed.
    unsigned char* block = static_cast<unsigned char*>(memory) - kPrefix;
    if (watching) {
        liveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    }
    std::free(block);
}

}  // namespace

// The counts are global, so a watch opened inside another restarts them, and the first to close
// stops the counting for both.
AllocationWatch::AllocationWatch() {
    liveBytes = 0;
    peakLiveBytes = 0;
    watching = true;
}

AllocationWatch::~AllocationWatch() { watching = false; }

// The peak starts at zero and only rises, so the cast is exact even when liveBytes is negative.
std::size_t AllocationWatch::peakBytes() const { return static_cast<std::size_t>(peakLiveBytes); }

}  // namespace floater::testing

void* operator new(std::size_t size) { return floater::testing::allocateOrThrow(size); }
void* operator new[](std::size_t size) { return floater::testing::allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return floater::testing::allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return floater::testing::allocate(size);
}
void operator delete(void* memory) noexcept { floater::testing::release(memory); }
void operator delete[](void* memory) noexcept { floater::testing::release(memory); }
// The size argument is ignored in favour of the stored one.
void operator delete(void* memory, std::size_t) noexcept { floater::testing::release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { floater::testing::release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    floater::testing::release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    floater::testing::release(memory);
}
