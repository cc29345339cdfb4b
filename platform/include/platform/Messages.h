#pragma once
// Window messages, their parameters and the virtual-key codes.
//
// The numbers are our own; the meanings are those the window procedure of
// the game expects. Positions travel packed in one value: x in the low
// 16 bits, y in the next 16, both signed.
#include <cstdint>

namespace platform {

struct Window;
using WindowHandle = Window*;

enum class MessageId : std::uint32_t {
    None = 0,
    Destroy,
    Move, // lParam: packed client origin in screen coordinates
    Size, // wParam: SizeKind; lParam: packed client width and height
    SetFocus,
    KillFocus,
    Close,
    Quit,            // wParam: the exit code given to PostQuitMessage
    EraseBackground, // the window's content must be repainted
    SetCursor,       // the pointer is over the window: show the wanted cursor
    PowerBroadcast,  // wParam: PowerEvent
    KeyDown,         // wParam: virtual key; lParam: KeyFlags
    KeyUp,           // wParam: virtual key; lParam: KeyFlags
    Character,       // wParam: the character (Unicode code point)
    Command,         // wParam: low word command id, high word 1 from an accelerator
    Timer,           // wParam: timer id
    LeftButtonDown,  // wParam: ButtonFlags; lParam: packed client position
    LeftButtonUp,
    LeftButtonDoubleClick,
    RightButtonDown,
    RightButtonUp,
    RightButtonDoubleClick,
    MiddleButtonDown,
    MiddleButtonUp,
    MiddleButtonDoubleClick,
    User = 0x400, // first number free for the program's own messages
};

struct Message {
    WindowHandle window = nullptr;
    MessageId id = MessageId::None;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// wParam of MessageId::Size.
namespace SizeKind {
constexpr std::uintptr_t Restored = 0;
constexpr std::uintptr_t Minimized = 1;
} // namespace SizeKind

// wParam of MessageId::PowerBroadcast. The procedure answers 1 to allow a
// suspend.
namespace PowerEvent {
constexpr std::uintptr_t QuerySuspend = 0;
constexpr std::uintptr_t Suspend = 4;
constexpr std::uintptr_t ResumeSuspend = 7;
} // namespace PowerEvent

// wParam of the mouse button messages: which buttons and modifiers are down.
namespace ButtonFlags {
constexpr std::uintptr_t Left = 0x01;
constexpr std::uintptr_t Right = 0x02;
constexpr std::uintptr_t Shift = 0x04;
constexpr std::uintptr_t Control = 0x08;
constexpr std::uintptr_t Middle = 0x10;
} // namespace ButtonFlags

// lParam of the key messages: low 16 bits the repeat count. The Control and
// Shift bits are ours: the modifiers held travel with the key.
namespace KeyFlags {
constexpr std::intptr_t ShiftDown = std::intptr_t{1} << 27;
constexpr std::intptr_t ControlDown = std::intptr_t{1} << 28;
constexpr std::intptr_t AltDown = std::intptr_t{1} << 29;
constexpr std::intptr_t WasDown = std::intptr_t{1} << 30; // auto-repeat
} // namespace KeyFlags

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
namespace VirtualKey {
constexpr std::uint32_t Back = 0x08;
constexpr std::uint32_t Tab = 0x09;
constexpr std::uint32_t Return = 0x0D;
constexpr std::uint32_t Shift = 0x10;
constexpr std::uint32_t Control = 0x11;
constexpr std::uint32_t Alt = 0x12;
constexpr std::uint32_t Pause = 0x13;
constexpr std::uint32_t Escape = 0x1B;
constexpr std::uint32_t Space = 0x20;
constexpr std::uint32_t PageUp = 0x21;
constexpr std::uint32_t PageDown = 0x22;
constexpr std::uint32_t End = 0x23;
constexpr std::uint32_t Home = 0x24;
constexpr std::uint32_t Left = 0x25;
constexpr std::uint32_t Up = 0x26;
constexpr std::uint32_t Right = 0x27;
constexpr std::uint32_t Down = 0x28;
constexpr std::uint32_t Insert = 0x2D;
constexpr std::uint32_t Delete = 0x2E;
constexpr std::uint32_t F1 = 0x70; // F1 .. F12 are consecutive
constexpr std::uint32_t F9 = 0x78;
constexpr std::uint32_t F11 = 0x7A;
constexpr std::uint32_t F12 = 0x7B;
constexpr std::uint32_t Slash = 0xBF; // the "/" and "?" key
} // namespace VirtualKey

constexpr std::intptr_t PackPoint(int x, int y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                                      ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}
constexpr std::uint16_t LowWord(std::uintptr_t value) {
    return value & 0xFFFFu;
}
constexpr std::uint16_t HighWord(std::uintptr_t value) {
    return (value >> 16) & 0xFFFFu;
}
// The signed coordinates of a packed position.
constexpr int PointX(std::intptr_t packed) {
    return static_cast<std::int16_t>(LowWord(static_cast<std::uintptr_t>(packed)));
}
constexpr int PointY(std::intptr_t packed) {
    return static_cast<std::int16_t>(HighWord(static_cast<std::uintptr_t>(packed)));
}

} // namespace platform
