// Keyboard accelerators: keys that become commands before any translation.
#include "WindowSystem.h"

namespace platform {

namespace {

// Table 109: "?" and Alt+"/" both ask for command 104, which the game does
// not act on; the keys are consumed, so "?" never reaches name entry.
const AcceleratorTable kTable109{
    Accelerator{Accelerator::Kind::Character, '?', false, 104},
    Accelerator{Accelerator::Kind::VirtualKey, VirtualKey::Slash, true, 104},
};

bool Matches(const Accelerator& entry, const Message& message) {
    switch (entry.kind) {
    case Accelerator::Kind::Character:
        return message.id == MessageId::Character && message.wParam == entry.key;
    case Accelerator::Kind::VirtualKey:
        return message.id == MessageId::KeyDown && message.wParam == entry.key &&
               ((message.lParam & KeyFlags::AltDown) != 0) == entry.alt;
    }
    return false;
}

} // namespace

const AcceleratorTable* LoadAccelerators(int resourceId) {
    return resourceId == 109 ? &kTable109 : nullptr;
}

bool TranslateAccelerator(WindowHandle window, const AcceleratorTable* table,
                          const Message& message) {
    if (table == nullptr || !IsWindow(window)) {
        return false;
    }
    for (const Accelerator& entry : *table) {
        if (Matches(entry, message)) {
            SendMessage(window, MessageId::Command, (std::uintptr_t{1} << 16) | entry.command);
            return true;
        }
    }
    return false;
}

} // namespace platform
