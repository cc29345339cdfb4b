#pragma once
// Result codes of the surface module. 0 is success; everything else is a
// failure. The generic failure and the "blitter still busy" code have fixed
// values callers may compare against or print; the other numbers are ours.
#include <cstdint>

namespace platform {

using Result = std::int32_t;

namespace detail {
constexpr Result Code(std::uint32_t value) {
    return static_cast<Result>(value);
}
constexpr Result SurfaceError(std::uint32_t n) {
    return Code(0x88760000u | n);
}
} // namespace detail

inline constexpr Result kOk = 0;
// The generic failure (E_FAIL).
inline constexpr Result kFail = detail::Code(0x80004005u);

// Surface errors, named after the DirectDraw codes they stand for.
inline constexpr Result kErrWasStillDrawing = detail::Code(0x8876021Cu); // DDERR_WASSTILLDRAWING
inline constexpr Result kErrSurfaceLost = detail::SurfaceError(1);       // DDERR_SURFACELOST
inline constexpr Result kErrInvalidParams = detail::SurfaceError(2);     // DDERR_INVALIDPARAMS
inline constexpr Result kErrInvalidRect = detail::SurfaceError(3);       // DDERR_INVALIDRECT
inline constexpr Result kErrOutOfMemory = detail::SurfaceError(4);       // DDERR_OUTOFMEMORY
inline constexpr Result kErrOutOfVideoMemory = detail::SurfaceError(5);  // DDERR_OUTOFVIDEOMEMORY
inline constexpr Result kErrInvalidCaps = detail::SurfaceError(6);       // DDERR_INVALIDCAPS
inline constexpr Result kErrInvalidObject = detail::SurfaceError(7);     // DDERR_INVALIDOBJECT
inline constexpr Result kErrPrimarySurfaceAlreadyExists =
    detail::SurfaceError(8); // DDERR_PRIMARYSURFACEALREADYEXISTS
inline constexpr Result kErrNotLocked = detail::SurfaceError(10); // DDERR_NOTLOCKED
inline constexpr Result kErrIncompatiblePrimary =
    detail::SurfaceError(11); // DDERR_INCOMPATIBLEPRIMARY
inline constexpr Result kErrInvalidPixelFormat =
    detail::SurfaceError(12);                                           // DDERR_INVALIDPIXELFORMAT
inline constexpr Result kErrNoAlphaHardware = detail::SurfaceError(13); // DDERR_NOALPHAHW
inline constexpr Result kErrNoDrawingHardware = detail::SurfaceError(14); // DDERR_NODIRECTDRAWHW
inline constexpr Result kErrNoEmulation = detail::SurfaceError(15);       // DDERR_NOEMULATION
inline constexpr Result kErrNoExclusiveMode = detail::SurfaceError(16);   // DDERR_NOEXCLUSIVEMODE
inline constexpr Result kErrNoFlipHardware = detail::SurfaceError(17);    // DDERR_NOFLIPHW
inline constexpr Result kErrNoMipmapHardware = detail::SurfaceError(18);  // DDERR_NOMIPMAPHW
inline constexpr Result kErrNoOverlayHardware = detail::SurfaceError(19); // DDERR_NOOVERLAYHW
inline constexpr Result kErrNoZBufferHardware = detail::SurfaceError(20); // DDERR_NOZBUFFERHW
inline constexpr Result kErrUnsupportedMode = detail::SurfaceError(21);   // DDERR_UNSUPPORTEDMODE
inline constexpr Result kErrNoColorKey = detail::SurfaceError(22);        // DDERR_NOCOLORKEY

inline constexpr bool Succeeded(Result r) {
    return r >= 0;
}
inline constexpr bool Failed(Result r) {
    return r < 0;
}

} // namespace platform
