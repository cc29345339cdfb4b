#pragma once
// An allocator for vectors of plain values that leaves the elements that
// resize() adds uninitialised, as `new T` does, instead of zeroing them: for
// a large buffer that is written whole right after it is made, the fill is
// wasted work and touches every page a second time.
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <typename T> struct DefaultInitAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = DefaultInitAllocator<U>; };
    DefaultInitAllocator() noexcept = default;
    template <typename U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

} // namespace platform
