#include "platform/DialogPages.h"

namespace platform {

// The GTK pages come next; until then a display behaves as headless.
std::unique_ptr<DialogBackend> MakeGtkDialogs() {
    return MakeHeadlessDialogs();
}

} // namespace platform
