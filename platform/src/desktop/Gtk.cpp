#include "platform/Gtk.h"

#include <gtk/gtk.h>

#include <mutex>

namespace platform {

bool EnsureGtk() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        // GTK would switch the whole process to the user's locale; number
        // formats in the files we read and write must stay the C locale's.
        gtk_disable_setlocale();
        started = gtk_init_check(nullptr, nullptr) != FALSE;
    });
    return started;
}

} // namespace platform
