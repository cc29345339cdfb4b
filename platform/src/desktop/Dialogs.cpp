/*
 * Picks the process's single dialog backend on first call and keeps it: scripted from the file
 * named by a non-empty SETUP_SCRIPT, else GTK if it starts, else headless.
 */
#include "platform/DialogPages.h"
#include "platform/Gtk.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

DialogBackend& Dialogs() {
    // The lambda runs once, as a function-local static initialiser, so later calls return the same
    // backend.
    static std::unique_ptr<DialogBackend> backend = [] {
        if (const char* script = std::getenv("SETUP_SCRIPT"); script != nullptr && *script) {
            std::ifstream in(script, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "SETUP_SCRIPT: cannot read %s\n", script);
            }
            std::ostringstream text;
            text << in.rdbuf();
            return MakeScriptedDialogs(text.str());
        }
        if (EnsureGtk()) {
            return MakeGtkDialogs();
        }
        return MakeHeadlessDialogs();
    }();
    return *backend;
}

} // namespace platform
