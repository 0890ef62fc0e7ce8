// One move-only owner for every handle of a C interface (a descriptor, an X resource, a
// Wayland proxy, a FreeType object, a mapping, a Windows handle), so nothing is freed by hand
// on an error path.
#pragma once

#include <type_traits>
#include <utility>

namespace floater::platform {

// Owns `Handle` unless it is `Null`, and frees it with `free(handle)`. `Free` is a function
// object that may carry what freeing needs (the display, the mapping's size).
template <class Handle, class Free, Handle Null = Handle{}>
class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle, Free free = Free{}) noexcept
        : handle_(handle), free_(std::move(free)) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, Null)), free_(std::move(other.free_)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, Null);
            free_ = std::move(other.free_);
        }
        return *this;
    }
    ~UniqueHandle() { reset(); }

    [[nodiscard]] Handle get() const noexcept { return handle_; }
    Handle operator->() const noexcept requires std::is_pointer_v<Handle> { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Null; }
    [[nodiscard]] const Free& get_deleter() const noexcept { return free_; }

    // Frees what is held, then holds `handle`.
    void reset(Handle handle = Null) noexcept {
        const Handle old = std::exchange(handle_, handle);
        if (old != Null) free_(old);
    }
    // Gives the handle up without freeing it.
    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, Null); }
    // Frees what is held and lends the place for a C call that writes a new handle there.
    [[nodiscard]] Handle* out() noexcept {
        reset();
        return &handle_;
    }

  private:
    Handle handle_ = Null;
    [[no_unique_address]] Free free_{};
};

// Calls `Function(handle)`: the free of an interface that needs nothing else.
template <auto Function>
struct FreeWith {
    template <class Handle>
    void operator()(Handle handle) const noexcept {
        Function(handle);
    }
};

// What every owner alias asserts of itself: it can change hands but never be copied.
template <class Owner>
inline constexpr bool kMoveOnly =
    !std::is_copy_constructible_v<Owner> && !std::is_copy_assignable_v<Owner> &&
    std::is_nothrow_move_constructible_v<Owner> && std::is_nothrow_move_assignable_v<Owner>;

}  // namespace floater::platform
